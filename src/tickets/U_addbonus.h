#pragma once

#include <QDialog>
#include <vector>

#include "platform/Ini.h"
#include "ui_U_addbonus.h"

// "Add Bonus Number": the bonus-number list, how many numbers each ticket gets and whether
// they are picked at random or every combination is written. The opener reads Accepted
// and then lets the dialog rewrite the tickets (AppendBonusNumbers) before freeing it.
class TbounsForm : public QDialog, public Ui::TbounsForm {
    Q_OBJECT
public:
    explicit TbounsForm(QWidget* owner = nullptr);

    IniFile RzRegIniFile;
    bool Accepted = false;

    // The list typed in RzEdit1 and the chosen Count; a list that does not read raises.
    std::vector<int> BonusList() const;
    int Count() const;

    // Refills g_vBonusCombinations from the list and Count.
    void EnumerateBonusCombinations();
    // Rewrites the tickets file with the bonus numbers the dialog holds.
    void AppendBonusNumbers();

public slots:
    void RzBitBtn1Click();
    void RzBitBtn3Click();
    void done(int result) override;

private:
    void FormClose();
};

extern TbounsForm* bounsForm;
