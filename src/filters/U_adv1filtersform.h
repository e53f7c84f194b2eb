#pragma once

#include "filters/U_adveditor.h"
#include "ui_U_adv1filtersform.h"

// Advanced editor 1: count, sum and successive terms, ranges, number groups and the
// numbers that must appear (its title says which).
class Tadv1Form : public TadvEditor, public Ui::Tadv1Form {
    Q_OBJECT
public:
    explicit Tadv1Form(QWidget* owner = nullptr);

public slots:
    void fnameRzComboBoxChange();

protected:
    std::optional<std::string> BuildTerm(bool adding) override;
    void ShowTerm(const ConditionTerm& term) override;
    TermShape Shape() const override;
    int PanelTarget() const override { return 1; }
};

// Null whenever no advanced editor 1 is open.
extern Tadv1Form* adv1Form;
