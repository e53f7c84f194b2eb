#include <QWidget>
#include <cstdlib>

#include "desktop/Desktop.h"

// The session is what the tests take it for: its window manager runs, its monitors are
// there, and a window it shows is framed, placed and active.
TEST_F(OnAnyWindowManager, TheSessionHasItsWindowManagerAndMonitors) {
    EXPECT_TRUE(desktop::WindowManagerName().contains(std::getenv("ARDEVAL_WM"), Qt::CaseInsensitive))
        << desktop::WindowManagerName().toStdString();
    ASSERT_EQ(desktop::Monitors().size(), 2u);
    EXPECT_EQ(desktop::Monitors()[0], QRect(0, 0, 1920, 1200));
    EXPECT_EQ(desktop::Monitors()[1], QRect(1920, 0, 1600, 900));

    QWidget window;
    window.setWindowTitle("Session");
    window.resize(300, 200);
    window.show();
    ASSERT_TRUE(desktop::WaitFor([&] { return desktop::ActiveWindow() == window.winId(); }));
    const QRect frame = desktop::FrameOnScreen(&window);
    EXPECT_GT(frame.height(), 200) << "the window manager frames the window";
    EXPECT_TRUE(QRect(0, 0, 3520, 1200).contains(frame));
    EXPECT_EQ(desktop::TitleOnScreen(&window), "Session");
    EXPECT_FALSE(desktop::IsMinimised(&window));
}
