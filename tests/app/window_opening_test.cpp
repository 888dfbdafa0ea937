// Where a window opens that nothing else places: beside the main window,
// below its menu bar, with the keyboard.
#include <QApplication>
#include <QMenuBar>
#include <QTextBrowser>

#include <fstream>

#include "instruments/frmOutputFile.h"
#include "overlays/help.h"
#include "platform/core/progfolder.h"
#include "platform/qt/framegeometry.h"
#include "platform/qt/placement.h"
#include "platform/qt/urlopener.h"
#include "program_fixture.h"
#include "platform/qt/windowregistry.h"

namespace {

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
