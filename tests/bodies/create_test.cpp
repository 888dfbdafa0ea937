/*
 * Exercises the dialog that adds several bodies at once, calling its click handlers directly and
 * reading back its widgets, the body table in Module1::Bodies and the collected messages. Pressing
 * Command1 either adds the bodies and closes the dialog, or reports one message and leaves it
 * open. Remembered spreads and units in bodies::CreateMemory and the flags in bodies::BodyDialogs
 * outlive a dialog, so several tests close and reopen it. With CreateObjectsForApc set before
 * opening, the same press writes a block of fixed-width text columns to CreateObjectsSpec and adds
 * no body.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <functional>

#include "bodies_fixture.h"
#include "engine/generate.h"
#include "platform/qt/windowregistry.h"
#include "support/windows.h"

using engine::CreateParam;

namespace {
// Turns the enumerator into the plain index that SetValueText, ValueText and SpreadBox take.
int I(CreateParam p) { return engine::ParamIndex(p); }

// A command line as the autopilot editor hands one over.
std::string CommandLine(const std::string& block) { return std::string(23, '0') + " Create Objects      " + block; }
}  // namespace

class CreateDialogTest : public BodiesTest {
protected:
    // Looks the dialog up by its registry key. A successful create or a cancel takes it out of the
    // registry, so a test that goes on afterwards has to call this again for a new pointer.
    frmCreateMultipleObjects* Open() {
        return testsupport::Obtained<frmCreateMultipleObjects>(platform::Win::frmCreateMultipleObjects);
    }
    // The value boxes that open empty, given numbers.
    static void FillValues(frmCreateMultipleObjects* d) {
        // The other three parameters keep what the dialog opened with, such as 180 for the
        // ascending node.
        for (CreateParam p : {CreateParam::SemiMajorAxis, CreateParam::Eccentricity, CreateParam::Mass,
                              CreateParam::Size, CreateParam::Inclination})
            d->SetValueText(I(p), "1");
        // An eccentricity of 1 is a parabola, not a closed orbit, so the 1 from the loop is
        // replaced.
        d->SetValueText(I(CreateParam::Eccentricity), "0.1");
    }
};

TEST_F(CreateDialogTest, FirstOpeningShowsTheDefaults) {
    SolarSystem();
    // The focus must be set before opening, since the preselected reference comes from it. The
    // table counts from 1 and the combo list from 0: Earth is body 2 and item 1, Moon is body 3
    // and item 2.
    Module1::Bodies.focusobj = 2;
    auto* d = Open();
    EXPECT_TRUE(bodies::BodyDialogs.CreateObjectsLoaded);
    EXPECT_EQ(d->windowTitle(), "Create Objects");
    EXPECT_EQ(Text(d->Text18), "Object");
    EXPECT_EQ(Text(d->Text3), "1");
    EXPECT_EQ(d->Combo1->count(), 3);
    EXPECT_EQ(d->Combo1->itemText(2), "Moon");
    EXPECT_EQ(d->Combo1->currentText(), "Earth");
    // Indexed by parameter number, like SpreadBox and lblrnd, so one loop can check all three
    // together.
    const char* spreads[] = {"0", "100", "0", "100", "0", "100", "100", "100"};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Text(d->SpreadBox(i)), spreads[i]);
        EXPECT_FALSE(d->SpreadBox(i)->isHidden());
        EXPECT_EQ(d->lblrnd[static_cast<std::size_t>(i)]->text(), "+/- %");
    }
    EXPECT_TRUE(d->OpButLocAU->isChecked());
    EXPECT_TRUE(d->OptionEarthMass->isChecked());
    EXPECT_TRUE(d->optRadius->isChecked());
    EXPECT_TRUE(d->optionObject->isChecked());
    EXPECT_EQ(d->Shape1->Color(), 16711935);
    EXPECT_EQ(d->ValueText(I(CreateParam::LonAscNode)), "180");

    // Floating focus: the list shows the floating point.
    d->btnCancel_Click();
    // A cancel has to clear the flag and leave the registry as well; only then does the next Open
    // build a dialog that reads the changed focus.
    EXPECT_FALSE(bodies::BodyDialogs.CreateObjectsLoaded);
    EXPECT_EQ(platform::Windows().Find<frmCreateMultipleObjects>(platform::Win::frmCreateMultipleObjects), nullptr);
    Module1::Bodies.focusobj = 0;
    EXPECT_EQ(Open()->Combo1->currentText(), "Floating");
}

// Divides the form in two: spread texts and unit choices survive a cancel, while name, count and
// distribution start again from their defaults.
TEST_F(CreateDialogTest, SpreadsAndUnitsAreRememberedBetweenOpenings) {
    SolarSystem();
    auto* d = Open();
    d->SpreadBox(I(CreateParam::Mass))->setText("5");
    d->OpButLocKilometers->setChecked(true);
    d->OptionSunMass->setChecked(true);
    d->Text18->setText("Rock");
    d->Text3->setText("7");
    d->btnLinear_Click();
    d->btnCancel_Click();

    d = Open();
    EXPECT_EQ(Text(d->SpreadBox(I(CreateParam::Mass))), "5");
    EXPECT_TRUE(d->OpButLocKilometers->isChecked());
    EXPECT_TRUE(d->OptionSunMass->isChecked());
    EXPECT_EQ(Text(d->Text18), "Object");
    EXPECT_EQ(Text(d->Text3), "1");
    EXPECT_EQ(d->lblrnd[0]->text(), "+/- %");
    EXPECT_FALSE(d->SpreadBox(0)->isHidden());
}

TEST_F(CreateDialogTest, PastedElementListFillsTheElementBoxes) {
    auto* d = Open();
    struct Case {
        const char* pasted;
        std::vector<const char*> boxes;  // sma, ecc, incl, peri, node, mean anomaly
    };
    // The cases share one dialog and depend on their order, because a box without a pasted number
    // keeps its old text. After the first case, "2 0.3" replaces two boxes and leaves 10, 20, 30
    // and 40 standing. The leading blank in " 9 0.2" does not count as an empty first element.
    const Case cases[] = {
        {"1.5 0.1 10 20 30 40", {"1.5", "0.1", "10", "20", "30", "40"}},
        {"2 0.3", {"2", "0.3", "10", "20", "30", "40"}},
        {"7 ", {"7", "0.3", "10", "20", "30", "40"}},
        {" 9 0.2", {"9", "0.2", "10", "20", "30", "40"}},
        {"1\n2", {"1\n2", "0.2", "10", "20", "30", "40"}},  // no blank: left as typed
    };
    // These boxes match the columns from the second on, hence k + 1 below. The first column is
    // checked on Text6 itself, which receives the paste and keeps only the first number.
    QWidget* const boxes[] = {d->Text1, d->Text8, d->Text12, d->Text10, d->Text14};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pasted);
        // Setting the text is all that happens here: the split hangs on the box's change and needs
        // no button.
        d->Text6->setPlainText(c.pasted);
        EXPECT_EQ(d->Text6->toPlainText().toStdString(), c.boxes[0]);
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(static_cast<QLineEdit*>(boxes[k])->text().toStdString(), c.boxes[static_cast<std::size_t>(k + 1)]);
    }
}

TEST_F(CreateDialogTest, DistributionButtonsAndLabels) {
    auto* d = Open();
    const int i = I(CreateParam::Eccentricity);
    const auto label = [&] { return d->lblrnd[static_cast<std::size_t>(i)]->text().toStdString(); };
    // Each press steps one kind forward: percent, 1 SD, start and end, then percent again. The
    // spread box is hidden for start and end, where a single spread has no use.
    d->btnDist_Click(i);
    EXPECT_EQ(label(), "1 SD");
    EXPECT_FALSE(d->SpreadBox(i)->isHidden());
    d->btnDist_Click(i);
    EXPECT_EQ(label(), "(Start, End)");
    EXPECT_TRUE(d->SpreadBox(i)->isHidden());
    // Clicking the label steps the other way, from start and end to 1 SD to percent. It does not
    // bring the spread box back, which stays hidden at 1 SD.
    d->lblrnd_Click(i);
    EXPECT_EQ(label(), "1 SD");
    EXPECT_TRUE(d->SpreadBox(i)->isHidden());
    d->lblrnd_Click(i);
    EXPECT_EQ(label(), "+/- %");
    // Three presses make a full round, so the label ends where it began.
    d->btnDist_Click(i);
    d->btnDist_Click(i);
    d->btnDist_Click(i);
    EXPECT_EQ(label(), "+/- %");

    d->btnLinear_Click();
    d->btnSetAllTo100_Click();
    // Random must bring every spread box back into view, whatever state the presses above left it
    // in, and keep the 100 just written.
    d->btnRandom_Click();
    for (int k = 0; k < 8; ++k) {
        EXPECT_FALSE(d->SpreadBox(k)->isHidden());
        EXPECT_EQ(Text(d->SpreadBox(k)), "100");
    }
    // Checked with the dialog still open: the remembered spread does not wait for a close.
    EXPECT_EQ(bodies::CreateMemory.LastSpreadEcc, "100");
    d->btnGaussian_Click();
    EXPECT_EQ(d->ReadForm().kind[static_cast<std::size_t>(i)], engine::SpreadKind::StdDev);
}

TEST_F(CreateDialogTest, CreateAddsASeededBatch) {
    SolarSystem();
    // Opens a new dialog for each batch, because a successful create closes the one it ran in.
    auto run = [this] {
        auto* d = Open();
        d->Combo1->setEditText("Earth");
        d->Text3->setText("3");
        d->SetValueText(I(CreateParam::SemiMajorAxis), "0.001");
        d->SetValueText(I(CreateParam::Eccentricity), "0.05");
        d->SetValueText(I(CreateParam::Mass), "0.001");
        d->SetValueText(I(CreateParam::Size), "10");
        d->SetValueText(I(CreateParam::Inclination), "5");
        d->Command1_Click();
    };
    run();
    auto& t = Module1::Bodies;
    // Three bodies were there and three are added. The rows 4 to 6 read below exist only if this
    // holds, so the test stops here otherwise.
    ASSERT_EQ(t.objects, 6);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(platform::Windows().Find<frmCreateMultipleObjects>(platform::Win::frmCreateMultipleObjects), nullptr);
    EXPECT_FALSE(bodies::BodyDialogs.CreateObjectsLoaded);
    // The first body takes the name as typed; the later ones get their table index appended, so
    // the second of the batch is "Object 5" and not "Object 2".
    EXPECT_EQ(t.objname[4], "Object");
    EXPECT_EQ(t.objname[5], "Object 5");
    EXPECT_EQ(t.objname[6], "Object 6");
    std::vector<double> anomalies;
    for (int i = 4; i <= 6; ++i) {
        EXPECT_EQ(t.objref[i], "Earth");
        EXPECT_EQ(t.ElementsRefIndex[i], 2);
        EXPECT_GT(t.ElemMeanAnomaly[i], 0);  // 180 degrees +/- 100 %
        anomalies.push_back(t.ElemMeanAnomaly[i]);
    }
    EXPECT_GE(hooks.labelResets, 1);

    // The pinned seed gives the same batch on a second run.
    Module1::Bodies.objects = 3;
    // With the count put back to 3, this batch lands in rows 4 to 6 again and lines up with the
    // stored anomalies. They are compared exactly, as the same seed must give the same sequence of
    // numbers.
    run();
    for (int i = 4; i <= 6; ++i) EXPECT_EQ(t.ElemMeanAnomaly[i], anomalies[static_cast<std::size_t>(i - 4)]);
}

TEST_F(CreateDialogTest, RefusedBatchKeepsTheDialogOpen) {
    SolarSystem();
    auto* d = Open();
    FillValues(d);
    // No body in the table has this name, so the whole batch is refused and not one body is added.
    d->Combo1->setEditText("Vulcan");
    d->Command1_Click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Vulcan"), std::string::npos);
    EXPECT_EQ(Module1::Bodies.objects, 3);
    // Comparing with d shows that the very same dialog is still open, with its typed values, and
    // not a new one.
    EXPECT_EQ(platform::Windows().Find<frmCreateMultipleObjects>(platform::Win::frmCreateMultipleObjects), d);
}

// Every number box left empty: the count, each value and each spread.
void EmptyEveryNumberBox(frmCreateMultipleObjects* d) {
    d->Text3->clear();
    // Clears boxes that open with a text too, such as the ascending node with its 180, so no
    // default can hide how an empty box is read.
    for (int i = 0; i < engine::CreateParamCount; ++i) {
        d->SetValueText(i, "");
        d->SpreadBox(i)->clear();
    }
}

// An empty value or spread box reads as 0: Create makes a body of mass and
// size 0 on an orbit of 0 km, at the reference body, and closes.
TEST_F(CreateDialogTest, EmptyBoxesReadAsZero) {
    SolarSystem();
    auto& t = Module1::Bodies;
    // Moves Earth away from x = 0. Without this, a body placed at the origin would look the same
    // as one placed at its reference.
    t.objx[2] = 1.5e11;
    auto* d = Open();
    EmptyEveryNumberBox(d);
    // The count is typed again because an empty one also reads as 0, and a count of 0 is refused.
    d->Text3->setText("1");
    d->Combo1->setEditText("Earth");
    d->Command1_Click();
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(messages.empty()) << messages.front();
    ASSERT_EQ(t.objects, 4);
    EXPECT_EQ(t.objmass[4], 0);
    EXPECT_EQ(t.objsize[4], 0);
    EXPECT_EQ(t.ElemSemiMajorAxis[4], 0);
    EXPECT_EQ(t.ElemEccentricity[4], 0);
    EXPECT_EQ(t.ElemLonAscNode[4], 0);
    EXPECT_EQ(t.objx[4], 1.5e11);
    EXPECT_EQ(platform::Windows().Find<frmCreateMultipleObjects>(platform::Win::frmCreateMultipleObjects), nullptr);
}

// What Create refuses, naming the box: a text that holds no number, and a
// count that would make no body. The dialog stays open with what was typed.
TEST_F(CreateDialogTest, CreateRefusesByTheBoxName) {
    SolarSystem();
    const std::string noCount = "Number of Objects: the count must be 1 or more. No objects were created.";
    struct Case {
        std::function<void(frmCreateMultipleObjects*)> type;
        std::string message;
    };
    // Two kinds of refusal: a text that is no number, and a count below 1. An empty count belongs
    // to the second kind. So does "0,5", which is read as a number but yields no whole body. For a
    // spread box the message adds the distribution label to the parameter name.
    const Case cases[] = {
        {[](auto* d) { d->Text3->setText("many"); }, "Number of Objects: please type a number."},
        {[](auto* d) { d->SetValueText(I(CreateParam::SemiMajorAxis), "far"); }, "Semi-major axis: please type a number."},
        {[](auto* d) { d->SetValueText(I(CreateParam::Mass), "kg"); }, "Mass: please type a number."},
        {[](auto* d) { d->SpreadBox(I(CreateParam::Eccentricity))->setText("?"); },
         "Eccentricity (+/- %): please type a number."},
        {[](auto* d) { d->Text3->clear(); }, noCount},
        {[](auto* d) { d->Text3->setText("0"); }, noCount},
        {[](auto* d) { d->Text3->setText("0,5"); }, noCount},
        {[](auto* d) { d->Text3->setText("-2"); }, noCount},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        auto* d = Open();
        // Everything else is filled first, so the entry made by c.type is the only reason to
        // refuse and the single message must name it.
        FillValues(d);
        // The dialog remembers its spreads between openings.
        d->SpreadBox(I(CreateParam::Eccentricity))->setText("0");
        d->Combo1->setEditText("Earth");
        c.type(d);
        messages.clear();
        d->Command1_Click();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], c.message);
        EXPECT_EQ(Module1::Bodies.objects, 3);
        EXPECT_EQ(platform::Windows().Find<frmCreateMultipleObjects>(platform::Win::frmCreateMultipleObjects), d);
        // Closes the refused dialog, so the next case starts with the default count and empty
        // value boxes.
        d->btnCancel_Click();
    }

    // With every box filled the untouched dialog creates its body.
    auto* d = Open();
    FillValues(d);
    d->SpreadBox(I(CreateParam::Eccentricity))->setText("0");
    d->Combo1->setEditText("Earth");
    messages.clear();
    d->Command1_Click();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(Module1::Bodies.objects, 4);
}

// For an autopilot command nothing is checked: empty boxes give blank
// columns and a text that holds no number goes in as typed; the command
// reads them when it runs. The size, doubled from a radius, is "0".
TEST_F(CreateDialogTest, AutopilotModeTakesTheBoxesAsTheyAre) {
    SolarSystem();
    // Has to be set before Open, since the dialog takes on its autopilot form as it opens.
    bodies::BodyDialogs.CreateObjectsForApc = true;
    auto* d = Open();
    EmptyEveryNumberBox(d);
    d->SpreadBox(I(CreateParam::Mass))->setText("lots");
    d->Command1_Click();
    EXPECT_TRUE(messages.empty()) << messages.front();
    const std::string& block = bodies::BodyDialogs.CreateObjectsSpec;
    // 460 characters are 23 columns of 20, which keeps every substr below inside the block.
    ASSERT_GE(block.size(), 460u);
    // Columns count from 1: column 3 starts at character 40 and column 4 at 60.
    auto column = [&](int k) { return block.substr(static_cast<std::size_t>(20 * (k - 1)), 20); };
    const std::string blank(20, ' ');
    EXPECT_EQ(column(3), blank) << "count";
    EXPECT_EQ(column(4), "0" + std::string(19, ' ')) << "size";
    // Eight values and eight spreads make 16 columns. The size stands apart in column 4, which
    // leaves the 15 from 5 to 19.
    for (int k = 5; k <= 19; ++k) {
        if (k == engine::SpreadColumn(CreateParam::Mass)) continue;
        EXPECT_EQ(column(k), blank) << k;
    }
    EXPECT_EQ(column(engine::SpreadColumn(CreateParam::Mass)), "lots" + std::string(16, ' '));
    EXPECT_EQ(Module1::Bodies.objects, 3);
    EXPECT_EQ(platform::Windows().Find<frmCreateMultipleObjects>(platform::Win::frmCreateMultipleObjects), nullptr);
}

TEST_F(CreateDialogTest, ColourChoice) {
    auto* d = Open();
    chosenColor = 0x123456;
    d->Command2_Click();
    EXPECT_EQ(d->Shape1->Color(), 0x123456);
    // With no colour chosen, the swatch must keep the earlier one and not fall back to a default.
    chosenColor.reset();
    d->Command2_Click();
    EXPECT_EQ(d->Shape1->Color(), 0x123456);
}

TEST_F(CreateDialogTest, RefreshKeepsTheReferenceText) {
    SolarSystem();
    auto* d = Open();
    d->Combo1->setEditText("Moon");
    // Deleting a body refills the open dialog's list. Moon moves from item 2 to item 1, so the
    // reference has to be kept by its text and not by its position.
    Module1::DeleteObject(1);
    EXPECT_EQ(d->Combo1->count(), 2);
    EXPECT_EQ(d->Combo1->itemText(0), "Earth");
    EXPECT_EQ(d->Combo1->currentText(), "Moon");
}

TEST_F(CreateDialogTest, AutopilotCommandLoadsAndComposesTheSameBlock) {
    SolarSystem();
    engine::CreateObjectsForm f;
    f.name = "Rock";
    f.reference = "Moon";
    f.count = "4";
    f.radius = false;
    // Written in several notations on purpose. They must pass through as text: turning "5,2" into
    // "5.2" or "1e-6" into another form would break the block comparison at the end.
    const char* values[] = {"5,2", "10", "0.05", "3", "1e-6", "0..360", "90", "180"};
    const char* spreads[] = {"1", "20", "0", "100", "50", "100", "100", "7"};
    for (std::size_t i = 0; i < 8; ++i) {
        f.value[i] = values[i];
        f.spread[i] = spreads[i];
    }
    f.length = engine::LengthUnit::Kilometers;
    f.mass = engine::MassUnit::Jupiter;
    f.barycentre = true;
    f.radians = true;
    f.color = 255;
    const std::string block = engine::ComposeCreateBlock(f);
    bodies::BodyDialogs.CreateObjectsForApc = true;
    // The block follows 23 zeros and a 21-character command word, so the dialog has to find it 44
    // characters into the line.
    bodies::BodyDialogs.CreateObjectsSpec = CommandLine(block);

    auto* d = Open();
    EXPECT_EQ(d->windowTitle(), "Create Objects through Autopilot");
    EXPECT_EQ(Text(d->Text18), "Rock");
    EXPECT_EQ(d->Combo1->currentText(), "Moon");
    EXPECT_EQ(d->Text6->toPlainText(), "5,2");
    EXPECT_EQ(Text(d->Text15), "7");
    EXPECT_TRUE(d->optDiameter->isChecked());
    EXPECT_TRUE(d->OpButLocKilometers->isChecked());
    EXPECT_TRUE(d->optionJupiterMass->isChecked());
    EXPECT_TRUE(d->OptionBarycenter->isChecked());
    EXPECT_TRUE(d->Option1->isChecked());
    EXPECT_EQ(d->Shape1->Color(), 255);
    EXPECT_FALSE(d->btnGaussian->isEnabled());
    EXPECT_FALSE(d->btnLinear->isEnabled());
    EXPECT_FALSE(d->btnDist[0]->isEnabled());
    // Loading a command also overwrites the remembered units, so a later ordinary opening starts
    // with kilometers and Jupiter masses.
    EXPECT_EQ(bodies::CreateMemory.LastLengthUnit, 2);
    EXPECT_EQ(bodies::CreateMemory.LastMassUnit, 2);

    d->Command1_Click();
    // What comes back is the bare block, without the 44 characters that stood before it on
    // loading.
    EXPECT_EQ(bodies::BodyDialogs.CreateObjectsSpec, block);
    EXPECT_EQ(Module1::Bodies.objects, 3);
    EXPECT_EQ(platform::Windows().Find<frmCreateMultipleObjects>(platform::Win::frmCreateMultipleObjects), nullptr);
}

TEST_F(CreateDialogTest, AutopilotRefusesATextLongerThanItsColumn) {
    bodies::BodyDialogs.CreateObjectsForApc = true;
    bodies::BodyDialogs.CreateObjectsSpec = "kept";
    auto* d = Open();
    FillValues(d);
    // 27 characters against a column of 20. The text is refused, not cut, and "kept" shows that
    // neither the refusal nor the cancel touches the stored block.
    d->Text18->setText("A name much too long for it");
    d->Command1_Click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("\"Name\""), std::string::npos);
    EXPECT_EQ(bodies::BodyDialogs.CreateObjectsSpec, "kept");
    EXPECT_EQ(platform::Windows().Find<frmCreateMultipleObjects>(platform::Win::frmCreateMultipleObjects), d);
    d->btnCancel_Click();
    EXPECT_EQ(bodies::BodyDialogs.CreateObjectsSpec, "kept");
}

TEST_F(CreateDialogTest, ShowForAutopilotHandsTheBlockOver) {
    SolarSystem();
    platform::Windows().Open(platform::Win::frmCreateMultipleObjects);  // the menu's dialog gives way
    // ShowForAutopilot returns only after its dialog has closed, so the press is queued beforehand
    // and runs from the event loop inside that call.
    QTimer::singleShot(0, [] {
        if (auto* d = platform::Windows().Find<frmCreateMultipleObjects>(platform::Win::frmCreateMultipleObjects)) {
            FillValues(d);
            d->Command1_Click();
        }
    });
    // The result tells a finished create (true) from a cancel (false). The flag is cleared on
    // return, so the next ordinary opening creates bodies again.
    EXPECT_TRUE(frmCreateMultipleObjects::ShowForAutopilot(owner.get()));
    EXPECT_FALSE(bodies::BodyDialogs.CreateObjectsForApc);
    EXPECT_EQ(bodies::BodyDialogs.CreateObjectsSpec.substr(0, 6), "Object");
    EXPECT_EQ(Module1::Bodies.objects, 3);

    // A single shot fires once, so the second call needs its own timer; without one nothing would
    // close the dialog.
    QTimer::singleShot(0, [] {
        if (auto* d = platform::Windows().Find<frmCreateMultipleObjects>(platform::Win::frmCreateMultipleObjects))
            d->btnCancel_Click();
    });
    EXPECT_FALSE(frmCreateMultipleObjects::ShowForAutopilot(owner.get()));
}
