// Every menu entry that names a window's row opens that window, the program
// keeps one window of each kind, and a second opening reuses it.
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <set>
#include <string>

#include "platform/qt/modalbox.h"
#include "platform/qt/windowregistry.h"
#include "program_fixture.h"

namespace {

class WindowRegistryProgramTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        form = StartShownWithABody();
    }
    void TearDown() override {
        form->close();
        form.reset();
        CloseWindowsLeftOpen();
        ProgramTest::TearDown();
    }
    // Chooses the entry; returns its window. A modal window it opens is
    // noted, while it is the kind's window, and closed.
    QWidget* Choose(const MenuWindowEntry& e) {
        QTimer::singleShot(0, [this, kind = e.kind] {
            if (auto* d = platform::OpenModalBox()) {
                modalWasKept = platform::Windows().Find(kind) == d && d->isVisible();
                d->reject();
            }
        });
        form->MenuItem(e.entry)->trigger();
        QApplication::processEvents();
        return platform::Windows().Find(e.kind);
    }
    bool modalWasKept = false;
    std::unique_ptr<Form1> form;
};

TEST_F(WindowRegistryProgramTest, EveryMenuRowOpensItsWindowAndASecondOpeningReusesIt) {
    const auto entries = Form1::MenuWindowEntries();
    ASSERT_GE(entries.size(), 25u);
    std::set<platform::Win> kinds;
    for (const MenuWindowEntry& e : entries) {
        SCOPED_TRACE(form->MenuItem(e.entry)->objectName().toStdString());
        kinds.insert(e.kind);
        ASSERT_TRUE(platform::Windows().Has(e.kind)) << platform::KindName(e.kind) << " has a row";
        ASSERT_NE(form->MenuItem(e.entry), nullptr);
        if (e.kind == platform::Win::frmDeleteObjects) {
            // Modal: it is shown while its entry waits, and goes when it closes.
            EXPECT_EQ(Choose(e), nullptr);
            EXPECT_TRUE(modalWasKept);
            continue;
        }
        QWidget* w = Choose(e);
        ASSERT_NE(w, nullptr) << platform::KindName(e.kind);
        EXPECT_TRUE(w->isVisible()) << platform::KindName(e.kind);
        EXPECT_TRUE(platform::Windows().Loaded(e.kind)) << platform::KindName(e.kind);

        // Something else takes the keyboard, then the entry is chosen again.
        form->activateWindow();
        QApplication::processEvents();
        const QPointer<QWidget> first(w);
        QWidget* again = Choose(e);
        switch (e.opening) {
            case MenuWindow::Opens:
                ASSERT_NE(again, nullptr);
                EXPECT_EQ(again, first.data()) << platform::KindName(e.kind) << ": the open window is reused";
                EXPECT_TRUE(again->isVisible()) << platform::KindName(e.kind);
                break;
            case MenuWindow::Reopens:
                // Unloaded and loaded again: kept windows come back as they
                // were made, the rotating-frame dialog is made afresh.
                ASSERT_NE(again, nullptr);
                EXPECT_TRUE(again->isVisible()) << platform::KindName(e.kind);
                if (e.kind != platform::Win::frmRotatingPeriod) {
                    EXPECT_EQ(again, first.data()) << platform::KindName(e.kind);
                }
                break;
            case MenuWindow::Toggles:
                // The dash-board entries close an open window; the next
                // choice opens the same one again.
                EXPECT_FALSE(platform::Windows().Loaded(e.kind)) << platform::KindName(e.kind);
                EXPECT_EQ(Choose(e), first.data()) << platform::KindName(e.kind);
                EXPECT_TRUE(platform::Windows().Loaded(e.kind)) << platform::KindName(e.kind);
                break;
        }
        if (QWidget* open = platform::Windows().Find(e.kind)) open->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Two entries may share a window (Preferences on the menu bar and in the
    // scale bar's menu), no window has two kinds of entry.
    EXPECT_GE(kinds.size(), entries.size() - 1);
}

TEST_F(WindowRegistryProgramTest, AWindowOpenedAgainComesForwardWithTheKeyboard) {
    using platform::Win;
    for (const Win kind : {Win::frmAutoSave, Win::frmPreferences, Win::frmTimeStepControl, Win::frmAutoPilot}) {
        SCOPED_TRACE(std::string(platform::KindName(kind)));
        QWidget* w = platform::Windows().Open(kind);
        ASSERT_NE(w, nullptr);
        platform::Windows().Open(platform::Win::frmSetTime);
        QApplication::processEvents();
        EXPECT_NE(QApplication::activeWindow(), w);
        EXPECT_EQ(platform::Windows().Open(kind), w);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activeWindow(), w);
        w->close();
    }
}

}  // namespace
