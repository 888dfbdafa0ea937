// The menu tree against the designed one, and the handlers that open
// windows, add boxes and act on the label's body.
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <functional>
#include <string>
#include <vector>

#include "form_fixture.h"
#include "mainwindow/slottable.h"

using namespace Module1;

namespace {

// One entry as designed: nesting depth, name, caption, shortcut, hidden,
// checked at start.
struct Designed {
    int depth;
    const char* name;
    const char* caption;
    const char* shortcut;
    bool hidden;
    bool checked;
};

const Designed kMenuBar[] = {
    {0, "mnuFile", "File", "", false, false},
    {1, "mnuNew", "&New", "Ctrl+N", false, false},
    {1, "mnuOpenBeta", "Open Beta", "", true, false},
    {1, "OpenMnu", "&Open", "Ctrl+O", false, false},
    {1, "mnuSaveBeta", "Save Beta", "", true, false},
    {1, "mnuSave", "&Save", "Ctrl+S", false, false},
    {1, "mnuSaveAndArchive", "Save and Archive", "", true, false},
    {1, "mnuSaveAsBeta", "Save As Beta", "", true, false},
    {1, "SaveasMnu", "Save &As...", "", false, false},
    {1, "mnuAutoSave", "Auto Save...", "", false, false},
    {1, "mnuOutputFile", "Output File...", "", false, false},
    {1, "mnuSystemicOutputFile", "Systemic Output File...", "", false, false},
    {1, "mnuScreenShots", "Screen Shots...", "", false, false},
    {1, "mnuDescription", "Description...", "", false, false},
    {1, "mnuFullResume", "&Full Restore", "F6", true, false},
    {1, "mnuSandbox", "Create Sandbox File...", "", false, false},
    {1, "mnuResumeWithCommands", "&Restore with current commands", "F7", true, false},
    {1, "seperator3", "-", "", false, false},
    {1, "ExitMnu", "E&xit", "Ctrl+Q", false, false},
    {1, "recentFilesSep", "-", "", true, false},
    {1, "mnuRecent(1)", "", "", true, false},
    {1, "mnuRecent(2)", "", "", true, false},
    {1, "mnuRecent(3)", "", "", true, false},
    {1, "mnuRecent(4)", "", "", true, false},
    {0, "Objectsmnu", "&Objects", "", false, false},
    {1, "EditObjMnu", "&Edit Object (state vectors)...", "", false, false},
    {1, "mnuEditObjectElements", "Edit Object (orbital elements)...", "", false, false},
    {1, "CreateObjClassmnu", "Create Objects...", "", false, false},
    {1, "mnuDeleteObjects", "Delete Objects...", "", false, false},
    {0, "ViewMnu", "&View", "", false, false},
    {1, "mnuZoomIn", "Zoom In", "", false, false},
    {1, "mnuZoomOut", "Zoom Out", "", false, false},
    {1, "mnuLine", "-", "", false, false},
    {1, "rb1", "Show Reference Box &1...", "", true, false},
    {1, "rb2", "Show Reference Box &2...", "", true, false},
    {1, "mnuRefBoxS", "Add Distance And Velocity Box", "", false, false},
    {1, "mnuOrbitRef1", "Show Orbit Reference Box 1...", "", true, false},
    {1, "mnuAddDeltaLongBox", "Add Delta Longitude Box", "", false, false},
    {1, "mnuAddOEB", "Add Orbital Elements Box", "", false, false},
    {1, "OrbitCalculatorMnu", "Orbit &Calculator", "", true, false},
    {1, "mnuAddThrustBox", "Add Thrust Box", "", false, false},
    {1, "mnuShowControlPanel", "Show Control &Panel...", "", true, false},
    {1, "mnuEnergy", "Show System Energy...", "", false, false},
    {1, "mnuSpectrum", "Show Spectrum", "", true, false},
    {1, "mnuDashboard", "Dash Board Elements", "", false, false},
    {2, "mnuShowScreenScale", "Screen Width...", "", false, false},
    {2, "mnuShowTimeRate", "Time Rate...", "", false, false},
    {2, "mnuFocusObject", "Focus Object...", "", false, false},
    {2, "mnuDateAndTime", "Date and Time...", "", false, false},
    {2, "mnuGraphicsOptions", "Graphics Options...", "", false, false},
    {2, "mnuShowAll", "Show All", "", false, false},
    {3, "mnuAlignVertically", "Align Vertically...", "F8", false, false},
    {3, "mnuAlignHorizontal", "Align Horizontal...", "F9", false, false},
    {2, "mnuHideAll", "Hide All", "", false, false},
    {1, "mnuScreenScale", "Show Screen Scale", "", false, false},
    {1, "mnuPointer", "Show Pointer", "", false, false},
    {1, "mnuFullScreen", "Full Screen", "F11", false, false},
    {1, "mnuBetaBox", "betabox", "", true, false},
    {1, "seperator", "-", "", false, false},
    {1, "mnuExaggerateObjectSize", "E&xaggerate Object Size", "", false, false},
    {1, "mnuRotatingFrame", "&Rotating Frame", "", false, false},
    {1, "mnuRotatingFrameAdjustment", "Rotating Frame &Adjustment...", "", false, false},
    {1, "sep30", "-", "", false, false},
    {1, "mnuAddCaption", "Add Caption...", "", false, false},
    {0, "mnuPreferences", "Preferences...", "", false, false},
    {0, "mnuTime", "Time", "", false, false},
    {1, "mnuPausePlay", "Pause", "", false, false},
    {1, "sep34", "-", "", false, false},
    {1, "mnuSetTime", "Set Time...", "", false, false},
    {1, "sepTime1", "-", "", false, false},
    {1, "mnuTimeForward", "Time &Forward", "", false, true},
    {1, "mnutimebackwards", "Time &Backwards", "", false, false},
    {1, "tssep", "-", "", false, false},
    {1, "mnuTimeStepControl", "Time Step Control...", "", false, false},
    {0, "mnuAutoPilot", "&Auto Pilot...", "", false, false},
    {0, "Helpmnu", "&Help", "", false, false},
    {1, "mnuOrvlHelp", "Orvalon Help...", "", false, false},
    {1, "mnuOnlineHelp", "Orvalon Online Help...", "", false, false},
    {1, "dim5", "-", "", false, false},
    {1, "mnuAbout", "About...", "", false, false},
    {0, "mnuBeta", "Beta", "", false, false},
    {1, "mnuChooseDLL", "Choose .dll ...", "", false, false},
    {1, "mnuRelativeView", "Relative View", "", false, false},
};

const Designed kLabelPopup[] = {
    {0, "PopUpObjLabel", "PopUpObjLabel", "", false, false},
    {1, "mnuDisplayOrbitalElements", "Display Orbital Elements", "", false, false},
    {1, "mnuFocusThisObject", "Focus This Object", "", false, false},
    {1, "mnuEditThisObject", "Edit this Object", "", false, false},
    {1, "mnuDeleteThisObject", "Delete This Object", "", false, false},
};

const Designed kScalePopup[] = {
    {0, "mnuScale", "popupmenuscale", "", false, false},
    {1, "mnuScalePreferences", "Preferences...", "", false, false},
    {1, "mnuScaleHide", "Hide", "", false, false},
};

struct Built {
    int depth;
    QAction* action;
};

// The built tree in menu order, depth first.
void Walk(const QList<QAction*>& actions, int depth, std::vector<Built>& out) {
    for (QAction* a : actions) {
        out.push_back({depth, a});
        if (QMenu* sub = a->menu()) Walk(sub->actions(), depth + 1, out);
    }
}

template <std::size_t N>
void ExpectTree(const std::vector<Built>& built, const Designed (&designed)[N]) {
    ASSERT_EQ(built.size(), N);
    for (std::size_t i = 0; i < N; ++i) {
        const Designed& d = designed[i];
        QAction* a = built[i].action;
        SCOPED_TRACE(d.name);
        EXPECT_EQ(built[i].depth, d.depth);
        EXPECT_EQ(a->objectName().toStdString(), d.name);
        if (std::string(d.caption) == "-") {
            EXPECT_TRUE(a->isSeparator());
        } else {
            EXPECT_FALSE(a->isSeparator());
            EXPECT_EQ(a->text().toStdString(), d.caption);
        }
        EXPECT_EQ(a->shortcut().toString(QKeySequence::PortableText).toStdString(), d.shortcut);
        EXPECT_EQ(a->isVisible(), !d.hidden);
        EXPECT_EQ(a->isChecked(), d.checked);
    }
}

}  // namespace

class MenuTest : public FormTest {};

TEST_F(MenuTest, MenuBarAndPopUpsMatchTheDesign) {
    std::vector<Built> bar;
    Walk(form->menuBar()->actions(), 0, bar);
    ExpectTree(bar, kMenuBar);

    std::vector<Built> label{{0, form->Menu("PopUpObjLabel")->menuAction()}};
    Walk(form->Menu("PopUpObjLabel")->actions(), 1, label);
    ExpectTree(label, kLabelPopup);
    std::vector<Built> scale{{0, form->Menu("mnuScale")->menuAction()}};
    Walk(form->Menu("mnuScale")->actions(), 1, scale);
    ExpectTree(scale, kScalePopup);

    for (QAction* a : form->menuBar()->actions()) {
        EXPECT_NE(a, form->Menu("PopUpObjLabel")->menuAction()) << "pop-up menus stay off the menu bar";
        EXPECT_NE(a, form->Menu("mnuScale")->menuAction());
    }
    EXPECT_TRUE(form->Menu("mnuTime")->actions().contains(form->MenuItem("mnuPausePlay")));
    EXPECT_EQ(form->MenuItem("nothing"), nullptr);
}

// The check marks belong to the handlers; a click alone never flips one.
TEST_F(MenuTest, ChoosingACheckedEntryLeavesItsMarkToTheWindow) {
    int shows = 0, unloads = 0;
    FakeWindow(platform::Win::frmDateAndTime, [&] { ++shows; }, [&] { ++unloads; });
    form->MenuItem("mnuDateAndTime")->trigger();
    EXPECT_EQ(shows, 1);
    EXPECT_FALSE(form->Checked("mnuDateAndTime")) << "only the window's load checks it";
    form->SetChecked("mnuDateAndTime", true);  // the window's load handler
    form->MenuItem("mnuDateAndTime")->trigger();
    EXPECT_EQ(unloads, 1);
    EXPECT_TRUE(form->Checked("mnuDateAndTime")) << "only the window's unload unchecks it";
}

TEST_F(MenuTest, EntriesReachTheirWindows) {
    std::vector<std::string> calls;
    using platform::Win;
    for (const Win kind : {Win::frmAutoSave, Win::frmOutputFile, Win::frmSystemic, Win::frmScreenShots,
                           Win::frmDescription, Win::frmCreateMultipleObjects, Win::frmDeleteObjects, Win::RefBoxOrbit1,
                           Win::RefBoxS, Win::OrbitCalculator, Win::FormControlCenter, Win::frmSystemEnergy,
                           Win::frmSpectrum, Win::frmPreferences, Win::frmTimeStepControl, Win::frmAutoPilot,
                           Win::frmScreenScale, Win::frmTimeRate, Win::frmFocusObject, Win::frmDateAndTime,
                           Win::frmGraphicsOptions, Win::frmSetTime, Win::frmAbout, Win::frmAddCaption,
                           Win::frmRotatingPeriod, Win::Form2}) {
        const std::string name(platform::KindName(kind));
        FakeWindow(
            kind, [&calls, name] { calls.push_back("show " + name); },
            [&calls, name] { calls.push_back("unload " + name); });
    }
    testsupport::ChangeHooks(*form, [&](ui::MainFormHooks& h) {
        h.commands.alignToolBoxesVertically = [&] { calls.push_back("align vertically"); };
        h.commands.alignToolBoxesHorizontally = [&] { calls.push_back("align horizontally"); };
        h.commands.createSandboxFile = [&] { calls.push_back("sandbox"); };
    });

    const struct {
        const char* entry;
        std::vector<std::string> expected;
    } cases[] = {
        {"mnuAutoSave", {"show frmAutoSave"}},
        {"mnuOutputFile", {"show frmOutputFile"}},
        {"mnuSystemicOutputFile", {"show frmSystemic"}},
        {"mnuScreenShots", {"show frmScreenShots"}},
        {"mnuDescription", {"show frmDescription"}},
        {"mnuSandbox", {"sandbox"}},
        {"CreateObjClassmnu", {"show frmCreateMultipleObjects"}},
        {"mnuDeleteObjects", {"show frmDeleteObjects"}},
        {"mnuOrbitRef1", {"show RefBoxOrbit1"}},
        {"mnuBetaBox", {"show RefBoxS"}},
        {"OrbitCalculatorMnu", {"unload OrbitCalculator", "show OrbitCalculator"}},
        {"mnuShowControlPanel", {"unload FormControlCenter", "show FormControlCenter"}},
        {"mnuEnergy", {"show frmSystemEnergy"}},
        {"mnuSpectrum", {"show frmSpectrum"}},
        {"mnuPreferences", {"show frmPreferences"}},
        {"mnuTimeStepControl", {"show frmTimeStepControl"}},
        {"mnuAutoPilot", {"show frmAutoPilot"}},
        {"mnuSetTime", {"show frmSetTime"}},
        {"mnuAbout", {"show frmAbout"}},
        {"mnuAddCaption", {"show frmAddCaption"}},
        {"mnuRotatingFrameAdjustment", {"unload frmRotatingPeriod", "show frmRotatingPeriod"}},
        {"mnuRelativeView", {"show Form2"}},
        {"mnuScalePreferences", {"show frmPreferences"}},
        {"mnuAlignVertically", {"align vertically"}},
        {"mnuAlignHorizontal", {"align horizontally"}},
        {"mnuHideAll",
         {"unload frmScreenScale", "unload frmTimeRate", "unload frmFocusObject", "unload frmDateAndTime",
          "unload frmGraphicsOptions"}},
    };
    for (const auto& c : cases) {
        calls.clear();
        QAction* a = form->MenuItem(c.entry);
        ASSERT_NE(a, nullptr) << c.entry;
        a->trigger();
        EXPECT_EQ(calls, c.expected) << c.entry;
    }
}

TEST_F(MenuTest, EditorsOpenOnTheFocusBodyOrTheLabelsBody) {
    for (int i = 0; i < 8; ++i) AddBody("B" + std::to_string(i + 1), i, 0, 0);
    std::vector<std::string> calls;
    // Editors as the body library makes them: unloading one ends it, and a
    // new one takes its body before it is made.
    for (const platform::Win kind : {platform::Win::ObjEdit, platform::Win::frmEditObjectsElements}) {
        const std::string name(platform::KindName(kind));
        platform::WindowKind row;
        row.make = [](QWidget& main) -> QWidget* { return new QWidget(&main); };
        row.unload = [&calls, name](QWidget& w) {
            calls.push_back("unload " + name);
            delete &w;
        };
        row.aim = [&calls, name](int body) { calls.push_back(name + " on " + std::to_string(body)); };
        platform::Windows().Add(kind, std::move(row));
    }
    const struct {
        int focus;
        const char* entry;
        std::vector<std::string> expected;
    } cases[] = {
        {4, "EditObjMnu", {"ObjEdit on 4"}},
        {0, "EditObjMnu", {"unload ObjEdit", "ObjEdit on 1"}},
        {6, "mnuEditObjectElements", {"frmEditObjectsElements on 6"}},
        {0, "mnuEditObjectElements", {"unload frmEditObjectsElements", "frmEditObjectsElements on 1"}},
        // The label's entry leaves an open editor as it is...
        {2, "mnuEditThisObject", {}},
    };
    form->SetPopupObject(3);
    for (const auto& c : cases) {
        calls.clear();
        Bodies.focusobj = c.focus;
        form->MenuItem(c.entry)->trigger();
        EXPECT_EQ(calls, c.expected) << c.entry << " focus " << c.focus;
    }
    // ...and opens a closed one on its body.
    platform::Windows().Unload(platform::Win::ObjEdit);
    calls.clear();
    form->MenuItem("mnuEditThisObject")->trigger();
    EXPECT_EQ(calls, (std::vector<std::string>{"ObjEdit on 3"}));
}

TEST_F(MenuTest, ReferenceBoxEntriesFollowTheBoxes) {
    form->ViewMnu_Click();
    EXPECT_EQ(form->MenuItem("rb1")->text().toStdString(), "Show Reference Box 1");
    EXPECT_EQ(form->MenuItem("rb2")->text().toStdString(), "Show Reference Box 2");
    Loop.refbox1loaded = true;
    form->ViewMnu_Click();
    EXPECT_EQ(form->MenuItem("rb1")->text().toStdString(), "Hide Reference Box 1");
    EXPECT_EQ(form->MenuItem("rb2")->text().toStdString(), "Show Reference Box 2");

    bool visible = false;
    std::vector<std::string> calls;
    FakeWindow(
        platform::Win::RefBox1, [&] { calls.push_back("show"); }, [&] { calls.push_back("unload"); },
        [&] { return visible; });
    form->rb1_Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"unload", "show"})) << "a hidden box loads afresh";
    calls.clear();
    visible = true;
    form->rb1_Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"unload"}));
}

// The four Add entries through one slot table each: the lowest free slot,
// windows reused, and a full table refused with a short message.
TEST_F(MenuTest, AddBoxEntriesTakeTheLowestFreeSlot) {
    struct Box {
        int id = 0;
        int loads = 0;
    };
    SlotTable<Box> table;
    std::vector<std::unique_ptr<Box>> made;
    testsupport::ChangeHooks(*form, [&](ui::MainFormHooks& h) {
        h.boxes.addDistanceBox = [&] {
            return table.AddBox(
                [&] {
                    made.push_back(std::make_unique<Box>());
                    return made.back().get();
                },
                [](Box* b, int k) {
                    ++b->loads;
                    b->id = k;
                });
        };
    });
    for (int i = 0; i < 3; ++i) form->MenuItem("mnuRefBoxS")->trigger();
    EXPECT_TRUE(table.Used(1) && table.Used(2) && table.Used(3));
    Box* second = table.Form(2);
    table.SetUsed(2, false);  // the box of slot 2 closes
    form->MenuItem("mnuRefBoxS")->trigger();
    EXPECT_TRUE(table.Used(2));
    EXPECT_EQ(table.Form(2), second) << "the slot keeps its window";
    EXPECT_EQ(second->loads, 2) << "and the window loads afresh";
    EXPECT_EQ(made.size(), 3u);
    form->MenuItem("mnuRefBoxS")->trigger();
    EXPECT_EQ(table.Form(4)->id, 4);
    EXPECT_EQ(made.size(), 4u);

    for (int k = 5; k <= 100; ++k) form->MenuItem("mnuRefBoxS")->trigger();
    EXPECT_EQ(table.LowestFree(), 0);
    EXPECT_TRUE(messages.empty());
    form->MenuItem("mnuRefBoxS")->trigger();
    EXPECT_EQ(made.size(), 100u) << "a full table makes no window";
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("100"), std::string::npos);

    // The orbit and thrust entries remember the slot handed out last, also
    // when the table is full.
    int next = 7;
    testsupport::ChangeHooks(*form, [&](ui::MainFormHooks& h) {
        h.boxes.addOrbitBox = [&] { return next; };
        h.boxes.addThrustBox = [&] { return next; };
    });
    form->mnuAddOEB_Click();
    form->mnuAddThrustBox_Click();
    EXPECT_EQ(form->OrbitBoxNewSlot(), 7);
    EXPECT_EQ(form->ThrustBoxNewSlot(), 7);
    next = 0;
    form->mnuAddOEB_Click();
    form->mnuAddThrustBox_Click();
    EXPECT_EQ(form->OrbitBoxNewSlot(), 7);
    EXPECT_EQ(form->ThrustBoxNewSlot(), 7);
    EXPECT_EQ(messages.size(), 3u);
}

TEST_F(MenuTest, DisplayOrbitalElementsPresetsTheNewBox) {
    AddBody("Sun", 0, 0, 0);
    AddBody("Earth", 1, 0, 0);
    AddBody("Moon", 2, 0, 0);
    AddBody("Probe", 3, 0, 0);
    AddBody("Earth", 4, 0, 0);  // a second body of that name
    Bodies.objref[2] = "Sun";
    Bodies.objref[3] = "Earth";
    Bodies.objref[4] = "";
    Bodies.objref[5] = "Nowhere";
    int slot = 0;
    std::vector<std::string> presets;
    testsupport::ChangeHooks(*form, [&](ui::MainFormHooks& h) {
        h.boxes.addOrbitBox = [&] { return ++slot; };
        h.boxes.presetOrbitBox = [&](int k, const std::string& a, const std::string& b) {
            presets.push_back(std::to_string(k) + " " + a + "|" + b);
        };
    });
    for (int body : {3, 4, 5, 2}) {
        form->SetPopupObject(body);
        form->MenuItem("mnuDisplayOrbitalElements")->trigger();
    }
    EXPECT_EQ(presets, (std::vector<std::string>{"1 Moon|Earth", "2 Probe|", "3 Earth|", "4 Earth|Sun"}));
    EXPECT_EQ(form->OrbitBoxNewSlot(), 4);
}

TEST_F(MenuTest, FocusThisObjectMovesTheViewOnly) {
    SetArea(60, 40);
    for (int i = 0; i < 3; ++i) AddBody("B" + std::to_string(i), 0, 0, 0);
    View.llabels = true;
    form->ResetObjectLabels();
    for (int i = 1; i <= 3; ++i) {
        Bodies.PrevScreenX[i] = 5;
        testsupport::LabelOf(*form, i).Left = 7;
        testsupport::LabelOf(*form, i).Top = 7;
    }
    QImage& canvas = const_cast<QImage&>(form->Canvas());
    canvas.setPixel(1, 1, qRgb(255, 255, 255));
    Bodies.focusobj = 1;
    View.anchor = false;
    form->SetPopupObject(3);
    form->MenuItem("mnuFocusThisObject")->trigger();
    EXPECT_EQ(Bodies.focusobj, 3);
    EXPECT_FALSE(View.anchor);
    EXPECT_EQ(Pixel(1, 1), qRgb(0, 0, 0));
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(Bodies.PrevScreenX[i], -1000);
        EXPECT_EQ(form->ObjectLabels()[i].Left, -100);
        EXPECT_EQ(form->ObjectLabels()[i].Top, -100);
    }
    form->SetPopupObject(9);  // the body has gone since its label was clicked
    form->MenuItem("mnuFocusThisObject")->trigger();
    EXPECT_EQ(Bodies.focusobj, 3);
}

TEST_F(MenuTest, RightClickOnALabelOpensItsMenu) {
    AddBody("A", 0, 0, 0);
    form->objLabel_MouseUp(1, 1, 0, 0, 0);
    EXPECT_FALSE(form->Menu("PopUpObjLabel")->isVisible());
    form->objLabel_MouseUp(1, 2, 0, 0, 0);
    EXPECT_EQ(form->PopupObject(), 1);
    EXPECT_TRUE(form->Menu("PopUpObjLabel")->isVisible());
    form->Menu("PopUpObjLabel")->hide();
}

TEST_F(MenuTest, RecentFilesShowOnlyTheirEntries) {
    std::array<std::string, 4> paths{"/a/one.orvl", "", "/b/R&D.orvl", ""};
    form->SetRecentEntries(paths);
    EXPECT_TRUE(form->MenuItem("recentFilesSep")->isVisible());
    EXPECT_TRUE(form->MenuItem("mnuRecent(1)")->isVisible());
    EXPECT_FALSE(form->MenuItem("mnuRecent(2)")->isVisible());
    EXPECT_TRUE(form->MenuItem("mnuRecent(3)")->isVisible());
    EXPECT_EQ(form->MenuItem("mnuRecent(3)")->text().toStdString(), "/b/R&&D.orvl");
    EXPECT_EQ(form->MenuItem("mnuRecent(3)")->data().toString().toStdString(), "/b/R&D.orvl");
    form->SetRecentEntries({});
    EXPECT_FALSE(form->MenuItem("recentFilesSep")->isVisible());
    for (int i = 1; i <= 4; ++i) EXPECT_FALSE(form->MenuItem("mnuRecent(" + std::to_string(i) + ")")->isVisible());
}
