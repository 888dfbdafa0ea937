/*
 * Checks the preferences dialog, which is opened from the menu over a form with one body. Most of
 * its values wait in the dialog until OK, which reads the numbers and then applies them with the
 * chosen colours; the archive choice is the exception and acts as soon as it is clicked. The
 * colour dialog is replaced by a responder that gives the answer set last.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "files/filestate.h"
#include "overlays/frmPreferences.h"
#include "overlays/pointer.h"
#include "overlays/scalebar.h"
#include "overlays_fixture.h"
#include "platform/core/progfolder.h"
#include "platform/qt/colordialog.h"
#include "platform/qt/windowregistry.h"

using overlays::frmPreferences;

// SetUp leaves the dialog open in d. Once OK or Cancel has closed it the registry no longer finds
// it, so d must not be used after that.
class PreferencesTest : public OverlaysTest {
protected:
    void SetUp() override {
        OverlaysTest::SetUp();
        platform::SetProgramFolder(dir_.string());
        AddBody("Sun", 0, 0, 0);
        form->MenuItem(MenuEntry::mnuPreferences)->trigger();
        d = platform::Windows().Find<frmPreferences>(platform::Win::frmPreferences);
        ASSERT_TRUE(d);
    }
    void TearDown() override {
        platform::SetColorResponder({});
        OverlaysTest::TearDown();
    }
    // The colour is captured by value because the responder is called after this function has
    // returned. An empty value means that the user cancelled.
    void Answer(std::optional<int32_t> colour) {
        platform::SetColorResponder([colour](const platform::ColorRequest&) { return colour; });
    }
    frmPreferences* d = nullptr;
};

TEST_F(PreferencesTest, LoadsTheCurrentValues) {
    EXPECT_EQ(d->Combo1->currentText().toStdString(), "2");
    EXPECT_EQ(d->Combo2->currentText().toStdString(), "10");
    EXPECT_EQ(d->Text1->text().toStdString(), "50");
    EXPECT_EQ(d->Combo1->count(), 100);
    EXPECT_TRUE(d->Option2->isChecked());
    d->Command2_Click();
    EXPECT_EQ(platform::Windows().Find<frmPreferences>(platform::Win::frmPreferences), nullptr);
}

// Colours hold red in the lowest byte, so 0x0000FF is red. The three choices differ, so a colour
// that went to the wrong target, or the last one going to each of them, would show.
TEST_F(PreferencesTest, OkAppliesColoursInOrderAndTheBackgroundReachesCaptionsAndLabels) {
    Answer(0x0000FF);
    d->Command3_Click();  // background red
    Answer(0x00FF00);
    d->Command4_Click();  // scale bar green
    Answer(0xFF0000);
    d->Command5_Click();  // pointer blue, the last colour picked
    Answer(std::nullopt);
    d->Command4_Click();  // cancelled: the swatch keeps green
    // 13.5 lies halfway and goes to the even 14; by the same rule 12.5 would give 12.
    d->Combo1->setEditText("13.5");
    d->Command1_Click();
    EXPECT_EQ(form->BackgroundColor(), 0x0000FF);
    EXPECT_EQ(Pixel(5, 5), Rgb(0x0000FF));  // the picture is cleared to it
    EXPECT_EQ(overlays::ScaleBarColor(), 0x00FF00);
    EXPECT_EQ(overlays::PointerColor(), 0xFF0000);
    EXPECT_EQ(overlays::labelCaption(3)->BackColor(), 0x0000FF);
    // Label 1 belongs to the Sun, the one body added in SetUp.
    EXPECT_EQ(form->ObjectLabels()[1].BackColor, 0x0000FF);
    EXPECT_DOUBLE_EQ(Module1::View.MinObjectSize, 14);  // halves to even
    EXPECT_EQ(platform::Windows().Find<frmPreferences>(platform::Win::frmPreferences), nullptr);
}

// A number that can be read but is out of range costs only its own field: the first interval stays
// at 50, the second becomes 3, and the message names the field.
TEST_F(PreferencesTest, ANumberOutOfRangeKeepsItsValueAndTheOthersApply) {
    d->Text1->setText("40000");
    d->Text2->setText("3");
    d->Command1_Click();
    EXPECT_EQ(Module1::Loop.DoEventsInterval, 50);
    EXPECT_EQ(Module1::View.UpdateGraphicsInterval, 3);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("DoEvents Interval"), std::string::npos);
}

// Text that is no number stops the whole OK. The red picked before it is not applied, and the
// dialog stays open so that the entry can be corrected.
TEST_F(PreferencesTest, TextWithNoNumberIsRefusedAndNothingApplies) {
    Answer(0x0000FF);
    d->Command3_Click();
    d->Text2->setText("fast");
    d->Command1_Click();
    EXPECT_EQ(form->BackgroundColor(), 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Update Graphics Interval"), std::string::npos);
    EXPECT_EQ(platform::Windows().Find<frmPreferences>(platform::Win::frmPreferences), d);
    d->Command2_Click();
}

TEST_F(PreferencesTest, TheArchiveChoiceActsAtOnceAndCancelKeepsIt) {
    d->Option1->click();
    EXPECT_TRUE(Module1::Files.ArchiveOnSave);
    // Cancel does not take the choice back, since it was stored at the click and not held for OK.
    d->Command2_Click();
    EXPECT_TRUE(Module1::Files.ArchiveOnSave);
    Module1::Files.ArchiveOnSave = false;
}
