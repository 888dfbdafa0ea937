// The menu bar by keyboard: Alt, the arrow keys through every title (the
// commands on the bar included) and Enter, as a user without a mouse.
#include <QAction>
#include <QImage>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>

#include "engine/loop.h"
#include "form_fixture.h"

namespace {

class MenuKeysTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        FakeWindow(platform::Win::frmPreferences, [this] { ++preferencesShown; });
        form->show();
        form->activateWindow();
        QApplication::processEvents();
    }
    // A key typed where the keyboard is: the open menu, else the window's
    // control that has the focus.
    void Type(int key) {
        QWidget* at = QApplication::activePopupWidget();
        if (!at) at = form->focusWidget() ? form->focusWidget() : form.get();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(at, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(at, &release);
        QApplication::processEvents();
    }
    QMenu* OpenMenu() const { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }
    QAction* Current() const { return form->menuBar()->activeAction(); }

    int preferencesShown = 0;
};

TEST_F(MenuKeysTest, AltWalksTheWholeBarAndEnterRunsACommandOnIt) {
    QMenuBar* bar = form->menuBar();
    EXPECT_TRUE(bar->style()->styleHint(QStyle::SH_MenuBar_AltKeyNavigation, nullptr, bar));

    // Alt pressed and released alone: the first title, in keyboard mode.
    QWidget* drawing = form->DrawingSurface();
    drawing->setFocus();
    QKeyEvent altOverride(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::AltModifier);
    QApplication::sendEvent(drawing, &altOverride);
    QKeyEvent altPress(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QApplication::sendEvent(drawing, &altPress);
    QKeyEvent altRelease(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QApplication::sendEvent(drawing, &altRelease);
    QApplication::processEvents();
    ASSERT_EQ(Current(), form->Menu(MenuEntry::mnuFile)->menuAction());
    // The title the keys are on is marked, though no menu is open.
    const QImage seen = bar->grab().toImage();
    const QRect title = bar->actionGeometry(Current());
    const QRgb highlight = bar->palette().color(QPalette::Highlight).rgb();
    bool marked = false;
    for (int y = title.top(); y <= title.bottom() && !marked; ++y)
        for (int x = title.left(); x <= title.right() && !marked; ++x)
            marked = seen.pixel(x * seen.width() / bar->width(), y * seen.height() / bar->height()) == highlight;
    EXPECT_TRUE(marked);

    Type(Qt::Key_Right);
    Type(Qt::Key_Right);
    Type(Qt::Key_Right);
    EXPECT_EQ(Current(), form->MenuItem(MenuEntry::mnuPreferences));
    Type(Qt::Key_Right);
    EXPECT_EQ(Current(), form->Menu(MenuEntry::mnuTime)->menuAction());
    Type(Qt::Key_Left);
    Type(Qt::Key_Return);
    EXPECT_EQ(preferencesShown, 1);
}

// Moving on from an open menu onto a command of the bar used to leave the
// keyboard behind: the next keys reached the drawing instead.
TEST_F(MenuKeysTest, ArrowsFromAnOpenMenuPassTheCommandsOnTheBar) {
    QMenuBar* bar = form->menuBar();
    bar->setActiveAction(form->Menu(MenuEntry::ViewMnu)->menuAction());
    QApplication::processEvents();
    ASSERT_EQ(OpenMenu(), form->Menu(MenuEntry::ViewMnu));

    Type(Qt::Key_Right);
    EXPECT_EQ(OpenMenu(), nullptr);
    EXPECT_EQ(Current(), form->MenuItem(MenuEntry::mnuPreferences));

    // Right: the Time menu opens and takes the keys; Enter on its first
    // entry pauses (or plays).
    Type(Qt::Key_Right);
    ASSERT_EQ(OpenMenu(), form->Menu(MenuEntry::mnuTime));
    const bool paused = Module1::Loop.Paused;
    Type(Qt::Key_Down);
    Type(Qt::Key_Return);
    EXPECT_NE(Module1::Loop.Paused, paused) << "the Time menu's first entry ran";
    EXPECT_EQ(OpenMenu(), nullptr);

    // Time, then Auto Pilot... (a command), then Help: no title is skipped.
    bar->setActiveAction(form->Menu(MenuEntry::mnuTime)->menuAction());
    QApplication::processEvents();
    Type(Qt::Key_Right);
    EXPECT_EQ(Current(), form->MenuItem(MenuEntry::mnuAutoPilot));
    Type(Qt::Key_Right);
    EXPECT_EQ(OpenMenu(), form->Menu(MenuEntry::Helpmnu));
    Type(Qt::Key_Left);
    EXPECT_EQ(Current(), form->MenuItem(MenuEntry::mnuAutoPilot));
    Type(Qt::Key_Left);
    EXPECT_EQ(OpenMenu(), form->Menu(MenuEntry::mnuTime));
    Type(Qt::Key_Left);
    EXPECT_EQ(Current(), form->MenuItem(MenuEntry::mnuPreferences));

    // Enter runs the highlighted command, once.
    Type(Qt::Key_Return);
    EXPECT_EQ(preferencesShown, 1);
    EXPECT_EQ(Current(), nullptr);

    // Esc on a highlighted command leaves the bar and nothing else: the
    // window does not go to full screen.
    bar->setActiveAction(form->Menu(MenuEntry::ViewMnu)->menuAction());
    QApplication::processEvents();
    Type(Qt::Key_Right);
    ASSERT_EQ(Current(), form->MenuItem(MenuEntry::mnuPreferences));
    Type(Qt::Key_Escape);
    EXPECT_EQ(Current(), nullptr);
    EXPECT_TRUE(form->Titlebar());
    EXPECT_EQ(preferencesShown, 1);
}

}  // namespace
