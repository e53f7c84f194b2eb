#pragma once

#include <QStringList>

#include "filters/U_adveditor.h"
#include "ui_U_adv2form.h"

class QCheckBox;

// Advanced editor 2: locked numbers, the residues of a divisor and the multiple classes
// (its title says which).
class Tadv2Form : public TadvEditor, public Ui::Tadv2Form {
    Q_OBJECT
public:
    explicit Tadv2Form(QWidget* owner = nullptr);

    // The residue group's title and check boxes, five to a row.
    void SetResidueItems(const QString& title, const QStringList& items);
    std::vector<QCheckBox*> ResidueBoxes() const { return residueBoxes_; }

public slots:
    void residueCheckGroupChange();
    void RzEdit1Click();
    void StatisticBitBtnClick();

protected:
    std::optional<std::string> BuildTerm(bool adding) override;
    void ShowTerm(const ConditionTerm& term) override;
    TermShape Shape() const override;
    int PanelTarget() const override { return 2; }
    void PreparePanel(TnumPanelForm* panel) override;
    void ShowKindControls() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<QCheckBox*> residueBoxes_;
};

// Null whenever no advanced editor 2 is open.
extern Tadv2Form* adv2Form;
