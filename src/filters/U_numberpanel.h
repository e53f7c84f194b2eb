#pragma once

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "ui_U_numberpanel.h"

class QPushButton;

// The number select panel: toggle buttons, one per number, whose selection "Ok(&O)"
// writes into the "Numbers:" box of the advanced editor that opened it.
class TnumPanelForm : public QDialog, public Ui::TnumPanelForm {
    Q_OBJECT
public:
    explicit TnumPanelForm(QWidget* owner = nullptr);

    std::string InitialNumbers;  // pressed at show
    int TargetEditor = 0;        // 1: advanced editor 1, 2: advanced editor 2

    // The number buttons, Tag 1 to 80; the button of number v has Tag v + 1.
    const std::vector<QPushButton*>& NumberButtons() const { return buttons_; }
    QPushButton* ButtonOf(int number) const;
    static bool IsPressed(const QPushButton* button);

public slots:
    void FormShow();
    void RzButton1Click();
    void RzButton81Click();
    void RzButton82Click();
    void RzButton83Click();
    void BitBtnOkClick();
    void BitBtnCnacelClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Toggle(QPushButton* button);
    void ShowPressed();
    bool IsFree(const QPushButton* button) const;
    // The input dialog with a remembered text; false when cancelled. `readText`, when set,
    // reads the text before the dialog closes (TrandomForm::ReadText).
    bool Ask(bool input, std::string& text, std::function<void(const std::string&)> readText = {});

    std::vector<QPushButton*> buttons_;
};

extern TnumPanelForm* numPanelForm;
