/*
 * Lets the user choose the trend grid's title font, cell font and background colour on three
 * sample panels, and hands that look to the prediction form. Three hidden panels hold the
 * prediction form's defaults, which the reset button copies back onto the visible panels. The font
 * and colour dialogs remember their last choice across panels and openings. OK sends the shown
 * look through SetTrendLook; Cancel leaves the prediction form unchanged.
 */
#include "prediction/U_drawingsdisplay.h"

#include <QColorDialog>
#include <QFontDialog>

#include "platform/gui/Application.h"
#include "platform/gui/Dialogs.h"
#include "prediction/U_predictionform.h"

TdrdisForm* drdisForm = nullptr;

namespace {

// A sample panel shows a font in its colour, or a background colour.
void ShowFont(QPushButton* panel, const QFont& font, const QColor& colour) {
    panel->setFont(font);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::ButtonText, colour);
    panel->setPalette(palette);
}

QColor FontColour(const QPushButton* panel) { return panel->palette().color(QPalette::ButtonText); }

void ShowBackground(QPushButton* panel, const QColor& colour) {
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Button, colour);
    panel->setPalette(palette);
}

QColor Background(const QPushButton* panel) { return panel->palette().color(QPalette::Button); }

// The font and colour dialogs open on their own last choice, as the user left them.
QFont lastFont;
QColor lastColour = Qt::white;

bool ChooseFont(QWidget* owner, QPushButton* panel) {
    QFontDialog dialog(lastFont, owner);
    dialog.setObjectName("FontDialog");
    if (ShowModal(&dialog) != QDialog::Accepted) return false;
    lastFont = dialog.selectedFont();
    // Only the font changes; the panel keeps the text colour it already shows.
    ShowFont(panel, lastFont, FontColour(panel));
    return true;
}

}  // namespace

TdrdisForm::TdrdisForm(QWidget* owner) : QDialog(owner) {
    setupUi(this);
    // Fixes the dialog at the size its layout gives it, so it cannot be resized.
    setFixedSize(size());
    // The hidden panels keep the defaults only as storage for the reset button; they are never
    // shown.
    Panel3->hide();
    Panel2->hide();
    Panel1->hide();
    ShowFont(Panel3, TPredictionForm::DefaultTitleFont(), TPredictionForm::DefaultTitleColour());
    ShowFont(Panel2, TPredictionForm::DefaultCellFont(), TPredictionForm::DefaultCellColour());
    ShowBackground(Panel1, TPredictionForm::DefaultBackground());
    // Each hidden panel is wired to the same slot as its visible one, so either click opens the
    // same chooser.
    for (QPushButton* panel : {tfPanel, Panel3})
        connect(panel, &QPushButton::clicked, this, GuardedSlot(this, &TdrdisForm::tfPanelClick));
    for (QPushButton* panel : {dfPanel, Panel2})
        connect(panel, &QPushButton::clicked, this, GuardedSlot(this, &TdrdisForm::dfPanelClick));
    for (QPushButton* panel : {bcPanel, Panel1})
        connect(panel, &QPushButton::clicked, this, GuardedSlot(this, &TdrdisForm::bcPanelClick));
    connect(RzBitBtn1, &QPushButton::clicked, this, GuardedSlot(this, &TdrdisForm::RzBitBtn1Click));
    connect(RzBitBtn2, &QPushButton::clicked, this, GuardedSlot(this, &TdrdisForm::RzBitBtn2Click));
    connect(RzBitBtn3, &QPushButton::clicked, this, GuardedSlot(this, &TdrdisForm::RzBitBtn3Click));
    // Starts from the prediction form's current look; without a prediction form the visible panels
    // keep their designed look.
    FormShow();
}

void TdrdisForm::FormShow() {
    if (PredictionForm == nullptr) return;
    const TrendGridLook look = PredictionForm->TrendLook();
    ShowFont(tfPanel, look.titleFont, look.titleColour);
    ShowFont(dfPanel, look.cellFont, look.cellColour);
    ShowBackground(bcPanel, look.background);
}

void TdrdisForm::tfPanelClick() { ChooseFont(this, tfPanel); }
void TdrdisForm::dfPanelClick() { ChooseFont(this, dfPanel); }

void TdrdisForm::bcPanelClick() {
    QColorDialog dialog(lastColour, this);
    dialog.setObjectName("ColorDialog");
    if (ShowModal(&dialog) != QDialog::Accepted) return;
    lastColour = dialog.selectedColor();
    ShowBackground(bcPanel, lastColour);
}

void TdrdisForm::RzBitBtn1Click() {
    // Copies the stored defaults onto the visible panels. Nothing reaches the prediction form
    // until OK.
    ShowFont(tfPanel, Panel3->font(), FontColour(Panel3));
    ShowFont(dfPanel, Panel2->font(), FontColour(Panel2));
    ShowBackground(bcPanel, Background(Panel1));
}

void TdrdisForm::RzBitBtn2Click() {
    if (PredictionForm != nullptr)
        PredictionForm->SetTrendLook({tfPanel->font(), FontColour(tfPanel), dfPanel->font(),
                                      FontColour(dfPanel), Background(bcPanel)});
    accept();
}

void TdrdisForm::RzBitBtn3Click() { reject(); }
