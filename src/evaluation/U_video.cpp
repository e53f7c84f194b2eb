/*
 * Searches past drawings for the combinations of a list, under the pick-3 or pick-4 bet type
 * chosen. The list comes from the saved file search_list.sl, from a shipped list, from a chosen
 * file or from manual entry. The range is the last 50, 120, 360 or 1000 drawings, all of them, or
 * a custom From/To pair; each change reads the drawings file again and refills RangeNumbers,
 * RangeLabels and RangeNumberTexts. Stat hands these lists to SearchPastResultsIntoTables, which
 * fills nsSearch and nsSearchDetails, and the details grid then follows the chosen result row. On
 * close the list, the range and the bet types are saved, and they are restored on the next show.
 */
#include "evaluation/U_video.h"

#include <QMenu>
#include <QShowEvent>
#include <filesystem>
#include <memory>

#include "app/DataMod.h"
#include "app/DrawingsFile.h"
#include "app/Globals.h"
#include "app/U_generalunit.h"
#include "app/U_progressform.h"
#include "app/U_random.h"
#include "evaluation/BetRules.h"
#include "evaluation/PastSearch.h"
#include "evaluation/U_resultwindows.h"
#include "platform/Text.h"
#include "platform/gui/Application.h"
#include "platform/gui/CaptionFit.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/LabelSearchPane.h"
#include "platform/gui/ShownText.h"

TFormVideo* FormVideo = nullptr;

namespace {

// The ini section that holds this window's settings in Current_Set.ini.
constexpr const char* kSection = "Search";
// Index of the custom choice in the range list; it alone enables the From and To controls.
constexpr int kCustomRange = 5;

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The drawings a range choice other than "Custom Date Range" asks for.
int WantedDrawings(int index, int total) {
    // Index 2 and any other unlisted index give 360; index 4 gives every drawing. For example,
    // index 3 asks for 1000.
    switch (index) {
        case 0:
            return 50;
        case 1:
            return 120;
        case 3:
            return 1000;
        case 4:
            return total;
        default:
            return 360;
    }
}

}  // namespace

TFormVideo::TFormVideo(QWidget* owner)
    : QDialog(owner), ManualPopupMenu(new QMenu(this)), editPopupMenu(new QMenu(this)) {
    setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    pick3RzCheckGroup->setItems(
        {"Straight", "3-Way Box", "6-Way Box", "Front Pair", "Back Pair", "Split Pair"}, 2);
    pick4RzCheckGroup->setItems({"Straight", "4-Way Box", "6-Way Box", "12-Way Box", "24-Way Box"},
                                2);
    // Both groups start on their first bet type; FormShow then reads the saved ones.
    pick3RzCheckGroup->setItemIndex(0);
    pick4RzCheckGroup->setItemIndex(0);

    ManualPopupMenu->setObjectName("ManualPopupMenu");
    MenuItem1 = ManualPopupMenu->addAction("Manual Entry");
    MenuItem1->setObjectName("MenuItem1");
    MenuItem2 = ManualPopupMenu->addAction("Load From File");
    MenuItem2->setObjectName("MenuItem2");
    SetButtonMenu(ManualMenuButton, ManualPopupMenu);
    editPopupMenu->setObjectName("editPopupMenu");
    AddSaveItems(this);
    SetButtonMenu(MenuButtonOne, editPopupMenu);
    searchDBGridEh->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(searchDBGridEh, &QWidget::customContextMenuRequested, this,
            GuardedSlot(this, [this](const QPoint& at) {
                editPopupMenu->popup(searchDBGridEh->viewport()->mapToGlobal(at));
            }));

    connect(previousComboBox, &QComboBox::activated, this,
            GuardedSlot(this, &TFormVideo::previousComboBoxChange));
    // The sort box shares the range box's handler: choosing an order applies the range again.
    connect(sortRzComboBox, &QComboBox::activated, this,
            GuardedSlot(this, &TFormVideo::previousComboBoxChange));
    connect(fromComboBox, &QComboBox::activated, this,
            GuardedSlot(this, &TFormVideo::fromComboBoxChange));
    connect(toComboBox, &QComboBox::activated, this,
            GuardedSlot(this, &TFormVideo::fromComboBoxChange));
    // Each plain button is paired with its handler and connected in the loop below.
    const std::pair<QAbstractButton*, void (TFormVideo::*)()> buttons[] = {
        {BeginIssueUpSpdBtn, &TFormVideo::BeginIssueUpSpdBtnClick},
        {BeginIssueDownSpdBtn, &TFormVideo::BeginIssueDownSpdBtnClick},
        {EndIssueUpSpdBtn, &TFormVideo::EndIssueUpSpdBtnClick},
        {EndIssueDownSpdBtn, &TFormVideo::EndIssueDownSpdBtnClick},
        {clearRzBitBtn, &TFormVideo::clearRzBitBtnClick},
        {allBitBtn, &TFormVideo::allBitBtnClick},
        {singlesRzBitBtn, &TFormVideo::singlesRzBitBtnClick},
        {doublesRzBitBtn, &TFormVideo::doublesRzBitBtnClick},
        {triplesRzBitBtn, &TFormVideo::triplesRzBitBtnClick},
        {quadsRzBitBtn, &TFormVideo::quadsRzBitBtnClick},
        {statBitBtn, &TFormVideo::statBitBtnClick},
        {sortRzBitBtn, &TFormVideo::sortRzBitBtnClick},
        {RzBitBtn3, &TFormVideo::RzBitBtn3Click},
    };
    for (const auto& [button, handler] : buttons)
        connect(button, &QAbstractButton::clicked, this, GuardedSlot(this, handler));
    connect(MenuItem1, &QAction::triggered, this, GuardedSlot(this, &TFormVideo::MenuItem1Click));
    connect(MenuItem2, &QAction::triggered, this, GuardedSlot(this, &TFormVideo::MenuItem2Click));
    connect(searchDBGridEh, &DbGrid::cellClicked, this,
            GuardedSlot(this, &TFormVideo::searchDBGridEhCellClick));
    // Return on a row shows its details as a click does.
    connect(searchDBGridEh, &QAbstractItemView::activated, this,
            GuardedSlot(this, &TFormVideo::searchDBGridEhCellClick));
    searchDBGridEh->setAccessibleDescription("Return shows the row's details.");
    connect(searchDBGridEh, &DbGrid::titleClicked, this,
            GuardedSlot(this, &TFormVideo::searchDBGridEhTitleBtnClick));
    // A line of a loaded list may be a ticket of a million numbers.
    ShowItemsWithinView(searchListBox);
    PutInLabelSearchFreePane(searchListBox);
    // Any edit to the list clears listFileUnread_, so a list the user has changed is written on
    // close even if the saved file could not be read.
    const auto listChanged = [this] { listFileUnread_ = false; };
    QAbstractItemModel* list = searchListBox->model();
    connect(list, &QAbstractItemModel::rowsInserted, this, GuardedSlot(this, listChanged));
    connect(list, &QAbstractItemModel::rowsRemoved, this, GuardedSlot(this, listChanged));
    connect(list, &QAbstractItemModel::modelReset, this, GuardedSlot(this, listChanged));
    connect(list, &QAbstractItemModel::dataChanged, this, GuardedSlot(this, listChanged));
}

// The list empties itself as it goes, after this window's own part is gone: nothing of
// this window may hear it then.
TFormVideo::~TFormVideo() { searchListBox->model()->disconnect(this); }

void TFormVideo::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) Guarded([this] { FormShow(); });
}

void TFormVideo::done(int result) {
    // shown_ keeps FormClose from running when FormShow never ran, so settings not yet read are
    // not written back; closed_ makes it run once.
    if (shown_ && !closed_) {
        closed_ = true;
        Guarded([this] { FormClose(); });
    }
    QDialog::done(result);
}

bool TFormVideo::MatchBetType(std::vector<int> first, std::vector<int> second,
                              const std::string& betType) const {
    // AtLeast here, where the check window uses Exact.
    return ::MatchBetType(first, second, betType, g_iMatch, CrossCount::AtLeast);
}

bool TFormVideo::IsTwoPairs(std::vector<int> numbers) const { return ::IsTwoPairs(numbers); }

std::string TFormVideo::BetTypeText() const {
    // Only games of three or four numbers have a bet type group; any other gives empty text.
    if (g_iMatch == 3) return pick3RzCheckGroup->itemText().toStdString();
    if (g_iMatch == 4) return pick4RzCheckGroup->itemText().toStdString();
    return {};
}

std::vector<std::string> TFormVideo::SearchItems() const {
    std::vector<std::string> items;
    items.reserve(searchListBox->count());
    // The items are taken as shown in the list box, untrimmed; SearchPastResults trims them when
    // it reads them.
    for (int i = 0; i < searchListBox->count(); ++i)
        items.push_back(searchListBox->item(i)->text().toStdString());
    return items;
}

void TFormVideo::ShowListCount(const char* afterCount) {
    // For example, with 12 items and afterCount "Combinations." the label reads "Search:
    // 12Combinations.".
    searchLabel->setText("Search: " + QString::number(searchListBox->count()) + afterCount);
}

void TFormVideo::FormShow() {
    shown_ = true;
    // The quads list and the pick-4 group exist only for games of four numbers.
    quadsRzBitBtn->setEnabled(g_iMatch == 4);
    pick3RzCheckGroup->setVisible(g_iMatch == 3);
    pick4RzCheckGroup->setVisible(g_iMatch == 4);
    // Reset before the ini values are read, so nothing of an earlier show carries over.
    SavedFromIndex = 0;
    SavedToIndex = 0;

    const auto lines = ReadTextLines(g_sDrawingsFile);
    // DrawingsTotal counts the lines at show time; it is what "all drawings" stands for.
    DrawingsTotal = static_cast<int>(lines.size());
    ListDrawingLabels(lines, {fromComboBox, toComboBox});

    // The saved list and settings load even without drawings, so that closing keeps them.
    searchLabel->clear();
    const std::string listFile = g_sLotteryDir + "search_list.sl";
    if (std::filesystem::exists(listFile)) {
        // Set before reading: if ReadSearchList raises, no item has been added, the flag stays
        // set, and FormClose leaves the file on disk as it is.
        listFileUnread_ = true;
        Guarded([&] {
            for (const std::string& item : ReadSearchList(listFile))
                searchListBox->addItem(Q(item));
            ShowListCount();
            listFileUnread_ = false;
        });
    }
    RzRegIniFile.SetPath(g_sLotteryDir + "Current_Set.ini");
    // The default index 2 picks the last 360 drawings.
    previousComboBox->setCurrentIndex(RzRegIniFile.ReadInteger(kSection, "SearchIndex", 2));
    pick3RzCheckGroup->setItemIndex(RzRegIniFile.ReadInteger(kSection, "SearchType3", 0));
    pick4RzCheckGroup->setItemIndex(RzRegIniFile.ReadInteger(kSection, "SearchType4", 0));
    SavedFromIndex = RzRegIniFile.ReadInteger(kSection, "SearchIndexFrom", 0);
    SavedToIndex = RzRegIniFile.ReadInteger(kSection, "SearchIndexTo", 0);

    // With no drawings no range is applied, and the three range lists stay empty.
    if (DrawingsTotal > 0) previousComboBoxChange();

    if (DataMod != nullptr) {
        searchDBGridEh->setQuery(&DataMod->searchADOQuery);
        detailsDBGridEh->setQuery(&DataMod->searchDeADOQuery);
        // The queries can still be open from an earlier search, and then their rows are shown
        // again with their columns.
        if (DataMod->searchADOQuery.Active()) SetResultColumns();
        if (DataMod->searchDeADOQuery.Active()) SetDetailColumns();
    }
}

void TFormVideo::previousComboBoxChange() {
    Guarded([this] {
        // The file is read again here, so the check below uses its current line count rather than
        // DrawingsTotal.
        const int lineCount = static_cast<int>(ReadTextLines(g_sDrawingsFile).size());
        const bool custom = previousComboBox->currentIndex() == kCustomRange;
        for (QWidget* control : std::initializer_list<QWidget*>{
                 fromLabel, toLabel, fromComboBox, toComboBox, BeginIssueUpSpdBtn,
                 BeginIssueDownSpdBtn, EndIssueUpSpdBtn, EndIssueDownSpdBtn})
            control->setEnabled(custom);
        if (custom) {
            totalLabel->clear();
            // The custom range starts from the last indexes saved, To first and then From.
            toComboBox->setCurrentIndex(SavedToIndex);
            fromComboBox->setCurrentIndex(SavedFromIndex);
        } else {
            wantedCount_ = WantedDrawings(previousComboBox->currentIndex(), DrawingsTotal);
            // For example, 80 lines and "last 120": the message shows, every drawing is wanted
            // instead, and the list shows the custom choice without running this handler again.
            if (lineCount < wantedCount_) {
                MessageBox(this, "The Total of Drawings Less than You Choose!", "Tip",
                           MsgButtons::Ok, MsgIcon::Information);
                wantedCount_ = DrawingsTotal;
                previousComboBox->setCurrentIndex(kCustomRange);  // no handler runs for it
            }
            toComboBox->setCurrentIndex(toComboBox->count() - 1);
            // From is set that many entries before the end; for example, 400 labels and 50 wanted
            // give From 350 and To 399.
            fromComboBox->setCurrentIndex(fromComboBox->count() - wantedCount_);
            // Kept so that choosing the custom range later starts from the range just shown.
            SavedFromIndex = fromComboBox->currentIndex();
            SavedToIndex = toComboBox->currentIndex();
        }
    });
    // Outside the guarded block, so the range lists are rebuilt even when the steps above raised.
    fromComboBoxChange();
}

void TFormVideo::fromComboBoxChange() {
    // Cleared before the guarded read, so a read that fails leaves an empty range rather than the
    // one before.
    RangeNumbers.clear();
    RangeLabels.clear();
    RangeNumberTexts.clear();
    Guarded([this] {
        const auto lines = ReadTextLines(g_sDrawingsFile);
        std::vector<DrawingRow> rows;
        if (previousComboBox->currentIndex() == kCustomRange) {
            const int from = fromComboBox->currentIndex(), to = toComboBox->currentIndex();
            // To before From is an empty range; To on From is that drawing alone.
            if (to < 0 || to >= from)
                rows = DrawingsBetween(lines, from, to,
                                       {.skipRepeatedLabel = true, .sameLabelIsOneDrawing = true});
        } else {
            // A negative count is taken as zero drawings.
            rows = LastDrawings(lines, static_cast<std::size_t>(std::max(wantedCount_, 0)));
        }
        totalLabel->setText("Search Past " + QString::number(rows.size()) + " Drawings");
        for (DrawingRow& row : rows) {
            // ReadDrawingNumbers runs before any push, so a line that does not convert adds
            // nothing and the three lists stay the same length.
            RangeNumbers.push_back(ReadDrawingNumbers(row.numbersText));
            RangeLabels.push_back(std::move(row.label));
            RangeNumberTexts.push_back(std::move(row.numbersText));
        }
    });
}

void TFormVideo::StepBox(QComboBox* box, int step) {
    // A step past either end leaves the box as it is, but the range is still read again.
    const int index = box->currentIndex() + step;
    if (index >= 0 && index < box->count()) box->setCurrentIndex(index);
    fromComboBoxChange();
}
void TFormVideo::BeginIssueUpSpdBtnClick() { StepBox(fromComboBox, -1); }
void TFormVideo::BeginIssueDownSpdBtnClick() { StepBox(fromComboBox, 1); }
void TFormVideo::EndIssueUpSpdBtnClick() { StepBox(toComboBox, -1); }
void TFormVideo::EndIssueDownSpdBtnClick() { StepBox(toComboBox, 1); }

void TFormVideo::clearRzBitBtnClick() {
    searchListBox->clear();
    ShowListCount();
}

void TFormVideo::LoadShippedList(const char* name) {
    Guarded([&] {
        const std::string folder = g_iMatch == 3 ? "Data/p3/" : "Data/p4/";
        // Read first: a list that cannot be read leaves the current one as it is.
        const auto items = ReadSearchList(g_sAppDir + folder + name);
        searchListBox->clear();
        for (const std::string& item : items) searchListBox->addItem(Q(item));
        ShowListCount();
    });
}
void TFormVideo::allBitBtnClick() { LoadShippedList("all.Txt"); }
void TFormVideo::singlesRzBitBtnClick() { LoadShippedList("single.Txt"); }
void TFormVideo::doublesRzBitBtnClick() { LoadShippedList("double.Txt"); }
void TFormVideo::triplesRzBitBtnClick() { LoadShippedList("triple.Txt"); }
void TFormVideo::quadsRzBitBtnClick() {
    // The button is disabled for other games; the game is checked again before the list is loaded.
    if (g_iMatch == 4) LoadShippedList("quads.Txt");
}

void TFormVideo::MenuItem1Click() {
    // Held here, not through the shared pointer: a second "Add a Search" can start while
    // this one's modal run is still unwinding, and sets that pointer to its own form.
    const auto form = std::make_unique<TrandomForm>(this);
    randomForm = form.get();
    form->setWindowTitle("Add a Search");
    form->Label1->setText("Please Entry Your Numbers:");
    const bool three = g_iMatch == 3;
    form->Label2->setText(three ? "Formate: 4 7 1" : "Formate: 4 7 1 2");
    form->Edit1->setText(three ? "1 2 3" : "1 2 3 4");
    ShowModal(form.get());
    // The pointer is cleared only if no later form has taken it.
    if (randomForm == form.get()) randomForm = nullptr;
    if (form->Accepted) {
        // The entry is trimmed before it goes in, then selected as the last row, and the count is
        // updated.
        searchListBox->addItem(Q(Trim(form->Edit1->text().toStdString())));
        searchListBox->setCurrentRow(searchListBox->count() - 1);
        ShowListCount();
    }
}

void TFormVideo::MenuItem2Click() {
    const QString path = GetOpenFileName(this, "Open", "Txt File(*.Txt)|*.Txt");
    if (path.isEmpty()) return;
    Guarded([&] {
        // Read first, as in LoadShippedList, so a file that cannot be read keeps the current list.
        const auto items = ReadSearchList(path.toStdString());
        searchListBox->clear();
        for (const std::string& item : items) searchListBox->addItem(Q(item));
        ShowListCount("Combinations.");
    });
}

void TFormVideo::SetResultColumns() {
    searchDBGridEh->setColumns({{"ID", "ID", 30},
                                {"Search", "Search", 50},
                                {"AppearCount", "Appear Count", 50},
                                {"Skips", "Skips", 120},
                                {"AverageSkip", "AverageSkip", 50},
                                {"NowSkips", "Now Skips", 45}});
}

void TFormVideo::SetDetailColumns() {
    detailsDBGridEh->setColumns({{"Search", "Search", 45},
                                 {"Drawing", "Drawing", 60},
                                 {"Numbers", "Numbers", 50},
                                 {"BetType", "BetType", 65}});
}

void TFormVideo::statBitBtnClick() {
    Guarded([this] {
        // An empty list stops the search before any table is touched.
        if (searchListBox->count() == 0) {
            MessageBox(this, "Search List is Emptry!", "Information", MsgButtons::Ok,
                       MsgIcon::Information);
            return;
        }
        if (DataMod == nullptr) return;
        const std::string betType = BetTypeText();
        DbQuery& results = DataMod->searchADOQuery;
        bool allRead = true;
        {
            // The rows go into the tables in blocks as the search makes them, so a long list
            // or history costs no more memory than a block; the bar runs over the items.
            ProgressRun progress(this, searchListBox->count());
            // Both queries are closed before the search writes its blocks into their tables.
            results.Close();
            DataMod->searchDeADOQuery.Close();
            // allRead turns false at an item that does not read as a combination; the rows of the
            // items before it stay in the tables.
            allRead = SearchPastResultsIntoTables(
                results.Connection(), SearchItems(), {RangeNumbers, RangeLabels, RangeNumberTexts},
                betType, g_iMatch, [&progress] { progress.Step(); });
        }
        // Reopened after the bar is gone, over the rows just written.
        results.SetSQL("select * from nsSearch");
        results.Open();
        results.First();
        searchDBGridEh->setQuery(&DataMod->searchADOQuery);
        detailsDBGridEh->setQuery(&DataMod->searchDeADOQuery);
        SetResultColumns();
        SetDetailColumns();
        // The details show the hits of the first result, never every hit at once.
        searchDBGridEhCellClick();
        // The rows found before the bad item are shown before the message; the sort box is then
        // left as it was.
        if (!allRead) {
            MessageBox(this, "Search Number Formate Error!", "Error", MsgButtons::Ok,
                       MsgIcon::Information);
            return;
        }
        // The sort box goes back to its first order, ID ascending.
        sortRzComboBox->setCurrentIndex(0);
    });
}

void TFormVideo::sortRzBitBtnClick() {
    // A grid with at most one column has no result columns yet, so there is nothing to sort.
    if (DataMod == nullptr || searchDBGridEh->gridModel()->columnCount() <= 1) return;
    static const std::pair<const char*, const char*> orders[] = {{"ID", "ASC"},
                                                                 {"AppearCount", "ASC"},
                                                                 {"AppearCount", "DESC"},
                                                                 {"NowSkips", "ASC"},
                                                                 {"NowSkips", "DESC"}};
    const int index = sortRzComboBox->currentIndex();
    // An index outside the orders table is ignored.
    if (index < 0 || index >= static_cast<int>(std::size(orders))) return;
    Guarded([&] {
        DbQuery& query = DataMod->searchADOQuery;
        query.Close();
        // Equal values keep the list order in both directions.
        query.SetSQL(std::string("select * from nsSearch order by ") + orders[index].first + " " +
                     orders[index].second + ", ID");
        query.Open();
        query.First();
        SetResultColumns();
    });
    // After a reopen the first row is current, so the details follow it.
    searchDBGridEhCellClick();
}

void TFormVideo::searchDBGridEhCellClick() {
    if (DataMod == nullptr) return;
    Guarded([this] {
        DbQuery& results = DataMod->searchADOQuery;
        // The current result row picks the item; when the results are closed or empty the details
        // query is still reopened, on an empty value.
        const std::string search = results.Active() && results.RecordCount() > 0
                                       ? results.FieldByName("Search").AsString()
                                       : std::string();
        DbQuery& details = DataMod->searchDeADOQuery;
        details.Close();
        details.SetSQL("select * from nsSearchDetails where Search = ?");
        // The item text is bound as a parameter, so quotes or other marks in it do not change the
        // SQL.
        details.SetParams({search});
        details.Open();
        details.First();
        SetDetailColumns();
    });
}

void TFormVideo::searchDBGridEhTitleBtnClick() {}

void TFormVideo::FormClose() {
    // The list is written only if it was read or changed in this session.
    if (!listFileUnread_) WriteTextLines(g_sLotteryDir + "search_list.sl", SearchItems());
    RzRegIniFile.WriteInteger(kSection, "SearchIndex", previousComboBox->currentIndex());
    RzRegIniFile.WriteInteger(kSection, "SearchType3", pick3RzCheckGroup->itemIndex());
    RzRegIniFile.WriteInteger(kSection, "SearchType4", pick4RzCheckGroup->itemIndex());
    // The From and To indexes are saved as they stand, and FormShow reads them back as the custom
    // range.
    RzRegIniFile.WriteInteger(kSection, "SearchIndexFrom", fromComboBox->currentIndex());
    RzRegIniFile.WriteInteger(kSection, "SearchIndexTo", toComboBox->currentIndex());
}

void TFormVideo::SaveGridToHtmlH1Click() {
    Guarded([this] { ExportGridToFile(searchDBGridEh, true, 3); });
}
void TFormVideo::SaveGridToTxtT1Click() {
    Guarded([this] { ExportGridToFile(searchDBGridEh, true, 1); });
}
void TFormVideo::SaveToExcel1Click() {
    Guarded([this] { ExportGridToFile(searchDBGridEh, true, 2); });
}
void TFormVideo::RzBitBtn3Click() { close(); }
