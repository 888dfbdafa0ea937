// The Time Step Control dialog.
#include <QCheckBox>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>

#include <fstream>
#include <sstream>

#include "engine/recording.h"
#include "form_fixture.h"
#include "mainwindow/frmTimeStepControl.h"
#include "platform/qt/windowregistry.h"
#include "support/windows.h"

// Opens the dialog through the main window's menu, fills in its boxes, runs its button handlers
// directly and checks what reaches the shared Loop and Recording state. SetUp empties Recording
// before each test, so an untouched step reads 0 and stored values cannot come from an earlier
// test. The last test needs no dialog: it calls the main window's report writer and reads the file
// back.
class TimeStepControlTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        Module1::Recording = {};
    }
    frmTimeStepControl* Open() {
        form->MenuItem(MenuEntry::mnuTimeStepControl)->trigger();
        return testsupport::Found<frmTimeStepControl>(platform::Win::frmTimeStepControl);
    }
};

TEST_F(TimeStepControlTest, ShowsStoresAndReadsBackInEitherLocale) {
    for (QLocale::Language lang : {QLocale::C, QLocale::German}) {
        // Set before Open, so the dialog fills and reads its boxes under this locale; German
        // writes a decimal comma, yet "0.1" must stay 0.1.
        QLocale::setDefault(QLocale(lang));
        frmTimeStepControl* d = Open();
        ASSERT_NE(d, nullptr);
        d->optTimeStepControlOn->setChecked(true);
        // Text after the number is ignored, so this stores 3600, while the empty box below stores
        // 0.
        d->txtTimeStepFast->setText("3600 s");
        d->txtTimeStepMedium->setText("0.1");
        d->txtTimeStepSlow->setText("");
        d->txtCutoffDistance->setText("2.5e6");
        d->ckTimeStepReport->setChecked(true);
        ASSERT_TRUE(d->btnOK_Click());
        EXPECT_TRUE(Module1::Loop.TimeStepControlOn);
        EXPECT_EQ(Module1::Recording.TimeStepFast, 3600);
        EXPECT_EQ(Module1::Recording.TimeStepMedium, 0.1);
        EXPECT_EQ(Module1::Recording.TimeStepSlow, 0);
        EXPECT_EQ(Module1::Recording.TimeStepCutoffKm, 2.5e6);
        EXPECT_TRUE(Module1::Recording.TimeStepReportOn);
        // Carries out pending deleteLater calls now, so a dialog closed by OK is gone before the
        // next Open looks one up.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        d = Open();
        EXPECT_EQ(d->txtTimeStepMedium->text(), "0.1");
        EXPECT_EQ(d->txtCutoffDistance->text(), "2500000");
        EXPECT_TRUE(d->optTimeStepControlOn->isChecked());
        ASSERT_TRUE(d->btnOK_Click()) << "what it shows it reads back";
        EXPECT_EQ(Module1::Recording.TimeStepMedium, 0.1);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QLocale::setDefault(QLocale(QLocale::C));
}

TEST_F(TimeStepControlTest, TextWithoutANumberIsRefusedAndCancelKeepsAll) {
    frmTimeStepControl* d = Open();
    d->txtTimeStepSlow->setText("slow");
    d->txtTimeStepFast->setText("50");
    EXPECT_FALSE(d->btnOK_Click());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Time Step Slow"), std::string::npos);
    // The Fast box held a valid 50, but one bad box stops OK from storing it.
    EXPECT_EQ(Module1::Recording.TimeStepFast, 0);
    d->btnCancel_Click();
    EXPECT_EQ(Module1::Recording.TimeStepFast, 0);
    EXPECT_FALSE(Module1::Loop.TimeStepControlOn);
}

// The main window's report writer appends one line to TimeStepReport.dat in
// the program folder, naming the two bodies it is given.
TEST_F(TimeStepControlTest, TheMainWindowAppendsReportLinesNamingTheBodies) {
    for (int i = 1; i <= 3; ++i) AddBody("B" + std::to_string(i), 1e9 * i, 0, 0);
    form->WriteTimeStepReport(86400, "D1", 3, 2);
    form->WriteTimeStepReport(-5, "D2", 0, 1);
    std::ifstream in(dir_ / "TimeStepReport.dat", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // A non-negative number gets a leading space where a minus sign would stand. Body numbers
    // start at 1, so 3 and 2 give B3 and B2, and 0 gives an empty name with its comma kept.
    EXPECT_EQ(text.str(), " 86400, D1, B3, B2\r\n-5, D2, , B1\r\n");
}
