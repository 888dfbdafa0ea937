// The autopilot editor window over every command: the controls make the
// exact line, a listed line comes back into the right controls and frame,
// each choice shows its frame and pre-fills only what it should, and each
// choice checks the number fields it writes.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "autopilot/autopilot_editor_state.h"
#include "autopilot/captionseam.h"
#include "autopilot/frmAddCaptionAutopilot.h"
#include "autopilot/frmAutoPilot.h"
#include "bodies/frmCreateMultipleObjects.h"
#include "engine/autopilot.h"
#include "files/filestate.h"
#include "autopilot/install.h"
#include "bodies/install.h"
#include "mainwindow/form_fixture.h"
#include "platform/qt/colordialog.h"
#include "support/apeditor_cases.h"
#include "platform/qt/windowregistry.h"
#include "support/windows.h"

using autopilot::frmAddCaptionAutopilot;
using autopilot::frmAutoPilot;
using Module1::Autopilot;

namespace {

// What a control shows: its text, "1"/"0" for an option or a box, a colour
// as its number; a frame is "shown" or "hidden"; a disabled control says so;
// a list tells how many entries it holds.
std::string Shown(QWidget* w) {
    std::string s;
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        s = e->text().toStdString();
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        s = c->currentText().toStdString() + " #" + std::to_string(c->count());
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        s = b->isCheckable() ? (b->isChecked() ? "1" : "0") : "button";
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
        s = g->isHidden() ? "hidden" : "shown";
    } else if (auto* sw = dynamic_cast<platform::ColorSwatch*>(w)) {
        s = std::to_string(sw->Color());
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
        s = p->toPlainText().toStdString();
    } else {
        return "";
    }
    if (!w->isEnabled()) s += " [disabled]";
    return s;
}

using Snapshot = std::map<std::string, std::string>;

Snapshot Take(frmAutoPilot* w) {
    Snapshot s;
    for (QWidget* c : w->findChildren<QWidget*>()) {
        const std::string name = c->objectName().toStdString();
        // The controls of the editor itself, not of the dialogs it owns.
        if (name.empty() || name.starts_with("qt_") || c->window() != w) continue;
        const std::string shown = Shown(c);
        if (!shown.empty()) s[name] = shown;
    }
    s["Shape1"] = Shown(w->Shape1);
    return s;
}

// The controls that differ between two snapshots, with their new values.
Snapshot Changed(const Snapshot& before, const Snapshot& after) {
    Snapshot d;
    for (const auto& [name, value] : after) {
        const auto it = before.find(name);
        if (it == before.end() || it->second != value) d[name] = value;
    }
    return d;
}

std::set<std::string> ShownFrames(frmAutoPilot* w) {
    std::set<std::string> shown;
    for (QGroupBox* g : w->findChildren<QGroupBox*>()) {
        const std::string name = g->objectName().toStdString();
        if (name.rfind("Frame", 0) == 0 || name.rfind("frame", 0) == 0) {
            // The parts of a frame and the date and command frames are always there.
            if (name == "FrameExecutionTime" || name == "frameCommand" || name == "FrameSpecifyZoom" ||
                name.size() == 6)
                continue;
            if (g->isVisibleTo(w)) shown.insert(name);
        }
    }
    return shown;
}

// A control's value as the case tables give it (a list without its count).
std::string Value(frmAutoPilot* w, const std::string& name) {
    QWidget* c = name == "Shape1" ? w->Shape1 : w->findChild<QWidget*>(QString::fromStdString(name));
    if (!c) return "<no control " + name + ">";
    if (auto* combo = qobject_cast<QComboBox*>(c)) return combo->currentText().toStdString();
    if (auto* e = qobject_cast<QLineEdit*>(c)) return e->text().toStdString();
    if (auto* b = qobject_cast<QAbstractButton*>(c)) return b->isChecked() ? "1" : "0";
    if (auto* sw = dynamic_cast<platform::ColorSwatch*>(c)) return std::to_string(sw->Color());
    return "<unknown kind " + name + ">";
}

class AutopilotEditorTableTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        autopilot::AddWindowRows();
        bodies::AddWindowRows();
        Module1::ResetFileState();
        Module1::AutopilotEditor = {};
        Module1::Clock.SecondsElapsed = 1000;
        autopilot::Captions() = {};
        autopilot::Captions().mainWindow = [] { return apcases::kWindow; };
    }
    void TearDown() override {
        platform::Windows().Unload(platform::Win::frmAutoPilot);
        autopilot::Captions() = {};
        FormTest::TearDown();
    }

    frmAutoPilot* Open() { return testsupport::Opened<frmAutoPilot>(platform::Win::frmAutoPilot); }

    // Chooses a command as a click in the list does; a Create Objects
    // dialog that opens is cancelled.
    static void Choose(frmAutoPilot* w, const std::string& command) {
        CancelCreateDialog();
        w->ComboCommand->setCurrentIndex(w->ComboCommand->findText(QString::fromStdString(command)));
        w->ComboCommand_Click();
    }
    static void Select(frmAutoPilot* w, int row) {
        CancelCreateDialog();
        w->ListOfCommands->setCurrentRow(row);
        w->ListOfCommands_Click();
    }
    static void CancelCreateDialog() {
        QTimer::singleShot(0, [] {
            if (auto* d = platform::Windows().Find<frmCreateMultipleObjects>(platform::Win::frmCreateMultipleObjects))
                d->btnCancel_Click();
        });
    }
    static void CloseCaptionDialog() {
        if (auto* d = platform::Windows().Find<frmAddCaptionAutopilot>(platform::Win::frmAddCaptionAutopilot)) d->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// Every case of the table through the window: the controls, set as the
// user would after choosing the command, make the exact line; selecting the
// listed line over other contents brings back the command, its frame, its
// controls and its comment, and leaves every other field as it was.
TEST_F(AutopilotEditorTableTest, EveryCommandWordThroughTheWindow) {
    frmAutoPilot* w = Open();
    for (const apcases::Case& c : apcases::Cases()) {
        SCOPED_TRACE(c.what);
        messages.clear();
        w->btnNew_Click();
        w->WriteFields(apcases::BackgroundA());
        Choose(w, c.choice);
        engine::ApEditorFields f = apcases::BackgroundA();
        f.comment = "comment of " + c.what;
        c.fill(f);
        w->WriteFields(f);
        Module1::AutopilotEditor.Caption = c.caption;
        const int probes = Module1::AutopilotEditor.ProbeCounter;
        w->btnAdd_Click();
        EXPECT_TRUE(messages.empty()) << messages.front();
        ASSERT_EQ(Autopilot.apc, 1);
        EXPECT_EQ(Autopilot.ApcLine[1], c.line);
        EXPECT_EQ(Autopilot.ApcComment[1], f.comment);
        ASSERT_EQ(w->ListOfCommands->count(), 1);
        EXPECT_EQ(w->ListOfCommands->item(0)->text().toStdString(), c.line);
        // A probe added counts; the thrust frame is set up for the opposite command.
        EXPECT_EQ(Module1::AutopilotEditor.ProbeCounter, probes + (c.choice == "Release Probe" ? 1 : 0));
        if (c.choice == "Thrust") {
            EXPECT_EQ(w->OptionCutOffThrust->isChecked(), f.thrustInitiate);
            EXPECT_EQ(w->OptionInitiateThrust->isChecked(), !f.thrustInitiate);
            EXPECT_EQ(w->TextThrustRate->isEnabled(), !f.thrustInitiate);
        }
        EXPECT_EQ(w->ComboCommand->currentIndex(), -1);
        EXPECT_TRUE(ShownFrames(w).empty());
        CloseCaptionDialog();

        engine::ApEditorFields other = apcases::BackgroundB();
        w->WriteFields(other);
        Module1::AutopilotEditor.Caption = {};
        Select(w, 0);
        EXPECT_EQ(w->ComboCommand->currentText().toStdString(), c.choice);
        const std::set<std::string> frames = c.frame.empty() ? std::set<std::string>{} : std::set{c.frame};
        EXPECT_EQ(ShownFrames(w), frames);
        for (const auto& [name, value] : c.controls) EXPECT_EQ(Value(w, name), value) << name;
        engine::ApEditorFields expected = other;
        c.back(expected);
        expected.command = c.choice;
        expected.comment = f.comment;
        engine::SetEditorDate(expected, Autopilot.ApcTime[1]);
        EXPECT_EQ(w->ReadFields(), expected);
        if (c.choice == "Caption") {
            EXPECT_EQ(Module1::AutopilotEditor.Caption, c.caption);
            EXPECT_NE(platform::Windows().Find<frmAddCaptionAutopilot>(platform::Win::frmAddCaptionAutopilot), nullptr);
        }
        CloseCaptionDialog();

        // Replace without a change keeps the line; the probe is not counted again.
        const int before = Module1::AutopilotEditor.ProbeCounter;
        w->btnReplace_Click();
        ASSERT_EQ(Autopilot.apc, 1);
        EXPECT_EQ(Autopilot.ApcLine[1], c.line);
        EXPECT_EQ(Module1::AutopilotEditor.ProbeCounter, before);
        engine::RemoveAutopilotCommand(Autopilot, 1);
        w->FillList();
    }
}

// A Release Probe line replaced with a change counts as a new probe.
TEST_F(AutopilotEditorTableTest, AChangedProbeCountsOnReplace) {
    AddBody("Ship", 0, 0, 0);
    frmAutoPilot* w = Open();
    Choose(w, "Release Probe");
    EXPECT_EQ(w->txtProbeName->text(), "Probe 1");
    EXPECT_EQ(Module1::AutopilotEditor.ProbeCounter, 0);
    w->ComboReleaseProbe->setEditText("Ship");
    w->btnAdd_Click();
    ASSERT_EQ(Autopilot.apc, 1);
    EXPECT_EQ(Module1::AutopilotEditor.ProbeCounter, 1);
    Choose(w, "Release Probe");
    EXPECT_EQ(w->txtProbeName->text(), "Probe 2");
    Select(w, 0);
    w->txtProbeName->setText("Probe 9");
    w->btnReplace_Click();
    EXPECT_EQ(Module1::AutopilotEditor.ProbeCounter, 2);
    EXPECT_EQ(Autopilot.ApcLine[1].substr(66, 7), "Probe 9");
}

// Choosing each command: the frame it shows, and every control it changes
// (and none other).
TEST_F(AutopilotEditorTableTest, EveryChoiceShowsItsFrameAndPrefillsOnlyItsFields) {
    const int earth = AddBody("Earth", 1e9, 2e9, 0);
    AddBody("Moon", 0, 0, 0);
    AddBody("Probe 1", 0, 0, 0);
    auto& t = Module1::Bodies;
    t.objx[0] = 0;
    t.objy[0] = 0;
    t.focusobj = 2;
    Module1::View.LastFocusObj = earth;
    Module1::View.ScreenWidth = 600;
    Module1::View.ScalePixel = 600.0 / 3e11;  // 3e8 km across
    Module1::Clock.timescale = 7200;
    frmAutoPilot* w = Open();
    const std::string bodies3 = " #3";
    struct Case {
        std::string choice;
        std::string frame;
        Snapshot changes;  // besides the frame and the Add button
    };
    const std::vector<Case> cases = {
        {"Thrust", "FrameThrust", {}},
        {"Orient Prograde", "FrameOrient", {{"ComboOrientReference", "Moon" + bodies3}}},
        {"Orient Retrograde", "FrameOrientRetrograde", {{"ComboOrientRetrogradeReference", "Moon" + bodies3}}},
        {"Orient Toward", "frameOrientToward", {}},
        {"Orient Away", "FrameOrientAway", {}},
        {"Orient Custom", "FrameOrientCustom", {}},
        {"Continuous Orientation", "FrameContinuousOrientation", {}},
        {"Rotating Frame", "FrameRotatingFrame", {{"ComboRotatingObject", bodies3}}},
        {"Focus",
         "FrameFocus",
         {{"ComboFocusObject", "Earth" + bodies3},
          {"TextOffsetX", "0.0066845871226706"},
          {"TextOffsetY", "-0.013369174245341"},
          {"OptionOffsetKm", "0"},
          {"OptionOffsetAU", "1"}}},
        {"Zoom",
         "FrameZoom",
         {{"TextZoomValue", "2 [disabled]"}, {"OptionKM", "0 [disabled]"}, {"OptionAU", "1 [disabled]"}}},
        {"Graphics", "FrameGraphics", {}},
        {"Time Scale", "FrameTimeScale", {{"TextTimeScale", "2"}, {"OptionSeconds", "0"}, {"OptionHours", "1"}}},
        {"Release Probe", "FrameReleaseProbe", {{"txtProbeName", "Probe 2"}, {"Shape1", "123456"}}},
        {"Save", "frameSave", {}},
        {"Open", "FrameOpen", {}},
        {"Pause", "", {}},
        {"Clear Screen", "", {}},
        {"Screen Print", "", {}},
        {"Caption", "", {}},
        {"Create Objects", "", {}},
    };
    ASSERT_EQ(cases.size(), engine::EditorCommandChoices().size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        w->btnNew_Click();
        w->btnAdd->setEnabled(false);
        w->HideAllFrames();
        w->WriteFields(apcases::BackgroundA());
        Module1::AutopilotEditor.ProbeCounter = 0;
        const Snapshot before = Take(w);
        Choose(w, c.choice);
        Snapshot expected = c.changes;
        expected["btnAdd"] = "button";
        if (!c.frame.empty()) expected[c.frame] = "shown";
        Snapshot changed = Changed(before, Take(w));
        changed.erase("ComboCommand");
        // The create-many dialog refreshes every body list as it loads.
        if (c.choice == "Create Objects") std::erase_if(changed, [](const auto& e) { return e.first.starts_with("Combo"); });
        EXPECT_EQ(changed, expected);
        EXPECT_EQ(w->ComboCommand->currentText().toStdString(), c.choice);
        EXPECT_EQ(platform::Windows().Find(platform::Win::frmAddCaptionAutopilot) != nullptr, c.choice == "Caption");
        CloseCaptionDialog();
        // The probe counter counts the names passed over.
        EXPECT_EQ(Module1::AutopilotEditor.ProbeCounter, c.choice == "Release Probe" ? 1 : 0);
    }
    // The zoom pre-fill measures the view first, and leaves the zoom choice
    // but not the specified width to be changed: Specify is to be chosen again.
    EXPECT_DOUBLE_EQ(Module1::View.scre, 3e8);
    w->WriteFields(apcases::BackgroundB());
    ASSERT_TRUE(w->TextZoomValue->isEnabled());
    Choose(w, "Zoom");
    EXPECT_TRUE(w->OptionSpecify->isChecked());
    EXPECT_FALSE(w->FrameSpecifyZoom->isEnabled());
    EXPECT_FALSE(w->TextZoomValue->isEnabled());
    EXPECT_FALSE(w->OptionAU->isEnabled());
    EXPECT_TRUE(w->OptionAU->isChecked());
}

// Each choice checks the number fields it writes (the date's always), names
// the first that holds no number and stores nothing; fields of other
// commands are not looked at.
TEST_F(AutopilotEditorTableTest, EveryChoiceChecksItsNumberFields) {
    frmAutoPilot* w = Open();
    struct Case {
        std::string choice;
        std::function<void(engine::ApEditorFields&)> set;
        std::vector<std::pair<std::string, std::string>> checked;  // control, name in the message
    };
    using F = engine::ApEditorFields;
    const std::vector<std::pair<std::string, std::string>> date = {
        {"ComboMonth", "Month"}, {"ComboDay", "Day"},       {"TextYear", "Year"},
        {"ComboHour", "Hour"},   {"ComboMinute", "Minute"}, {"TextSeconds", "Seconds"}};
    const std::vector<Case> cases = {
        {"Thrust", [](F& f) { f.thrustInitiate = true; }, {{"TextThrustRate", "Meters / Second / Second"}}},
        {"Thrust", [](F& f) { f.thrustInitiate = false; }, {}},
        {"Orient Custom", [](F&) {}, {{"txtAzimuth", "Azimuth"}, {"txtAltitude", "Altitude"}}},
        {"Rotating Frame", [](F&) {}, {{"TextRotatePeriod", "Period"}}},
        {"Zoom", [](F& f) { f.zoom = engine::ZoomChoice::Specify; }, {{"TextZoomValue", "Specify Zoom"}}},
        {"Zoom", [](F& f) { f.zoom = engine::ZoomChoice::Double; }, {}},
        {"Focus", [](F&) {}, {{"TextOffsetX", "X"}, {"TextOffsetY", "Y"}, {"TextOffsetZ", "Z"}}},
        {"Time Scale", [](F&) {}, {{"TextTimeScale", "Time Scale"}}},
        {"Release Probe",
         [](F& f) { f.probeFrom = "Ship"; },
         {{"Text6", "Size (meters)"}, {"Text4", "Mass"}, {"Text3", "Az"}, {"Text5", "Alt"}}},
        {"Orient Prograde", [](F&) {}, {}},
        {"Orient Retrograde", [](F&) {}, {}},
        {"Orient Toward", [](F&) {}, {}},
        {"Orient Away", [](F&) {}, {}},
        {"Continuous Orientation", [](F&) {}, {}},
        {"Graphics", [](F&) {}, {}},
        {"Save", [](F&) {}, {}},
        {"Open", [](F&) {}, {}},
        {"Pause", [](F&) {}, {}},
        {"Clear Screen", [](F&) {}, {}},
        {"Screen Print", [](F&) {}, {}},
    };
    // Every number field of every frame holds a word.
    const std::vector<std::string> all = {"TextThrustRate", "txtAzimuth",  "txtAltitude", "TextRotatePeriod",
                                          "TextZoomValue",  "TextOffsetX", "TextOffsetY", "TextOffsetZ",
                                          "TextTimeScale",  "Text6",       "Text4",       "Text3",
                                          "Text5"};
    const std::map<std::string, std::string> datePart = {{"ComboMonth", "3"}, {"ComboDay", "14"},
                                                         {"TextYear", "2030"}, {"ComboHour", "5"},
                                                         {"ComboMinute", "6"}, {"TextSeconds", "7"}};
    auto setText = [&](const std::string& name, const QString& text) {
        QWidget* c = name == "Shape1" ? w->Shape1 : w->findChild<QWidget*>(QString::fromStdString(name));
        ASSERT_NE(c, nullptr) << name;
        if (auto* e = qobject_cast<QLineEdit*>(c)) e->setText(text);
        if (auto* combo = qobject_cast<QComboBox*>(c)) combo->setEditText(text);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice + " " + std::to_string(c.checked.size()));
        w->btnNew_Click();
        Choose(w, c.choice);
        engine::ApEditorFields f = apcases::BackgroundA();
        c.set(f);
        w->WriteFields(f);
        for (const std::string& name : all) setText(name, "none");
        std::vector<std::pair<std::string, std::string>> checked = date;
        checked.insert(checked.end(), c.checked.begin(), c.checked.end());
        // Each checked field in turn holds the first word, then a number.
        for (const auto& [name, shown] : checked) {
            messages.clear();
            setText(name, "soon");
            w->btnAdd_Click();
            EXPECT_EQ(Autopilot.apc, 0) << name;
            ASSERT_EQ(messages.size(), 1u) << name;
            EXPECT_EQ(messages[0], shown + ": please type a number.");
            const auto typed = datePart.find(name);
            setText(name, typed != datePart.end() ? QString::fromStdString(typed->second) : QString("2,5"));
        }
        messages.clear();
        w->btnAdd_Click();
        EXPECT_TRUE(messages.empty()) << messages.front();
        EXPECT_EQ(Autopilot.apc, 1);
        engine::RemoveAutopilotCommand(Autopilot, 1);
        w->FillList();
    }
}

}  // namespace
