/*
 * Shared helpers for the program's windows: saving to a file the user names, exporting a grid, the
 * positions check list and the drawings labels. A save goes through ChooseSaveTarget. It takes the
 * dialog's name, derives the target from it, and only returns that target once MayReplaceFile
 * allows it. ExportGridToFile builds on this and writes the file atomically. FillPositionsList and
 * CheckedPositions fill and read the same check list. SharedDrawingLabels keeps one TextListModel
 * in a QObject owned by the application, and ListDrawingLabels hands that model to combo boxes.
 */
#include "app/U_generalunit.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QPointer>
#include <QSignalBlocker>
#include <algorithm>
#include <array>
#include <cerrno>

#include "app/Globals.h"
#include "app/LotterySettings.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/TableExport.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/Grid.h"
#include "platform/gui/ScreenReaderName.h"
#include "platform/gui/TextListComboBox.h"
#include "platform/gui/TextListModel.h"

bool MayReplaceFile(const std::string& target, const std::vector<std::string>& alsoWritten,
                    QWidget* owner, const QString& sameNameQuestion) {
    // The target goes first in the search list, so when both it and a companion exist in some
    // case, the question names the target.
    std::vector<std::string> written{target};
    written.insert(written.end(), alsoWritten.begin(), alsoWritten.end());
    const std::string existing = FirstExistingInAnyCase(written);
    if (existing.empty()) return true;
    // `existing` may differ from every entry only in letter case. sameName is true only when it is
    // literally one of them, and only then may the caller's own question be used.
    const bool sameName = std::find(written.begin(), written.end(), existing) != written.end();
    const QString question = sameName && !sameNameQuestion.isEmpty()
                                 ? sameNameQuestion
                                 : QString::fromUtf8("File\xEF\xBC\x9A") +
                                       QString::fromStdString(existing) +
                                       QString::fromUtf8("Exists Replace \xEF\xBC\x9F");
    return MessageBox(owner, question, "Tip!", MsgButtons::YesNo, MsgIcon::Warning) ==
           MsgResult::Yes;
}

std::string ChooseSaveTarget(QWidget* owner, const QString& title, const QString& filter,
                             const std::function<std::string(const std::string& chosen)>& targetOf,
                             const AlsoWritten& alsoWritten) {
    // The dialog itself asks nothing about replacing. The question comes below, about the final
    // target, which targetOf may have changed from the chosen name.
    const QString chosen = GetSaveFileName(owner, title, filter, {}, {}, ReplaceAskedBy::Caller);
    if (chosen.isEmpty()) return {};
    const std::string target = targetOf(chosen.toStdString());
    // Checked before any question, so a name the folder cannot take throws without the user being
    // asked to replace anything.
    RequireNameThatFits(target);
    const std::vector<std::string> others =
        alsoWritten ? alsoWritten(target) : std::vector<std::string>();
    // Yes gives the file already there in whatever case it has, so the save replaces it instead of
    // writing a second file beside it.
    return MayReplaceFile(target, others) ? InAnyCase(target) : std::string();
}

std::string ChooseSaveTarget(QWidget* owner, const QString& title, const QString& filter,
                             std::string_view extension, const AlsoWritten& alsoWritten) {
    return ChooseSaveTarget(
        owner, title, filter,
        [extension](const std::string& chosen) { return WithExtension(chosen, extension); },
        alsoWritten);
}

void ExportGridToFile(DbGrid* grid, bool saveAll, int kind) {
    struct Kind {
        const char* filter;
        const char* extension;
    };
    static constexpr std::array<Kind, 3> kinds{{{"Txt File(*.txt)|*.txt", ".txt"},
                                                {"Excel File(*.xls)|*.xls", ".xls"},
                                                {"Html File(*.html)|*.html", ".html"}}};
    // `kind` is 1-based: kind 2 picks index 1, the Excel entry. at() throws std::out_of_range
    // outside 1..3. The same number is cast to TableFormat below.
    const Kind& chosenKind = kinds.at(static_cast<size_t>(kind - 1));
    const std::string target =
        ChooseSaveTarget(nullptr, "Save As", chosenKind.filter, chosenKind.extension);
    if (target.empty()) return;
    // Written beside the target and renamed over it: a failed export keeps the old file.
    size_t cut = 0;
    const std::string bytes =
        TableToBytes(grid->exportTable(saveAll), static_cast<TableFormat>(kind), &cut);
    // errno is read straight after the failed write, before any other call can overwrite it.
    if (!WriteFileAtomically(target, bytes)) ThrowCannotCreateFile(target, errno);
    // Nothing was cut, so no message follows the export.
    if (cut == 0) return;
    const QString cells = cut == 1 ? QString("1 cell holds") : QString("%1 cells hold").arg(cut);
    MessageBox(grid->window(),
               cells + QString::fromUtf8(" more than 32,767 characters, the most an Excel cell "
                                         "can hold: in this file the text is cut there and ends "
                                         "in \"…\". A Txt or Html file keeps it whole."),
               "Tip!", MsgButtons::Ok, MsgIcon::Information);
}

void FillPositionsList(QListWidget* list) {
    SayCheckChanges(list);
    // Clearing and refilling send no signals to handlers connected to the list; they are unblocked
    // when `blocker` leaves scope.
    const QSignalBlocker blocker(list);
    list->clear();
    // With g_iMatch 5 and g_iBouns 1 this makes items 1 to 6, with 1–5 checked and 6 unchecked.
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

namespace {
// Holds the model made last; a child of the application, so it goes before Qt does.
class SharedLabels : public QObject {
public:
    using QObject::QObject;
    // Only the last model handed out. Lists hold their own shared_ptr, so replacing this one
    // leaves their items as they were.
    std::shared_ptr<TextListModel> model;
};
}  // namespace

std::shared_ptr<TextListModel> SharedDrawingLabels(const std::vector<std::string>& lines) {
    return SharedDrawingLabels(DrawingLabels(lines));
}

std::shared_ptr<TextListModel> SharedDrawingLabels(TextBlock labels) {
    // QPointer turns null if the holder is destroyed along with the application, so a later call
    // builds a new holder instead of using a dangling pointer.
    static QPointer<SharedLabels> shared;
    if (!shared) shared = new SharedLabels(QCoreApplication::instance());
    // Equal labels reuse the model: two windows opened on an unchanged history share one model,
    // while changed labels give a new one.
    if (!shared->model || shared->model->texts() != labels)
        shared->model = std::make_shared<TextListModel>(std::move(labels));
    return shared->model;
}

void ListDrawingLabels(const std::vector<std::string>& lines,
                       std::initializer_list<TextListComboBox*> lists) {
    const std::shared_ptr<TextListModel> labels = SharedDrawingLabels(lines);
    for (TextListComboBox* list : lists) {
        list->setTextList(labels);
        // Index 0 where the list has items, otherwise -1, meaning no selection.
        list->setCurrentIndex(list->count() > 0 ? 0 : -1);
    }
}
