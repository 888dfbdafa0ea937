/*
 * Checks the captions from their arithmetic up to the editor window. The pure functions are tried
 * first on plain numbers; after that the tests work on labels on the main window, calling the
 * mouse handlers directly in twips and opening the editor from the menu or by a double click. What
 * ties the tests together is the set of fractions in Module1::Overlays: drags and the editor write
 * them, and the layout run by Form_Resize reads them to place the labels. A test that sets a
 * label's geometry by hand must therefore call RecomputeCaptionFractions before it lays the form
 * out, or the layout goes by the older fractions.
 */
#include <QPlainTextEdit>
#include <QRadioButton>

#include "overlays/captionmath.h"
#include "overlays/frmAddCaption.h"
#include "overlays_fixture.h"
#include "platform/qt/fontdialog.h"
#include "platform/qt/windowregistry.h"

using overlays::CaptionLabel;
using overlays::labelCaption;

// The initialiser's order is font size, left, top, width, height. Going from a width of 800 to one
// of 1600 doubles each of the five, so the font goes from 12 to 24 and the height from 40 to 80,
// whatever the window's height is.
TEST(CaptionMath, FractionsAndGeometryAreOverTheSameWidth) {
    const overlays::CaptionGeometry g{12, 100, 50, 300, 40};
    const auto f = overlays::FractionsOf(g, 800);
    ASSERT_TRUE(f);
    EXPECT_FLOAT_EQ(f->Font, 12.0f / 800);
    EXPECT_FLOAT_EQ(f->Top, 50.0f / 800);  // the top too is over the width
    const overlays::CaptionGeometry back = overlays::GeometryOf(*f, 1600);
    // The way back is compared within a tolerance, since a fraction such as 12 / 800 = 0.015 has
    // no exact binary value.
    EXPECT_NEAR(back.FontSize, 24, 1e-4);
    EXPECT_NEAR(back.Left, 200, 1e-3);
    EXPECT_NEAR(back.Top, 100, 1e-3);
    EXPECT_NEAR(back.Width, 600, 1e-3);
    EXPECT_NEAR(back.Height, 80, 1e-3);
    // W from twips and pixels as they stand.
    EXPECT_DOUBLE_EQ(overlays::CaptionReferenceWidth(12000, 17), 11983);
}

// A width that cannot be divided by gives an empty result instead of infinite or NaN fractions, so
// the caller has nothing to store over those it holds.
TEST(CaptionMath, NoWidthKeepsTheOldFractions) {
    EXPECT_FALSE(overlays::FractionsOf({1, 1, 1, 1, 1}, 0));
    // NaN needs its own check: it compares false with any number, so a test for zero or for a
    // negative width alone would let it through.
    EXPECT_FALSE(overlays::FractionsOf({1, 1, 1, 1, 1}, std::nan("")));
}

// The sideways offset decides for both axes. At x = 6 it is 1, which is not more than 1, so the 35
// pixels downwards are dropped too; at (2, 20) the offsets are -3 and 15, which gives 97 and 115.
TEST(CaptionMath, DragMovesOnlyPastOnePixelSideways) {
    // x and y are where the pointer is now; left and top are where the caption must end up,
    // unchanged at 100 when moves is false.
    struct Case {
        double x, y;
        bool moves;
        double left, top;
    };
    // Grab at (5, 5), caption at (100, 100), last offsets 0.
    const Case cases[] = {
        {5, 40, false, 100, 100},    // straight down: no move at all
        {6, 40, false, 100, 100},    // exactly 1 pixel sideways
        {15, 5, true, 110, 100},     // right
        {2, 20, true, 97, 115},      // left and down
    };
    for (const Case& c : cases) {
        // The state carries the last handled offsets, so each row starts with a new one and the
        // rows do not depend on their order.
        overlays::OverlayState s;
        s.CaptionDragOn = true;
        s.CaptionGrabX = 5;
        s.CaptionGrabY = 5;
        double left = 100, top = 100;
        EXPECT_EQ(overlays::CaptionDragStep(s, c.x, c.y, left, top), c.moves) << c.x << "," << c.y;
        EXPECT_DOUBLE_EQ(left, c.left);
        EXPECT_DOUBLE_EQ(top, c.top);
    }
    // An axis whose offset equals the last handled one does not move.
    overlays::OverlayState s;
    s.CaptionDragOn = true;
    // The grab point keeps its default of 0, so y = 5 is an offset of 5, the same as the last
    // handled one, and the top stays. The x offset of 10 still moves the left side.
    s.CaptionLastY = 5;
    double left = 0, top = 0;
    overlays::CaptionDragStep(s, 10, 5, left, top);
    EXPECT_DOUBLE_EQ(left, 10);
    EXPECT_DOUBLE_EQ(top, 0);
}

TEST_F(OverlaysTest, CaptionsStartAtTheirDesignPlacesUntilTheFirstLayout) {
    // The fixture has already installed the overlays and resized the window, so the captions are
    // created again here to see them as they are before a layout.
    overlays::CreateCaptions(*form);
    const CaptionLabel* c1 = labelCaption(1);
    ASSERT_TRUE(c1);
    EXPECT_EQ(c1->parentWidget(), form->DrawingSurface());
    EXPECT_DOUBLE_EQ(c1->Left(), 104);
    EXPECT_DOUBLE_EQ(c1->Top(), 368);
    EXPECT_DOUBLE_EQ(c1->Width(), 3);
    EXPECT_DOUBLE_EQ(c1->Height(), 13);
    // Colours hold red in the lowest byte, so 16711680, which is 0xFF0000, is blue.
    EXPECT_EQ(c1->ForeColor(), 16711680);
    EXPECT_EQ(c1->BackColor(), 0);
    EXPECT_DOUBLE_EQ(labelCaption(4)->Left(), 576);
    // Captions are numbered from 1 to 4; a number on either side of that range gives null, not a
    // neighbouring label.
    EXPECT_EQ(labelCaption(0), nullptr);
    EXPECT_EQ(labelCaption(5), nullptr);
    // The layout places them from their fractions, which are all 0 until a
    // file or the editor sets them.
    form->Form_Resize();
    EXPECT_DOUBLE_EQ(labelCaption(4)->Left(), 0);
    EXPECT_DOUBLE_EQ(labelCaption(4)->Width(), 0);
}

TEST_F(OverlaysTest, DraggingSetsTheFractionsAndTheLayoutScalesWithTheWidthOnly) {
    CaptionLabel* c = labelCaption(2);
    c->SetLeft(100);
    c->SetTop(100);
    c->SetWidth(50);
    c->SetHeight(20);
    c->SetFontSize(10);
    // Brings the stored fractions in line with the values just set, so that the fraction read next
    // stands for a left of 100 and the difference after the drag is that of the drag alone.
    overlays::RecomputeCaptionFractions(2);
    const float before = Module1::Overlays.CaptionLeftFrac[2];
    const double w = W();

    // A right-button drag 10 pixels to the right, in twips.
    overlays::labelCaption_MouseDown(2, 2, 0, 30, 30);
    // The handlers take twips, 15 to the pixel: 180 - 30 = 150 twips is 10 pixels, so the left
    // goes from 100 to 110.
    overlays::labelCaption_MouseMove(2, 2, 0, 30 + 150, 30);
    // The release reports the grab point again, yet the caption must stay at 110: a release ends
    // the drag and stores the fractions but does not move the label.
    overlays::labelCaption_MouseUp(2, 2, 0, 30, 30);
    EXPECT_DOUBLE_EQ(c->Left(), 110);
    EXPECT_NEAR(Module1::Overlays.CaptionLeftFrac[2] - before, 10 / w, 1e-6);
    EXPECT_FALSE(Module1::Overlays.CaptionDragOn);
    // This position is a share of the view's screen width, not of the reference width that the
    // fractions use.
    EXPECT_NEAR(Module1::Overlays.LabelPosX, 110 / Module1::View.ScreenWidth, 1e-6);

    // Height only: nothing moves.
    form->resize(800, 400);
    form->Form_Resize();
    EXPECT_DOUBLE_EQ(W(), w);
    EXPECT_NEAR(c->Left(), 110, 1e-3);
    EXPECT_NEAR(c->Width(), 50, 1e-3);

    // Width: everything scales by the change of W.
    form->resize(1000, 400);
    form->Form_Resize();
    // The ratio is taken from the reference width before and after, not from 1000 / 800, because
    // that width is not the window's own. The top and height follow it as well, although only the
    // width changed.
    const double k = W() / w;
    EXPECT_NEAR(c->Left(), 110 * k, 1e-3);
    EXPECT_NEAR(c->Top(), 100 * k, 1e-3);
    EXPECT_NEAR(c->Width(), 50 * k, 1e-3);
    EXPECT_NEAR(c->Height(), 20 * k, 1e-3);
    EXPECT_NEAR(c->FontSize(), 10 * k, 0.05);
}

// A drag down and to the right, grabbed lower in the caption than it is far
// from its left: each axis follows the pointer from its own grab point.
TEST_F(OverlaysTest, ADragMovesEachSideFromItsOwnGrabPoint) {
    CaptionLabel* c = labelCaption(2);
    c->SetLeft(100);
    c->SetTop(100);
    c->SetWidth(50);
    c->SetHeight(20);
    const double w = W();
    // The grab is 2 pixels in and 6 down, and the pointer then goes to 12 and 26, so the offsets
    // are 10 and 20. Measuring the vertical one from the horizontal grab point would give 24 and a
    // top of 124.
    overlays::labelCaption_MouseDown(2, 2, 0, 30, 90);
    overlays::labelCaption_MouseMove(2, 2, 0, 30 + 150, 90 + 300);
    overlays::labelCaption_MouseUp(2, 2, 0, 30 + 150, 90 + 300);
    EXPECT_DOUBLE_EQ(c->Left(), 110);
    EXPECT_DOUBLE_EQ(c->Top(), 120);
    EXPECT_NEAR(Module1::Overlays.CaptionTopFrac[2], 120 / w, 1e-6);
}

TEST_F(OverlaysTest, FileNewEmptiesTheTextsOnly) {
    CaptionLabel* c = labelCaption(3);
    c->SetText("Title");
    c->SetWidth(80);
    overlays::RecomputeCaptionFractions(3);
    // The fraction is kept for comparison because it must survive too: if it were cleared, the
    // width would look right only until the next layout.
    const float frac = Module1::Overlays.CaptionWidthFrac[3];
    form->mnuNew_Click();
    EXPECT_EQ(c->Text(), "");
    EXPECT_DOUBLE_EQ(c->Width(), 80);
    EXPECT_FLOAT_EQ(Module1::Overlays.CaptionWidthFrac[3], frac);
}

// Window sizes are whole pixels: 15 twips.
constexpr double kPixel = 15;

TEST_F(OverlaysTest, EditorFromTheMenuAppliesItsMinimums) {
    // The size is set by hand, since a layout from fractions of 0 leaves a caption with no size.
    labelCaption(1)->SetWidth(3);
    labelCaption(1)->SetHeight(13);
    form->MenuItem(MenuEntry::mnuAddCaption)->trigger();
    auto* e = platform::Windows().Find<overlays::frmAddCaption>(platform::Win::frmAddCaption);
    ASSERT_TRUE(e);
    // 3 x 15 + 500 = 545 twips is below 550: 6000; 13 x 15 + 2300 = 2495 stays.
    EXPECT_DOUBLE_EQ(e->WidthTwips(), 6000);
    // 2495 twips is no whole number of pixels, hence the tolerance; 6000 is exactly 400 pixels and
    // can be compared directly.
    EXPECT_NEAR(e->HeightTwips(), 2495, kPixel);
    EXPECT_TRUE(e->Option1[1]->isChecked());
    // A second use brings the same editor forward.
    form->MenuItem(MenuEntry::mnuAddCaption)->trigger();
    // The same pointer shows that the open window was reused and not replaced.
    EXPECT_EQ(platform::Windows().Find<overlays::frmAddCaption>(platform::Win::frmAddCaption), e);
    e->close();
    EXPECT_EQ(platform::Windows().Find<overlays::frmAddCaption>(platform::Win::frmAddCaption), nullptr);
}

// The sums are those of the menu's way in, 15 + 500 = 515 and 15 + 2300 = 2315, but here the
// minimums are not applied: from the menu a width of 515 would have become 6000.
TEST_F(OverlaysTest, DoubleClickSizesTheEditorToTheCaptionWithoutMinimum) {
    CaptionLabel* c = labelCaption(2);
    c->SetWidth(1);
    c->SetHeight(1);
    overlays::labelCaption_DblClick(2);
    auto* e = platform::Windows().Find<overlays::frmAddCaption>(platform::Win::frmAddCaption);
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->Option1[2]->isChecked());
    EXPECT_NEAR(e->WidthTwips(), 515, kPixel);
    EXPECT_NEAR(e->HeightTwips(), 2315, kPixel);
    EXPECT_EQ(e->Text1->width(), 1);
    EXPECT_EQ(e->Text1->height(), 1);
    // Narrower than the margin: the text box stays at no size, not below.
    e->SetSizeTwips(300, 1000);
    EXPECT_EQ(e->Text1->width(), 0);
    EXPECT_EQ(e->Text1->height(), 0);
    e->close();
}

TEST_F(OverlaysTest, EditorOkAppliesTextFontSizeAndBringsTheCaptionBack) {
    CaptionLabel* c = labelCaption(1);
    c->SetWidth(200);
    c->SetHeight(40);
    // The caption starts 4 pixels beyond the left edge. After OK both its left and its top are
    // expected at 0, so the top of 300 is not kept either.
    c->SetLeft(-4);
    c->SetTop(300);
    overlays::labelCaption_DblClick(1);
    auto* e = platform::Windows().Find<overlays::frmAddCaption>(platform::Win::frmAddCaption);
    ASSERT_TRUE(e);
    e->Text1->setPlainText("Jupiter\nflyby");
    // Stands in for the font dialog: it gets the choice the dialog would start from and returns
    // the changed one as if the user had accepted it.
    platform::SetFontResponder([](const platform::FontChoice& start) {
        platform::FontChoice f = start;
        f.bold = true;
        f.size = 14;
        f.color = 255;
        return std::optional(f);
    });
    e->Command1_Click();
    // The responder is global and would otherwise go on answering after this test.
    platform::SetFontResponder({});
    // 1500 twips are 100 pixels, and the margin around the text box stays the same, so the
    // caption's width goes from 200 to 300 while its height stays at 40.
    e->SetSizeTwips(e->WidthTwips() + 1500, e->HeightTwips());
    e->btnOK_Click();
    EXPECT_EQ(c->Text(), "Jupiter\nflyby");
    EXPECT_TRUE(c->FontBold());
    EXPECT_DOUBLE_EQ(c->FontSize(), 14);
    EXPECT_EQ(c->ForeColor(), 255);
    EXPECT_DOUBLE_EQ(c->Width(), 300);
    EXPECT_DOUBLE_EQ(c->Height(), 40);
    EXPECT_DOUBLE_EQ(c->Left(), 0);
    EXPECT_DOUBLE_EQ(c->Top(), 0);
    // OK must store new fractions along with the new size and font, or the next layout would undo
    // the edit.
    EXPECT_NEAR(Module1::Overlays.CaptionWidthFrac[1], 300 / W(), 1e-6);
    EXPECT_NEAR(Module1::Overlays.CaptionFontFrac[1], 14 / W(), 1e-6);
    EXPECT_EQ(platform::Windows().Find<overlays::frmAddCaption>(platform::Win::frmAddCaption), nullptr);
}

TEST_F(OverlaysTest, CancelledFontChoiceAndCancelChangeNothing) {
    CaptionLabel* c = labelCaption(1);
    c->SetText("Keep");
    form->MenuItem(MenuEntry::mnuAddCaption)->trigger();
    auto* e = platform::Windows().Find<overlays::frmAddCaption>(platform::Win::frmAddCaption);
    const QFont before = e->Text1->font();
    // An empty optional is how the responder says that the user cancelled the dialog.
    platform::SetFontResponder([](const platform::FontChoice&) { return std::optional<platform::FontChoice>(); });
    e->Command1_Click();
    platform::SetFontResponder({});
    EXPECT_EQ(e->Text1->font(), before);
    // The text is changed in the editor only; it reaches the caption through OK, so Cancel leaves
    // "Keep" in place.
    e->Text1->setPlainText("Changed");
    e->btnCancel_Click();
    EXPECT_EQ(c->Text(), "Keep");
}
