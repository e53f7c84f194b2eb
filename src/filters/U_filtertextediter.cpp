/*
 * Shows a modal dialog that edits a list of strings as one line each in a plain text box, and
 * EditLinesAsText drives it. SetLines joins the list with newlines into the box. Lines splits the
 * box text back, keeping only lines that are not blank once trimmed; each kept line keeps its own
 * spacing. Ok checks each kept line with MemoPieceProblem and stays open on the first problem. Ok
 * and Cancel both set Accepted, which EditLinesAsText reads after the modal loop and before the
 * form is freed.
 */
#include "filters/U_filtertextediter.h"

#include <memory>

#include "filters/ConditionMemoFormat.h"
#include "platform/Text.h"
#include "platform/gui/Application.h"
#include "platform/gui/Dialogs.h"

TftexteditForm* ftexteditForm = nullptr;

TftexteditForm::TftexteditForm(QWidget* owner) : QDialog(owner) {
    setupUi(this);
    connect(BitBtnOk, &QPushButton::clicked, this,
            GuardedSlot(this, &TftexteditForm::BitBtnOkClick));
    connect(BitBtnCnacel, &QPushButton::clicked, this,
            GuardedSlot(this, &TftexteditForm::BitBtnCnacelClick));
}

void TftexteditForm::SetLines(const std::vector<std::string>& lines) {
    QStringList texts;
    for (const std::string& line : lines) texts << QString::fromStdString(line);
    textMemo->setPlainText(texts.join('\n'));
}

std::vector<std::string> TftexteditForm::Lines() const {
    std::vector<std::string> lines;
    ForEachLine(textMemo->toPlainText().toStdString(), [&](std::string_view line) {
        if (!TrimView(line).empty()) lines.emplace_back(line);
    });
    return lines;
}

void TftexteditForm::BitBtnOkClick() {
    // A line that its list could not keep whole is named, and the text stays to be mended.
    for (const std::string& line : Lines()) {
        if (const std::string problem = MemoPieceProblem(line); !problem.empty()) {
            ShowMessage(QString::fromStdString(problem));
            return;
        }
    }
    Accepted = true;
    accept();
}

void TftexteditForm::BitBtnCnacelClick() {
    Accepted = false;
    reject();
}

bool EditLinesAsText(QWidget* owner, std::vector<std::string>& lines) {
    auto form = std::make_unique<TftexteditForm>(owner);
    // ftexteditForm points at the dialog only while EditLinesAsText runs. It is cleared before the
    // unique_ptr frees the form on return.
    ftexteditForm = form.get();
    form->SetLines(lines);
    ShowModal(form.get());
    const bool accepted = form->Accepted;
    if (accepted) lines = form->Lines();
    ftexteditForm = nullptr;
    return accepted;
}
