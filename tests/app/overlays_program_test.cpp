// The overlays as the program wires them: what travels in situation files.
#include <QAction>

#include "files/situation.h"
#include "overlays/pointer.h"
#include "overlays/scalebar.h"
#include "overlays/captions.h"
#include "overlays/overlays_state.h"
#include "program_fixture.h"

using overlays::labelCaption;

// Adds nothing to ProgramTest; the empty class puts these tests in a suite of their own. Each test
// saves, moves the program's state away from the saved one and reopens, so that a value left over
// is not taken for one that was restored.
class OverlaysProgramTest : public ProgramTest {};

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
    // File New blanks the text, but the position is moved by hand, so the 40 found after the
    // reopen must come from the file.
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

TEST_F(OverlaysProgramTest, AColouredScaleBarAndAShownPointerSurviveASaveAndReopen) {
    auto form = Start();
    form->mnuNew_Click();
    Module1::View.ScalePixel = 1e-3;
    form->ShowScreenScale();
    form->mnuScreenScale_Click();
    overlays::SetScaleBarColor(0x0000FF);
    // A reference is enough: the same label objects are looked at again after the reopen.
    const auto& bar = overlays::ScaleBar();
    bar.lblBase->SetLeft(60);
    form->mnuPointer_Click();
    overlays::SetPointerColor(0x00FFFF);
    const std::string path = (dir_ / "overlays.orvl").string();
    ASSERT_TRUE(Module1::SaveSituation(path));

    // The pointer entry is a toggle: the earlier click showed the pointer and the next one hides
    // it. With the bar hidden and recoloured too, the checks below depend on what the file brings
    // back.
    form->mnuScaleHide_Click();
    form->mnuPointer_Click();
    overlays::SetScaleBarColor(0xFFFFFF);
    ASSERT_EQ(Module1::OpenSituation(path), Module1::OpenResult::Loaded);
    EXPECT_TRUE(bar.lblBase->Visible());
    EXPECT_TRUE(bar.lblScale->Visible());
    EXPECT_TRUE(form->Checked(MenuEntry::mnuScreenScale));
    EXPECT_EQ(overlays::ScaleBarColor(), 0x0000FF);
    EXPECT_EQ(bar.lblBase->x(), 60);
    EXPECT_EQ(bar.lblBase->width(), 120);
    EXPECT_TRUE(Module1::View.PointerShown);
    EXPECT_TRUE(form->Checked(MenuEntry::mnuPointer));
    EXPECT_TRUE(form->Pointer().labelPointer.Visible);
    EXPECT_EQ(form->Pointer().labelPointer.Caption, "To Sun");
    EXPECT_EQ(overlays::PointerColor(), 0x00FFFF);

    // A file without the pointer hides it and clears its check mark.
    form->mnuPointer_Click();
    // The clicks follow the toggle: shown by the reopen, hidden for this save, then shown again so
    // that opening plain.orvl has a pointer to hide.
    ASSERT_FALSE(Module1::View.PointerShown);
    ASSERT_TRUE(Module1::SaveSituation((dir_ / "plain.orvl").string()));
    form->mnuPointer_Click();
    ASSERT_EQ(Module1::OpenSituation((dir_ / "plain.orvl").string()), Module1::OpenResult::Loaded);
    EXPECT_FALSE(form->Checked(MenuEntry::mnuPointer));
    EXPECT_FALSE(form->Pointer().labelPointer.Visible);
}
