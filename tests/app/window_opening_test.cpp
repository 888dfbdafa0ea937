// Where a window opens that nothing else places: beside the main window,
// below its menu bar, with the keyboard.
#include <QApplication>
#include <QDialog>
#include <QLayout>
#include <QMenuBar>
#include <QTextBrowser>
#include <QTimer>

#include <fstream>
#include <string>
#include <vector>

#include "instruments/frmOutputFile.h"
#include "overlays/help.h"
#include "platform/core/progfolder.h"
#include "platform/qt/framegeometry.h"
#include "platform/qt/placement.h"
#include "platform/qt/urlopener.h"
#include "program_fixture.h"
#include "platform/qt/windowregistry.h"

namespace {

// The widgets a layout places itself, its nested layouts' included (a
// widget with a layout of its own places its own children).
void PlacedBy(const QLayout* l, std::vector<QWidget*>& out) {
    for (int k = 0; k < l->count(); ++k) {
        QLayoutItem* item = l->itemAt(k);
        if (QWidget* w = item->widget()) out.push_back(w);
        if (const QLayout* inner = item->layout()) PlacedBy(inner, out);
    }
}

// The controls of window that stand where no layout puts them: two shown
// controls of one layout on top of each other (piled in a corner, where a
// widget stands before its layout has placed it). Empty when the window
// shows what its layouts give it.
std::vector<std::string> NotLaidOut(const QWidget* window) {
    std::vector<const QWidget*> holders{window};
    for (const QWidget* c : window->findChildren<QWidget*>())
        if (!c->isWindow() && c->isVisibleTo(window)) holders.push_back(c);
    std::vector<std::string> piled;
    for (const QWidget* holder : holders) {
        if (!holder->layout()) continue;
        std::vector<QWidget*> placed;
        PlacedBy(holder->layout(), placed);
        for (std::size_t a = 0; a < placed.size(); ++a) {
            for (std::size_t b = a + 1; b < placed.size(); ++b) {
                if (!placed[a]->isVisibleTo(window) || !placed[b]->isVisibleTo(window)) continue;
                if (!placed[a]->geometry().intersects(placed[b]->geometry())) continue;
                const QRect g = placed[a]->geometry();
                piled.push_back(placed[a]->objectName().toStdString() + " and " + placed[b]->objectName().toStdString() +
                                " at " + std::to_string(g.x()) + "," + std::to_string(g.y()));
            }
        }
    }
    return piled;
}

TEST(WindowOpening, BesideTheOwnerAndBelowItsMenuBar) {
    const QRect owner(100, 50, 1000, 720);
    // Centred across the owner...
    EXPECT_EQ(platform::BesideOwner(QSize(400, 300), owner, 95), QRect(400, 260, 400, 300));
    // ...but never over its title and menu bar, however tall.
    EXPECT_EQ(platform::BesideOwner(QSize(600, 900), owner, 95), QRect(300, 95, 600, 900));
}

class WindowOpeningTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        form = Start();
        form->show();
        form->activateWindow();
        QApplication::processEvents();
    }
    void TearDown() override {
        form->close();
        form.reset();
        ProgramTest::TearDown();
    }
    // The window lies across the main window, below its menu bar, and has
    // the keyboard.
    void ExpectBesideWithKeyboard(QWidget* w) {
        QApplication::processEvents();
        const QRect main = platform::FrameRect(form.get());
        const QRect frame = platform::FrameRect(w);
        const int menuBottom = form->menuBar()->mapToGlobal(QPoint(0, form->menuBar()->height())).y();
        EXPECT_GE(frame.top(), menuBottom);
        EXPECT_LE(std::abs(frame.center().x() - main.center().x()), 1);
        EXPECT_EQ(QApplication::activeWindow(), w);
    }
    std::unique_ptr<Form1> form;
};

TEST_F(WindowOpeningTest, OutputFileOpensBesideTheMainWindowWithTheKeyboard) {
    form->MenuItem(MenuEntry::mnuOutputFile)->trigger();
    auto* out = platform::Windows().Find<instruments::frmOutputFile>(platform::Win::frmOutputFile);
    ASSERT_TRUE(out && out->isVisible());
    ExpectBesideWithKeyboard(out);

    // Every opening, also after the window was moved and closed.
    out->move(0, 0);
    out->close();
    form->activateWindow();
    QApplication::processEvents();
    form->MenuItem(MenuEntry::mnuOutputFile)->trigger();
    ExpectBesideWithKeyboard(out);
    out->close();
}

// A window shows what its layout gives it from the moment it is shown, at
// its first opening and at every later one: its controls never show piled
// in its corner, waiting for a layout that has not run.
TEST_F(WindowOpeningTest, EveryWindowIsLaidOutWhenItShows) {
    testsupport::AddBody("Moon", 7.3e22, 1.5e8, 0, 0, 0, 30.8, 0);
    Module1::RefreshObjectLists();
    int checked = 0;
    for (const platform::Win kind : platform::Windows().Kinds()) {
        // The screen saver's settings end the program.
        if (kind == platform::Win::frmScreenSaverSettings) continue;
        const std::string name(platform::KindName(kind));
        for (int opening = 1; opening <= 2; ++opening) {
            SCOPED_TRACE(name + ", opening " + std::to_string(opening));
            // A modal window is looked at while it waits, then closed.
            bool modal = false;
            QTimer::singleShot(0, [&] {
                auto* d = qobject_cast<QDialog*>(platform::Windows().Find(kind));
                if (!d || !d->isVisible()) return;
                modal = true;
                EXPECT_EQ(NotLaidOut(d), std::vector<std::string>{});
                d->reject();
            });
            QWidget* w = platform::Windows().Open(kind);
            if (modal) {
                ++checked;
                continue;
            }
            if (!w || !w->isVisible()) continue;
            // Nothing has run since it was shown.
            EXPECT_EQ(NotLaidOut(w), std::vector<std::string>{});
            ++checked;
            w->close();
            QApplication::processEvents();
        }
    }
    EXPECT_GE(checked, 50);
}

TEST_F(WindowOpeningTest, HelpOpensBelowTheMenuBar) {
    platform::SetExecutableFolder(dir_.string());
    std::ofstream(dir_ / "tutorials.html") << "<html><body><h1>Orvalon Help</h1></body></html>";
    platform::SetUrlResponder([](const std::string&) { return false; });  // no desktop browser
    form->mnuOrvlHelp_Click();
    QTextBrowser* help = overlays::HelpBrowser();
    ASSERT_NE(help, nullptr);
    ExpectBesideWithKeyboard(help);
    help->close();
    platform::SetUrlResponder({});
    platform::SetExecutableFolder("");
}

}  // namespace
