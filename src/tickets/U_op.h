#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "ui_U_op.h"

class QButtonGroup;
class QMenu;

// "Optimization Tickets": how "Optimization" thins the tickets: the method, the bounds of
// the same-number count and which ticket of a group stays, the count per ten, and the
// odd-even and low-high patterns that may stay. The choices are kept per lottery; the
// patterns of recent drawings are checked afresh at every opening. The opener reads
// OptimizeConfirmed and the controls before freeing it.
class TTopForm : public QDialog, public Ui::TTopForm {
    Q_OBJECT
public:
    explicit TTopForm(QWidget* owner = nullptr);

    bool OptimizeConfirmed = false;
    QMenu* PopupMenu1;  // "Default" of the odd-even patterns
    QMenu* PopupMenu2;  // "Default" of the low-high patterns

    // The selected item of a group, -1 for none.
    int SearchIndex() const;
    int ReservedIndex() const;
    // The checked items of a check list, in list order.
    static std::vector<std::string> CheckedPatterns(const QListWidget* list);

    // Checks exactly the patterns of the last `count` drawings in list 1 (odd-even) or 2
    // (low-high); without drawings the checks stay as they are.
    void CheckPatternsFromDrawings(int count, int list);

public slots:
    void FormShow();
    void searchTRzCheckGroupChanging(int newIndex);
    void fromRzComboBoxChange();
    void toRzComboBoxChange();
    void RzBitBtn1Click();
    void opRzBitBtnClick();
    void Previous10Drawings1Click();
    void MenuItem8Click();
    void MenuItem9Click();
    void MenuItem10Click();
    void MenuItem11Click();
    void Previous10Drawings2Click();
    void MenuItem1Click();
    void MenuItem2Click();
    void MenuItem3Click();
    void MenuItem4Click();
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormClose();
    std::string SettingsPath() const;

    QButtonGroup* searchTypes_;
    QButtonGroup* reservedChoices_;
};

extern TTopForm* TopForm;
