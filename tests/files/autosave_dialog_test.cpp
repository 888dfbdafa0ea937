// The Auto Save dialog.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>

#include "files/frmAutoSave.h"
#include "files_fixture.h"
#include "platform/core/numtext.h"
#include "platform/core/period.h"
#include "support/qt_app.h"
#include "files/windows.h"
#include "platform/qt/windowregistry.h"
#include "support/windows.h"

// Runs the dialog beside a bare main window, with prompts answered Ok and their texts kept in
// messages instead of being shown.
class AutoSaveDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestApp();
        Module1::ResetAllState();
        // A full path stands for a situation that has a file; the name New, used in the last test,
        // makes the dialog add a message.
        Module1::Files.isitname = "/x/sol.orvl";
        main_ = std::make_unique<QWidget>();
        platform::Windows().Attach(*main_);
        files::AddWindowRows();
        platform::SetPromptResponder([this](const platform::PromptRequest& r) {
            messages.push_back(r.text);
            return platform::MsgResult::Ok;
        });
    }
    void TearDown() override {
        // The order matters: the closed dialog's deferred deletion is delivered while the main
        // window still lives, and the window is detached from the registry before it is destroyed.
        if (frmAutoSave* d = platform::Windows().Find<frmAutoSave>(platform::Win::frmAutoSave)) d->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        platform::Windows().Detach(*main_);
        main_.reset();
        // The responder captured this fixture and the default locale is process-wide, so neither
        // may outlive the test.
        platform::SetPromptResponder({});
        QLocale::setDefault(QLocale(QLocale::C));
    }
    frmAutoSave* Open() {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return testsupport::Opened<frmAutoSave>(platform::Win::frmAutoSave);
    }
    std::vector<std::string> messages;
    std::unique_ptr<QWidget> main_;  // the main window the dialog belongs to
};

TEST_F(AutoSaveDialogTest, ConversionsInEitherLocale) {
    struct Case {
        const char* text;
        // A pointer to member lets the table name a unit button before a dialog exists.
        QRadioButton* frmAutoSave::*unit;
        bool ticked;
        float interval;
        // Auto saving goes on only with the box ticked and an interval of at least one second. The
        // interval is stored either way: 3 days become 259200 with the box clear.
        bool on;
    } cases[] = {
        {"2", &frmAutoSave::optHours, true, 7200, true},
        {"1", &frmAutoSave::optYears, true, static_cast<float>(platform::SecondsPerYear), true},
        {"0.5", &frmAutoSave::optSeconds, true, 0.5f, false},  // below one second: off
        {"", &frmAutoSave::optSeconds, true, 0, false},
        {"1,5", &frmAutoSave::optMinutes, true, 90, true},
        {"2,5", &frmAutoSave::optMinutes, true, 150, true},
        {"3", &frmAutoSave::optDays, false, 259200, false},
    };
    // Both 0.5 and 1,5 must be read as fractions under either locale, so 1,5 minutes are 90
    // seconds each time.
    for (QLocale::Language lang : {QLocale::C, QLocale::German}) {
        QLocale::setDefault(QLocale(lang));
        for (const Case& c : cases) {
            frmAutoSave* d = Open();
            d->Check1->setChecked(c.ticked);
            d->Text1->setText(c.text);
            (d->*c.unit)->setChecked(true);
            d->Text2->setText("5");
            ASSERT_TRUE(d->Command1_Click()) << c.text;
            const auto& f = Module1::Files;
            EXPECT_EQ(f.AutoSaveInterval, c.interval) << c.text;
            EXPECT_EQ(f.AutoSaveOn, c.on) << c.text;
            EXPECT_EQ(f.AutoSaveMax, 5);
            EXPECT_EQ(f.AutoSaveCount, 0);
            // Reopened, seconds show a text that reads back the same value.
            d = Open();
            // Whatever unit was chosen, the dialog comes back in seconds: 2 hours reappear as
            // 7200.
            EXPECT_TRUE(d->optSeconds->isChecked());
            EXPECT_EQ(static_cast<float>(platform::Val(d->Text1->text().toStdString())), c.interval);
            d->close();
        }
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(AutoSaveDialogTest, RefusalsStoreNothingAndNoPathIsExplained) {
    Module1::Files.AutoSaveMax = 9;
    // 1e300 is a number but exceeds a float, and a word is no number at all, unlike the empty text
    // above, which counts as 0. Each refusal has to name its field.
    for (const auto& [interval, max, field] :
         std::vector<std::tuple<const char*, const char*, const char*>>{{"1", "40000", "Maximum saves"},
                                                                        {"1e300", "3", "Save every"},
                                                                        {"often", "3", "Save every"}}) {
        frmAutoSave* d = Open();
        d->Text1->setText(interval);
        d->Text2->setText(max);
        messages.clear();
        EXPECT_FALSE(d->Command1_Click());
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find(field), std::string::npos) << messages[0];
        EXPECT_EQ(Module1::Files.AutoSaveMax, 9);
        d->close();
    }
    Module1::Files.isitname = "New";
    frmAutoSave* d = Open();
    d->Check1->setChecked(true);
    d->Text1->setText("60");
    d->Text2->setText("2");
    messages.clear();
    // Without a saved file the settings are still accepted and auto saving is on; the one message
    // informs and does not refuse.
    ASSERT_TRUE(d->Command1_Click());
    EXPECT_TRUE(Module1::Files.AutoSaveOn);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("saved"), std::string::npos);
}
