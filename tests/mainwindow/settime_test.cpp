// The Set Time dialog.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <string>

#include "form_fixture.h"
#include "mainwindow/frmSetTime.h"
#include "platform/qt/windowregistry.h"
#include "support/windows.h"

// Opens the time dialog from its menu entry, types texts into its fields and checks what OK and
// Cancel do to the shared Module1::Clock. OK either sets SecondsElapsed and closes the dialog, or
// shows one message and leaves both clock and dialog as they were. The dialog is destroyed by a
// deferred delete, so a test has to deliver that event before it looks for the window in the
// registry.
class SetTimeTest : public FormTest {
protected:
    frmSetTime* Open() {
        form->MenuItem(MenuEntry::mnuSetTime)->trigger();
        return testsupport::Found<frmSetTime>(platform::Win::frmSetTime);
    }
    // Sets the text directly instead of picking from the lists, so values that no list offers,
    // such as month "13", can be tried too.
    static void Fill(frmSetTime* d, const char* month, const char* day, const char* year, const char* hour,
                     const char* minute, const char* second) {
        d->ComboMonth->setEditText(month);
        d->ComboDay->setEditText(day);
        d->TextYear->setText(year);
        d->ComboHour->setEditText(hour);
        d->ComboMinute->setEditText(minute);
        d->ComboSecond->setEditText(second);
    }
};

TEST_F(SetTimeTest, OpensOnTheFirstDayOfYearZero) {
    frmSetTime* d = Open();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle().toStdString(), "Set Time");
    EXPECT_EQ(d->ComboMonth->currentText().toStdString(), "1");
    EXPECT_EQ(d->ComboDay->currentText().toStdString(), "1");
    EXPECT_EQ(d->TextYear->text().toStdString(), "0");
    EXPECT_EQ(d->ComboSecond->currentText().toStdString(), "0");
    EXPECT_EQ(d->ComboMonth->count(), 12);
    // List items are padded to two characters, though the text shown at the start is a plain "1";
    // the clock test therefore also feeds in padded fields.
    EXPECT_EQ(d->ComboMonth->itemText(0).toStdString(), " 1");
    EXPECT_EQ(d->ComboDay->itemText(30).toStdString(), "31");
    EXPECT_EQ(d->ComboHour->itemText(0).toStdString(), " 0");
    EXPECT_EQ(d->ComboMinute->count(), 60);
    EXPECT_EQ(Open(), d) << "an open dialog is brought forward";
}

TEST_F(SetTimeTest, FieldsGiveTheClock) {
    // Seconds count from midnight on 1 January of year 0, and earlier times are negative. Year 0
    // is a leap year: the end of 29 February is 60 days less one second, 60 * 86400 - 1 = 5183999.
    // For 7 March 2009, 31 + 28 + 6 = 65 days are added to the start of that year.
    const struct {
        const char *month, *day, *year, *hour, *minute, *second;
        double seconds;
    } cases[] = {
        {"1", "1", "2009", "0", "0", "0", 63397987200},
        {"12", "31", "-1", "23", "59", "59", -1},
        {"1", "1", "0", "0", "0", "0", 0},
        {"2", "29", "0", "23", "59", "59", 5183999},
        {"2", "31", "2009", "0", "0", "0", 63397987200 + (31 + 30) * 86400.0},  // 31 February is 3 March
        {"1", "1", "0", "0", "0", "2.5", 2},      // halves go to the even neighbour
        {"1", "1", "0", "0", "0", "3.5", 4},
        {" 3", " 7", " 2009", " 5", " 9", " 3", 63397987200 + 65 * 86400.0 + 5 * 3600 + 9 * 60 + 3},
        // Fields the date text cannot carry are added as the numbers they are.
        {"1", "1", "0", "0", "0", "150", 150},
        {"1", "1", "0", "0", "-5", "0", -300},
        {"1", "1.5", "0", "0", "0", "0", 43200},
        {"1", "1", "0", "100", "0", "0", 360000},
    };
    for (const auto& c : cases) {
        frmSetTime* d = Open();
        ASSERT_NE(d, nullptr);
        Fill(d, c.month, c.day, c.year, c.hour, c.minute, c.second);
        // A value no case expects, so a clock that was never set cannot pass.
        Module1::Clock.SecondsElapsed = 123;
        EXPECT_TRUE(d->Command2_Click()) << c.month << "/" << c.day << "/" << c.year;
        EXPECT_EQ(Module1::Clock.SecondsElapsed, c.seconds)
            << c.month << "/" << c.day << "/" << c.year << " " << c.second;
        // Qt holds back deferred deletes until control returns to an event loop, which does not
        // happen inside a test; without this call the closed dialog could still be found.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(platform::Windows().Find<frmSetTime>(platform::Win::frmSetTime), nullptr) << "OK closes the dialog";
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(SetTimeTest, FieldsTheClockCannotTakeAreRefused) {
    // Month and year must be whole numbers and the month from 1 to 12, though the day may have a
    // fraction, as the accepted "1.5" shows. 1e400 is beyond the range of a double.
    const struct {
        const char *month, *day, *year, *hour, *minute, *second;
    } cases[] = {
        {"13", "1", "2009", "0", "0", "0"},       {"0", "1", "2009", "0", "0", "0"},
        {"1.5", "1", "2009", "0", "0", "0"},      {"123", "1", "2009", "0", "0", "0"},
        {"1", "1", "2009.5", "0", "0", "0"},      {"1", "1", "123456789012", "0", "0", "0"},
        {"1", "1e300", "0", "0", "0", "0"},       {"1", "1", "0", "0", "0", "1e400"},
        {"1", "1", "99999999", "0", "0", "1e16"},
        // A field holding no number at all is refused, not taken as 0.
        {"1", "x", "0", "0", "0", "0"},           {"1", "1", "year", "0", "0", "0"},
    };
    // One dialog serves all the cases, because a refusal must leave it open.
    frmSetTime* d = Open();
    for (const auto& c : cases) {
        Fill(d, c.month, c.day, c.year, c.hour, c.minute, c.second);
        Module1::Clock.SecondsElapsed = 123;
        // Cleared for each case, so that the count below means exactly one message per refusal.
        messages.clear();
        EXPECT_FALSE(d->Command2_Click()) << c.month << "/" << c.day << "/" << c.year << " " << c.second;
        EXPECT_EQ(Module1::Clock.SecondsElapsed, 123);
        EXPECT_EQ(messages.size(), 1u);
        EXPECT_EQ(platform::Windows().Find<frmSetTime>(platform::Win::frmSetTime), d) << "the dialog stays open";
    }
}

TEST_F(SetTimeTest, CancelChangesNothing) {
    frmSetTime* d = Open();
    Fill(d, "5", "5", "2020", "1", "1", "1");
    // Differs from what the valid date above would give, so a Cancel that still applied the fields
    // would be noticed.
    Module1::Clock.SecondsElapsed = 77;
    d->Command3->click();
    EXPECT_EQ(Module1::Clock.SecondsElapsed, 77);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(platform::Windows().Find<frmSetTime>(platform::Win::frmSetTime), nullptr);
}
