/*
 * The first advanced editor, a TadvEditor whose window title picks which control supplies a term's
 * name. BuildTerm reads the controls into "name[positions][condition]", and ShowTerm loads a
 * parsed term back into those controls. The global adv1Form points at the open instance.
 */
#include "filters/U_adv1filtersform.h"

#include "filters/U_filtercontrols.h"
#include "platform/Text.h"
#include "platform/gui/Application.h"

Tadv1Form* adv1Form = nullptr;

Tadv1Form::Tadv1Form(QWidget* owner) : TadvEditor(owner) {
    setupUi(this);
    WireSharedControls();
    // activated fires only on the player's choice, which then moves focus to the condition.
    connect(fnameRzComboBox, &QComboBox::activated, this,
            GuardedSlot(this, &Tadv1Form::fnameRzComboBoxChange));
}

void Tadv1Form::fnameRzComboBoxChange() { fconditionEdit->setFocus(); }

TermShape Tadv1Form::Shape() const {
    return Title() == "Must Contain the Numbers" ? kMustContainTerm : kTwoGroupTerm;
}

std::optional<std::string> Tadv1Form::BuildTerm(bool /*adding*/) {
    // The condition is required only while its edit is visible.
    if (!fconditionEdit->isHidden() && !RequireText(fconditionEdit, "[Condition] can't empty!"))
        return std::nullopt;
    std::string name;
    const QString title = Title();
    if (title == "Range Filter") {
        // The two interval boxes form a name such as "1-10".
        name = (Intervalt1ComboBox->currentText() + "-" + Intervalt2ComboBox->currentText())
                   .toStdString();
    } else if (title == "Number Groups Filter" || title == "Must Contain the Numbers") {
        name = Trim(RzEdit1->text().toStdString());
    } else {
        name = fnameRzComboBox->currentText().toStdString();
    }
    return name + "[" + TermPositionsText(TickedPositions(seposCheckList)) + "][" +
           fconditionEdit->text().toStdString() + "]";
}

void Tadv1Form::ShowTerm(const ConditionTerm& term) {
    const QString title = Title();
    const QString name = QString::fromStdString(term.name);
    if (title == "Range Filter") {
        const qsizetype dash = name.indexOf('-');
        // With no dash, left(-1) returns the whole name and the second box is left without a
        // selection.
        Intervalt1ComboBox->setCurrentIndex(Intervalt1ComboBox->findText(name.left(dash)));
        Intervalt2ComboBox->setCurrentIndex(
            dash < 0 ? -1 : Intervalt2ComboBox->findText(name.mid(dash + 1)));
    } else if (title == "Number Groups Filter" || title == "Must Contain the Numbers") {
        RzEdit1->setText(name);
    } else {
        fnameRzComboBox->setCurrentIndex(fnameRzComboBox->findText(name));
    }
    // The must-contain kind keeps no condition in the edit, so its second group is not shown.
    if (title != "Must Contain the Numbers")
        fconditionEdit->setText(QString::fromStdString(term.groups[1]));
}
