// The overlays as the program wires them: what travels in situation files.
#include "files/situation.h"
#include "overlays/captions.h"
#include "overlays/overlays_state.h"
#include "program_fixture.h"

using overlays::labelCaption;

class OverlaysProgramTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        overlays::ResetOverlayState();
    }
};

TEST_F(OverlaysProgramTest, CaptionsSurviveASaveAndReopen) {
    auto form = Start();
    overlays::CaptionLabel* c = labelCaption(2);
    ASSERT_TRUE(c);
    c->SetText("Inner planets");
    c->SetFontSize(16);
    c->SetFontItalic(true);
    c->SetForeColor(0x00FF00);
    c->SetLeft(40);
    c->SetTop(30);
    c->SetWidth(220);
    c->SetHeight(35);
    const std::string path = (dir_ / "captions.orvl").string();
    ASSERT_TRUE(Module1::SaveSituation(path));

    form->mnuNew_Click();
    EXPECT_EQ(c->Text(), "");
    c->SetLeft(500);
    ASSERT_EQ(Module1::OpenSituation(path), Module1::OpenResult::Loaded);
    EXPECT_EQ(c->Text(), "Inner planets");
    EXPECT_DOUBLE_EQ(c->FontSize(), 16);
    EXPECT_TRUE(c->FontItalic());
    EXPECT_EQ(c->ForeColor(), 0x00FF00);
    EXPECT_DOUBLE_EQ(c->Left(), 40);
    EXPECT_DOUBLE_EQ(c->Width(), 220);
    // The fractions follow the restored caption.
    EXPECT_NEAR(Module1::Overlays.CaptionLeftFrac[2], 40 / overlays::CaptionReferenceWidth(), 1e-6);
}
