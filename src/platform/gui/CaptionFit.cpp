#include "platform/gui/CaptionFit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QToolButton>
#include <algorithm>

#include "platform/gui/TextListComboBox.h"

namespace {

int TextWidth(const QWidget* widget, QString text) {
    text.remove('&');
    return widget->fontMetrics().horizontalAdvance(text);
}

// What a widget of `probe` pixels keeps around the room for its caption.
constexpr int kProbe = 400;

// The room a menu button's arrow takes from its caption: a tool button centres its caption
// over the whole button, arrow included, so the arrow takes its width on either side.
int MenuArrowRoom(const QAbstractButton* button) {
    const int indicator =
        button->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, button);
    if (const auto* tool = qobject_cast<const QToolButton*>(button))
        return tool->menu() == nullptr                             ? 0
               : tool->popupMode() == QToolButton::MenuButtonPopup ? indicator
                                                                   : 2 * indicator;
    const auto* push = qobject_cast<const QPushButton*>(button);
    return push != nullptr && push->menu() != nullptr ? indicator : 0;
}

// The width at which the widget shows its caption whole; 0 when it has none.
int CaptionWidth(const QWidget* widget) {
    const QRect probe(0, 0, kProbe, std::max(widget->height(), 20));
    if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.rect = probe;
        option.editable = combo->isEditable();
        const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                           QStyle::SC_ComboBoxEditField, combo);
        int text = 0;
        if (const auto* texts = qobject_cast<const TextListComboBox*>(combo))
            text = TextWidth(combo, texts->widestText());  // a long list: its widest text
        else
            for (int i = 0; i < combo->count(); ++i)
                text = std::max(text, TextWidth(combo, combo->itemText(i)));
        // The field's text is drawn inside a small frame of its own.
        return text == 0 ? 0 : text + 4 + kProbe - field.width();
    }
    if (const auto* list = qobject_cast<const QListWidget*>(widget)) {
        // A list laid out in one row (the positions) shows every item side by side.
        if (list->flow() != QListView::LeftToRight || list->isWrapping() || list->count() == 0)
            return 0;
        int items = 0;
        for (int i = 0; i < list->count(); ++i)
            items +=
                list->sizeHintForIndex(list->model()->index(i, 0)).width() + 2 * list->spacing();
        return items + 2 * list->frameWidth() + 4;
    }
    const auto* button = qobject_cast<const QAbstractButton*>(widget);
    if (button == nullptr || button->text().isEmpty()) return 0;
    QStyleOptionButton option;
    option.initFrom(button);
    option.rect = probe;
    option.text = button->text();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    int extra = 0;
    if (qobject_cast<const QCheckBox*>(button) != nullptr) {
        contents = QStyle::SE_CheckBoxContents;
    } else if (qobject_cast<const QRadioButton*>(button) != nullptr) {
        contents = QStyle::SE_RadioButtonContents;
    } else {
        extra = button->style()->pixelMetric(QStyle::PM_ButtonMargin, &option, button) +
                (button->icon().isNull() ? 0 : button->iconSize().width() + 4) +
                MenuArrowRoom(button);
    }
    const QRect room = button->style()->subElementRect(contents, &option, button);
    return TextWidth(button, button->text()) + extra + kProbe - room.width();
}

// Gives `widget` at least `width` (and lets the containers under `root` that hold it grow).
void Widen(QWidget* widget, int width, const QWidget* root) {
    if (width <= widget->minimumWidth()) return;
    widget->setMaximumWidth(std::max(widget->maximumWidth(), width));
    widget->setMinimumWidth(width);
    // Containers given a width of their own let the wider widget in.
    for (QWidget* parent = widget->parentWidget(); parent != nullptr && parent != root;
         parent = parent->parentWidget()) {
        if (parent->layout() == nullptr) continue;
        parent->layout()->invalidate();
        const int needed = parent->layout()->minimumSize().width();
        if (parent->maximumWidth() < needed) parent->setMaximumWidth(needed);
    }
}

// A container given a least width of its own keeps it only while its contents fit: a
// layout squeezed under its contents' least lays them over one another and past its edge.
void LetContentsIn(QWidget* container) {
    // Hidden pages bring their hints up to date only when asked.
    container->updateGeometry();
    if (container->layout() == nullptr) return;
    container->layout()->invalidate();
    const int needed = container->layout()->minimumSize().width();
    if (container->minimumWidth() > 0 && container->minimumWidth() < needed)
        container->setMinimumWidth(needed);
}

}  // namespace

int CaptionShortfall(const QWidget* widget) {
    return std::max(0, CaptionWidth(widget) - widget->width());
}

void FitCaptions(QWidget* root) {
    const QList<QWidget*> widgets = root->findChildren<QWidget*>();
    for (QWidget* widget : widgets) Widen(widget, CaptionWidth(widget), root);
    // Innermost first, so that each container sees what its own contents need.
    for (auto widget = widgets.rbegin(); widget != widgets.rend(); ++widget)
        LetContentsIn(*widget);
    if (root->layout() != nullptr) root->layout()->activate();
}

void SetButtonMenu(QToolButton* button, QMenu* menu) {
    button->setMenu(menu);
    Widen(button, CaptionWidth(button), button->window());
}

int FieldWidth(const QLineEdit* field, const QString& text) {
    QStyleOptionFrame option;
    option.initFrom(field);
    option.rect = QRect(0, 0, kProbe, std::max(field->height(), 20));
    option.lineWidth = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth,
                                                                       &option, field)
                                         : 0;
    const QRect contents =
        field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
    const QMargins margins = field->textMargins();
    // The edit keeps 2 pixels either side of its text and a pixel for the cursor.
    return field->fontMetrics().horizontalAdvance(text) + 2 * 2 + 1 + margins.left() +
           margins.right() + kProbe - contents.width();
}

void FitField(QLineEdit* field, const QString& longest) {
    Widen(field, FieldWidth(field, longest), field->window());
    if (field->window()->layout() != nullptr) field->window()->layout()->activate();
}

QStringList CutCaptions(const QWidget* root) {
    QStringList cut;
    for (const QWidget* widget : root->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(root) || CaptionShortfall(widget) == 0) continue;
        const auto* button = qobject_cast<const QAbstractButton*>(widget);
        const auto* combo = qobject_cast<const QComboBox*>(widget);
        const auto* list = qobject_cast<const QListWidget*>(widget);
        cut << widget->objectName() + ": " +
                   (button != nullptr  ? button->text()
                    : combo != nullptr ? combo->currentText()
                    : list != nullptr  ? list->item(list->count() - 1)->text()
                                       : QString());
    }
    return cut;
}
