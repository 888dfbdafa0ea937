// The window registry: one window of each kind, made by its row with the
// main window, kept while it lives, made afresh once it has gone.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPointer>

#include <memory>
#include <string>
#include <vector>

#include "platform/qt/windowkeys.h"
#include "platform/qt/windowregistry.h"
#include "support/qt_app.h"

namespace {

using platform::Win;

// platform::Windows() is one registry shared by the tests. Attach in SetUp and Detach in TearDown
// tie the rows to this test's main window, so they do not reach the next test.
class WindowRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestApp();
        main = std::make_unique<QWidget>();
        main->show();
        main->activateWindow();
        // Activation is settled through the event loop, so pending events are handled before a
        // test asks for the active window.
        QApplication::processEvents();
        platform::Windows().Attach(*main);
    }
    void TearDown() override {
        // main is already null when a test has destroyed it itself. Otherwise Detach must come
        // first, since it needs the living widget.
        if (main) platform::Windows().Detach(*main);
        main.reset();
        CloseWindowsLeftOpen();
    }
    // A dialog deleted on close, owned by the main window; every make and
    // load is noted.
    platform::WindowKind Dialog(Win name) {
        // The row's callbacks capture this and write to the fixture's lists, so the row must not
        // be used after the fixture is gone.
        platform::WindowKind kind;
        kind.make = [this, name](QWidget& owner) -> QWidget* {
            made.push_back(name);
            EXPECT_EQ(&owner, main.get()) << "every factory is handed the main window";
            auto* d = new QDialog(&owner);
            d->setAttribute(Qt::WA_DeleteOnClose);
            return d;
        };
        kind.load = [this, name](QWidget& w) {
            loaded.push_back(name);
            // Notes whether Find already returns the window while its load step runs: true for a
            // window the registry keeps, false for one from MakeAnother.
            keptWhenLoaded.push_back(platform::Windows().Find(name) == &w);
        };
        return kind;
    }
    std::unique_ptr<QWidget> main;
    std::vector<Win> made, loaded;
    std::vector<bool> keptWhenLoaded;
};

TEST_F(WindowRegistryTest, OneWindowOfAKindMadeOnceAndBroughtForward) {
    auto& windows = platform::Windows();
    windows.Add(Win::frmSetTime, Dialog(Win::frmSetTime));
    windows.Add(Win::frmTimeStepControl, Dialog(Win::frmTimeStepControl));
    // Adding a row makes no window; the first Open does.
    EXPECT_EQ(windows.Find(Win::frmSetTime), nullptr);
    EXPECT_FALSE(windows.Loaded(Win::frmSetTime));

    QWidget* first = windows.Open(Win::frmSetTime);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(windows.Loaded(Win::frmSetTime));
    EXPECT_TRUE(platform::HasWindowKeys(first)) << "every window gets the program's Esc and Enter";

    QWidget* second = windows.Open(Win::frmTimeStepControl);
    ASSERT_NE(second, nullptr);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), second);
    EXPECT_EQ(windows.Open(Win::frmSetTime), first) << "a second opening reuses the window";
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), first) << "and brings it forward";
    EXPECT_EQ(made, (std::vector<Win>{Win::frmSetTime, Win::frmTimeStepControl}));
    EXPECT_EQ(loaded, made);
    EXPECT_EQ(keptWhenLoaded, (std::vector<bool>{true, true})) << "a load step finds the window it loads";

    // A window that went is made afresh; one that is closing already counts
    // as gone once it is released.
    first->close();
    // Closing a WA_DeleteOnClose widget only posts its deletion, so the event is delivered here by
    // hand. From then on first dangles and must not be used.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(windows.Find(Win::frmSetTime), nullptr);
    QWidget* again = windows.Open(Win::frmSetTime);
    ASSERT_NE(again, nullptr);
    // Release makes the registry forget the window but does not delete it. Because again is still
    // alive, the window obtained next cannot have the same address, and the test has to delete
    // again itself.
    windows.Release(again);
    EXPECT_EQ(windows.Find(Win::frmSetTime), nullptr);
    EXPECT_EQ(made.size(), 3u);
    EXPECT_NE(windows.Obtain(Win::frmSetTime), again);
    EXPECT_EQ(made.size(), 4u);
    delete again;
}

TEST_F(WindowRegistryTest, RowsSayHowTheirWindowOpensUnloadsAndCountsAsLoaded) {
    auto& windows = platform::Windows();
    std::vector<std::string> calls;
    bool shown = false;
    platform::WindowKind kind;
    kind.make = [](QWidget& owner) -> QWidget* { return new QWidget(&owner, Qt::Window); };
    kind.open = [&](QWidget&) {
        calls.push_back("open");
        shown = true;
    };
    kind.unload = [&](QWidget&) {
        calls.push_back("unload");
        shown = false;
    };
    // Loaded gets its answer from this flag, which open sets and unload clears, whatever the
    // widget's own visibility.
    kind.loaded = [&](const QWidget&) { return shown; };
    kind.aim = [&](int body) { calls.push_back("aim " + std::to_string(body)); };
    windows.Add(Win::frmTimeRate, std::move(kind));

    windows.Unload(Win::frmTimeRate);  // nothing made yet: nothing to unload
    windows.OpenOn(Win::frmTimeRate, 3);
    windows.OpenOn(Win::frmTimeRate, 4);  // an open window keeps what it shows
    EXPECT_TRUE(windows.Loaded(Win::frmTimeRate));
    windows.Reopen(Win::frmTimeRate);
    // The first Unload adds nothing. OpenOn with 3 gives "aim 3" and "open"; with 4 the window
    // counts as loaded, so it is opened again without being aimed. Reopen gives "unload" and
    // "open", also without an aim.
    EXPECT_EQ(calls, (std::vector<std::string>{"aim 3", "open", "open", "unload", "open"}));
    EXPECT_EQ(windows.Kinds(), std::vector<Win>{Win::frmTimeRate});
    EXPECT_TRUE(windows.Has(Win::frmTimeRate));
    EXPECT_FALSE(windows.Has(Win::frmAbout));
    // A kind without a row gives null.
    EXPECT_EQ(windows.Open(Win::frmAbout), nullptr);
}

TEST_F(WindowRegistryTest, FurtherWindowsOfAKindAreTheCallersAndKeysCanStayTheWindows) {
    auto& windows = platform::Windows();
    platform::WindowKind box = Dialog(Win::DistBoxForms);
    box.keysOfItsOwn = true;
    windows.Add(Win::DistBoxForms, std::move(box));
    // The caller owns these windows. They are also children of main, but the pointers are
    // destroyed at the end of the test body, before TearDown destroys main, so each is deleted
    // once.
    std::unique_ptr<QWidget> one(windows.MakeAnother(Win::DistBoxForms));
    std::unique_ptr<QWidget> two(windows.MakeAnother(Win::DistBoxForms));
    ASSERT_TRUE(one && two);
    EXPECT_NE(one.get(), two.get());
    EXPECT_EQ(windows.Find(Win::DistBoxForms), nullptr) << "the registry keeps none of them";
    EXPECT_EQ(keptWhenLoaded, (std::vector<bool>{false, false}));
    EXPECT_FALSE(platform::HasWindowKeys(one.get())) << "a window that handles its keys keeps them";

    // A window another window owns, made in the row's place.
    QWidget other;
    // The given function takes the place of the row's make, while the row's load still runs and
    // now finds the window kept. The dialog belongs to other and is deleted with it.
    QWidget* owned = windows.ObtainWith(Win::DistBoxForms, [&other] { return new QDialog(&other); });
    ASSERT_NE(owned, nullptr);
    EXPECT_EQ(owned->parentWidget(), &other);
    EXPECT_EQ(windows.Find(Win::DistBoxForms), owned);
    EXPECT_EQ(keptWhenLoaded, (std::vector<bool>{false, false, true}));
}

TEST_F(WindowRegistryTest, TheMainWindowGoingTakesItsRowsAndTheWindowsWithoutOwner) {
    auto& windows = platform::Windows();
    platform::WindowKind loose;
    // The owner is ignored on purpose: without a parent, Qt does not delete this window along with
    // the main one.
    loose.make = [](QWidget&) -> QWidget* { return new QWidget(nullptr, Qt::Window); };
    windows.Add(Win::OrbitCalculator, loose);
    windows.Add(Win::frmPreferences, Dialog(Win::frmPreferences));
    // A QPointer turns null when its widget is destroyed, so the checks below can see a deletion
    // without touching a dead object.
    const QPointer<QWidget> ownerless = windows.Obtain(Win::OrbitCalculator);
    const QPointer<QWidget> owned = windows.Obtain(Win::frmPreferences);
    ASSERT_TRUE(ownerless && owned);

    // Another main window forgets the first one's rows, and the first one's
    // going leaves the new rows alone.
    QWidget other;
    windows.Attach(other);
    EXPECT_FALSE(windows.Has(Win::OrbitCalculator));
    windows.Add(Win::frmAutoSave, Dialog(Win::frmAutoSave));
    windows.Detach(*main);
    EXPECT_TRUE(windows.Has(Win::frmAutoSave));
    windows.Detach(other);
    EXPECT_FALSE(windows.Has(Win::frmAutoSave));
    EXPECT_EQ(windows.Obtain(Win::frmAutoSave), nullptr) << "no main window: nothing is made";
    // Deleting null does nothing, so this line holds whether or not the window is still there.
    delete ownerless.data();

    windows.Attach(*main);
    windows.Add(Win::OrbitCalculator, loose);
    const QPointer<QWidget> second = windows.Obtain(Win::OrbitCalculator);
    ASSERT_TRUE(second);
    windows.Detach(*main);
    EXPECT_TRUE(second.isNull()) << "a window without an owner goes with the main window";
    EXPECT_FALSE(owned.isNull()) << "an owned one goes with its owner";
    // Destroying the main window deletes its child dialog through Qt's ownership, which Detach had
    // left alone.
    main.reset();
    EXPECT_TRUE(owned.isNull());
}

}  // namespace
