#include "app/U_generalunit.h"

#include <QListWidget>
#include <QSignalBlocker>

#include <array>
#include <filesystem>

#include "app/ExportFileName.h"
#include "app/Globals.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/TableExport.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/Grid.h"

void ExportGridToFile(DbGrid* grid, bool saveAll, int kind) {
    static const std::array<const char*, 3> filters{
        "Txt File(*.txt)|*.txt", "Excel File(*.xls)|*.xls", "Html File(*.html)|*.html"};
    const QString chosen =
        GetSaveFileName(nullptr, "Save As", filters.at(static_cast<size_t>(kind - 1)));
    if (chosen.isEmpty()) return;
    const std::string target = ExportTargetName(chosen.toStdString(), kind);
    if (std::filesystem::exists(target)) {
        const QString question = QString::fromUtf8("File\xEF\xBC\x9A") +
                                 QString::fromStdString(target) +
                                 QString::fromUtf8("Exists Replace \xEF\xBC\x9F");
        if (MessageBox(nullptr, question, "Tip!", MsgButtons::YesNo, MsgIcon::Warning) !=
            MsgResult::Yes)
            return;
    }
    // Written beside the target and renamed over it: a failed export keeps the old file.
    const std::string bytes =
        TableToBytes(grid->exportTable(saveAll), static_cast<TableFormat>(kind));
    if (!WriteFileAtomically(target, bytes))
        throw ProgramError("Cannot create file \"" + target + "\".");
}

void FillPositionsList(QListWidget* list) {
    const QSignalBlocker blocker(list);
    list->clear();
    for (int position = 1; position <= g_iMatch + g_iBouns; ++position) {
        auto* item = new QListWidgetItem(QString::number(position), list);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setCheckState(position <= g_iMatch ? Qt::Checked : Qt::Unchecked);
    }
}

std::vector<int> CheckedPositions(const QListWidget* list) {
    std::vector<int> positions;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            positions.push_back(list->item(i)->text().toInt());
    return positions;
}
