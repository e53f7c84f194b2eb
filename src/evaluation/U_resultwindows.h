#pragma once

// Pieces the ticket evaluation windows share: their export menu and their colours.

#include <QAction>
#include <QMenu>
#include <QWidget>
#include <initializer_list>

#include "platform/gui/Application.h"

// The look of result grids, memos and input fields: bold orange-red on pale yellow.
void ApplyResultColors(std::initializer_list<QWidget*> widgets);

// Fills `form`'s export menu editPopupMenu (object names as the form's members) with
// "Save To Html", "Save To Txt" and "Save To Excel", bound to the form's handlers.
template <class Form>
void AddSaveItems(Form* form) {
    const auto item = [form](const char* name, const char* text, void (Form::*handler)()) {
        QAction* action = form->editPopupMenu->addAction(text);
        action->setObjectName(name);
        QObject::connect(action, &QAction::triggered, form, GuardedSlot(form, handler));
        return action;
    };
    form->SaveGridToHtmlH1 = item("SaveGridToHtmlH1", "Save To Html", &Form::SaveGridToHtmlH1Click);
    form->SaveGridToTxtT1 = item("SaveGridToTxtT1", "Save To Txt", &Form::SaveGridToTxtT1Click);
    form->SaveToExcel1 = item("SaveToExcel1", "Save To Excel", &Form::SaveToExcel1Click);
}
