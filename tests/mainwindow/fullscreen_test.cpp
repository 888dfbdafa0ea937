#include <QAction>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>

#include <cstdlib>

#include "form_fixture.h"
#include "platform/qt/framegeometry.h"

class FullScreenTest : public FormTest {
protected:
    // Waits while the window manager frames the window and a place asked
    // for it is still to be applied.
    void Settle() {
        for (int tries = 0; tries < 150; ++tries) {
            if (platform::FrameMargins(form.get()) && !platform::PlacePending(form.get())) break;
            Wait(20);
        }
        // The window manager's last word on the frame comes a moment later.
        if (QGuiApplication::platformName() == QLatin1String("xcb")) Wait(150);
    }
    static void Wait(int ms) {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    }

    bool MenusShown() const {
        for (const MenuEntry menu : {MenuEntry::mnuFile, MenuEntry::Objectsmnu, MenuEntry::ViewMnu, MenuEntry::mnuTime, MenuEntry::Helpmnu})
            if (!form->Menu(menu)->menuAction()->isVisible()) return false;
        return form->MenuItem(MenuEntry::mnuPreferences)->isVisible() && form->MenuItem(MenuEntry::mnuAutoPilot)->isVisible();
    }
};

TEST_F(FullScreenTest, TheMenuEntrySwitchesTitleBarMenusAndTheTiltBar) {
    form->show();
    form->setWindowTitle("Orvalon -- a.orvl");
    form->mnuFullScreen_Click();
    EXPECT_FALSE(form->Titlebar());
    EXPECT_FALSE(form->menuBar()->isVisible());
    EXPECT_FALSE(form->Menu(MenuEntry::mnuFile)->menuAction()->isVisible());
    EXPECT_FALSE(form->Menu(MenuEntry::mnuBeta)->menuAction()->isVisible());
    EXPECT_FALSE(Bar("VScroll1")->isVisible());
    EXPECT_FALSE(CenterButton()->isVisible());
    EXPECT_TRUE(Bar("HScroll1")->isVisible());
    EXPECT_EQ(form->SavedCaption(), "Orvalon -- a.orvl");
    // F11 still reaches the entry with the View menu hidden.
    EXPECT_TRUE(form->actions().contains(form->MenuItem(MenuEntry::mnuFullScreen)));
    EXPECT_EQ(form->MenuItem(MenuEntry::mnuFullScreen)->shortcut(), QKeySequence(Qt::Key_F11));

    form->SetMainTitle("Orvalon -- b.orvl");  // a save under a new name
    form->MenuItem(MenuEntry::mnuFullScreen)->trigger();
    EXPECT_TRUE(form->Titlebar());
    EXPECT_TRUE(MenusShown());
    EXPECT_TRUE(form->menuBar()->isVisible());
    EXPECT_TRUE(Bar("VScroll1")->isVisible());
    EXPECT_EQ(form->windowTitle().toStdString(), "Orvalon -- b.orvl");
}

TEST_F(FullScreenTest, ARunningSimulationKeepsRunning) {
    form->show();
    form->TogglePause();
    ASSERT_FALSE(Module1::Loop.Paused);
    form->EnterFullScreen();
    EXPECT_FALSE(Module1::Loop.Paused);
    EXPECT_TRUE(form->TimerEnabled());
    form->LeaveFullScreen();
    EXPECT_TRUE(form->TimerEnabled());
    form->TogglePause();
}

TEST_F(FullScreenTest, EscSwitchesBothWaysAndTheBetaMenuFollowsItsFlag) {
    form->show();
    Module1::View.BetaMenuShown = false;
    form->KeyPresses(27);
    EXPECT_FALSE(form->Titlebar());
    form->KeyPresses(27);
    EXPECT_TRUE(form->Titlebar());
    EXPECT_TRUE(MenusShown());
    EXPECT_FALSE(form->Menu(MenuEntry::mnuBeta)->menuAction()->isVisible());
}

TEST_F(FullScreenTest, TheMousePointerSetterKeepsItsCode) {
    form->SetMousePointer(2);
    EXPECT_EQ(form->MousePointer(), 2);
    EXPECT_EQ(form->DrawingSurface()->cursor().shape(), Qt::CrossCursor);
    form->SetMousePointer(99);
    EXPECT_EQ(form->DrawingSurface()->cursor().shape(), Qt::BitmapCursor);
    form->SetMousePointer(7);
    EXPECT_EQ(form->MousePointer(), 0);
    EXPECT_EQ(form->DrawingSurface()->cursor().shape(), Qt::ArrowCursor);

    // Screen-saver mode hides the cursor; showing it again brings back the
    // pointer the code names.
    form->SetMousePointer(2);
    Module1::HideMouseCursor();
    EXPECT_EQ(form->DrawingSurface()->cursor().shape(), Qt::BlankCursor);
    EXPECT_EQ(form->MousePointer(), 2);
    Module1::ShowMouseCursor();
    EXPECT_EQ(form->DrawingSurface()->cursor().shape(), Qt::CrossCursor);
}

// Full screen in and out, ten times over (F11 is the entry's shortcut): the
// window keeps its outer rectangle all along, with and without its frame,
// under a window manager (run under X with one) as well as without.
TEST_F(FullScreenTest, RoundTripsKeepTheOuterRectangle) {
    form->show();
    Settle();
    platform::PlaceFrame(form.get(), QRect(60, 40, 600, 400), true);
    Settle();
    // At a scale that is not a whole number the frame's pixels may round the
    // size one pixel off; the round trips must not move it any further.
    const QRect outer = form->frameGeometry();
    ASSERT_LE(std::abs(outer.width() - 600) + std::abs(outer.height() - 400), 2);
    for (int press = 1; press <= 10; ++press) {
        form->MenuItem(MenuEntry::mnuFullScreen)->trigger();
        Settle();
        EXPECT_EQ(form->Titlebar(), press % 2 == 0);
        EXPECT_EQ(form->frameGeometry(), outer) << "after press " << press;
    }
}

// A window the main window owns is shown again in its place after every
// switch of the title bar, which tells the window manager once more whose
// window it is, so the main window cannot come up over it.
TEST_F(FullScreenTest, OwnedWindowsStayAboveAfterEveryRoundTrip) {
    form->show();
    Settle();
    QWidget tool(form.get(), Qt::Tool);
    tool.setGeometry(120, 150, 200, 40);
    tool.show();
    int shows = 0;
    struct ShowCounter : QObject {
        int& n;
        explicit ShowCounter(int& count) : n(count) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Show) ++n;
            return false;
        }
    } counter(shows);
    tool.installEventFilter(&counter);
    Settle();
    const QRect place = tool.frameGeometry();
    for (int press = 1; press <= 4; ++press) {
        form->MenuItem(MenuEntry::mnuFullScreen)->trigger();
        Settle();
        EXPECT_EQ(shows, press);
        EXPECT_TRUE(tool.isVisible());
        EXPECT_EQ(tool.frameGeometry(), place);
        EXPECT_EQ(tool.windowHandle()->transientParent(), form->windowHandle());
    }
}
