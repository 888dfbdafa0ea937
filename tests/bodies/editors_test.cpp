/*
 * Drives the two body editors, ObjEdit for state vectors and frmEditObjectsElements for orbital
 * elements, through their widgets and click handlers, then checks what reached the global table
 * Module1::Bodies. A test usually fills the table with SolarSystem(), puts a body number in
 * BodyDialogs.EditObjectIndex, opens the window through the registry, edits boxes and calls a
 * handler. Snapshots taken before and after show whether stored values moved. The table, the
 * simulation loop, the dialog flags and the window registry are shared state, so the number must
 * be set before a window opens, and loops over several windows flush deferred deletions between
 * rounds.
 */
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <ostream>

#include "bodies_fixture.h"
#include "engine/orbital.h"
#include "platform/qt/windowregistry.h"
#include "support/windows.h"
#include "platform/qt/textfit.h"

namespace {

// A copy of one body's stored values, detached from the table so that it outlives later writes.
// The defaulted equality compares the doubles exactly, so a value that was rounded on its way
// through a text box and back counts as a change.
struct BodySnapshot {
    std::string name, ref;
    int32_t color, trail;
    double mass, size, x, y, z, vx, vy, vz;
    int16_t elemRef;
    bool operator==(const BodySnapshot&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print both sides of a failed
// comparison, which would otherwise appear as raw bytes.
void PrintTo(const BodySnapshot& b, std::ostream* os) {
    *os << b.name << " ref " << b.ref << " color " << b.color << " mass " << b.mass << " size " << b.size << " at "
        << b.x << "," << b.y << "," << b.z << " v " << b.vx << "," << b.vy << "," << b.vz << " elemRef " << b.elemRef;
}

// Fills the snapshot by position, so this list must keep the order in which BodySnapshot declares
// its fields. The index is a table slot: bodies start at 1 and slot 0 is the floating point.
BodySnapshot Snap(int i) {
    const auto& t = Module1::Bodies;
    return {t.objname[i], t.objref[i], t.objcolor[i], t.ObjTrailColor[i], t.objmass[i], t.objsize[i], t.objx[i],
            t.objy[i],    t.objz[i],   t.objvx[i],    t.objvy[i],        t.objvz[i],   t.ElementsRefIndex[i]};
}

}  // namespace

// ---- Both editors: the pause protocol -----------------------------------------

class PauseProtocolTest : public BodiesTest {};

// Opens each editor over a running and over a paused simulation. Opening has to stop both the loop
// and the timer and note in UserPaused whether the pause was there already; closing has to bring
// back exactly the earlier state.
TEST_F(PauseProtocolTest, EditorsPauseAndResumeAsTheSimulationWas) {
    // How each editor closes; every way resumes a simulation that ran.
    struct Case {
        const char* what;
        platform::Win kind;
        // A plain function pointer, so the lambdas below capture nothing and look up the open
        // window at the moment they run.
        void (*close)();
    };
    const Case cases[] = {
        {"state vectors, OK", platform::Win::ObjEdit, [] { testsupport::Found<ObjEdit>(platform::Win::ObjEdit)->OK_Click(); }},
        {"state vectors, Cancel", platform::Win::ObjEdit, [] { testsupport::Found<ObjEdit>(platform::Win::ObjEdit)->Cancel_Click(); }},
        {"state vectors, close box", platform::Win::ObjEdit, [] { testsupport::Found<ObjEdit>(platform::Win::ObjEdit)->close(); }},
        {"elements, OK", platform::Win::frmEditObjectsElements,
         [] { testsupport::Found<frmEditObjectsElements>(platform::Win::frmEditObjectsElements)->btnOK_Click(); }},
        {"elements, Cancel", platform::Win::frmEditObjectsElements,
         [] { testsupport::Found<frmEditObjectsElements>(platform::Win::frmEditObjectsElements)->btnCancel_Click(); }},
        {"elements, close box", platform::Win::frmEditObjectsElements,
         [] { testsupport::Found<frmEditObjectsElements>(platform::Win::frmEditObjectsElements)->close(); }},
        {"elements, reopened from the menu", platform::Win::frmEditObjectsElements,
         [] {
             // The menu closes the open editor and opens one afresh.
             platform::Windows().Unload(platform::Win::frmEditObjectsElements);
             // The first editor must have resumed the simulation before this one opens. If the new
             // editor took its predecessor's pause for the user's own, the Cancel that follows
             // would leave a running simulation stopped.
             platform::Windows().OpenOn(platform::Win::frmEditObjectsElements, 1);
             testsupport::Found<frmEditObjectsElements>(platform::Win::frmEditObjectsElements)->btnCancel_Click();
         }},
    };
    SolarSystem();
    auto& loop = Module1::Loop;
    for (const Case& c : cases) {
        for (const bool pausedBefore : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (pausedBefore ? ", paused before" : ", running before"));
            // The loop flag and the timer are set as a matching pair, since the checks after
            // closing expect both to return to this state.
            loop.Paused = pausedBefore;
            hooks.timerOn = !pausedBefore;
            platform::Windows().Obtain(c.kind);
            EXPECT_TRUE(loop.Paused);
            EXPECT_FALSE(hooks.timerOn);
            // This is the memory that closing relies on: true means the pause was there before the
            // editor and must stay.
            EXPECT_EQ(loop.UserPaused, pausedBefore);
            // The case table mixes both editors, so either flag will do here; after closing, both
            // must be clear.
            EXPECT_TRUE(bodies::BodyDialogs.ObjEditLoaded || bodies::BodyDialogs.EditElementsLoaded);
            c.close();
            EXPECT_EQ(loop.Paused, pausedBefore);
            EXPECT_EQ(hooks.timerOn, !pausedBefore);
            EXPECT_FALSE(bodies::BodyDialogs.ObjEditLoaded);
            EXPECT_FALSE(bodies::BodyDialogs.EditElementsLoaded);
            // No event loop runs inside a test, so objects queued with deleteLater stay alive
            // until these events are delivered by hand. Doing it here lets the next round start
            // without the previous window.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

// ---- State-vector editor ----------------------------------------------------------

class ObjEditTest : public BodiesTest {
protected:
    // Stores the body number before obtaining the window, because the editor takes its body from
    // there while it opens.
    ObjEdit* OpenOn(int body) {
        bodies::BodyDialogs.EditObjectIndex = static_cast<int16_t>(body);
        return testsupport::Obtained<ObjEdit>(platform::Win::ObjEdit);
    }
};

// The Moon is body 3 and its reference, the Earth, is body 2. Position and speed are shown
// relative to the reference and in the default units, so a distance of 3.84e8 m reads 384000.
TEST_F(ObjEditTest, OpensOnTheBodyWithRelativeValues) {
    SolarSystem();
    auto* d = OpenOn(3);
    EXPECT_EQ(d->ObjectIndex(), 3);
    EXPECT_EQ(d->ReferenceIndex(), 2);
    EXPECT_EQ(d->Combo1->currentText(), "Moon");
    EXPECT_EQ(d->Combo2->currentText(), "Earth");
    // The Sun, the Earth and the Moon; the floating point in slot 0 has no entry of its own, which
    // puts body n at list position n - 1.
    EXPECT_EQ(d->Combo1->count(), 3);
    EXPECT_EQ(d->Text2->toPlainText(), "384000");  // km from the Earth
    EXPECT_EQ(Text(d->Text6), "1.022");            // km/s
    EXPECT_EQ(Text(d->Text1), "0.0123");
    EXPECT_EQ(Text(d->Text8), "3474");
    EXPECT_FALSE(d->lblSma->text().isEmpty());
}

// The boxes show rounded, converted and relative numbers, so writing them all back would shift the
// stored doubles slightly. Exact equality after Apply holds when boxes the user did not edit leave
// their stored values alone.
TEST_F(ObjEditTest, ApplyWithoutEditsLeavesTheBodyUnchanged) {
    SolarSystem();
    // Stored speeds grow with the time scale and stored masses with its square; at 1 both factors
    // drop out.
    Module1::Clock.timescale = 1;
    struct Case {
        const char* what;
        int body;
        // Switches units after the editor has opened. This rewrites the texts in the boxes, yet it
        // must not count as an edit.
        void (*units)(ObjEdit*);
    };
    const Case cases[] = {
        {"defaults", 3, [](ObjEdit*) {}},
        {"other units", 2,
         [](ObjEdit* d) {
             d->OpButLocAU->setChecked(true);
             d->OpButSunMasses->setChecked(true);
             d->OpButJupiterDiameters->setChecked(true);
             d->OpButSpeedMS->setChecked(true);
         }},
        {"light years, kilograms", 3,
         [](ObjEdit* d) {
             d->OpButLocLY->setChecked(true);
             d->OpButMassKilograms->setChecked(true);
         }},
        {"no reference", 1, [](ObjEdit*) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BodySnapshot before = Snap(c.body);
        auto* d = OpenOn(c.body);
        c.units(d);
        d->Apply_Click();
        EXPECT_EQ(Snap(c.body), before);
        // OK applies once more before it closes, so the body is compared a second time.
        d->OK_Click();
        EXPECT_EQ(Snap(c.body), before);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Edits the Earth's name, mass and Y together and checks that each lands in the table while the
// untouched X keeps its exact value.
TEST_F(ObjEditTest, ApplyWritesEditsAndRenames) {
    SolarSystem();
    auto* d = OpenOn(2);
    d->Combo1->setEditText("Terra");
    // A decimal comma is accepted like a point, so this is 1.5 and neither 1 nor 15.
    d->Text1->setText("1,5");
    d->Text3->setText("0");  // Y on the Sun's
    d->Apply_Click();
    auto& t = Module1::Bodies;
    EXPECT_EQ(t.objname[2], "Terra");
    // Bodies name their reference by text, not by slot, so renaming the Earth has to be carried
    // into the Moon's entry or the Moon would lose its reference.
    EXPECT_EQ(t.objref[3], "Terra");
    EXPECT_DOUBLE_EQ(t.objmass[2], 1.5);
    EXPECT_EQ(t.objy[2], 0);
    EXPECT_EQ(t.objx[2], 1.496e11);
    EXPECT_EQ(d->Combo1->currentText(), "Terra");
    // List position 1 is body 2; the entry in the drop-down list must follow the new name, as well
    // as the edit field.
    EXPECT_EQ(d->Combo1->itemText(1), "Terra");
    EXPECT_GE(hooks.labelResets, 1);

    // A second Apply without edits changes nothing more.
    const BodySnapshot after = Snap(2);
    // After the first Apply the boxes stand for the new stored values, so nothing in them is still
    // pending.
    d->Apply_Click();
    EXPECT_EQ(Snap(2), after);
}

TEST_F(ObjEditTest, EmptyNameIsRefused) {
    SolarSystem();
    auto* d = OpenOn(2);
    const BodySnapshot before = Snap(2);
    d->Combo1->setEditText("");
    // A valid edit beside the empty name. It must not be stored either, which shows that the name
    // is checked before any value is written.
    d->Text1->setText("9");
    d->OK_Click();
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(Snap(2), before);
    EXPECT_EQ(platform::Windows().Find<ObjEdit>(platform::Win::ObjEdit), d);  // still open to put a name in
}

// A box holding no number, or a number too large for any value, is refused
// by name and the body keeps every value.
TEST_F(ObjEditTest, ABoxWithNoUsableNumberIsRefusedByName) {
    // The three texts fail in different ways: two are numbers in form but exceed the largest
    // double, about 1.8e308, and one is no number at all.
    SolarSystem();
    auto* d = OpenOn(2);
    const BodySnapshot before = Snap(2);
    struct Case {
        QLineEdit* box;
        const char* text;
        const char* message;
    };
    for (const Case& c : {Case{d->Text8, "1e99999", "Size: please type a number."},
                          Case{d->Text1, "-1E+400", "Mass: please type a number."},
                          Case{d->Text3, "far", "Location Y: please type a number."}}) {
        SCOPED_TRACE(c.text);
        // The good text is put back at the end of the round, so each case has a single bad box and
        // the message can name no other.
        const QString old = c.box->text();
        c.box->setText(c.text);
        messages.clear();
        d->OK_Click();
        // Stops the test here if no message came, because the next line reads the first one.
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], c.message);
        EXPECT_EQ(Snap(2), before);
        EXPECT_EQ(platform::Windows().Find<ObjEdit>(platform::Win::ObjEdit), d);
        c.box->setText(old);
    }
}

// Deleting the Sun shifts the Earth from slot 2 to 1 and the Moon from 3 to 2 while the editor is
// open. The editor must follow its body to the new slot, keep the reference and keep text typed
// but not yet applied.
TEST_F(ObjEditTest, RefreshKeepsTheEditedBodyAndReference) {
    SolarSystem();
    auto* d = OpenOn(3);
    d->Text4->setText("12");  // an edit in progress
    Module1::DeleteObject(1);  // elsewhere: the Sun goes, the Moon moves to 2
    EXPECT_EQ(d->ObjectIndex(), 2);
    EXPECT_EQ(d->Combo1->currentText(), "Moon");
    EXPECT_EQ(d->Combo2->currentText(), "Earth");
    EXPECT_EQ(d->Combo1->count(), 2);
    EXPECT_EQ(Text(d->Text4), "12");
    // Taken after the deletion, because the Moon's values now live in slot 2. Z alone should
    // change: the typed 12 km are relative to the Earth, which makes the Earth's Z plus 12000 m.
    BodySnapshot expected = Snap(2);
    expected.z = Module1::Bodies.objz[1] + 12000;
    d->Apply_Click();
    EXPECT_EQ(Snap(2), expected);
}

// With slot 3 gone there is no body at the old place, so the selection falls back to the last
// remaining one, the Earth, and the reference box switches to the Earth's own reference.
TEST_F(ObjEditTest, EditedBodyDeletedElsewhereSelectsTheBodyAtItsPlace) {
    SolarSystem();
    auto* d = OpenOn(3);
    Module1::DeleteObject(3);
    EXPECT_EQ(d->ObjectIndex(), 2);
    EXPECT_EQ(d->Combo1->currentText(), "Earth");
    EXPECT_EQ(d->Combo2->currentText(), "Sun");
}

// Once the table is empty the editor stays open on slot 0, the floating point, which must not be
// recoloured, deleted or overwritten from here.
TEST_F(ObjEditTest, DeletingTheLastBodyDisablesTheBodyCommands) {
    AddBody("Solo", 1, 0, 0, 0);
    auto* d = OpenOn(1);
    EXPECT_TRUE(d->Apply->isEnabled());
    d->Command2_Click();
    EXPECT_EQ(Module1::Bodies.objects, 0);
    EXPECT_EQ(d->ObjectIndex(), 0);
    EXPECT_EQ(d->Combo1->currentText(), "Floating");
    EXPECT_FALSE(d->Apply->isEnabled());
    EXPECT_FALSE(d->Command1->isEnabled());
    EXPECT_FALSE(d->Command2->isEnabled());
    const std::string floating = Module1::Bodies.objname[0];
    // Calling the handler directly gets past the disabled button, so the handler itself has to
    // leave slot 0 alone.
    d->Apply_Click();
    EXPECT_EQ(Module1::Bodies.objname[0], floating);
    d->OK_Click();
    EXPECT_EQ(platform::Windows().Find<ObjEdit>(platform::Win::ObjEdit), nullptr);
}

// Unlike the deletion of the last slot, removing body 2 moves the Moon down into its place, so the
// index stays and the body shown changes.
TEST_F(ObjEditTest, DeleteShowsTheNextBody) {
    SolarSystem();
    auto* d = OpenOn(2);
    d->Command2_Click();
    EXPECT_EQ(Module1::Bodies.objects, 2);
    EXPECT_EQ(d->ObjectIndex(), 2);
    EXPECT_EQ(d->Combo1->currentText(), "Moon");
}

// Text placed in the X box is split at blanks and spread over the three position boxes and then
// the three velocity boxes. A shorter list fills as many boxes as it has numbers: " 7 8" replaces
// X and Y, and Z keeps the 3 from before.
TEST_F(ObjEditTest, PastedValuesFillPositionAndVelocity) {
    SolarSystem();
    auto* d = OpenOn(2);
    d->Text2->setPlainText("1 2 3 4 5 6");
    EXPECT_EQ(d->Text2->toPlainText(), "1");
    EXPECT_EQ(Text(d->Text3), "2");
    EXPECT_EQ(Text(d->Text4), "3");
    EXPECT_EQ(Text(d->Text5), "4");
    EXPECT_EQ(Text(d->Text6), "5");
    EXPECT_EQ(Text(d->Text7), "6");
    d->Text2->setPlainText(" 7 8");
    EXPECT_EQ(d->Text2->toPlainText(), "7");
    EXPECT_EQ(Text(d->Text3), "8");
    EXPECT_EQ(Text(d->Text4), "3");
}

// The colour goes to the table as soon as it is chosen, outside the Apply step, so Cancel has
// nothing to take back. A click that ends without a chosen colour leaves the stored one.
TEST_F(ObjEditTest, ColourIsStoredAtOnceAndCancelKeepsIt) {
    SolarSystem();
    auto* d = OpenOn(2);
    chosenColor = 0x00FF00;
    d->Command1_Click();
    EXPECT_EQ(Module1::Bodies.objcolor[2], 0x00FF00);
    chosenColor.reset();
    d->Command1_Click();
    EXPECT_EQ(Module1::Bodies.objcolor[2], 0x00FF00);
    d->Cancel_Click();
    EXPECT_EQ(Module1::Bodies.objcolor[2], 0x00FF00);
}

TEST_F(ObjEditTest, MenuReopensWhileThePopUpKeepsTheOpenBody) {
    SolarSystem();
    // The menu closes an open editor and opens one on the focus body, body 1
    // for the floating focus point; the label's entry brings the open one
    // forward as it is.
    auto& windows = platform::Windows();
    windows.Unload(platform::Win::ObjEdit);
    ObjEdit* d = dynamic_cast<ObjEdit*>(windows.OpenOn(platform::Win::ObjEdit, 1));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->ObjectIndex(), 1);
    // The request for body 3 returns the window already open on body 1; switching it would throw
    // away edits in progress.
    EXPECT_EQ(windows.OpenOn(platform::Win::ObjEdit, 3), d);
    EXPECT_EQ(d->ObjectIndex(), 1);
    windows.Unload(platform::Win::ObjEdit);
    ObjEdit* fresh = dynamic_cast<ObjEdit*>(windows.OpenOn(platform::Win::ObjEdit, 2));
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, d);
    EXPECT_EQ(fresh->ObjectIndex(), 2);
}

// ---- Orbital-elements editor ----------------------------------------------------------

class ElementsEditTest : public BodiesTest {
protected:
    // Both editors read the same EditObjectIndex, so it has to be set again for each opening.
    frmEditObjectsElements* OpenOn(int body) {
        bodies::BodyDialogs.EditObjectIndex = static_cast<int16_t>(body);
        return testsupport::Obtained<frmEditObjectsElements>(platform::Win::frmEditObjectsElements);
    }
};

// Turning a position and velocity into elements and back would not reproduce the doubles bit for
// bit. The exact comparison therefore needs Apply to skip the placement when no element was
// edited, whichever reference point or units are shown.
TEST_F(ElementsEditTest, ApplyWithoutEditsLeavesTheBodyUnchanged) {
    SolarSystem();
    struct Case {
        const char* what;
        int body;
        void (*options)(frmEditObjectsElements*);
    };
    const Case cases[] = {
        {"about the body", 3, [](frmEditObjectsElements*) {}},
        {"about the barycentre", 2, [](frmEditObjectsElements* d) { d->OptionBarycenter->setChecked(true); }},
        {"jovian diameters, light years, radius",
         3,
         [](frmEditObjectsElements* d) {
             d->OpButJupiterDiameters->setChecked(true);
             d->OpButSmaLY->setChecked(true);
             d->optRadius->setChecked(true);
             d->OptionSunMass->setChecked(true);
         }},
        {"no reference body", 1, [](frmEditObjectsElements*) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BodySnapshot before = Snap(c.body);
        auto* d = OpenOn(c.body);
        c.options(d);
        d->btnApply_Click();
        EXPECT_EQ(Snap(c.body), before);
        d->btnOK_Click();
        EXPECT_EQ(Snap(c.body), before);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ElementsEditTest, BarycenterShowsTheElementsThePlacementUses) {
    SolarSystem();
    Module1::Bodies.objmass[3] = 0.5;  // a heavy moon moves the Earth's barycentre
    auto* d = OpenOn(3);
    const std::string aboutEarth = Text(d->txtSma);
    d->OptionBarycenter->setChecked(true);
    EXPECT_NE(Text(d->txtSma), aboutEarth);
    // Entering the shown values again places the Moon where it is.
    const BodySnapshot before = Snap(3);
    // The added blank changes the text but not the number. Apply now sees edited elements and
    // really computes a position from them, where unchanged texts would have left the Moon
    // untouched and proved nothing.
    for (QLineEdit* e : {d->txtSma, d->txtEccentricity, d->txtInclination, d->txtPeri, d->txtLAN, d->txtMA})
        e->setText(" " + e->text());
    d->btnApply_Click();
    const BodySnapshot after = Snap(3);
    // The shown elements are rounded, so the Moon returns to its place within metres on an orbit
    // of 384000 km, not exactly.
    EXPECT_NEAR(after.x, before.x, 10);
    EXPECT_NEAR(after.y, before.y, 10);
    EXPECT_NEAR(after.vy, before.vy, 1e-3);
}

TEST_F(ElementsEditTest, EditedElementsPlaceTheBody) {
    SolarSystem();
    auto* d = OpenOn(3);
    d->txtEccentricity->setText("0,2");
    d->txtInclination->setText("30");
    d->btnApply_Click();
    // Derives the elements afresh from the stored position and velocity, so the checks below test
    // where the body was put and not numbers copied from the boxes.
    Module1::ComputeOrbitalElements(3, 2);
    EXPECT_NEAR(Module1::Bodies.ElemEccentricity[3], 0.2, 1e-9);
    EXPECT_NEAR(Module1::Bodies.ElemInclination[3], 30, 1e-6);
    EXPECT_EQ(Module1::Bodies.ElementsRefIndex[3], 2);
    EXPECT_EQ(d->comboObject->currentText(), "Moon");
    EXPECT_EQ(d->comboReference->currentText(), "Earth");
}

// Elements need a real body to refer to. With "Floating" as reference the element boxes open empty
// and a number typed into one is ignored, while the new mass is still stored.
TEST_F(ElementsEditTest, WithoutARealReferenceOnlyColourReferenceMassAndSizeChange) {
    SolarSystem();
    Module1::Bodies.objref[2] = "Floating";
    auto* d = OpenOn(2);
    EXPECT_TRUE(Text(d->txtSma).empty());
    EXPECT_TRUE(Text(d->txtMA).empty());
    const BodySnapshot before = Snap(2);
    d->txtMass->setText("2");
    d->txtSma->setText("5");
    d->btnApply_Click();
    const BodySnapshot after = Snap(2);
    EXPECT_EQ(after.mass, 2);
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.vy, before.vy);
    EXPECT_EQ(after.elemRef, before.elemRef);
}

// Switching to radius halves a length in kilometres, 12742 to 6371. In Earth units the reference
// length is halved too, so 6371 / 6371 and 12742 / 12742 both read 1 and just the caption changes.
TEST_F(ElementsEditTest, RadiusAndDiameterCaptions) {
    SolarSystem();
    auto* d = OpenOn(2);
    EXPECT_EQ(Text(d->txtSize), "12742");
    d->optRadius->setChecked(true);
    EXPECT_EQ(d->OpButJupiterDiameters->text(), "Jovian Radii");
    EXPECT_EQ(Text(d->txtSize), "6371");
    d->OpButEarthDiameters->setChecked(true);
    EXPECT_EQ(Text(d->txtSize), "1");
    d->optDiameter->setChecked(true);
    EXPECT_EQ(d->OpButEarthDiameters->text(), "Earth Diameters");
    EXPECT_EQ(Text(d->txtSize), "1");
}

// The Moon moves from slot 3 to 2 here as well; the Apply at the end shows that the refresh itself
// did not leave any box marked as edited.
TEST_F(ElementsEditTest, RefreshKeepsTheEditedBodyAndReference) {
    SolarSystem();
    auto* d = OpenOn(3);
    Module1::DeleteObject(1);
    EXPECT_EQ(frmEditObjectsElements::ObjectIndex(), 2);
    EXPECT_EQ(d->comboObject->currentText(), "Moon");
    EXPECT_EQ(d->comboReference->currentText(), "Earth");
    const BodySnapshot before = Snap(2);
    d->btnApply_Click();
    EXPECT_EQ(Snap(2), before);
}

// As in the other editor, an empty table leaves the window on slot 0 with its apply, delete and
// colour commands switched off.
TEST_F(ElementsEditTest, AfterTheLastBodyTheBodyCommandsAreDisabled) {
    AddBody("Solo", 1, 0, 0, 0);
    auto* d = OpenOn(1);
    d->btnDeleteObject_Click();
    EXPECT_EQ(Module1::Bodies.objects, 0);
    EXPECT_EQ(frmEditObjectsElements::ObjectIndex(), 0);
    EXPECT_FALSE(d->btnApply->isEnabled());
    EXPECT_FALSE(d->btnDeleteObject->isEnabled());
    EXPECT_FALSE(d->Command2->isEnabled());
}

// ---- Both editors -------------------------------------------------------------------------

// Every number box of both editors shows its whole text, exponent included,
// at the default font and at half as large again: the values read as the
// numbers they are.
TEST_F(BodiesTest, EditorsShowEveryNumberWithItsExponent) {
    // The font belongs to the whole application, so it is kept here and put back at the end; later
    // tests would otherwise measure with the larger one.
    const QFont original = QApplication::font();
    for (const double scale : {1.0, 1.5}) {
        SCOPED_TRACE(scale);
        QFont font = original;
        font.setPointSizeF(original.pointSizeF() * scale);
        QApplication::setFont(font);
        // Empties the table before it is filled again, or the second round would add a second set
        // of bodies and slot 3 would not be the only Moon.
        Module1::ResetEngineState();
        SolarSystem();
        Module1::Bodies.objmass[3] = 6.4372434278E-05;
        bodies::BodyDialogs.EditObjectIndex = 3;

        ObjEdit* v = testsupport::Obtained<ObjEdit>(platform::Win::ObjEdit);
        EXPECT_EQ(v->Text1->text(), "6.4372434278E-05");
        // Comparing with an empty list, instead of asking for emptiness, makes a failure print the
        // texts that were cut.
        EXPECT_EQ(platform::CutTexts(v), std::vector<std::string>{});
        // A long case of 22 characters: a sign, 15 significant digits and a three-digit exponent.
        for (QLineEdit* box : {v->Text1, v->Text3, v->Text4, v->Text5, v->Text6, v->Text7, v->Text8})
            box->setText("-1.23456789012345E-100");
        v->Text2->setPlainText("-1.23456789012345E-100");
        EXPECT_EQ(platform::CutTexts(v), std::vector<std::string>{});
        v->Unload();

        frmEditObjectsElements* e = testsupport::Obtained<frmEditObjectsElements>(platform::Win::frmEditObjectsElements);
        EXPECT_EQ(e->txtMass->text(), "6.4372434278E-05");
        e->txtEccentricity->setText("1.98213031514029E-05");
        EXPECT_EQ(platform::CutTexts(e), std::vector<std::string>{});
        for (QLineEdit* box : {e->txtMass, e->txtSize, e->txtSma, e->txtEccentricity, e->txtInclination, e->txtPeri,
                               e->txtLAN, e->txtMA})
            box->setText("-1.23456789012345E-100");
        EXPECT_EQ(platform::CutTexts(e), std::vector<std::string>{});
        e->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QApplication::setFont(original);
}
