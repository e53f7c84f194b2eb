// The main window's commands of the lottery catalogue, the drawings history and projects.
#include <QAction>
#include <QPushButton>

#include "app/DataMod.h"
#include "app/DrawingsFile.h"
#include "app/Globals.h"
#include "app/ProjectFile.h"
#include "app/U_drawingsupdateform.h"
#include "app/U_editdrawings.h"
#include "app/U_generalunit.h"
#include "app/U_main.h"
#include "app/U_selectlottery.h"
#include "platform/Files.h"
#include "platform/gui/Application.h"
#include "platform/gui/Dialogs.h"

namespace {
// Shared by the save and open commands, so both dialogs offer only .pr2 project files.
const QString kProjectFilter = "Project file(*.pr2)|*.pr2";
}  // namespace

// Each menu item and its toolbar or button twin are joined to the same slot, every slot through
// GuardedSlot.
void TfrmMaim::ConnectHistoryCommands() {
    connect(ui->MnuWelcome, &QAction::triggered, this,
            GuardedSlot(this, &TfrmMaim::MnuWelcomeClick));
    // BtnNew re-triggers the MnuWelcome action instead of being joined to the slot, so it runs
    // whatever MnuWelcome runs.
    connect(ui->BtnNew, &QAction::triggered, ui->MnuWelcome, &QAction::trigger);
    for (QAction* action : {ui->EditDraings, ui->BtnDrawings})
        connect(action, &QAction::triggered, this, GuardedSlot(this, &TfrmMaim::EditDraingsClick));
    connect(ui->RzButton50, &QPushButton::clicked, this,
            GuardedSlot(this, &TfrmMaim::EditDraingsClick));
    connect(ui->DrawingsUpdate2, &QAction::triggered, this,
            GuardedSlot(this, &TfrmMaim::DrawingsUpdate2Click));
    connect(ui->DrawingsUpdate1, &QAction::triggered, this,
            GuardedSlot(this, &TfrmMaim::DrawingsUpdate1Click));
    for (QAction* action : {ui->SaveProject1, ui->BtnSave})
        connect(action, &QAction::triggered, this, GuardedSlot(this, &TfrmMaim::BtnSaveClick));
    for (QAction* action : {ui->LoadProject1, ui->BtnOpen})
        connect(action, &QAction::triggered, this, GuardedSlot(this, &TfrmMaim::BtnOpenClick));
}

// The inner scope destroys the lottery dialog before LoadCurrentSet runs, so the current set is
// read after the dialog is gone, whether it was accepted or cancelled.
void TfrmMaim::MnuWelcomeClick() {
    CloseStatistics();
    {
        // The callback lets the dialog reload the main window's lottery settings while it is still
        // open.
        TLotteryForm form(this, [this] { LoadLotterySettings(); });
        ShowModal(&form);
    }
    LoadCurrentSet();
}

void TfrmMaim::EditDraingsClick() {
    CloseStatistics();
    TDrawingsForm form(this);
    // The dialog refills the main window's drawings list through this hook; the damage reason
    // FillDrawingsList returns is dropped here.
    form.DrawingsRefresh = [this] { FillDrawingsList(); };
    ShowModal(&form);
}

void TfrmMaim::DrawingsUpdate2Click() {
    CloseStatistics();
    // Differs from DrawingsUpdate1Click only by closing the statistics window first.
    DrawingsUpdate1Click();
}

// The Help menu's hidden "Drawings Update" leaves the statistics window open.
void TfrmMaim::DrawingsUpdate1Click() {
    // The update form gets the number of drawings now listed in ComboDrawndata and a way to refill
    // that list.
    TupdateForm form(
        this, [this] { return ui->ComboDrawndata->count(); }, [this] { FillDrawingsList(); });
    ShowModal(&form);
}

void TfrmMaim::BtnSaveClick() {
    const QString chosen =
        GetSaveFileName(this, "Save As", kProjectFilter, {}, {}, ReplaceAskedBy::Caller);
    if (chosen.isEmpty()) return;
    const std::string file = ProjectFileName(chosen.toStdString());
    try {
        RequireNameThatFits(file);
        RequireFolderOfItsOwn(ProjectFolderOf(file), "project", *DataMod);
        // Recounting and saving the current set first writes the window's state to disk, so the
        // files gathered into the project match what is shown.
        RecountTickets("Total: ");
        SaveCurrentSet();
        // Declining the overwrite ends the command with no message.
        if (!MayReplaceFile(file, ProjectFolderPaths(file), this,
                            "File already exists, overwrite？"))
            return;
        SaveProjectFiles(InAnyCase(file),
                         {g_sLotteryDir + "Current_Set.ini", g_sTicketsFile,
                          g_sAppDir + kProjectRandomLines, g_sAppDir + "Data/" + kProjectFilters},
                         *DataMod);
    } catch (...) {
        // Any failure of the checks or the save is shown, and the success message is skipped.
        ShowCurrentException();
        return;
    }
    MessageBox(this, "Project has been saved to: " + chosen, "Tip!", MsgButtons::Ok,
               MsgIcon::Information);
}

void TfrmMaim::BtnOpenClick() {
    const QString path = GetOpenFileName(this, "Open", kProjectFilter);
    if (path.isEmpty()) return;
    LoadedProject project;
    try {
        // CheckProject reads the project before ApplyProject writes Current_Set.ini and the
        // tickets file; a failure in either stops before the window is refreshed.
        project = CheckProject(path.toStdString());
        ApplyProject(project, g_sLotteryDir + "Current_Set.ini", g_sTicketsFile, *DataMod);
    } catch (...) {
        ShowCurrentException();
        return;
    }
    RzPageControl2Change();
    // The window takes the project's state, its tickets on the page it was saved on, before
    // the player is told it is open.
    FormShow();
    // A project without a random-lines file leaves the list box's lines as they were.
    if (!project.randomLinesFile.empty()) {
        ui->randomRzListBox->clear();
        for (const auto& line : ReadTextLines(project.randomLinesFile))
            ui->randomRzListBox->addItem(QString::fromStdString(line));
    }
    MessageBox(this, "Project has been open from: " + path, "Tip!", MsgButtons::Ok,
               MsgIcon::Information);
}
