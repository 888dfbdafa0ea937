// The Time Step Control dialog.
#include <QCheckBox>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>

#include "engine/recording.h"
#include "form_fixture.h"
#include "mainwindow/frmTimeStepControl.h"
#include "platform/qt/windowregistry.h"

using namespace Module1;

class TimeStepControlTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        Recording = {};
    }
    frmTimeStepControl* Open() {
        form->MenuItem("mnuTimeStepControl")->trigger();
        return platform::Windows().Find<frmTimeStepControl>("frmTimeStepControl");
    }
};

TEST_F(TimeStepControlTest, ShowsStoresAndReadsBackInEitherLocale) {
    for (QLocale::Language lang : {QLocale::C, QLocale::German}) {
        QLocale::setDefault(QLocale(lang));
        frmTimeStepControl* d = Open();
        ASSERT_NE(d, nullptr);
        d->optTimeStepControlOn->setChecked(true);
        d->txtTimeStepFast->setText("3600 s");
        d->txtTimeStepMedium->setText("0.1");
        d->txtTimeStepSlow->setText("");
        d->txtCutoffDistance->setText("2.5e6");
        d->ckTimeStepReport->setChecked(true);
        ASSERT_TRUE(d->btnOK_Click());
        EXPECT_TRUE(Loop.TimeStepControlOn);
        EXPECT_EQ(Recording.TimeStepFast, 3600);
        EXPECT_EQ(Recording.TimeStepMedium, 0.1);
        EXPECT_EQ(Recording.TimeStepSlow, 0);
        EXPECT_EQ(Recording.TimeStepCutoffKm, 2.5e6);
        EXPECT_TRUE(Recording.TimeStepReportOn);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        d = Open();
        EXPECT_EQ(d->txtTimeStepMedium->text(), "0.1");
        EXPECT_EQ(d->txtCutoffDistance->text(), "2500000");
        EXPECT_TRUE(d->optTimeStepControlOn->isChecked());
        ASSERT_TRUE(d->btnOK_Click()) << "what it shows it reads back";
        EXPECT_EQ(Recording.TimeStepMedium, 0.1);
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
    EXPECT_EQ(Recording.TimeStepFast, 0);
    d->btnCancel_Click();
    EXPECT_EQ(Recording.TimeStepFast, 0);
    EXPECT_FALSE(Loop.TimeStepControlOn);
}
