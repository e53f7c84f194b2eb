#pragma once

#include <QDialog>
#include <optional>
#include <string>

#include "filters/ConditionMemoFormat.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TnumPanelForm;

// What advanced editors 1 and 2 share: the positions, the term list and its commands, the
// logic, terms files, the number panel and "Ok(&O)". The window title is the kind of term
// being built; each editor builds a term from its own controls and puts one back.
class TadvEditor : public QDialog {
    Q_OBJECT
public:
    explicit TadvEditor(QWidget* owner = nullptr);

    // Loads a stored memo into the term list and the logic controls. False when its flag
    // was unreadable: the terms are shown, the logic unticked and "AND".
    bool LoadMemo(const std::string& memo);
    // The memo "Ok(&O)" stores; empty when the list holds no term.
    std::string Memo() const;
    std::vector<std::string> Terms() const;

public slots:
    void FormShow();
    void addBitBtnClick();
    void repBitBtnClick();
    void delBitBtnClick();
    void delallBitBtnClick();
    void editBitBtnClick();
    void conListBoxDblClick();
    void selallBitBtnClick();
    void clearBitBtnClick();
    void CheckRightClick();
    void saveBitBtnClick();
    void loadBitBtnClick();
    void senumberRzBitBtnClick();
    void assitBtnClick();
    void RzBitBtn2Click();
    void BitBtnOkClick();
    void BitBtnCnacelClick();

protected:
    // Finds the shared controls by name; the derived editor calls it after setupUi.
    void WireSharedControls();
    void showEvent(QShowEvent* event) override;

    // The term of the controls, or nothing after telling the user what is missing.
    virtual std::optional<std::string> BuildTerm(bool adding) = 0;
    // BuildTerm, refusing with a message a term that a memo cannot keep whole.
    std::optional<std::string> KeptTerm(bool adding);
    // Puts the name and groups of a term back into the kind's controls.
    virtual void ShowTerm(const ConditionTerm& term) = 0;
    virtual TermShape Shape() const { return kTwoGroupTerm; }
    virtual int PanelTarget() const = 0;
    virtual void PreparePanel(TnumPanelForm*) {}
    virtual void ShowKindControls() {}

    bool RequireText(QLineEdit* edit, const char* message);
    void SetTerms(const std::vector<std::string>& terms);
    void UpdateTotal();
    QString Title() const { return windowTitle(); }

    QListWidget* positions_ = nullptr;
    QListWidget* terms_ = nullptr;
    QLabel* total_ = nullptr;
    QLineEdit* numbers_ = nullptr;
    QLineEdit* condition_ = nullptr;
    QCheckBox* logicTicked_ = nullptr;
    QComboBox* logic_ = nullptr;
};
