/*
 * Helpers shared by the filter editors. In the position check list, item index i stands for
 * position i + 1, and the tick helpers convert between that list, position vectors and a row's
 * IncludePos text. The conditions menu is built anew at each right-click and runs modally at the
 * click point, handing the clicked caption to a callback such as ApplyConditionMenuItem.
 * CurrentFilters and CurrentField both go to DataMod->QueFilters.
 */
#include "filters/U_filtercontrols.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>

#include "app/DataMod.h"
#include "app/Globals.h"
#include "app/NumberList.h"
#include "app/U_main.h"
#include "filters/FilterTexts.h"
#include "platform/Error.h"
#include "platform/Text.h"
#include "platform/gui/Application.h"
#include "platform/gui/ScreenReaderName.h"

void FillPositionList(QListWidget* list, int count) {
    SayCheckChanges(list);
    list->clear();
    for (int p = 1; p <= count; ++p) {
        auto* item = new QListWidgetItem(QString::number(p), list);
        // Items are checkable and selectable but not editable, so their texts stay the position
        // numbers.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Unchecked);
    }
}

void TickPositions(QListWidget* list, const std::vector<int>& positions) {
    TickAllPositions(list, false);
    for (int p : positions)
        if (p >= 1 && p <= list->count()) list->item(p - 1)->setCheckState(Qt::Checked);
}

void TickAllPositions(QListWidget* list, bool ticked) {
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

std::vector<int> TickedPositions(const QListWidget* list) {
    std::vector<int> positions;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked) positions.push_back(i + 1);
    return positions;
}

void ShowIncludePos(QListWidget* list, const std::string& includePos) {
    const std::string trimmed = Trim(includePos);
    std::vector<int> positions;
    if (trimmed.empty()) {
        // Only positions 1 to g_iMatch are ticked by default; any item above g_iMatch stays
        // unticked.
        for (int p = 1; p <= g_iMatch; ++p) positions.push_back(p);
    } else {
        try {
            positions = ParseNumberList(trimmed);
        } catch (const ConversionError&) {
            // Unreadable positions tick nothing; the user ticks them again.
        }
    }
    TickPositions(list, positions);
}

std::string IncludePosText(const QListWidget* list) { return JoinNumbers(TickedPositions(list)); }

void PopupConditionMenu(QLineEdit* edit, const QPoint& pos,
                        const std::function<void(const QString& caption)>& onItem) {
    QMenu menu(edit);
    menu.setObjectName("conditionsPopupMenu");
    // Each action's slot captures its own caption by value, so the callback receives the caption
    // of the item actually clicked.
    auto item = [&](const QString& caption) {
        menu.addAction(caption, edit, GuardedSlot(edit, [onItem, caption] { onItem(caption); }));
    };
    item("Copy");
    item("Past");
    menu.addSeparator();
    for (const auto& block : ConditionRangeBlocks(g_iMatch)) {
        for (const std::string& range : block) item(QString::fromStdString(range));
        menu.addSeparator();
    }
    // exec blocks until an item is chosen or the menu closes; the menu is local and is destroyed
    // on return.
    menu.exec(edit->mapToGlobal(pos));
}

void ApplyConditionMenuItem(QLineEdit* edit, const QString& caption) {
    // The whole text is selected first; Copy takes all of it and the other items replace all of
    // it.
    edit->selectAll();
    if (caption == "Copy")
        QApplication::clipboard()->setText(edit->text());
    else if (caption == "Past")
        edit->setText(QApplication::clipboard()->text());
    else
        edit->setText(caption);
}

void OpenVideoTutorial(QWidget* owner) {
    // Does nothing while frmMaim is null.
    if (frmMaim != nullptr)
        OpenSettingsLink(owner, QString::fromStdString(frmMaim->WatchVideoTutorialurl));
}

DbQuery& CurrentFilters() { return DataMod->QueFilters; }

std::string CurrentField(const char* field) {
    return DataMod->QueFilters.FieldByName(field).AsString();
}
