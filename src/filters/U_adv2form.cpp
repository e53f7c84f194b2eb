/*
 * The second advanced editor, covering locked numbers, a divisor's residues and the multiple
 * classes, chosen by the window title. The residue check boxes are rebuilt by SetResidueItems into
 * a grid made in the constructor. Ticking any box rewrites RzEdit1 with the numbers 0 to g_iFrom
 * that fit the ticked residues or classes. BuildTerm and ShowTerm convert between the controls and
 * a term. For locked numbers, the number chosen in lockedComboBox also shapes the name and the
 * number panel.
 */
#include "filters/U_adv2form.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>

#include "app/Globals.h"
#include "filters/FilterTexts.h"
#include "filters/U_filtercontrols.h"
#include "filters/U_numberpanel.h"
#include "platform/Text.h"
#include "platform/gui/Application.h"
#include "statistics/U_statisticform.h"

Tadv2Form* adv2Form = nullptr;

namespace {

constexpr int kResidueColumns = 5;
const QString kDividedBy = "Divided by ";

}  // namespace

Tadv2Form::Tadv2Form(QWidget* owner) : TadvEditor(owner) {
    setupUi(this);
    WireSharedControls();
    // The grid is owned by residueCheckGroup, and SetResidueItems fetches it back through
    // layout().
    new QGridLayout(residueCheckGroup);
    // The filter catches mouse presses on RzEdit1, which have no signal of their own.
    RzEdit1->installEventFilter(this);
    connect(StatisticBitBtn, &QPushButton::clicked, this,
            GuardedSlot(this, &Tadv2Form::StatisticBitBtnClick));
}

// The statistics page of this kind of term: Locked Number, Divided for the divisor, Multiple.
void Tadv2Form::StatisticBitBtnClick() {
    // The statistics are opened before being lent, so the editor receives the page that was just
    // opened.
    OpenStatisticsForFilterEditor(Title());
    LendStatisticsToEditor(this);
}

bool Tadv2Form::eventFilter(QObject* watched, QEvent* event) {
    // The press is not consumed here; the base class still decides.
    if (watched == RzEdit1 && event->type() == QEvent::MouseButtonPress) RzEdit1Click();
    return TadvEditor::eventFilter(watched, event);
}

void Tadv2Form::RzEdit1Click() { RzEdit1->setToolTip(RzEdit1->text()); }

void Tadv2Form::SetResidueItems(const QString& title, const QStringList& items) {
    residueCheckGroup->setTitle(title);
    // The old boxes go first, so the new ones fill the grid from row 0, column 0.
    for (QCheckBox* box : residueBoxes_) delete box;
    residueBoxes_.clear();
    auto* grid = static_cast<QGridLayout*>(residueCheckGroup->layout());
    for (const QString& item : items) {
        auto* box = new QCheckBox(item, residueCheckGroup);
        const int at = static_cast<int>(residueBoxes_.size());
        // The seventh box (at = 6) lands in row 1, column 1.
        grid->addWidget(box, at / kResidueColumns, at % kResidueColumns);
        connect(box, &QCheckBox::toggled, this,
                GuardedSlot(this, &Tadv2Form::residueCheckGroupChange));
        residueBoxes_.push_back(box);
    }
}

void Tadv2Form::residueCheckGroupChange() {
    std::vector<int> ticked;
    for (QCheckBox* box : residueBoxes_)
        if (box->isChecked()) ticked.push_back(box->text().toInt());
    const QString title = Title();
    const std::vector<int> numbers =
        title.startsWith(kDividedBy)
            ? ResidueNumbers(title.mid(kDividedBy.size()).toInt(), ticked, g_iFrom)
            : MultipleNumbers(ticked, g_iFrom);
    RzEdit1->setText(QString::fromStdString(JoinNumbers(numbers)));
}

void Tadv2Form::ShowKindControls() {
    lockedComboBox->clear();
    for (int n = 1; n <= g_iFrom; ++n)
        lockedComboBox->addItem(QString::fromStdString(TwoDigitNumber(n)));
    lockedComboBox->setCurrentIndex(0);
}

TermShape Tadv2Form::Shape() const {
    return Title() == "Locked Numbers" ? kLockedTerm : kTwoGroupTerm;
}

std::optional<std::string> Tadv2Form::BuildTerm(bool adding) {
    if (!RequireText(fconditionEdit, "[Condition] can't empty!")) return std::nullopt;
    // The number list is required only when adding a term.
    if (adding && !RequireText(RzEdit1, "[Number] can't empty!")) return std::nullopt;
    std::string name = RzEdit1->text().toStdString();
    if (Title() == "Locked Numbers")
        name = lockedComboBox->currentText().toStdString() + "[" + name + "]";
    return name + "[" + TermPositionsText(TickedPositions(seposCheckList)) + "][" +
           fconditionEdit->text().toStdString() + "]";
}

void Tadv2Form::ShowTerm(const ConditionTerm& term) {
    if (Title() == "Locked Numbers") {
        lockedComboBox->setCurrentIndex(
            lockedComboBox->findText(QString::fromStdString(term.name)));
        // For locked terms, groups[0] is the number list and groups[2] the condition, following
        // the shape BuildTerm writes.
        RzEdit1->setText(QString::fromStdString(Trim(term.groups[0])));
        fconditionEdit->setText(QString::fromStdString(term.groups[2]));
        return;
    }
    RzEdit1->setText(QString::fromStdString(term.name));
    fconditionEdit->setText(QString::fromStdString(term.groups[1]));
}

void Tadv2Form::PreparePanel(TnumPanelForm* panel) {
    if (Title() != "Locked Numbers") return;
    // The locked number's own button is disabled so the panel cannot add it to the list. ButtonOf
    // may return null, in which case nothing changes.
    if (QPushButton* locked = panel->ButtonOf(lockedComboBox->currentText().toInt()))
        locked->setEnabled(false);
}
