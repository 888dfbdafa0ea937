// The main of every test program: GoogleTest's, with a watch for a test
// left waiting in a box. A box's wait is an event loop of its own, which no
// limit of the test's ends, so a box that nothing answers would hold the
// program until something outside kills it, naming no test. A test that has
// run far past any test's length while a box is open fails, named, and its
// boxes are ended, so that the code that raised them returns and the
// program goes on to the next test.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMetaObject>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/core/endprocess.h"
#include "platform/core/modal.h"
#include "support/qt_app.h"

namespace {

// Far past the longest test, under the sanitizers too, and short of the
// limit ctest gives each test, so that the failure names what waited.
constexpr std::chrono::seconds kFarPastAnyTest{120};
// How often, from then on, the boxes still open are ended.
constexpr std::chrono::milliseconds kAgain{200};

class BoxWatchdog : public ::testing::EmptyTestEventListener {
public:
    ~BoxWatchdog() override { Stop(); }

    void OnTestProgramStart(const ::testing::UnitTest&) override {
        thread_ = std::thread([this] { Watch(); });
    }
    void OnTestProgramEnd(const ::testing::UnitTest&) override { Stop(); }
    void OnTestStart(const ::testing::TestInfo&) override {
        const std::lock_guard lock(mutex_);
        ++test_;
        running_ = true;
        started_ = Clock::now();
        changed_.notify_all();
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        const std::lock_guard lock(mutex_);
        running_ = false;
        changed_.notify_all();
    }

private:
    using Clock = std::chrono::steady_clock;

    void Stop() {
        {
            const std::lock_guard lock(mutex_);
            stop_ = true;
            changed_.notify_all();
        }
        if (thread_.joinable()) thread_.join();
    }

    // The watchdog's thread only waits and posts: what it posts runs on the
    // test's thread, in the innermost event loop, which is the box's wait.
    void Watch() {
        std::unique_lock lock(mutex_);
        while (!stop_) {
            if (!running_) {
                changed_.wait(lock);
                continue;
            }
            const long long test = test_;
            const auto moved = [&] { return stop_ || !running_ || test_ != test; };
            if (changed_.wait_until(lock, started_ + kFarPastAnyTest, moved)) continue;
            // The application, made on the test's thread, is never destroyed.
            if (QCoreApplication* app = QCoreApplication::instance())
                QMetaObject::invokeMethod(app, [this, test] { EndBoxesOf(test); }, Qt::QueuedConnection);
            changed_.wait_for(lock, kAgain, moved);
        }
    }

    // On the test's thread.
    void EndBoxesOf(long long test) {
        {
            const std::lock_guard lock(mutex_);
            if (test != test_ || !running_) return;
        }
        if (platform::ModalDepth() == 0) return;
        if (reported_ != test) {
            reported_ = test;
            const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
            ADD_FAILURE() << (info ? std::string(info->test_suite_name()) + "." + info->name() : std::string("a test"))
                          << " has waited in a box for more than " << kFarPastAnyTest.count()
                          << " s since it began: its open boxes are ended";
        }
        EndInnermostBox();
    }

    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable changed_;
    long long test_ = 0;
    bool running_ = false;
    bool stop_ = false;
    Clock::time_point started_;
    long long reported_ = 0;  // the test's thread's own
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new BoxWatchdog);
    // Ended at once, a test program would report success for the tests it
    // never ran.
    platform::SetEndProcessStandIn([](int code) {
        ADD_FAILURE() << "the process would have ended here, with code " << code;
    });
    return RUN_ALL_TESTS();
}
