#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "platform/Ini.h"
#include "ui_U_adv3form.h"

// The drawings filter editor: a range of past drawings and positions, stored as the
// past-drawings memo ("Delete History Drawings") or, with the hot and cold numbers of the
// listed drawings and a condition for each, as two group terms ("Hot-Cold Filter"). Its
// range and positions are remembered per lottery in one INI file per mode.
class Tadv3Form : public QDialog, public Ui::Tadv3Form {
    Q_OBJECT
public:
    explicit Tadv3Form(QWidget* owner = nullptr);

    // Shows the hot/cold controls, hides the past-drawings note.
    void ShowHotColdControls();
    bool IsHotCold() const { return windowTitle() == "Hot-Cold Filter"; }
    std::vector<std::string> Items() const;
    void SetItems(const std::vector<std::string>& items);

    IniFile RzRegIniFile;

public slots:
    void FormShow();
    void fromComboBoxChange();
    void delBitBtnClick();
    void delallBitBtnClick();
    void editBitBtnClick();
    void seposCheckListChange();
    void saveBitBtnClick();
    void loadBitBtnClick();
    void BitBtnOkClick();
    void BitBtnCnacelClick();
    void RzEdit1Click();
    void RzEdit2Change();
    void RzBitBtn2Click();
    void StatisticBitBtnClick();
    void RefreshHotCold();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const char* Section() const { return IsHotCold() ? "HCF" : "DHD"; }
    std::string IniPath() const;
    void UpdateTotal();
    void HotColdRefresh();  // only in hot/cold mode

    std::vector<std::string> lines_;  // the drawings file, read at show
    bool listsConnected_ = false;
};

extern Tadv3Form* adv3Form;
