#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "ui_U_random.h"

// The one-line input dialog. The caller sets the caption, both labels and the default
// text of Edit1, shows it modally, then reads Accepted and Edit1 before freeing it.
class TrandomForm : public QDialog, public Ui::TrandomForm {
    Q_OBJECT
public:
    explicit TrandomForm(QWidget* owner = nullptr);

    bool Accepted = false;
    // When set, OK first reads the trimmed text with it. What it raises is shown and the
    // dialog stays open with the text as typed, so that the player mends the entry named.
    std::function<void(const std::string&)> ReadText;

public slots:
    void BitBtnOkClick();
    void BitBtnCnacelClick();
};

extern TrandomForm* randomForm;
