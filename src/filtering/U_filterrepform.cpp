/*
 * Shows table FilterReport in a grid bound to the shared filterrepQuery, with a context menu that
 * exports the grid as HTML, text or Excel. Every non-spontaneous show runs FormShow, which reopens
 * the query either with the table's rows or with a query that returns no rows ("where 0").
 * FormShow then widens the window to fit the grid's columns. ShowRunReport sets that choice for
 * the next show only, because FormShow resets it to rows.
 */
#include "filtering/U_filterrepform.h"

#include <QMenu>
#include <QScreen>
#include <QShowEvent>
#include <algorithm>
#include <utility>

#include "app/DataMod.h"
#include "app/U_generalunit.h"
#include "platform/gui/Application.h"
#include "platform/gui/Dialogs.h"

TfilterrepForm* filterrepForm = nullptr;

TfilterrepForm::TfilterrepForm(QWidget* owner)
    : QDialog(owner),
      editPopupMenu(new QMenu(this)),
      SaveGridToHtmlH1(editPopupMenu->addAction("Save To Html")),
      SaveGridToTxtT1(editPopupMenu->addAction("Save To Txt")),
      SaveToExcel1(editPopupMenu->addAction("Save To Excel")) {
    setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    editPopupMenu->setObjectName("editPopupMenu");
    SaveGridToHtmlH1->setObjectName("SaveGridToHtmlH1");
    SaveGridToTxtT1->setObjectName("SaveGridToTxtT1");
    SaveToExcel1->setObjectName("SaveToExcel1");
    // The query is bound only when the data module exists; FormShow likewise returns early without
    // it.
    if (DataMod != nullptr) DBGridEhFBase->setQuery(&DataMod->filterrepQuery);
    DBGridEhFBase->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGridEhFBase, &QWidget::customContextMenuRequested, this,
            GuardedSlot(this, [this](const QPoint& at) {
                editPopupMenu->popup(DBGridEhFBase->viewport()->mapToGlobal(at));
            }));
    connect(BitBtnCnacel, &QPushButton::clicked, this,
            GuardedSlot(this, &TfilterrepForm::BitBtnCnacelClick));
    connect(SaveGridToHtmlH1, &QAction::triggered, this,
            GuardedSlot(this, &TfilterrepForm::SaveGridToHtmlH1Click));
    connect(SaveGridToTxtT1, &QAction::triggered, this,
            GuardedSlot(this, &TfilterrepForm::SaveGridToTxtT1Click));
    connect(SaveToExcel1, &QAction::triggered, this,
            GuardedSlot(this, &TfilterrepForm::SaveToExcel1Click));
}

TfilterrepForm::~TfilterrepForm() {
    DBGridEhFBase->setQuery(nullptr);
    // The global pointer is cleared only while it still names this form.
    if (filterrepForm == this) filterrepForm = nullptr;
}

void TfilterrepForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) Guarded([this] { FormShow(); });
}

void TfilterrepForm::ShowRunReport(bool finished) {
    nextShowsRows_ = finished;
    ShowModal(this);
}

void TfilterrepForm::FormShow() {
    // The flag is read and reset in one step, so a run report can hide the rows once and every
    // later show lists them. Example: ShowRunReport(false) gives "where 0", and the next modeless
    // show gives all rows.
    const bool rows = std::exchange(nextShowsRows_, true);
    if (DataMod == nullptr || !DataMod->daConnect.Connected()) return;
    DbQuery& query = DataMod->filterrepQuery;
    query.Close();
    query.SetSQL(rows ? "select * from FilterReport" : "select * from FilterReport where 0");
    query.Open();
    query.First();
    // The names and their counts stay in sight: the window widens as far as the columns
    // fitted to this report need, within the screen.
    const int lacking = DBGridEhFBase->columnsWidth() - DBGridEhFBase->width();
    if (lacking > 0)
        resize(std::min(width() + lacking, screen()->availableGeometry().width()), height());
}

void TfilterrepForm::BitBtnCnacelClick() { close(); }

void TfilterrepForm::SaveGridToHtmlH1Click() {
    Guarded([this] { ExportGridToFile(DBGridEhFBase, true, 3); });
}

void TfilterrepForm::SaveGridToTxtT1Click() {
    Guarded([this] { ExportGridToFile(DBGridEhFBase, true, 1); });
}

void TfilterrepForm::SaveToExcel1Click() {
    Guarded([this] { ExportGridToFile(DBGridEhFBase, true, 2); });
}
