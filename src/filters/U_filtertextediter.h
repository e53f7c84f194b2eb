#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "ui_U_filtertextediter.h"

// Edits a list of terms or drawings as lines of text; "Ok" refuses a line that a memo cannot
// keep whole (MemoPieceProblem). The caller reads Accepted and Lines() after the modal loop,
// before freeing it.
class TftexteditForm : public QDialog, public Ui::TftexteditForm {
    Q_OBJECT
public:
    explicit TftexteditForm(QWidget* owner = nullptr);

    bool Accepted = false;
    void SetLines(const std::vector<std::string>& lines);
    // The memo's lines; blank lines are dropped, since no term or drawing is blank.
    std::vector<std::string> Lines() const;

public slots:
    void BitBtnOkClick();
    void BitBtnCnacelClick();
};

extern TftexteditForm* ftexteditForm;

// Shows the text editor over `lines`, owned by `owner`; true (and `lines` replaced) on Ok.
bool EditLinesAsText(QWidget* owner, std::vector<std::string>& lines);
