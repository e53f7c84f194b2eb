#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <sstream>

#include "app/U_main.h"
#include "filtering/U_filterrepform.h"
#include "platform/gui/Chart.h"
#include "platform/gui/Dialogs.h"
#include "support/StartedMainWindow.h"
#include "support/TestProgramFolder.h"
#include "support/WidgetLayout.h"

namespace {

const std::string kDrawings = "Drawings/Delaware_Midday_Pick-4.dat";

// 250 tickets over three pages, sums from 0 to 36.
std::string Tickets() {
    std::string text;
    for (int i = 1; i <= 250; ++i) {
        const int n = i * 37 % 10000;
        for (const int d : {n / 1000, n / 100 % 10, n / 10 % 10, n % 10})
            text += std::to_string(d) + "k";
        text += i % 3 ? "tw" : "yw";
        if (i % 100 == 0 || i == 250) text += 'p';
    }
    return text;
}

// 80 drawings after those of the fixture (which ends in 2020).
std::string History() {
    std::string text;
    for (int day = 1; day <= 80; ++day) {
        const int n = day * 7919 % 10000;
        text += std::to_string((day - 1) / 28 + 1) + "/" + std::to_string((day - 1) % 28 + 1) +
                "/2021 " + std::to_string(n / 1000) + " " + std::to_string(n / 100 % 10) + " " +
                std::to_string(n / 10 % 10) + " " + std::to_string(n % 10) + "\r\n";
    }
    return text;
}

struct Shown {
    std::string window;
    QSize size;
    std::vector<std::string> cut;
    QSize least;       // the size the user can shrink it to
    bool resizable;    // its size can be changed
    bool maximisable;  // its title bar has a maximise button
};

std::string Describe(const std::vector<Shown>& windows) {
    std::ostringstream out;
    for (const Shown& w : windows) {
        out << w.window << " " << w.size.width() << "x" << w.size.height() << " (least "
            << w.least.width() << "x" << w.least.height() << (w.resizable ? ", resizable" : "")
            << (w.maximisable ? ", maximisable" : "") << "):";
        for (const auto& text : w.cut) out << " [" << text << "]";
        out << "\n";
    }
    return out.str();
}

Shown Inspect(QWidget* window) {
    // Layouts follow changed texts once the posted layout requests are handled.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    std::vector<std::string> cut = WidgetsCutOff(window);
    // A chart squeezed flat shows "..." for its labels.
    for (const PointChart* chart : window->findChildren<PointChart*>())
        if (chart->isVisibleTo(window) && chart->height() < 150)
            cut.push_back(chart->objectName().toStdString() + " is " +
                          std::to_string(chart->height()) + " pixels high");
    const QSize least = window->minimumSize().expandedTo(window->minimumSizeHint());
    return {window->objectName().toStdString(),
            window->size(),
            cut,
            least,
            window->maximumSize() != least,
            window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint)};
}

// The window on each of its main tabs in turn (those the window shows).
std::vector<Shown> InspectTabs(QWidget* window) {
    std::vector<Shown> shown{Inspect(window)};
    auto* tabs = window->findChild<QTabWidget*>();
    if (tabs == nullptr) return shown;
    const int current = tabs->currentIndex();
    for (int tab = 0; tab < tabs->count(); ++tab) {
        if (tab == current || !tabs->isTabVisible(tab)) continue;
        tabs->setCurrentIndex(tab);
        shown.push_back(Inspect(window));
        shown.back().window += " \"" + tabs->tabText(tab).toStdString() + "\"";
    }
    tabs->setCurrentIndex(current);
    return shown;
}

// Opens a window the way a player does and inspects it at its default size: modal ones
// while they are shown, the others once the command returns.
std::vector<Shown> OpenAndInspect(const std::function<void()>& open) {
    std::vector<Shown> shown;
    DialogScript script;
    for (int i = 0; i < 3; ++i)
        script.onModal([&](QDialog* dialog) {
            for (Shown& tab : InspectTabs(dialog)) shown.push_back(tab);
        });
    open();
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top != frmMaim && top->isVisible() && qobject_cast<QDialog*>(top) == nullptr &&
            top->objectName() != "")
            for (Shown& tab : InspectTabs(top)) shown.push_back(tab);
    return shown;
}

const char* const kCommands[] = {
    "MnuWelcome",
    "EditDraings",
    "SearchPreviousDrawings1",
    "ComprehensiveAnalyze1",
    "HotColdAnalyze1",
    "SameTheTimeAppearCountAnalyze1",
    "HitsSkip1",
    "DraingsAnalyze1",
    "Prediction1",
    "CheckWinning1",
    "TicketsNumbersStatistics1",
    "NumbersFrequency1",
    "AddBounsNumber1",
    "PrintTickets1",
    "About1",
    "DrawingsUpdate1",
};

TEST(WindowTexts, EveryWindowShowsItsTitlesAndValuesWholeAtItsDefaultSize) {
    TestProgramFolder folder;
    folder.write(kDrawings, ReadFixture("statistics/drawings40.dat") + History());
    folder.write("Data/Tickets.Txt", Tickets());
    std::vector<Shown> all;
    {
        Started window;
        all.push_back(Inspect(frmMaim));
        for (int tab = 0; tab < 3; ++tab) {
            Child<QTabWidget>("RzPageControl2")->setCurrentIndex(tab);
            all.push_back(Inspect(frmMaim));
            all.back().window += " tab " + std::to_string(tab);
        }
        for (const char* command : kCommands) {
            QAction* action = Child<QAction>(command);
            if (action == nullptr) continue;
            for (Shown& shown : OpenAndInspect([&] { action->trigger(); })) {
                shown.window = std::string(command) + " " + shown.window;
                all.push_back(shown);
            }
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top != frmMaim && top->isVisible()) top->close();
        }
        const std::pair<const char*, std::function<void()>> others[] = {
            {"Filters Assistant",
             [] { QTest::mouseClick(frmMaim->ui->assistantRzBitBtn2, Qt::LeftButton); }},
            {"Optimization", [] { QTest::mouseClick(frmMaim->ui->opRzBitBtn, Qt::LeftButton); }},
            {"Goto", [] { frmMaim->Goto1->trigger(); }},
            {"Formate Export", [] { frmMaim->FormateExport1->trigger(); }},
        };
        for (const auto& [name, open] : others) {
            for (Shown& shown : OpenAndInspect(open)) {
                shown.window = std::string(name) + " " + shown.window;
                all.push_back(shown);
            }
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top != frmMaim && top->isVisible()) top->close();
        }
        filterrepForm->FormShow();
        filterrepForm->show();
        all.push_back(Inspect(filterrepForm));
        filterrepForm->close();
    }
    std::cout << Describe(all);
    for (const Shown& shown : all) EXPECT_TRUE(shown.cut.empty()) << Describe({shown});
}

}  // namespace
