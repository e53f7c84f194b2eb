// The main window's commands that open the ticket evaluation windows.
#include <QMenu>
#include <QToolButton>

#include "app/U_main.h"
#include "evaluation/U_checkwinningform.h"
#include "evaluation/U_uumberstat.h"
#include "evaluation/U_video.h"
#include "platform/gui/Application.h"
#include "platform/gui/Dialogs.h"

namespace {

// A new window owned by the main window, kept in its instance pointer while it is shown
// modally, freed afterwards.
template <class Form>
void ShowOwnedModal(QWidget* owner, Form*& instance) {
    instance = new Form(owner);
    ShowModal(instance);
    delete instance;
    instance = nullptr;
}

}  // namespace

void TfrmMaim::ConnectEvaluationCommands() {
    for (QAction* action : {ui->CheckWinning1, ui->BtnOK})
        connect(action, &QAction::triggered, this, GuardedSlot(this, &TfrmMaim::BtnOKClick));
    connect(ui->RzBitBtnCheckWin, &QToolButton::clicked, this,
            GuardedSlot(this, &TfrmMaim::BtnOKClick));
    for (QAction* action : {ui->SearchPreviousDrawings1, ui->BtnVideo})
        connect(action, &QAction::triggered, this, GuardedSlot(this, &TfrmMaim::BtnVideoClick));

    // "Tickets Numbers Statistics" follows "Numbers Hits" in the tickets grid's menu and is
    // never disabled.
    TicketsNumbersStatistics2 = new QAction("Tickets Numbers Statistics", PopupMenu3);
    TicketsNumbersStatistics2->setObjectName("TicketsNumbersStatistics2");
    const auto items = PopupMenu3->actions();
    const auto hits = items.indexOf(StatNumbersCont1);
    PopupMenu3->insertAction(hits >= 0 && hits + 1 < items.size() ? items[hits + 1] : nullptr,
                             TicketsNumbersStatistics2);
    for (QAction* action : {ui->TicketsNumbersStatistics1, TicketsNumbersStatistics2})
        connect(action, &QAction::triggered, this, GuardedSlot(this, &TfrmMaim::RzBitBtn11Click));
    connect(ui->RzBitBtn11, &QToolButton::clicked, this,
            GuardedSlot(this, &TfrmMaim::RzBitBtn11Click));
}

void TfrmMaim::BtnOKClick() { ShowOwnedModal(this, checkForm); }
void TfrmMaim::BtnVideoClick() { ShowOwnedModal(this, FormVideo); }
void TfrmMaim::RzBitBtn11Click() { ShowOwnedModal(this, numstatForm); }
