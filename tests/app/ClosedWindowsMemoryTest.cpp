// A closed window gives back what it held: each window is opened, worked and closed as a
// player does it, many times in one program; once the first openings filled what is filled
// once (fonts, styles, prepared statements, the style's pixmaps), the heap does not grow with
// the openings.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QPixmapCache>
#include <QPushButton>
#include <QVBoxLayout>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/DataMod.h"
#include "app/U_editdrawings.h"
#include "assistant/U_assistantfilter.h"
#include "evaluation/EvaluationFixture.h"
#include "evaluation/U_checkwinningform.h"
#include "evaluation/U_video.h"
#include "platform/gui/Chart.h"
#include "prediction/U_predictionform.h"
#include "statistics/U_statisticform.h"
#include "support/UserInput.h"

#if defined(__SANITIZE_ADDRESS__)
#define HEAP_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HEAP_UNDER_ASAN 1
#endif
#endif
#ifdef HEAP_UNDER_ASAN
// ASan's runtime has it; GCC ships no header that declares it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace {

// The bytes the program holds on the heap, once the windows closed are deleted.
double HeapInUse() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
#ifdef HEAP_UNDER_ASAN
    // ASan's own allocator serves the heap: malloc's figures know nothing of it.
    return static_cast<double>(__sanitizer_get_current_allocated_bytes());
#else
    // malloc keeps a few freed blocks of each of its 64 small sizes (24 bytes on, in steps of
    // 16) for the thread, and counts them as in use: before each reading they are brought to
    // the same count, all it keeps.
    constexpr int kSizes = 64;
    constexpr int kBlocks = 8;  // of a size, more than malloc keeps
    void* volatile blocks[kSizes * kBlocks];
    for (int i = 0; i < kSizes * kBlocks; ++i) blocks[i] = std::malloc(24 + 16 * (i / kBlocks));
    for (int i = 0; i < kSizes * kBlocks; ++i) std::free(blocks[i]);
    return static_cast<double>(mallinfo2().uordblks);
#endif
}

// What a window whose grids, memos and panels have colours of their own keeps per opening,
// at most; the others keep a little of their own for a while.
constexpr double kBoundBytesPerRun = 1024;
constexpr double kLooserBoundBytesPerRun = 4 * 1024;

// The bytes the heap grew by per run of `step`, after the warm-up runs: the least over three
// batches of runs. What a window keeps grows the heap in every batch; a table of Qt's that
// grows once, at a moment that depends on how busy the machine is, shows in one batch only.
double KeptPerRun(const std::function<void()>& step, int warmUps = 12, int runs = 8) {
    for (int i = 0; i < warmUps; ++i) step();
    double least = 0;
    for (int batch = 0; batch < 3; ++batch) {
        const double before = HeapInUse();
        for (int i = 0; i < runs; ++i) step();
        const double kept = (HeapInUse() - before) / runs;
        least = batch == 0 ? kept : std::min(least, kept);
    }
    return least;
}

// A history long enough for every window (the search of past results looks at the last 360
// drawings on opening) and one ticket to check.
std::vector<std::string> History() {
    std::vector<std::string> numbers;
    for (int i = 0; i < 400; ++i) {
        std::string line;
        for (int k = 0; k < 4; ++k) line += std::to_string((i * (k + 3) + k) % 10) + " ";
        numbers.push_back(line + std::to_string(i % 10));
    }
    return DatedDrawings(numbers);
}

class ClosedWindows : public EvaluationWindow {
public:
    ClosedWindows() {
        // The style keeps what it drew in Qt's pixmap cache under names made of the palette's
        // cache key. Qt never forgets the name of a pixmap it threw out, not even later: a
        // window drawn each time under new names grows the heap once a small cache is full.
        QPixmapCache::setCacheLimit(1024);
        Start(4, History(), "1k2k3k4ktw1k2k1k2kywp");
    }
    ~ClosedWindows() override { QPixmapCache::setCacheLimit(cacheLimit_); }

    // Opened from the menu, three pages shown, a value cell's detail on one, closed by Exit.
    void Statistics() {
        user::ChooseMenuItem(frmMaim->ui->MainMenu1, frmMaim->ui->ComprehensiveAnalyze1);
        TstatisticForm* form = statisticForm;
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        for (const int page : {7, 3, 0}) user::ClickTab(form->RzPageControl, page);
        DbGrid* grid = form->pageGrids[0];
        const DbGridModel* model = grid->gridModel();
        ASSERT_GT(model->rowCount(), 0);
        user::ClickCell(grid, model->index(model->rowCount() - 1, model->columnOfField(2)));
        EXPECT_FALSE(form->charts[0]->points().empty());
        user::Click(form->BtnExit);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(statisticForm, nullptr);
    }

    void FiltersAssistant() {
        OpenByClick<TassistantfilterForm>(
            [] {
                user::ClickTab(frmMaim->ui->GenRzPageControl, 2);
                user::Click(frmMaim->ui->assistantRzBitBtn2);
            },
            [](TassistantfilterForm* form) {
                user::Click(form->RzToolButtonLine);
                user::Click(form->BtnCancel);
            });
    }

    // With a verification, whose chart and summary are the window's largest.
    void Prediction() {
        OpenByClick<TPredictionForm>([] { user::ClickAction(frmMaim->ui->BttPrediction); },
                                     [](TPredictionForm* form) {
                                         user::ClickTab(form->RzPageControl, 2);
                                         EXPECT_FALSE(form->comChart2->points().empty());
                                     });
    }

    void SearchPastResults() {
        OpenByClick<TFormVideo>([] { user::ClickAction(frmMaim->ui->BtnVideo); },
                                [](TFormVideo* form) {
                                    user::Click(form->allBitBtn);
                                    user::Click(form->statBitBtn);
                                    DbGrid* grid = form->searchDBGridEh;
                                    ASSERT_GT(grid->gridModel()->rowCount(), 0);
                                    user::ClickCell(grid, grid->gridModel()->index(0, 1));
                                    user::Click(form->RzBitBtn3);
                                });
    }

    void CheckWinning() {
        OpenByClick<TcheckForm>([] { user::Click(frmMaim->ui->RzBitBtnCheckWin); },
                                [this](TcheckForm* form) {
                                    user::ChooseItem(form->fromComboBox, 0);
                                    user::ChooseItem(form->winfhRzComboBox, 0);
                                    script.answer(MsgResult::Ok);
                                    user::Click(form->BtnPost);
                                    user::Click(form->RzBitBtn1);
                                });
    }

    void DrawingsEditor() {
        OpenByClick<TDrawingsForm>([] { user::ClickAction(frmMaim->ui->BtnDrawings); },
                                   [](TDrawingsForm* form) {
                                       user::Click(form->RzBitBtn9);
                                       user::Click(form->RzBitBtn3);
                                   });
    }

private:
    const int cacheLimit_ = QPixmapCache::cacheLimit();
};

struct WindowCase {
    const char* name;
    void (ClosedWindows::*openAndClose)();
    double boundBytesPerRun;
};

void PrintTo(const WindowCase& window, std::ostream* out) { *out << window.name; }

class EachWindow : public ClosedWindows, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(EachWindow, KeepsNothingOnceClosed) {
    const double kept = KeptPerRun([this] { (this->*GetParam().openAndClose)(); });
    EXPECT_LE(kept, GetParam().boundBytesPerRun) << kept / 1024 << " kB kept per opening";
    ExpectScriptDone();
}

INSTANTIATE_TEST_SUITE_P(
    ClosedWindows, EachWindow,
    ::testing::Values(
        WindowCase{"Statistics", &ClosedWindows::Statistics, kBoundBytesPerRun},
        WindowCase{"FiltersAssistant", &ClosedWindows::FiltersAssistant, kBoundBytesPerRun},
        WindowCase{"Prediction", &ClosedWindows::Prediction, kBoundBytesPerRun},
        WindowCase{"SearchPastResults", &ClosedWindows::SearchPastResults, kLooserBoundBytesPerRun},
        WindowCase{"CheckWinning", &ClosedWindows::CheckWinning, kLooserBoundBytesPerRun},
        WindowCase{"DrawingsEditor", &ClosedWindows::DrawingsEditor, kLooserBoundBytesPerRun}),
    [](const auto& info) { return std::string(info.param.name); });

// The rows a window read go with it: once the prediction window has shown a long
// verification table and closed, no query of the program holds them.
TEST_F(ClosedWindows, TheVerificationRowsGoWithThePredictionWindow) {
    for (int i = 0; i < 3; ++i) Prediction();
    DataMod->daConnect.Execute(
        "insert into Validation (Verification, Drawings, PerdictionPos1, PerdictionPos2, "
        "PerdictionPos3, PerdictionPos4, CorrectNumbers, CorrectCount) "
        "with recursive n(i) as (select 1 union all select i + 1 from n where i < 20000) "
        "select 'V' || i, '1 2 3 4', '1 2 3', '4 5 6', '7 8 9', '0 1 2', '1 X X X', '1' from n");
    {
        // SQLite's pages of the table are read in before, as the window reads them.
        DbQuery warm(DataMod->daConnect, "select * from Validation");
        warm.Open();
        ASSERT_GE(warm.RecordCount(), 20000);
    }
    const double before = HeapInUse();
    Prediction();
    const double kept = HeapInUse() - before;
    // The rows are megabytes; what the first showing of their texts fills is far less.
    EXPECT_LE(kept, 1024 * 1024) << kept / 1024 << " kB kept after closing";
}

// Every page shown in turn, again and again, in one open statistics window.
TEST_F(ClosedWindows, StatisticsPagesShownAgainKeepNothingMore) {
    user::ChooseMenuItem(frmMaim->ui->MainMenu1, frmMaim->ui->ComprehensiveAnalyze1);
    TstatisticForm* form = statisticForm;
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    QTabWidget* tabs = form->RzPageControl;
    const double kept = KeptPerRun(
        [tabs] {
            for (int page = 0; page < tabs->count(); ++page)
                if (tabs->isTabVisible(page)) user::ClickTab(tabs, page);
        },
        2, 6);
    EXPECT_LE(kept, kLooserBoundBytesPerRun) << kept / 1024 << " kB kept per round of the pages";
    user::Click(form->BtnExit);
}

// The megabytes the process holds resident.
double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// A window holding a long result in rows of a few kilobytes each, as the result windows do,
// and an "Exit" button that closes it.
class WindowWithRows : public QWidget {
public:
    explicit WindowWithRows(int megabytes) {
        setAttribute(Qt::WA_DeleteOnClose);
        exit_ = new QPushButton("Exit", this);
        (new QVBoxLayout(this))->addWidget(exit_);
        connect(exit_, &QPushButton::clicked, this, &QWidget::close);
        constexpr std::size_t kRowBytes = 4000;
        for (std::size_t held = 0; held < std::size_t(megabytes) << 20; held += kRowBytes) {
            rows_.push_back(std::make_unique<char[]>(kRowBytes));
            std::fill_n(rows_.back().get(), kRowBytes, 'r');
        }
    }
    QPushButton* exit_;

private:
    std::vector<std::unique_ptr<char[]>> rows_;
};

// The allocator keeps freed memory for refreshes to come; a window closed gives its back.
TEST(ClosedWindow, GivesItsMemoryBackToTheSystem) {
#ifdef HEAP_UNDER_ASAN
    GTEST_SKIP() << "ASan's allocator keeps freed memory in quarantine";
#endif
    const double before = ResidentMegabytes();
    auto* window = new WindowWithRows(200);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    ASSERT_GT(ResidentMegabytes() - before, 150);
    user::Click(window->exit_);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_LT(ResidentMegabytes() - before, 50);
}

}  // namespace
