// The main window's Setup 1 panel: the Position, One Line and SUM tabs and the build.
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <algorithm>
#include <cerrno>
#include <memory>

#include "app/DataMod.h"
#include "app/Globals.h"
#include "app/NumberList.h"
#include "app/U_generalunit.h"
#include "app/U_main.h"
#include "app/U_random.h"
#include "assistant/U_assistantfilter.h"
#include "generation/NumbersFile.h"
#include "generation/OneLinePool.h"
#include "generation/PositionPicks.h"
#include "generation/QuickPicks.h"
#include "generation/SelectionInfo.h"
#include "generation/TicketBuilders.h"
#include "measures/TagCatalogue.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/Random.h"
#include "platform/gui/Application.h"
#include "platform/gui/CaptionFit.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/ScreenReaderName.h"

namespace {

// A picked button shows its caption in this colour (red 255, green 69, blue 0).
const QColor kSelectedColour(255, 69, 0);
// Both the save and the load dialogs get this filter, so a saved numbers file and a loaded one
// share the *.Num pattern.
const QString kNumbersFilter = "Numbers file(*.Num)|*.Num";
// SumBoxes looks up the boxes named sumChecked0 to sumChecked36 by this count; the SUM handlers
// then skip any box whose Tag is above HighestSumTag(g_iMatch).
constexpr int kSumBoxes = 37;

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The checked state, not the caption colour, counts as picked; ShowSelected keeps the two in step.
bool IsSelected(const QPushButton* button) { return button->isChecked(); }

// Checked as well as coloured, so that a screen reader says the number is picked.
void ShowSelected(QPushButton* button, bool selected) {
    button->setChecked(selected);
    QPalette palette = button->palette();
    // Black is set back on unpick, so a caption's colour follows its checked state whenever it is
    // set through here.
    palette.setColor(QPalette::ButtonText, selected ? kSelectedColour : QColor(Qt::black));
    button->setPalette(palette);
}

// Remembered or loaded picks that could not be taken; their positions stay empty.
void ReportPositionProblems(QWidget* owner, const std::vector<std::string>& problems) {
    // Nothing is shown when every pick was taken.
    if (problems.empty()) return;
    std::string text = "These picks were not taken:";
    for (const auto& problem : problems) text += "\n" + problem;
    MessageBox(owner, Q(text), "Error", MsgButtons::Ok, MsgIcon::Error);
}

// The widget's own visibility, whatever its page shows.
bool Shown(const QWidget* widget) { return !widget->isHidden(); }

// A button's caption is its number; QString::toInt gives 0 for a caption that is not a number.
int ButtonNumber(const QPushButton* button) { return button->text().toInt(); }

// Replaces the memo's whole text with one entry per line; an empty list leaves the memo empty.
void ShowLines(QPlainTextEdit* memo, const std::vector<std::string>& lines) {
    QStringList text;
    for (const auto& line : lines) text.append(Q(line));
    memo->setPlainText(text.join("\n"));
}

// Copies at most four position lists: extra positions are dropped and missing ones stay empty,
// e.g. a three-position result leaves lists[3] empty.
std::array<std::vector<int>, 4> FourLists(const PositionNumbers& numbers) {
    std::array<std::vector<int>, 4> lists;
    for (std::size_t p = 0; p < numbers.size() && p < lists.size(); ++p) lists[p] = numbers[p];
    return lists;
}

void ShowInformation(QWidget* owner, const std::string& text) {
    MessageBox(owner, Q(text), "Information", MsgButtons::Ok, MsgIcon::Information);
}

}  // namespace

// Creates PopupMenu4 and PopupMenu5 and hangs them on their menu buttons, adds actions to them and
// to PopupMenu1, and wires the panel's buttons, lists and check boxes to their handlers through
// GuardedSlot. PopupMenu1 is used here but not created here, so it has to exist before this runs.
void TfrmMaim::ConnectGenerationCommands() {
    PopupMenu4 = new QMenu(this);
    PopupMenu4->setObjectName("PopupMenu4");
    PopupMenu5 = new QMenu(this);
    PopupMenu5->setObjectName("PopupMenu5");
    SetButtonMenu(ui->pickRzMenuButton, PopupMenu4);
    SetButtonMenu(ui->RzMenuButton1, PopupMenu5);

    // Each action gets the given object name and runs its handler through GuardedSlot; the action
    // is returned so a caller can set more on it.
    auto addItem = [this](QMenu* menu, const char* name, const QString& text, auto handler) {
        QAction* action = menu->addAction(text);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, GuardedSlot(this, handler));
        return action;
    };
    addItem(PopupMenu1, "CopySelected2", "Copy Selected", &TfrmMaim::CopySelected2Click);
    addItem(PopupMenu1, "SaveSelectedNumbers1", "Save Selected",
            &TfrmMaim::SaveSelectedNumbers1Click);
    addItem(PopupMenu1, "LoadSelectedNumbers1", "Load Selected",
            &TfrmMaim::LoadSelectedNumbers1Click);
    addItem(PopupMenu1, "SelectAllNumbers1", "Select All", &TfrmMaim::SelectAllNumbers1Click);
    addItem(PopupMenu1, "ClearNumbers1", "Clear All...", &TfrmMaim::RzButton83Click);
    // Input is added to the menu but hidden; the same handler is still reached through RzButton82.
    addItem(PopupMenu1, "InputNumbers1", "Input ...", &TfrmMaim::RzButton82Click)
        ->setVisible(false);
    PopupMenu1->addSeparator();
    addItem(PopupMenu1, "BuildeTickets1", "Tickets Generate ", &TfrmMaim::BitBtnBuildClick);

    // One hot or cold menu entry: its object name, its kind, and how many past drawings it looks
    // back over.
    struct HotColdItem {
        const char* name;
        HotCold kind;
        int n;
    };
    const HotColdItem hotCold[] = {
        {"PickHotNumbersLast10Drawings1", HotCold::Hot, 10},
        {"PickHotNumbersLast20Drawings1", HotCold::Hot, 20},
        {"PickHotNumbersLast30Drawings1", HotCold::Hot, 30},
        {"PickHotNumbersLast50Drawings1", HotCold::Hot, 50},
        {"PickColdNumbersLast10Drawings1", HotCold::Cold, 10},
        {"PickColdNumbersLast20Drawings1", HotCold::Cold, 20},
        {"PickColdNumbersLast30Drawings1", HotCold::Cold, 30},
        {"PickColdNumbersLast50Drawings1", HotCold::Cold, 50},
    };
    for (const HotColdItem& item : hotCold) {
        // The separator goes before the first cold entry, splitting the four hot entries from the
        // four cold ones.
        if (item.kind == HotCold::Cold && item.n == 10) PopupMenu4->addSeparator();
        const QString text = QString("Pick %1 Numbers (Previous %2 Drawings)")
                                 .arg(item.kind == HotCold::Hot ? "Hot" : "Cold")
                                 .arg(item.n);
        // The kind is captured as an int and turned back into HotCold in PickHotColdNumbers.
        const int kind = static_cast<int>(item.kind);
        const int n = item.n;
        addItem(PopupMenu4, item.name, text, [this, kind, n] { PickHotColdNumbers(kind, n); });
    }
    PopupMenu4->addSeparator();
    // Ten entries share one handler; each carries its look-back count in its Tag property, which
    // Before1Numbers1Click reads from the sender.
    for (int n = 1; n <= 10; ++n) {
        QString text = QString("Pick Previous %1 Drawings Numbers").arg(n);
        // The formatted text is replaced for n = 1, which takes the singular "Drawing", and for n
        // = 2.
        if (n == 1) text = "Pick Previous 1 Drawing Numbers";
        if (n == 2) text = "Pick  Previous 2 Drawings Numbers";
        QAction* action =
            addItem(PopupMenu4, QString("Before%1Numbers1").arg(n).toUtf8().constData(), text,
                    &TfrmMaim::Before1Numbers1Click);
        action->setProperty("Tag", n);
    }

    // n = 1 reads as the current drawing and the others as previous n drawings, e.g. n = 5 gives
    // "Previous 5 Drawings SUM" and calls CheckPreviousSums(5).
    for (const int n : {1, 2, 3, 5, 10, 15, 20, 30}) {
        const QString text =
            n == 1 ? QString("Current Drawing SUM ") : QString("Previous %1 Drawings SUM").arg(n);
        addItem(PopupMenu5, QString("Least%1DrawingsSUMValue1").arg(n).toUtf8().constData(), text,
                [this, n] { CheckPreviousSums(n); });
    }

    // The menu action and the Build button run the same BitBtnBuildClick.
    connect(ui->buildTickets1, &QAction::triggered, this,
            GuardedSlot(this, &TfrmMaim::BitBtnBuildClick));
    connect(ui->BitBtnBuild, &QPushButton::clicked, this,
            GuardedSlot(this, &TfrmMaim::BitBtnBuildClick));
    // Changing tab resets the Build caption and shows the box type list only on the first tab.
    connect(ui->GenRzPageControl, &QTabWidget::currentChanged, this,
            GuardedSlot(this, &TfrmMaim::GenRzPageControlChange));

    // Tags 1 to 40 are the Position tab's number buttons, ten for each position: (Tag - 1) / 10 +
    // 1 maps 1–10 to position 1 and 31–40 to position 4, e.g. Tag 23 gives 22 / 10 + 1 = 3. Making
    // them checkable is what IsSelected relies on.
    for (QPushButton* button : NumberButtons()) {
        button->setCheckable(true);
        // Every position has its "0" to "9": a screen reader says which position after it.
        button->setAccessibleDescription(
            QString("Position %1").arg((button->property("Tag").toInt() - 1) / 10 + 1));
        connect(button, &QPushButton::clicked, this, GuardedSlot(this, &TfrmMaim::RzButton1Click));
    }
    // Each command button is paired with its handler; RzButton51 shares the Select All menu
    // handler.
    const std::pair<QAbstractButton*, void (TfrmMaim::*)()> buttons[] = {
        {ui->RzButton83, &TfrmMaim::RzButton83Click},
        {ui->RzButton43, &TfrmMaim::RzButton43Click},
        {ui->RzButton46, &TfrmMaim::RzButton46Click},
        {ui->RzButton49, &TfrmMaim::RzButton49Click},
        {ui->RzButton82, &TfrmMaim::RzButton82Click},
        {ui->RzButton42, &TfrmMaim::RzButton42Click},
        {ui->RzButton45, &TfrmMaim::RzButton45Click},
        {ui->RzButton48, &TfrmMaim::RzButton48Click},
        {ui->charRzBitBtn, &TfrmMaim::charRzBitBtnClick},
        {ui->RzBitBtn2, &TfrmMaim::RzBitBtn2Click},
        {ui->RzBitBtn3, &TfrmMaim::RzBitBtn3Click},
        {ui->RzBitBtn4, &TfrmMaim::RzBitBtn4Click},
        {ui->RzButton41, &TfrmMaim::RzButton41Click},
        {ui->RzButton51, &TfrmMaim::SelectAllNumbers1Click},
        {ui->RzButton44, &TfrmMaim::RzButton44Click},
        {ui->RzBitBtn18, &TfrmMaim::RzBitBtn18Click},
        {ui->RzButton85, &TfrmMaim::RzButton85Click},
        {ui->sumchekedRzBitBtn, &TfrmMaim::sumchekedRzBitBtnClick},
        {ui->sumclearRzBitBtn, &TfrmMaim::sumclearRzBitBtnClick},
        {ui->assistantRzBitBtn2, &TfrmMaim::assistantRzBitBtn2Click},
        {ui->gensteRzBitBtn, &TfrmMaim::gensteRzBitBtnClick},
        {ui->RzBitBtn15, &TfrmMaim::RzBitBtn15Click},
        {ui->RzBitBtn16, &TfrmMaim::RzBitBtn16Click},
        {ui->RzBitBtn17, &TfrmMaim::RzBitBtn17Click},
    };
    for (const auto& [button, handler] : buttons)
        connect(button, &QAbstractButton::clicked, this, GuardedSlot(this, handler));
    // QComboBox::activated fires only on a user's choice, so setting an index from code starts no
    // quick pick.
    const std::pair<QComboBox*, void (TfrmMaim::*)()> lists[] = {
        {ui->RzComboBox1, &TfrmMaim::RzComboBox1Change},
        {ui->RzComboBox2, &TfrmMaim::RzComboBox2Change},
        {ui->RzComboBox3, &TfrmMaim::RzComboBox3Change},
        {ui->RzComboBox4, &TfrmMaim::RzComboBox4Change},
    };
    for (const auto& [list, handler] : lists)
        connect(list, &QComboBox::activated, this, GuardedSlot(this, handler));
    // Each position list takes its label's text as its screen reader name.
    const std::pair<QComboBox*, QLabel*> positionLists[] = {{ui->RzComboBox1, ui->Label1},
                                                            {ui->RzComboBox2, ui->Label2},
                                                            {ui->RzComboBox3, ui->Label3},
                                                            {ui->RzComboBox4, ui->Label4}};
    for (const auto& [list, label] : positionLists) SetScreenReaderName(list, label->text());
    SetScreenReaderName(ui->sdtRzComboBox, "Box Type");
    // On the One Line tab only the buttons tagged 51 to 60 are number buttons; the other buttons
    // there are left alone.
    for (QPushButton* button : ui->TabSheet9->findChildren<QPushButton*>()) {
        const int tag = button->property("Tag").toInt();
        if (tag < 51 || tag > 60) continue;
        button->setCheckable(true);  // a picked number says "checked", not only its colour
        connect(button, &QPushButton::clicked, this,
                GuardedSlot(this, &TfrmMaim::RzButtonOL_0Click));
    }
    // Each toggle of a SUM box rebuilds the SUM memo; SetSumBoxes blocks these signals and does a
    // single rebuild itself.
    for (QCheckBox* box : SumBoxes())
        connect(box, &QCheckBox::toggled, this, GuardedSlot(this, &TfrmMaim::sumChecked0Click));
}

// Buttons are taken by Tag from all descendants of TabSheet8, in findChildren's order rather than
// by number; PositionButtons narrows them to one position.
std::vector<QPushButton*> TfrmMaim::NumberButtons() const {
    std::vector<QPushButton*> buttons;
    for (QPushButton* button : ui->TabSheet8->findChildren<QPushButton*>()) {
        const int tag = button->property("Tag").toInt();
        if (tag >= 1 && tag <= 40) buttons.push_back(button);
    }
    return buttons;
}

// Uses the same tag-to-position rule as elsewhere, so a position outside 1 to 4 gets no buttons.
std::vector<QPushButton*> TfrmMaim::PositionButtons(int position) const {
    std::vector<QPushButton*> buttons;
    for (QPushButton* button : NumberButtons()) {
        if ((button->property("Tag").toInt() - 1) / 10 + 1 == position) buttons.push_back(button);
    }
    return buttons;
}

// Entry i is the box named sumChecked<i>, whatever its tag; the tag is checked by the callers.
std::vector<QCheckBox*> TfrmMaim::SumBoxes() const {
    std::vector<QCheckBox*> boxes;
    for (int sum = 0; sum < kSumBoxes; ++sum)
        boxes.push_back(findChild<QCheckBox*>(QString("sumChecked%1").arg(sum)));
    return boxes;
}

// ---- Position tab

void TfrmMaim::RebuildPositionList(int position) {
    // g_vSelectedNumbers[position - 1] ends up holding the captions of the position's checked
    // buttons that are not hidden, so a hidden button drops out of the picks even when it is
    // checked. position is 1-based.
    auto& list = g_vSelectedNumbers[position - 1];
    list.clear();
    for (QPushButton* button : PositionButtons(position)) {
        if (IsSelected(button) && Shown(button)) list.push_back(button->text().toStdString());
    }
}

void TfrmMaim::RzButton1Click() {
    // All number buttons share this handler, so the button comes from sender(); with no sender
    // button nothing happens.
    auto* button = qobject_cast<QPushButton*>(sender());
    if (button == nullptr) return;
    ShowSelected(button, button->isChecked());  // the click has toggled it
    // Only the clicked button's position is rebuilt, then the info memo.
    RebuildPositionList((button->property("Tag").toInt() - 1) / 10 + 1);
    RefreshSelectionInfo();
}

void TfrmMaim::ClearPosition(int position) {
    // Empties the list and unpicks every button of the position, hidden ones too; the info memo is
    // left to the caller.
    g_vSelectedNumbers[position - 1].clear();
    for (QPushButton* button : PositionButtons(position)) ShowSelected(button, false);
}

void TfrmMaim::RzButton83Click() { ClearPosition(1); }
void TfrmMaim::RzButton43Click() { ClearPosition(2); }
void TfrmMaim::RzButton46Click() { ClearPosition(3); }
void TfrmMaim::RzButton49Click() { ClearPosition(4); }

void TfrmMaim::SelectPosition(int position) {
    // The list and memo are rebuilt only when some visible button was newly picked, so a position
    // that is already fully picked costs nothing.
    bool clicked = false;
    for (QPushButton* button : PositionButtons(position)) {
        if (!IsSelected(button) && Shown(button)) {
            ShowSelected(button, true);
            clicked = true;
        }
    }
    if (!clicked) return;
    RebuildPositionList(position);
    RefreshSelectionInfo();
}

void TfrmMaim::charRzBitBtnClick() { SelectPosition(1); }
void TfrmMaim::RzBitBtn2Click() { SelectPosition(2); }
void TfrmMaim::RzBitBtn3Click() { SelectPosition(3); }
void TfrmMaim::RzBitBtn4Click() { SelectPosition(4); }

void TfrmMaim::SelectAllNumbers1Click() {
    // Each position refreshes the memo on its own, so up to four refreshes run.
    for (int position = 1; position <= 4; ++position) SelectPosition(position);
}

// Marks the numbers' buttons, visible or not, and makes the numbers the picks.
void TfrmMaim::ShowPositionNumbers(const std::array<std::vector<int>, 4>& numbers) {
    // Only adds marks, so buttons whose number is not in the lists keep their state and callers
    // clear first. (Tag - 1) / 10 picks the list, e.g. Tag 23 reads numbers[2].
    for (QPushButton* button : NumberButtons()) {
        const auto& list = numbers[(button->property("Tag").toInt() - 1) / 10];
        if (std::find(list.begin(), list.end(), ButtonNumber(button)) != list.end())
            ShowSelected(button, true);
    }
    // The picks are built from the numbers, not from the buttons, so a number whose button is
    // hidden still counts as picked, unlike in RebuildPositionList.
    g_vSelectedNumbers = ToPositionLists(numbers);
}

void TfrmMaim::SetPositionPicks(int position, const std::vector<int>& numbers) {
    // Starting from an empty position makes the new picks replace the old ones rather than join
    // them.
    ClearPosition(position);
    for (QPushButton* button : PositionButtons(position)) {
        if (std::find(numbers.begin(), numbers.end(), ButtonNumber(button)) != numbers.end())
            ShowSelected(button, true);
    }
    // As in ShowPositionNumbers, the list comes from the numbers, so a number without a visible
    // button is still picked.
    g_vSelectedNumbers[position - 1] = NumberTexts(numbers);
}

// Shows the numbers dialog prefilled from the given section and key of Current_Set.ini and returns
// whether it was accepted; text gets the trimmed edit text either way. readText is handed to the
// form. randomForm points at the form only while it is open and is reset before the unique_ptr
// deletes the form at scope end.
bool TfrmMaim::AskNumbersText(const char* iniSection, const char* iniKey, bool input,
                              std::string& text, std::function<void(const std::string&)> readText) {
    const std::unique_ptr<TrandomForm> form(new TrandomForm(this));
    randomForm = form.get();
    form->ReadText = std::move(readText);
    // Passing input as true retitles the dialog for typed numbers; otherwise it keeps its own
    // captions, as for the random count.
    if (input) {
        form->setWindowTitle("Input Numbers");
        form->Label1->setText("Please inpute your numbers:");
        form->Label2->setText("Formate: 0 4 7 9");
    }
    // The ini path is set before each read, so the prefill always comes from Current_Set.ini in
    // g_sLotteryDir.
    RzRegIniFile.SetPath(g_sLotteryDir + "Current_Set.ini");
    form->Edit1->setText(Q(RzRegIniFile.ReadString(iniSection, iniKey, "")));
    ShowModal(form.get());
    randomForm = nullptr;
    text = Trim(form->Edit1->text().toStdString());
    return form->Accepted;
}

// numbers is filled through the callback while the form is open and is applied only when the
// dialog was accepted; the memo is refreshed either way.
void TfrmMaim::InputPosition(int position) {
    std::string text;
    std::vector<int> numbers;
    // A number typed twice is picked once.
    const bool accepted = AskNumbersText(
        "Select", "SelectNumbers", true, text,
        [&numbers](const std::string& typed) { numbers = InputNumbers(typed, g_iFrom); });
    Guarded([&] {
        if (accepted) SetPositionPicks(position, numbers);
        RefreshSelectionInfo();
    });
}

void TfrmMaim::RzButton82Click() { InputPosition(1); }
void TfrmMaim::RzButton42Click() { InputPosition(2); }
void TfrmMaim::RzButton45Click() { InputPosition(3); }
void TfrmMaim::RzButton48Click() { InputPosition(4); }

// "Random" asks for a count and draws that many numbers; any other item is looked up with
// QuickSelectList, and an empty result changes nothing.
void TfrmMaim::QuickSelect(int position, QComboBox* list) {
    std::vector<int> numbers;
    const std::string item = list->currentText().toStdString();
    if (item == "Random") {
        std::string text;
        // Cancelling leaves the position as it was.
        if (!AskNumbersText("Ramdom", "RamdomNumbers", false, text)) return;
        int count = 0;
        TryStrToInt(text, count);
        // A count above what the position can hold is refused: the draw would never end.
        const PickResult picks = PickRandomNumbers(count, g_iFrom, ProgramRandom());
        // A refusal message is shown and the position is kept; otherwise the drawn numbers replace
        // its picks.
        if (!picks.message.empty()) return ShowInformation(this, picks.message);
        numbers = picks.numbers;
    } else {
        const std::string fixed = QuickSelectList(item);
        if (fixed.empty()) return;
        numbers = ParseNumberList(fixed);
    }
    SetPositionPicks(position, numbers);
    RefreshSelectionInfo();
}

void TfrmMaim::RzComboBox1Change() { QuickSelect(1, ui->RzComboBox1); }
void TfrmMaim::RzComboBox2Change() { QuickSelect(2, ui->RzComboBox2); }
void TfrmMaim::RzComboBox3Change() { QuickSelect(3, ui->RzComboBox3); }
void TfrmMaim::RzComboBox4Change() { QuickSelect(4, ui->RzComboBox4); }

// Empties all four lists, unpicks only the visible buttons, and clears the SUM boxes through
// sumclearRzBitBtn.
void TfrmMaim::RzButton41Click() {
    for (auto& list : g_vSelectedNumbers) list.clear();
    for (QPushButton* button : NumberButtons()) {
        if (Shown(button)) ShowSelected(button, false);
    }
    // The click runs the SUM clear through its connection, so the SUM memo is rebuilt when any box
    // was ticked.
    ui->sumclearRzBitBtn->click();
    RefreshSelectionInfo();
}

void TfrmMaim::CopySelected2Click() {
    // The clipboard text is built by CopySelectedText from the game size and the four lists.
    QGuiApplication::clipboard()->setText(Q(CopySelectedText(g_iMatch, g_vSelectedNumbers)));
}

// Parses the four position texts and reports what was refused, then clears all picks and the SUM
// boxes through RzButton41 before marking the parsed numbers, since ShowPositionNumbers only adds
// marks.
void TfrmMaim::ApplyPositionNumbers(std::array<std::string, 4> texts) {
    const ParsedPositions parsed = ParsePositionTexts(texts, g_iFrom);
    ReportPositionProblems(this, parsed.problems);
    ui->RzButton41->click();
    ShowPositionNumbers(parsed.numbers);
    RefreshSelectionInfo();
}

void TfrmMaim::RefreshSelectionInfo() {
    // The memo is recomputed whole from g_vSelectedNumbers each time.
    ShowLines(ui->MemInfo, SelectionInfoLines(g_iMatch, g_vSelectedNumbers));
}

void TfrmMaim::GenRzPageControlChange() {
    // The caption is reset and then fitted within its parent; the box type list shows only while
    // the first tab is current.
    ui->BitBtnBuild->setText("Generate Tickets >>");
    FitCaptions(ui->BitBtnBuild->parentWidget());
    ui->sdtRzComboBox->setVisible(ui->GenRzPageControl->currentIndex() == 0);
}

// ---- Selected numbers files

void TfrmMaim::SaveSelectedNumbers1Click() {
    const PositionLists lists = g_vSelectedNumbers;
    const std::string path = ChooseSaveTarget(this, "", kNumbersFilter, NumbersFileName);
    // An empty path writes nothing.
    if (path.empty()) return;
    // errno is read right after the failed write, for the message.
    if (!WriteNumbersFile(path, lists))
        MessageBox(this, Q(CannotCreateFileMessage(path, errno)), "Error", MsgButtons::Ok,
                   MsgIcon::Error);
}

void TfrmMaim::LoadSelectedNumbers1Click() {
    const QString chosen = GetOpenFileName(this, "", kNumbersFilter);
    if (chosen.isEmpty()) return;
    Guarded([&] {
        const auto texts = ReadNumbersFile(chosen.toStdString());
        // The four position clears run through their connections and empty the lists and unpick
        // the buttons position by position; unlike RzButton41, they leave the SUM boxes alone.
        for (QPushButton* clear : {ui->RzButton83, ui->RzButton43, ui->RzButton46, ui->RzButton49})
            clear->click();
        const ParsedPositions parsed = ParsePositionTexts(texts, g_iFrom);
        ReportPositionProblems(this, parsed.problems);
        ShowPositionNumbers(parsed.numbers);
        RefreshSelectionInfo();
    });
}

// ---- Quick picks from the drawings history

void TfrmMaim::Before1Numbers1Click() {
    // All ten look-back entries share this handler; the count comes from the sending action's Tag,
    // e.g. Before3Numbers1 gives 3.
    auto* item = qobject_cast<QAction*>(sender());
    if (item == nullptr) return;
    Guarded([&] {
        const auto sets =
            PreviousDrawingsDigits(g_sDrawingsFile, item->property("Tag").toInt(), g_iMatch);
        // All picks and the SUM boxes are cleared first, since ShowPositionNumbers only adds
        // marks.
        ui->RzButton41->click();
        ShowPositionNumbers(FourLists(sets));
        RefreshSelectionInfo();
    });
}

void TfrmMaim::PickHotColdNumbers(int kind, int n) {
    // kind is the HotCold value passed on as an int; the drawn-data choice comes from
    // ComboDrawndata, and the game size and number range come from the globals.
    const auto lists = HotColdDigits(static_cast<HotCold>(kind), n, g_sDrawingsFile,
                                     ui->ComboDrawndata->currentIndex(), g_iMatch, g_iFrom);
    ui->RzButton41->click();
    ShowPositionNumbers(FourLists(lists));
    RefreshSelectionInfo();
}

// ---- One Line tab

void TfrmMaim::RzButtonOL_0Click() {
    // As with the Position buttons, the pressed button comes from sender().
    auto* button = qobject_cast<QPushButton*>(sender());
    if (button == nullptr) return;
    const std::string number = button->text().toStdString();
    // The button's look is set from the pool after the toggle, not from its own checked state, so
    // the button agrees with g_vOneLineNumbers.
    ToggleOneLineNumber(g_vOneLineNumbers, number);
    ShowSelected(button, std::find(g_vOneLineNumbers.begin(), g_vOneLineNumbers.end(), number) !=
                             g_vOneLineNumbers.end());
    RefreshOneLineInfo();
}

void TfrmMaim::RzButton44Click() {
    // The pool is emptied entirely, but only visible buttons are unpicked.
    g_vOneLineNumbers.clear();
    for (QPushButton* button : ui->TabSheet9->findChildren<QPushButton*>()) {
        const int tag = button->property("Tag").toInt();
        if (tag >= 51 && tag <= 60 && Shown(button)) ShowSelected(button, false);
    }
    RefreshOneLineInfo();
}

void TfrmMaim::RzBitBtn18Click() {
    // Every button tagged 51 to 60 is shown picked, hidden ones too, unlike the clear in
    // RzButton44Click.
    AddAllOneLineNumbers(g_vOneLineNumbers);
    for (QPushButton* button : ui->TabSheet9->findChildren<QPushButton*>()) {
        const int tag = button->property("Tag").toInt();
        if (tag >= 51 && tag <= 60) ShowSelected(button, true);
    }
    RefreshOneLineInfo();
}

void TfrmMaim::RefreshOneLineInfo() {
    ShowLines(ui->MemInfoBOX, OneLineInfoLines(g_iMatch, g_vOneLineNumbers));
}

// Draws the chosen number of random lines, lists them, and writes them to randomlines.txt in
// g_sAppDir; a failed write is thrown with errno after the list is already shown.
void TfrmMaim::RzButton85Click() {
    Guarded([&] {
        const int count = StrToInt(ui->randomRzComboBox->currentText().toStdString());
        const auto lines = MakeRandomLines(count, g_iMatch, ProgramRandom());
        ui->randomRzListBox->clear();
        for (const auto& line : lines) ui->randomRzListBox->addItem(Q(line));
        const std::string path = g_sAppDir + "randomlines.txt";
        if (!WriteRandomLines(path, lines)) ThrowCannotCreateFile(path, errno);
    });
}

// ---- SUM tab

void TfrmMaim::sumChecked0Click() {
    // checked gathers every ticked box up to the game's highest tag, for the memo; counted takes
    // only the visible ones, for the ticket count. A box whose Tag is above
    // HighestSumTag(g_iMatch) is ignored even when it is ticked.
    ui->sumRzMemo->clear();
    const int highest = HighestSumTag(g_iMatch);
    std::vector<int> checked;
    std::vector<int> counted;
    for (QCheckBox* box : SumBoxes()) {
        if (box->property("Tag").toInt() > highest || !box->isChecked()) continue;
        checked.push_back(box->text().toInt());
        if (Shown(box)) counted.push_back(box->text().toInt());
    }
    Guarded([&] {
        // The memo was cleared first, so it stays empty if counting from the game's sum list
        // fails.
        const int count = CountSumTickets(SumListPath(g_sAppDir, g_iMatch), counted);
        ShowLines(ui->sumRzMemo, SumInfoLines(checked, count));
    });
}

// Sets the counting boxes; the memo is rebuilt once when any of them changed.
void TfrmMaim::SetSumBoxes(const std::function<bool(int sum)>& checked) {
    const int highest = HighestSumTag(g_iMatch);
    bool changed = false;
    for (QCheckBox* box : SumBoxes()) {
        if (box->property("Tag").toInt() > highest) continue;
        // The wanted state is decided from the box's caption, which is its sum.
        const bool state = checked(box->text().toInt());
        if (box->isChecked() == state) continue;
        // Signals are blocked box by box, so ticking ten boxes leads to one rebuild at the end
        // instead of ten.
        const QSignalBlocker blocker(box);
        box->setChecked(state);
        changed = true;
    }
    // When no box changed, nothing is rebuilt.
    if (changed) sumChecked0Click();
}

void TfrmMaim::sumchekedRzBitBtnClick() {
    SetSumBoxes([](int) { return true; });
}

void TfrmMaim::sumclearRzBitBtnClick() {
    SetSumBoxes([](int) { return false; });
}

// A 4-position game has the Thousand place at position 1, a 3-position game the Hundred.
void TfrmMaim::PositionAssistant(int position) {
    // e.g. with g_iMatch 4, position 2 gives kThousandPlaceCode + 1.
    const int code = (g_iMatch == 4 ? kThousandPlaceCode : kHundredPlaceCode) + position - 1;
    ShowAssistant(this, code, QString(" - Position %1").arg(position), std::nullopt);
}

void TfrmMaim::gensteRzBitBtnClick() { PositionAssistant(1); }
void TfrmMaim::RzBitBtn15Click() { PositionAssistant(2); }
void TfrmMaim::RzBitBtn16Click() { PositionAssistant(3); }
void TfrmMaim::RzBitBtn17Click() { PositionAssistant(4); }

void TfrmMaim::assistantRzBitBtn2Click() {
    constexpr int kNumberSumCode = 6;
    ShowAssistant(this, kNumberSumCode, " - Number Sum", NumberedPositions(g_iMatch, g_iMatch));
}

void TfrmMaim::CheckPreviousSums(int n) {
    // Ticks exactly the boxes whose sums appear among the last n drawings and unticks the others;
    // an empty result leaves every box as it was.
    const std::vector<int> sums = PreviousDrawingSums(g_sDrawingsFile, n, g_iMatch);
    if (sums.empty()) return;
    SetSumBoxes([&](int sum) { return std::find(sums.begin(), sums.end(), sum) != sums.end(); });
}

// ---- Build

void TfrmMaim::BitBtnBuildClick() {
    // Resets the position labels and checks the current tab's choices; only then does it empty the
    // tickets table and write the tickets file.
    QLabel* labels[] = {ui->Label1, ui->Label2, ui->Label3, ui->Label4};
    for (int i = 0; i < 4; ++i) labels[i]->setText(QString("Positon %1:").arg(i + 1));

    const int page = ui->GenRzPageControl->currentIndex();
    const PositionLists lists = g_vSelectedNumbers;
    const std::vector<std::string> pool = g_vOneLineNumbers;
    std::vector<int> sums;
    // Refusals come before the page table is emptied, so the view keeps matching the file.
    if (page == 0) {
        const std::string refusal = CheckPositionLists(g_iMatch, lists);
        if (!refusal.empty()) return ShowInformation(this, refusal);
    } else if (page == 1) {
        const std::string refusal = CheckOneLinePool(g_iMatch, pool);
        if (!refusal.empty()) return ShowInformation(this, refusal);
    } else if (page == 2) {
        // Builds only from visible ticked boxes up to the game's highest tag, the same set that
        // sumChecked0Click counts.
        const int highest = HighestSumTag(g_iMatch);
        for (QCheckBox* box : SumBoxes()) {
            if (box->property("Tag").toInt() <= highest && box->isChecked() && Shown(box))
                sums.push_back(box->text().toInt());
        }
        // With no sum ticked, nothing is built and nothing is shown.
        if (sums.empty()) return;
    } else {
        // A tab past the third has no build.
        return;
    }

    Guarded([&] {
        // The table is emptied only when DataMod exists.
        if (DataMod != nullptr) EmptyTicketsTable();
        BuildResult result;
        if (page == 0)
            result = BuildPositionTickets(g_iMatch, lists, g_sTicketsFile,
                                          ui->sdtRzComboBox->currentIndex());
        else if (page == 1)
            result = WriteAllCombinations(g_iMatch, pool, g_sTicketsFile);
        else
            result = BuildSumTickets(SumListPath(g_sAppDir, g_iMatch), sums, g_sTicketsFile);
        // The view is refreshed from the tickets file before a failed write is thrown, so it shows
        // what the file holds either way.
        RefreshTicketsView("Total: ");
        if (!result.written) throw ProgramError(result.message);
        // iz_Count was just set by RefreshTicketsView to the number of tickets in the file.
        MessageBox(this,
                   QString("Total generated: %1 lines!\nYou can use filters to further optimize!")
                       .arg(iz_Count),
                   "Tip", MsgButtons::Ok, MsgIcon::Information);
        // The filter controls are looked up by name and enabled only if found; index 0 is chosen
        // after each build.
        if (auto* wrg = findChild<QComboBox*>("wrgRzComboBox")) {
            wrg->setEnabled(true);
            wrg->setCurrentIndex(0);
        }
        if (auto* wrgLabel = findChild<QLabel*>("wrgLabel")) wrgLabel->setEnabled(true);
    });
}
