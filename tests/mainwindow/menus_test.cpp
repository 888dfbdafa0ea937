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

namespace {

// One entry as designed: nesting depth, name, caption, shortcut, hidden,
// checked at start.
struct Designed {
    // A title on the bar, or a pop-up menu's own row, has depth 0, and each submenu adds one:
    // mnuShowAll stands at 2 and mnuAlignVertically inside it at 3. The tables are flat, so this
    // number alone tells which row belongs under which.
    int depth;
    // The key ExpectTree gives to MenuItem; the action found must be the very one the walk met at
    // this place.
    MenuEntry entry;
    // Compared as raw menu text, ampersands included. A lone "-" stands for a separator, and then
    // no text is compared.
    const char* caption;
    // In Qt's portable spelling, such as "Ctrl+N"; an empty string demands that the entry has no
    // shortcut.
    const char* shortcut;
    // The entry's own visibility flag, inverted, before any handler has changed it.
    bool hidden;
    bool checked;
};

// Rows must stand in the order Walk reports them, each parent directly before its children,
// because row i is compared with the i-th action. Hidden entries need their row too: Walk does not
// leave them out, and a missing row makes the counts differ.
const Designed kMenuBar[] = {
    {0, MenuEntry::mnuFile, "File", "", false, false},
    {1, MenuEntry::mnuNew, "&New", "Ctrl+N", false, false},
    {1, MenuEntry::mnuOpenBeta, "Open Beta", "", true, false},
    {1, MenuEntry::OpenMnu, "&Open", "Ctrl+O", false, false},
    {1, MenuEntry::mnuSaveBeta, "Save Beta", "", true, false},
    {1, MenuEntry::mnuSave, "&Save", "Ctrl+S", false, false},
    {1, MenuEntry::mnuSaveAndArchive, "Save and Archive", "", true, false},
    {1, MenuEntry::mnuSaveAsBeta, "Save As Beta", "", true, false},
    {1, MenuEntry::SaveasMnu, "Save &As...", "", false, false},
    {1, MenuEntry::mnuAutoSave, "Auto Save...", "", false, false},
    {1, MenuEntry::mnuOutputFile, "Output File...", "", false, false},
    {1, MenuEntry::mnuSystemicOutputFile, "Systemic Output File...", "", false, false},
    {1, MenuEntry::mnuScreenShots, "Screen Shots...", "", false, false},
    {1, MenuEntry::mnuDescription, "Description...", "", false, false},
    {1, MenuEntry::mnuFullResume, "&Full Restore", "F6", true, false},
    {1, MenuEntry::mnuSandbox, "Create Sandbox File...", "", false, false},
    {1, MenuEntry::mnuResumeWithCommands, "&Restore with current commands", "F7", true, false},
    {1, MenuEntry::seperator3, "-", "", false, false},
    {1, MenuEntry::ExitMnu, "E&xit", "Ctrl+Q", false, false},
    {1, MenuEntry::recentFilesSep, "-", "", true, false},
    {1, MenuEntry::mnuRecent1, "", "", true, false},
    {1, MenuEntry::mnuRecent2, "", "", true, false},
    {1, MenuEntry::mnuRecent3, "", "", true, false},
    {1, MenuEntry::mnuRecent4, "", "", true, false},
    {0, MenuEntry::Objectsmnu, "&Objects", "", false, false},
    {1, MenuEntry::EditObjMnu, "&Edit Object (state vectors)...", "", false, false},
    {1, MenuEntry::mnuEditObjectElements, "Edit Object (orbital elements)...", "", false, false},
    {1, MenuEntry::CreateObjClassmnu, "Create Objects...", "", false, false},
    {1, MenuEntry::mnuDeleteObjects, "Delete Objects...", "", false, false},
    {0, MenuEntry::ViewMnu, "&View", "", false, false},
    {1, MenuEntry::mnuZoomIn, "Zoom In", "", false, false},
    {1, MenuEntry::mnuZoomOut, "Zoom Out", "", false, false},
    {1, MenuEntry::mnuLine, "-", "", false, false},
    {1, MenuEntry::rb1, "Show Reference Box &1...", "", true, false},
    {1, MenuEntry::rb2, "Show Reference Box &2...", "", true, false},
    {1, MenuEntry::mnuRefBoxS, "Add Distance And Velocity Box", "", false, false},
    {1, MenuEntry::mnuOrbitRef1, "Show Orbit Reference Box 1...", "", true, false},
    {1, MenuEntry::mnuAddDeltaLongBox, "Add Delta Longitude Box", "", false, false},
    {1, MenuEntry::mnuAddOEB, "Add Orbital Elements Box", "", false, false},
    {1, MenuEntry::OrbitCalculatorMnu, "Orbit &Calculator", "", true, false},
    {1, MenuEntry::mnuAddThrustBox, "Add Thrust Box", "", false, false},
    {1, MenuEntry::mnuShowControlPanel, "Show Control &Panel...", "", true, false},
    {1, MenuEntry::mnuEnergy, "Show System Energy...", "", false, false},
    {1, MenuEntry::mnuSpectrum, "Show Spectrum", "", true, false},
    {1, MenuEntry::mnuDashboard, "Dash Board Elements", "", false, false},
    {2, MenuEntry::mnuShowScreenScale, "Screen Width...", "", false, false},
    {2, MenuEntry::mnuShowTimeRate, "Time Rate...", "", false, false},
    {2, MenuEntry::mnuFocusObject, "Focus Object...", "", false, false},
    {2, MenuEntry::mnuDateAndTime, "Date and Time...", "", false, false},
    {2, MenuEntry::mnuGraphicsOptions, "Graphics Options...", "", false, false},
    {2, MenuEntry::mnuShowAll, "Show All", "", false, false},
    {3, MenuEntry::mnuAlignVertically, "Align Vertically...", "F8", false, false},
    {3, MenuEntry::mnuAlignHorizontal, "Align Horizontal...", "F9", false, false},
    {2, MenuEntry::mnuHideAll, "Hide All", "", false, false},
    {1, MenuEntry::mnuScreenScale, "Show Screen Scale", "", false, false},
    {1, MenuEntry::mnuPointer, "Show Pointer", "", false, false},
    {1, MenuEntry::mnuFullScreen, "Full Screen", "F11", false, false},
    {1, MenuEntry::mnuBetaBox, "betabox", "", true, false},
    {1, MenuEntry::seperator, "-", "", false, false},
    {1, MenuEntry::mnuExaggerateObjectSize, "E&xaggerate Object Size", "", false, false},
    {1, MenuEntry::mnuRotatingFrame, "&Rotating Frame", "", false, false},
    {1, MenuEntry::mnuRotatingFrameAdjustment, "Rotating Frame &Adjustment...", "", false, false},
    {1, MenuEntry::sep30, "-", "", false, false},
    {1, MenuEntry::mnuAddCaption, "Add Caption...", "", false, false},
    {0, MenuEntry::mnuPreferences, "Preferences...", "", false, false},
    {0, MenuEntry::mnuTime, "Time", "", false, false},
    {1, MenuEntry::mnuPausePlay, "Pause", "", false, false},
    {1, MenuEntry::sep34, "-", "", false, false},
    {1, MenuEntry::mnuSetTime, "Set Time...", "", false, false},
    {1, MenuEntry::sepTime1, "-", "", false, false},
    {1, MenuEntry::mnuTimeForward, "Time &Forward", "", false, true},
    {1, MenuEntry::mnutimebackwards, "Time &Backwards", "", false, false},
    {1, MenuEntry::tssep, "-", "", false, false},
    {1, MenuEntry::mnuTimeStepControl, "Time Step Control...", "", false, false},
    {0, MenuEntry::mnuAutoPilot, "&Auto Pilot...", "", false, false},
    {0, MenuEntry::Helpmnu, "&Help", "", false, false},
    {1, MenuEntry::mnuOrvlHelp, "Orvalon Help...", "", false, false},
    {1, MenuEntry::mnuOnlineHelp, "Orvalon Online Help...", "", false, false},
    {1, MenuEntry::dim5, "-", "", false, false},
    {1, MenuEntry::mnuAbout, "About...", "", false, false},
    {0, MenuEntry::mnuBeta, "Beta", "", false, false},
    {1, MenuEntry::mnuChooseDLL, "Choose .dll ...", "", false, false},
    {1, MenuEntry::mnuRelativeView, "Relative View", "", false, false},
};

// The first row is the pop-up menu itself, which the test puts in front by hand; the entries the
// walk finds follow at depth 1.
const Designed kLabelPopup[] = {
    {0, MenuEntry::PopUpObjLabel, "PopUpObjLabel", "", false, false},
    {1, MenuEntry::mnuDisplayOrbitalElements, "Display Orbital Elements", "", false, false},
    {1, MenuEntry::mnuFocusThisObject, "Focus This Object", "", false, false},
    {1, MenuEntry::mnuEditThisObject, "Edit this Object", "", false, false},
    {1, MenuEntry::mnuDeleteThisObject, "Delete This Object", "", false, false},
};

// Laid out like the label's table, with the menu's own action first at depth 0.
const Designed kScalePopup[] = {
    {0, MenuEntry::mnuScale, "popupmenuscale", "", false, false},
    {1, MenuEntry::mnuScalePreferences, "Preferences...", "", false, false},
    {1, MenuEntry::mnuScaleHide, "Hide", "", false, false},
};

// The action is borrowed from the form, so a list of these must not outlive it.
struct Built {
    int depth;
    QAction* action;
};

// The built tree in menu order, depth first.
void Walk(const QList<QAction*>& actions, int depth, std::vector<Built>& out) {
    for (QAction* a : actions) {
        // The parent goes in before the recursion, which gives the parent-first order of the
        // tables.
        out.push_back({depth, a});
        // An action without a submenu returns null here, which ends the recursion on that branch.
        if (QMenu* sub = a->menu()) Walk(sub->actions(), depth + 1, out);
    }
}

// Taking the table by reference to an array lets the compiler deduce N, so a row added to a table
// is counted without a separate constant to keep in step.
template <std::size_t N>
void ExpectTree(const Form1& form, const std::vector<Built>& built, const Designed (&designed)[N]) {
    // Must stay fatal, since the loop indexes built up to N. It leaves only this function: the
    // calling test goes on and still compares its other trees.
    ASSERT_EQ(built.size(), N);
    for (std::size_t i = 0; i < N; ++i) {
        const Designed& d = designed[i];
        QAction* a = built[i].action;
        // Adds the action's name to each failure in this round, as the row number alone would be
        // hard to place.
        SCOPED_TRACE(a->objectName().toStdString());
        EXPECT_EQ(built[i].depth, d.depth);
        // Compares pointers, not texts, so two entries with the same caption cannot be mistaken
        // for each other. For a row with a submenu, MenuItem has to return the action that opens
        // that submenu.
        EXPECT_EQ(a, form.MenuItem(d.entry));
        // The caption is a plain C string; wrapping it compares the characters, where == on the
        // pointers would compare addresses.
        if (std::string(d.caption) == "-") {
            EXPECT_TRUE(a->isSeparator());
        } else {
            EXPECT_FALSE(a->isSeparator());
            EXPECT_EQ(a->text().toStdString(), d.caption);
        }
        // PortableText is the same on each platform, while the native form can differ, for example
        // with symbols on macOS.
        EXPECT_EQ(a->shortcut().toString(QKeySequence::PortableText).toStdString(), d.shortcut);
        // This reads the action's own flag, so an entry of a closed menu still counts as visible.
        EXPECT_EQ(a->isVisible(), !d.hidden);
        EXPECT_EQ(a->isChecked(), d.checked);
    }
}

}  // namespace

class MenuTest : public FormTest {};

TEST_F(MenuTest, MenuBarAndPopUpsMatchTheDesign) {
    std::vector<Built> bar;
    // The bar's own titles start at depth 0, so nothing has to be put in front as for the pop-ups
    // below.
    Walk(form->menuBar()->actions(), 0, bar);
    ExpectTree(*form, bar, kMenuBar);

    // Walk only reports what lies inside a menu, so the menu's own action is placed first and the
    // walk starts at depth 1.
    std::vector<Built> label{{0, form->Menu(MenuEntry::PopUpObjLabel)->menuAction()}};
    Walk(form->Menu(MenuEntry::PopUpObjLabel)->actions(), 1, label);
    ExpectTree(*form, label, kLabelPopup);
    std::vector<Built> scale{{0, form->Menu(MenuEntry::mnuScale)->menuAction()}};
    Walk(form->Menu(MenuEntry::mnuScale)->actions(), 1, scale);
    ExpectTree(*form, scale, kScalePopup);

    for (QAction* a : form->menuBar()->actions()) {
        EXPECT_NE(a, form->Menu(MenuEntry::PopUpObjLabel)->menuAction()) << "pop-up menus stay off the menu bar";
        EXPECT_NE(a, form->Menu(MenuEntry::mnuScale)->menuAction());
    }
    EXPECT_TRUE(form->Menu(MenuEntry::mnuTime)->actions().contains(form->MenuItem(MenuEntry::mnuPausePlay)));
}

// The check marks belong to the handlers; a click alone never flips one.
TEST_F(MenuTest, ChoosingACheckedEntryLeavesItsMarkToTheWindow) {
    int shows = 0, unloads = 0;
    // The fake callbacks count and do nothing else. They leave the check mark alone, so a change
    // of the mark during a click could only come from the click itself.
    FakeWindow(platform::Win::frmDateAndTime, [&] { ++shows; }, [&] { ++unloads; });
    form->MenuItem(MenuEntry::mnuDateAndTime)->trigger();
    EXPECT_EQ(shows, 1);
    EXPECT_FALSE(form->Checked(MenuEntry::mnuDateAndTime)) << "only the window's load checks it";
    // The fake does not set the mark when shown, so the test does it here to bring the entry into
    // the state of an open window.
    form->SetChecked(MenuEntry::mnuDateAndTime, true);  // the window's load handler
    form->MenuItem(MenuEntry::mnuDateAndTime)->trigger();
    EXPECT_EQ(unloads, 1);
    // The fake unload did not clear the mark either. A checkable action that Qt toggles by itself
    // would be unchecked by now.
    EXPECT_TRUE(form->Checked(MenuEntry::mnuDateAndTime)) << "only the window's unload unchecks it";
}

TEST_F(MenuTest, EntriesReachTheirWindows) {
    // Windows and commands write into this one list, so comparing it checks the order of the calls
    // and also that nothing else was called.
    std::vector<std::string> calls;
    using platform::Win;
    for (const Win kind : {Win::frmAutoSave, Win::frmOutputFile, Win::frmSystemic, Win::frmScreenShots,
                           Win::frmDescription, Win::frmCreateMultipleObjects, Win::frmDeleteObjects, Win::RefBoxOrbit1,
                           Win::RefBoxS, Win::OrbitCalculator, Win::FormControlCenter, Win::frmSystemEnergy,
                           Win::frmSpectrum, Win::frmPreferences, Win::frmTimeStepControl, Win::frmAutoPilot,
                           Win::frmScreenScale, Win::frmTimeRate, Win::frmFocusObject, Win::frmDateAndTime,
                           Win::frmGraphicsOptions, Win::frmSetTime, Win::frmAbout, Win::frmAddCaption,
                           Win::frmRotatingPeriod, Win::Form2}) {
        // Copied into both callbacks below, because they are called long after this turn of the
        // loop has ended and its local name is gone.
        const std::string name(platform::KindName(kind));
        FakeWindow(
            kind, [&calls, name] { calls.push_back("show " + name); },
            [&calls, name] { calls.push_back("unload " + name); });
    }
    // These three entries run a command hook instead of opening a window, so they are recorded
    // through the form's hooks.
    testsupport::ChangeHooks(*form, [&](ui::MainFormHooks& h) {
        h.commands.alignToolBoxesVertically = [&] { calls.push_back("align vertically"); };
        h.commands.alignToolBoxesHorizontally = [&] { calls.push_back("align horizontally"); };
        h.commands.createSandboxFile = [&] { calls.push_back("sandbox"); };
    });

    // Where two calls are expected, the entry unloads the window before showing it, so it starts
    // afresh; OrbitCalculatorMnu is one such case. Entries hidden at the start, such as
    // mnuSpectrum and mnuBetaBox, are listed too: being hidden does not keep their handlers from
    // running when triggered.
    const struct {
        MenuEntry entry;
        std::vector<std::string> expected;
    } cases[] = {
        {MenuEntry::mnuAutoSave, {"show frmAutoSave"}},
        {MenuEntry::mnuOutputFile, {"show frmOutputFile"}},
        {MenuEntry::mnuSystemicOutputFile, {"show frmSystemic"}},
        {MenuEntry::mnuScreenShots, {"show frmScreenShots"}},
        {MenuEntry::mnuDescription, {"show frmDescription"}},
        {MenuEntry::mnuSandbox, {"sandbox"}},
        {MenuEntry::CreateObjClassmnu, {"show frmCreateMultipleObjects"}},
        {MenuEntry::mnuDeleteObjects, {"show frmDeleteObjects"}},
        {MenuEntry::mnuOrbitRef1, {"show RefBoxOrbit1"}},
        {MenuEntry::mnuBetaBox, {"show RefBoxS"}},
        {MenuEntry::OrbitCalculatorMnu, {"unload OrbitCalculator", "show OrbitCalculator"}},
        {MenuEntry::mnuShowControlPanel, {"unload FormControlCenter", "show FormControlCenter"}},
        {MenuEntry::mnuEnergy, {"show frmSystemEnergy"}},
        {MenuEntry::mnuSpectrum, {"show frmSpectrum"}},
        {MenuEntry::mnuPreferences, {"show frmPreferences"}},
        {MenuEntry::mnuTimeStepControl, {"show frmTimeStepControl"}},
        {MenuEntry::mnuAutoPilot, {"show frmAutoPilot"}},
        {MenuEntry::mnuSetTime, {"show frmSetTime"}},
        {MenuEntry::mnuAbout, {"show frmAbout"}},
        {MenuEntry::mnuAddCaption, {"show frmAddCaption"}},
        {MenuEntry::mnuRotatingFrameAdjustment, {"unload frmRotatingPeriod", "show frmRotatingPeriod"}},
        {MenuEntry::mnuRelativeView, {"show Form2"}},
        {MenuEntry::mnuScalePreferences, {"show frmPreferences"}},
        {MenuEntry::mnuAlignVertically, {"align vertically"}},
        {MenuEntry::mnuAlignHorizontal, {"align horizontally"}},
        {MenuEntry::mnuHideAll,
         {"unload frmScreenScale", "unload frmTimeRate", "unload frmFocusObject", "unload frmDateAndTime",
          "unload frmGraphicsOptions"}},
    };
    for (const auto& c : cases) {
        // Without this, the calls of the earlier cases would still be in the list and the exact
        // comparison would fail.
        calls.clear();
        QAction* a = form->MenuItem(c.entry);
        // Has to come before the trace, which already reads the action's name through the pointer.
        ASSERT_NE(a, nullptr);
        SCOPED_TRACE(a->objectName().toStdString());
        a->trigger();
        EXPECT_EQ(calls, c.expected);
    }
}

TEST_F(MenuTest, EditorsOpenOnTheFocusBodyOrTheLabelsBody) {
    // Eight bodies, so that the focus values 4 and 6 and the label's body 3 used below all exist.
    for (int i = 0; i < 8; ++i) AddBody("B" + std::to_string(i + 1), i, 0, 0);
    std::vector<std::string> calls;
    // Editors as the body library makes them: unloading one ends it, and a
    // new one takes its body before it is made.
    for (const platform::Win kind : {platform::Win::ObjEdit, platform::Win::frmEditObjectsElements}) {
        const std::string name(platform::KindName(kind));
        platform::WindowKind row;
        // A plain child widget of the main window is enough, as the test looks only at the
        // recorded calls and not at the editor's contents.
        row.make = [](QWidget& main) -> QWidget* { return new QWidget(&main); };
        // Deleting the widget here is what ends the editor, so the next opening has to make and
        // aim a new one.
        row.unload = [&calls, name](QWidget& w) {
            calls.push_back("unload " + name);
            delete &w;
        };
        // Recording the body number shows which body the entry chose, which the show and unload
        // records of the other tests could not tell.
        row.aim = [&calls, name](int body) { calls.push_back(name + " on " + std::to_string(body)); };
        platform::Windows().Add(kind, std::move(row));
    }
    // The order of the rows matters, because an editor stays open from one row to the next. The
    // first row opens ObjEdit with nothing to unload; the second finds it open, unloads it first
    // and, with focus 0, falls back to body 1. That editor is still open in the last row, so the
    // label's entry makes no call. Moving a row changes what is expected of the ones after it.
    const struct {
        int focus;
        MenuEntry entry;
        std::vector<std::string> expected;
    } cases[] = {
        {4, MenuEntry::EditObjMnu, {"ObjEdit on 4"}},
        {0, MenuEntry::EditObjMnu, {"unload ObjEdit", "ObjEdit on 1"}},
        {6, MenuEntry::mnuEditObjectElements, {"frmEditObjectsElements on 6"}},
        {0, MenuEntry::mnuEditObjectElements, {"unload frmEditObjectsElements", "frmEditObjectsElements on 1"}},
        // The label's entry leaves an open editor as it is...
        {2, MenuEntry::mnuEditThisObject, {}},
    };
    // Body 3 is no row's focus, so a handler that took the wrong source would give a different
    // number.
    form->SetPopupObject(3);
    for (const auto& c : cases) {
        calls.clear();
        Module1::Bodies.focusobj = c.focus;
        form->MenuItem(c.entry)->trigger();
        EXPECT_EQ(calls, c.expected) << form->MenuItem(c.entry)->objectName().toStdString() << " focus " << c.focus;
    }
    // ...and opens a closed one on its body.
    platform::Windows().Unload(platform::Win::ObjEdit);
    // The unload just above recorded a call of its own, which must not count towards the next
    // check.
    calls.clear();
    form->MenuItem(MenuEntry::mnuEditThisObject)->trigger();
    // The focus is still 2 from the last row, so 3 can only come from the label.
    EXPECT_EQ(calls, (std::vector<std::string>{"ObjEdit on 3"}));
}

TEST_F(MenuTest, ReferenceBoxEntriesFollowTheBoxes) {
    // Opening the View menu rewrites both captions from the loaded flags. The text given at the
    // start, "Show Reference Box &1...", becomes "Show Reference Box 1", without ampersand or
    // dots.
    form->ViewMnu_Click();
    EXPECT_EQ(form->MenuItem(MenuEntry::rb1)->text().toStdString(), "Show Reference Box 1");
    EXPECT_EQ(form->MenuItem(MenuEntry::rb2)->text().toStdString(), "Show Reference Box 2");
    // Only the first box is flagged, so the second caption has to stay as it was; each entry
    // follows its own flag.
    Module1::Loop.refbox1loaded = true;
    form->ViewMnu_Click();
    EXPECT_EQ(form->MenuItem(MenuEntry::rb1)->text().toStdString(), "Hide Reference Box 1");
    EXPECT_EQ(form->MenuItem(MenuEntry::rb2)->text().toStdString(), "Show Reference Box 2");

    // Captured by reference in the fake's visibility callback, so setting it later changes what
    // the form is told.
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
    // A visible box is only unloaded, which makes the entry a switch: the same click hides the box
    // that an earlier one showed.
    EXPECT_EQ(calls, (std::vector<std::string>{"unload"}));
}

// The four Add entries through one slot table each: the lowest free slot,
// windows reused, and a full table refused with a short message.
TEST_F(MenuTest, AddBoxEntriesTakeTheLowestFreeSlot) {
    // The id tells which slot the box was loaded for, and loads counts how often that happened,
    // which sets a reused box apart from a new one.
    struct Box {
        int id = 0;
        int loads = 0;
    };
    SlotTable<Box> table;
    // Owns the boxes while the table keeps plain pointers to them. Each box is allocated on its
    // own, so its address stays the same when the vector grows.
    std::vector<std::unique_ptr<Box>> made;
    testsupport::ChangeHooks(*form, [&](ui::MainFormHooks& h) {
        h.boxes.addDistanceBox = [&] {
            // The first function makes a box and runs only for a slot that has none yet; the
            // second loads the box for slot k each time the slot is handed out.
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
    for (int i = 0; i < 3; ++i) form->MenuItem(MenuEntry::mnuRefBoxS)->trigger();
    EXPECT_TRUE(table.Used(1) && table.Used(2) && table.Used(3));
    Box* second = table.Form(2);
    // Frees the slot but leaves its box in the table. Slot 2 is now lower than the unused slot 4,
    // so the next trigger must choose it.
    table.SetUsed(2, false);  // the box of slot 2 closes
    form->MenuItem(MenuEntry::mnuRefBoxS)->trigger();
    EXPECT_TRUE(table.Used(2));
    EXPECT_EQ(table.Form(2), second) << "the slot keeps its window";
    // Loaded once when slot 2 was first handed out and once more on reuse, while the number of
    // boxes made stays at 3.
    EXPECT_EQ(second->loads, 2) << "and the window loads afresh";
    EXPECT_EQ(made.size(), 3u);
    form->MenuItem(MenuEntry::mnuRefBoxS)->trigger();
    EXPECT_EQ(table.Form(4)->id, 4);
    EXPECT_EQ(made.size(), 4u);

    // Slots 1 to 4 are in use, so these 96 triggers fill the table up to slot 100.
    for (int k = 5; k <= 100; ++k) form->MenuItem(MenuEntry::mnuRefBoxS)->trigger();
    // Slots count from 1, which leaves 0 free to mean that no slot is left.
    EXPECT_EQ(table.LowestFree(), 0);
    EXPECT_TRUE(messages.empty());
    form->MenuItem(MenuEntry::mnuRefBoxS)->trigger();
    EXPECT_EQ(made.size(), 100u) << "a full table makes no window";
    ASSERT_EQ(messages.size(), 1u);
    // Looks only for the limit in the text, so the message can be reworded as long as it names the
    // number.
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
    // A hook that returns 0 reports a full table. The form must then keep the 7 it remembered and
    // not overwrite it with 0.
    next = 0;
    form->mnuAddOEB_Click();
    form->mnuAddThrustBox_Click();
    EXPECT_EQ(form->OrbitBoxNewSlot(), 7);
    EXPECT_EQ(form->ThrustBoxNewSlot(), 7);
    // One message came from the full distance table and one from each of the two refusals just
    // above.
    EXPECT_EQ(messages.size(), 3u);
}

TEST_F(MenuTest, DisplayOrbitalElementsPresetsTheNewBox) {
    AddBody("Sun", 0, 0, 0);
    AddBody("Earth", 1, 0, 0);
    AddBody("Moon", 2, 0, 0);
    AddBody("Probe", 3, 0, 0);
    AddBody("Earth", 4, 0, 0);  // a second body of that name
    // Bodies count from 1 in the order they were added: Sun 1, Earth 2, Moon 3, Probe 4 and the
    // second Earth 5. The index here is the body, the text the name of its reference body.
    Module1::Bodies.objref[2] = "Sun";
    Module1::Bodies.objref[3] = "Earth";
    Module1::Bodies.objref[4] = "";
    Module1::Bodies.objref[5] = "Nowhere";
    int slot = 0;
    std::vector<std::string> presets;
    testsupport::ChangeHooks(*form, [&](ui::MainFormHooks& h) {
        // Hands out 1, 2, 3 and 4, so the number in each preset shows that the slot just given was
        // passed on.
        h.boxes.addOrbitBox = [&] { return ++slot; };
        h.boxes.presetOrbitBox = [&](int k, const std::string& a, const std::string& b) {
            presets.push_back(std::to_string(k) + " " + a + "|" + b);
        };
    });
    // In this order no body gets a slot with its own number, so mixing up the two would show. Body
    // 3 gets slot 1 and gives "1 Moon|Earth". Body 5 refers to "Nowhere", a name no body has, so
    // its preset leaves the reference empty.
    for (int body : {3, 4, 5, 2}) {
        form->SetPopupObject(body);
        form->MenuItem(MenuEntry::mnuDisplayOrbitalElements)->trigger();
    }
    EXPECT_EQ(presets, (std::vector<std::string>{"1 Moon|Earth", "2 Probe|", "3 Earth|", "4 Earth|Sun"}));
    EXPECT_EQ(form->OrbitBoxNewSlot(), 4);
}

TEST_F(MenuTest, FocusThisObjectMovesTheViewOnly) {
    SetArea(60, 40);
    for (int i = 0; i < 3; ++i) AddBody("B" + std::to_string(i), 0, 0, 0);
    Module1::View.llabels = true;
    form->ResetObjectLabels();
    for (int i = 1; i <= 3; ++i) {
        // Start values that differ from the ones expected later, so an entry that left the
        // positions alone would fail.
        Module1::Bodies.PrevScreenX[i] = 5;
        testsupport::LabelOf(*form, i).Left = 7;
        testsupport::LabelOf(*form, i).Top = 7;
    }
    // The form hands out its canvas as const; the cast lets the test paint a pixel into the real
    // image and not into a copy.
    QImage& canvas = const_cast<QImage&>(form->Canvas());
    canvas.setPixel(1, 1, qRgb(255, 255, 255));
    Module1::Bodies.focusobj = 1;
    Module1::View.anchor = false;
    form->SetPopupObject(3);
    form->MenuItem(MenuEntry::mnuFocusThisObject)->trigger();
    EXPECT_EQ(Module1::Bodies.focusobj, 3);
    EXPECT_FALSE(Module1::View.anchor);
    // The white pixel has turned black, so the old picture was wiped when the focus moved.
    EXPECT_EQ(Pixel(1, 1), qRgb(0, 0, 0));
    for (int i = 1; i <= 3; ++i) {
        // The remembered screen position and the label are both sent to negative coordinates,
        // outside the drawing area, for each body and not just the new focus.
        EXPECT_EQ(Module1::Bodies.PrevScreenX[i], -1000);
        EXPECT_EQ(form->ObjectLabels()[i].Left, -100);
        EXPECT_EQ(form->ObjectLabels()[i].Top, -100);
    }
    // Only three bodies exist, so 9 is out of range; the entry must then keep the focus where it
    // is.
    form->SetPopupObject(9);  // the body has gone since its label was clicked
    form->MenuItem(MenuEntry::mnuFocusThisObject)->trigger();
    EXPECT_EQ(Module1::Bodies.focusobj, 3);
}

TEST_F(MenuTest, RightClickOnALabelOpensItsMenu) {
    AddBody("A", 0, 0, 0);
    // The second argument is the button: 1 leaves the menu closed, while 2 stores the label's body
    // and opens it.
    form->objLabel_MouseUp(1, 1, 0, 0, 0);
    EXPECT_FALSE(form->Menu(MenuEntry::PopUpObjLabel)->isVisible());
    form->objLabel_MouseUp(1, 2, 0, 0, 0);
    EXPECT_EQ(form->PopupObject(), 1);
    // The call has already returned with the menu still open, so opening it must not wait for a
    // choice; otherwise the test would hang here.
    EXPECT_TRUE(form->Menu(MenuEntry::PopUpObjLabel)->isVisible());
    // An open pop-up takes the mouse and keyboard input of the application, so it is closed before
    // the test ends.
    form->Menu(MenuEntry::PopUpObjLabel)->hide();
}

TEST_F(MenuTest, RecentFilesShowOnlyTheirEntries) {
    // The gaps are deliberate: the third path has to stay at mnuRecent3 and not move up into the
    // free second place.
    std::array<std::string, 4> paths{"/a/one.orvl", "", "/b/R&D.orvl", ""};
    form->SetRecentEntries(paths);
    EXPECT_TRUE(form->MenuItem(MenuEntry::recentFilesSep)->isVisible());
    EXPECT_TRUE(form->MenuItem(MenuEntry::mnuRecent1)->isVisible());
    EXPECT_FALSE(form->MenuItem(MenuEntry::mnuRecent2)->isVisible());
    EXPECT_TRUE(form->MenuItem(MenuEntry::mnuRecent3)->isVisible());
    // In menu text a single ampersand marks the shortcut letter, so it is doubled to be shown. The
    // action's data keeps the path as given, and code that needs the file must read that, not the
    // text.
    EXPECT_EQ(form->MenuItem(MenuEntry::mnuRecent3)->text().toStdString(), "/b/R&&D.orvl");
    EXPECT_EQ(form->MenuItem(MenuEntry::mnuRecent3)->data().toString().toStdString(), "/b/R&D.orvl");
    // An empty initialiser gives four empty strings, which hides the entries and also the
    // separator above them.
    form->SetRecentEntries({});
    EXPECT_FALSE(form->MenuItem(MenuEntry::recentFilesSep)->isVisible());
    for (int i = 1; i <= 4; ++i) EXPECT_FALSE(form->MenuItem(RecentEntry(i))->isVisible());
}
