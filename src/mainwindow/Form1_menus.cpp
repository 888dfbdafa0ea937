// The main window's menus: the whole tree in one table, and the handlers of
// the entries that open windows, add boxes or act on the label's body.
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <cstddef>
#include <string>

#include "engine/loop.h"
#include "engine/module1.h"
#include "files/exports.h"
#include "files/filemenu.h"
#include "mainwindow/DrawingArea.h"
#include "mainwindow/Form1.h"
#include "mainwindow/frmSetTime.h"
#include "mainwindow/menubarkeys.h"
#include "platform/core/guard.h"
#include "platform/qt/prompts.h"
#include "platform/qt/showntext.h"

namespace {

enum : unsigned {
    Hidden = 1,     // invisible at start
    Checkable = 2,  // carries a check mark (set only by code)
    Checked = 4,    // checked at start
    PopUp = 8,      // a top-level menu shown only as a pop-up
};

using Handler = void (*)(Form1&);
#define ON(fn) [](Form1& f) { f.fn(); }
#define ON_RECENT(i) [](Form1& f) { f.mnuRecent_Click(i); }

struct MenuDecl {
    int depth;             // 0 on the menu bar (or a pop-up menu), 1 its entries, ...
    const char* name;
    const char* caption;   // "&" marks the access key, "-" is a separator
    const char* shortcut;  // portable key text, "" for none
    unsigned flags;
    Handler handler;       // nullptr: opens its entries, or does nothing
};

// The menu bar in order, then the two pop-up menus.
const MenuDecl kMenus[] = {
    {0, "mnuFile", "File", "", 0, nullptr},
    {1, "mnuNew", "&New", "Ctrl+N", 0, ON(mnuNew_Click)},
    {1, "mnuOpenBeta", "Open Beta", "", Hidden, ON(mnuOpenBeta_Click)},
    {1, "OpenMnu", "&Open", "Ctrl+O", 0, ON(OpenMnu_Click)},
    {1, "mnuSaveBeta", "Save Beta", "", Hidden, nullptr},
    {1, "mnuSave", "&Save", "Ctrl+S", 0, ON(mnuSave_Click)},
    {1, "mnuSaveAndArchive", "Save and Archive", "", Hidden, ON(mnuSaveAndArchive_Click)},
    {1, "mnuSaveAsBeta", "Save As Beta", "", Hidden, nullptr},
    {1, "SaveasMnu", "Save &As...", "", 0, ON(SaveasMnu_Click)},
    {1, "mnuAutoSave", "Auto Save...", "", 0, ON(mnuAutoSave_Click)},
    {1, "mnuOutputFile", "Output File...", "", 0, ON(mnuOutputFile_Click)},
    {1, "mnuSystemicOutputFile", "Systemic Output File...", "", 0, ON(mnuSystemicOutputFile_Click)},
    {1, "mnuScreenShots", "Screen Shots...", "", 0, ON(mnuScreenShots_Click)},
    {1, "mnuDescription", "Description...", "", 0, ON(mnuDescription_Click)},
    {1, "mnuFullResume", "&Full Restore", "F6", Hidden, ON(mnuFullResume_Click)},
    {1, "mnuSandbox", "Create Sandbox File...", "", 0, ON(mnuSandbox_Click)},
    {1, "mnuResumeWithCommands", "&Restore with current commands", "F7", Hidden, ON(mnuResumeWithCommands_Click)},
    {1, "seperator3", "-", "", 0, nullptr},
    {1, "ExitMnu", "E&xit", "Ctrl+Q", 0, ON(ExitMnu_Click)},
    {1, "recentFilesSep", "-", "", Hidden, nullptr},
    {1, "mnuRecent(1)", "", "", Hidden, ON_RECENT(1)},
    {1, "mnuRecent(2)", "", "", Hidden, ON_RECENT(2)},
    {1, "mnuRecent(3)", "", "", Hidden, ON_RECENT(3)},
    {1, "mnuRecent(4)", "", "", Hidden, ON_RECENT(4)},
    {0, "Objectsmnu", "&Objects", "", 0, nullptr},
    {1, "EditObjMnu", "&Edit Object (state vectors)...", "", 0, ON(EditObjMnu_Click)},
    {1, "mnuEditObjectElements", "Edit Object (orbital elements)...", "", 0, ON(mnuEditObjectElements_Click)},
    {1, "CreateObjClassmnu", "Create Objects...", "", 0, ON(CreateObjClassmnu_Click)},
    {1, "mnuDeleteObjects", "Delete Objects...", "", 0, ON(mnuDeleteObjects_Click)},
    {0, "ViewMnu", "&View", "", 0, ON(ViewMnu_Click)},
    {1, "mnuZoomIn", "Zoom In", "", 0, ON(mnuZoomIn_Click)},
    {1, "mnuZoomOut", "Zoom Out", "", 0, ON(mnuZoomOut_Click)},
    {1, "mnuLine", "-", "", 0, nullptr},
    {1, "rb1", "Show Reference Box &1...", "", Hidden, ON(rb1_Click)},
    {1, "rb2", "Show Reference Box &2...", "", Hidden, ON(rb2_Click)},
    {1, "mnuRefBoxS", "Add Distance And Velocity Box", "", 0, ON(mnuRefBoxS_Click)},
    {1, "mnuOrbitRef1", "Show Orbit Reference Box 1...", "", Hidden, ON(mnuOrbitRef1_Click)},
    {1, "mnuAddDeltaLongBox", "Add Delta Longitude Box", "", 0, ON(mnuAddDeltaLongBox_Click)},
    {1, "mnuAddOEB", "Add Orbital Elements Box", "", 0, ON(mnuAddOEB_Click)},
    {1, "OrbitCalculatorMnu", "Orbit &Calculator", "", Hidden, ON(OrbitCalculatorMnu_Click)},
    {1, "mnuAddThrustBox", "Add Thrust Box", "", 0, ON(mnuAddThrustBox_Click)},
    {1, "mnuShowControlPanel", "Show Control &Panel...", "", Hidden, ON(mnuShowControlPanel_Click)},
    {1, "mnuEnergy", "Show System Energy...", "", 0, ON(mnuEnergy_Click)},
    {1, "mnuSpectrum", "Show Spectrum", "", Hidden, ON(mnuSpectrum_Click)},
    {1, "mnuDashboard", "Dash Board Elements", "", 0, nullptr},
    {2, "mnuShowScreenScale", "Screen Width...", "", Checkable, ON(mnuShowScreenScale_Click)},
    {2, "mnuShowTimeRate", "Time Rate...", "", Checkable, ON(mnuShowTimeRate_Click)},
    {2, "mnuFocusObject", "Focus Object...", "", Checkable, ON(mnuFocusObject_Click)},
    {2, "mnuDateAndTime", "Date and Time...", "", Checkable, ON(mnuDateAndTime_Click)},
    {2, "mnuGraphicsOptions", "Graphics Options...", "", Checkable, ON(mnuGraphicsOptions_Click)},
    {2, "mnuShowAll", "Show All", "", 0, nullptr},
    {3, "mnuAlignVertically", "Align Vertically...", "F8", 0, ON(mnuAlignVertically_Click)},
    {3, "mnuAlignHorizontal", "Align Horizontal...", "F9", 0, ON(mnuAlignHorizontal_Click)},
    {2, "mnuHideAll", "Hide All", "", 0, ON(mnuHideAll_Click)},
    {1, "mnuScreenScale", "Show Screen Scale", "", Checkable, ON(mnuScreenScale_Click)},
    {1, "mnuPointer", "Show Pointer", "", Checkable, ON(mnuPointer_Click)},
    {1, "mnuFullScreen", "Full Screen", "F11", 0, ON(mnuFullScreen_Click)},
    {1, "mnuBetaBox", "betabox", "", Hidden, ON(mnuBetaBox_Click)},
    {1, "seperator", "-", "", 0, nullptr},
    {1, "mnuExaggerateObjectSize", "E&xaggerate Object Size", "", Checkable, ON(mnuExaggerateObjectSize_Click)},
    {1, "mnuRotatingFrame", "&Rotating Frame", "", Checkable, ON(mnuRotatingFrame_Click)},
    {1, "mnuRotatingFrameAdjustment", "Rotating Frame &Adjustment...", "", 0, ON(mnuRotatingFrameAdjustment_Click)},
    {1, "sep30", "-", "", 0, nullptr},
    {1, "mnuAddCaption", "Add Caption...", "", 0, ON(mnuAddCaption_Click)},
    {0, "mnuPreferences", "Preferences...", "", 0, ON(mnuPreferences_Click)},
    {0, "mnuTime", "Time", "", 0, nullptr},
    {1, "mnuPausePlay", "Pause", "", 0, ON(mnuPausePlay_Click)},
    {1, "sep34", "-", "", 0, nullptr},
    {1, "mnuSetTime", "Set Time...", "", 0, ON(mnuSetTime_Click)},
    {1, "sepTime1", "-", "", 0, nullptr},
    {1, "mnuTimeForward", "Time &Forward", "", Checkable | Checked, ON(mnuTimeForward_Click)},
    {1, "mnutimebackwards", "Time &Backwards", "", Checkable, ON(mnutimebackwards_Click)},
    {1, "tssep", "-", "", 0, nullptr},
    {1, "mnuTimeStepControl", "Time Step Control...", "", 0, ON(mnuTimeStepControl_Click)},
    {0, "mnuAutoPilot", "&Auto Pilot...", "", 0, ON(mnuAutoPilot_Click)},
    {0, "Helpmnu", "&Help", "", 0, nullptr},
    {1, "mnuOrvlHelp", "Orvalon Help...", "", 0, ON(mnuOrvlHelp_Click)},
    {1, "mnuOnlineHelp", "Orvalon Online Help...", "", 0, ON(mnuOnlineHelp_Click)},
    {1, "dim5", "-", "", 0, nullptr},
    {1, "mnuAbout", "About...", "", 0, ON(mnuAbout_Click)},
    {0, "mnuBeta", "Beta", "", 0, nullptr},
    {1, "mnuChooseDLL", "Choose .dll ...", "", 0, ON(mnuChooseDLL_Click)},
    {1, "mnuRelativeView", "Relative View", "", 0, ON(mnuRelativeView_Click)},

    {0, "PopUpObjLabel", "PopUpObjLabel", "", PopUp, nullptr},
    {1, "mnuDisplayOrbitalElements", "Display Orbital Elements", "", 0, ON(mnuDisplayOrbitalElements_Click)},
    {1, "mnuFocusThisObject", "Focus This Object", "", 0, ON(mnuFocusThisObject_Click)},
    {1, "mnuEditThisObject", "Edit this Object", "", 0, ON(mnuEditThisObject_Click)},
    {1, "mnuDeleteThisObject", "Delete This Object", "", 0, ON(mnuDeleteThisObject_Click)},
    {0, "mnuScale", "popupmenuscale", "", PopUp, nullptr},
    {1, "mnuScalePreferences", "Preferences...", "", 0, ON(mnuScalePreferences_Click)},
    {1, "mnuScaleHide", "Hide", "", 0, ON(mnuScaleHide_Click)},
};

#undef ON
#undef ON_RECENT

constexpr int kMaxMenuDepth = 4;

}  // namespace

void Form1::BuildMenus() {
    constexpr std::size_t count = std::size(kMenus);
    QMenu* open[kMaxMenuDepth] = {};
    for (std::size_t i = 0; i < count; ++i) {
        const MenuDecl& d = kMenus[i];
        const bool hasEntries = i + 1 < count && kMenus[i + 1].depth > d.depth;
        const QString caption = QString::fromUtf8(d.caption);
        QMenu* parent = d.depth > 0 ? open[d.depth - 1] : nullptr;

        QAction* action = nullptr;
        if (hasEntries) {
            QMenu* menu = nullptr;
            if (parent) {
                menu = parent->addMenu(caption);
            } else {
                menu = new QMenu(caption, this);
                if (!(d.flags & PopUp)) {
                    menuBar()->addMenu(menu);
                    connect(menu, &QMenu::aboutToHide, this, [this] { ReturnFocusAfterMenu(); });
                }
            }
            menu->setObjectName(d.name);
            open[d.depth] = menu;
            menus_[d.name] = menu;
            action = menu->menuAction();
            if (d.handler) connect(menu, &QMenu::aboutToShow, this, [this, h = d.handler] { h(*this); });
        } else if (caption == "-") {
            action = parent->addSeparator();
        } else {
            action = parent ? parent->addAction(caption) : menuBar()->addAction(caption);
            if (d.flags & Checkable) {
                action->setCheckable(true);
                action->setChecked(d.flags & Checked);
            }
            if (*d.shortcut) action->setShortcut(QKeySequence(QString::fromUtf8(d.shortcut)));
            if (d.handler) {
                // The handlers keep the check marks themselves, each deciding
                // by the mark as it stood before the click.
                connect(action, &QAction::triggered, this, [this, action, h = d.handler] {
                    if (action->isCheckable()) action->setChecked(!action->isChecked());
                    h(*this);
                });
            }
        }
        action->setObjectName(d.name);
        if (d.flags & Hidden) action->setVisible(false);
        menuItems_[d.name] = action;
    }

    mnuFile = Menu("mnuFile");
    mnuNew = MenuItem("mnuNew");
    ExitMnu = MenuItem("ExitMnu");
    recentFilesSep = MenuItem("recentFilesSep");
    for (int i = 1; i <= 4; ++i) mnuRecent[i] = MenuItem("mnuRecent(" + std::to_string(i) + ")");
    Objectsmnu = Menu("Objectsmnu");
    ViewMnu = Menu("ViewMnu");
    mnuZoomIn = MenuItem("mnuZoomIn");
    mnuZoomOut = MenuItem("mnuZoomOut");
    rb1 = MenuItem("rb1");
    rb2 = MenuItem("rb2");
    mnuShowScreenScale = MenuItem("mnuShowScreenScale");
    mnuShowTimeRate = MenuItem("mnuShowTimeRate");
    mnuFocusObject = MenuItem("mnuFocusObject");
    mnuDateAndTime = MenuItem("mnuDateAndTime");
    mnuGraphicsOptions = MenuItem("mnuGraphicsOptions");
    mnuScreenScale = MenuItem("mnuScreenScale");
    mnuPointer = MenuItem("mnuPointer");
    mnuFullScreen = MenuItem("mnuFullScreen");
    mnuExaggerateObjectSize = MenuItem("mnuExaggerateObjectSize");
    mnuRotatingFrame = MenuItem("mnuRotatingFrame");
    mnuPreferences = MenuItem("mnuPreferences");
    mnuTime = Menu("mnuTime");
    mnuPausePlay = MenuItem("mnuPausePlay");
    mnuTimeForward = MenuItem("mnuTimeForward");
    mnutimebackwards = MenuItem("mnutimebackwards");
    mnuAutoPilot = MenuItem("mnuAutoPilot");
    Helpmnu = Menu("Helpmnu");
    mnuBeta = Menu("mnuBeta");
    PopUpObjLabel = Menu("PopUpObjLabel");
    mnuScale = Menu("mnuScale");

    // Whatever paused or resumed the loop (the editors pause it while they
    // are open), the entry reads the state it switches to.
    connect(mnuTime, &QMenu::aboutToShow, this, [this] { ShowPauseState(); });
    ui::UseMenuBarKeys(menuBar());
}

QAction* Form1::MenuItem(const std::string& name) const {
    const auto it = menuItems_.find(name);
    return it == menuItems_.end() ? nullptr : it->second;
}

// A menu closed with Esc leaves the menu bar holding the keyboard, and the
// one-key shortcuts would reach it instead of the drawing. Once the menu has
// gone (and only when nothing else took the keyboard, such as a window the
// entry opened), the drawing gets the keyboard back.
void Form1::ReturnFocusAfterMenu() {
    QTimer::singleShot(0, this, [this] {
        if (QApplication::activePopupWidget()) return;
        // Another control or window took the keyboard: it keeps it.
        QWidget* focus = QApplication::focusWidget();
        if (focus && focus != menuBar() && focus != this) return;
        if (area_) area_->setFocus(Qt::OtherFocusReason);
    });
}

QMenu* Form1::Menu(const std::string& name) const {
    const auto it = menus_.find(name);
    return it == menus_.end() ? nullptr : it->second;
}

void Form1::SetRecentEntries(const std::array<std::string, 4>& paths) {
    bool any = false;
    for (int i = 1; i <= 4; ++i) {
        const std::string& path = paths[static_cast<std::size_t>(i - 1)];
        QAction* entry = mnuRecent[i];
        const bool shown = !path.empty();
        // A "&" in a path is text, not an access key.
        entry->setText(shown ? platform::ShownText(path).replace("&", "&&") : QString());
        entry->setData(QString::fromStdString(path));
        entry->setVisible(shown);
        any = any || shown;
    }
    recentFilesSep->setVisible(any);
}

// ---- File menu -----------------------------------------------------------------

void Form1::mnuOpenBeta_Click() {
    if (commands.openBeta) commands.openBeta();
}
void Form1::OpenMnu_Click() { files::OpenMnu_Click(); }
void Form1::mnuSave_Click() { files::mnuSave_Click(); }
void Form1::mnuSaveAndArchive_Click() { files::mnuSaveAndArchive_Click(); }
void Form1::SaveasMnu_Click() { files::SaveasMnu_Click(); }
void Form1::mnuAutoSave_Click() { windows.frmAutoSave.Show(); }
void Form1::mnuOutputFile_Click() { windows.frmOutputFile.Show(); }
void Form1::mnuSystemicOutputFile_Click() { windows.frmSystemic.Show(); }
void Form1::mnuScreenShots_Click() { windows.frmScreenShots.Show(); }
void Form1::mnuDescription_Click() { windows.frmDescription.Show(); }
void Form1::mnuFullResume_Click() { files::mnuFullResume_Click(); }
void Form1::mnuSandbox_Click() {
    if (commands.createSandboxFile) commands.createSandboxFile();
}
void Form1::ExportElementsText() { files::ExportElementsText(this); }
void Form1::mnuResumeWithCommands_Click() { files::mnuResumeWithCommands_Click(); }
void Form1::ExitMnu_Click() { close(); }

void Form1::mnuRecent_Click(int index) {
    if (index < 1 || index > 4 || !mnuRecent[index]) return;
    files::mnuRecent_Click(mnuRecent[index]->data().toString().toStdString());
}

// ---- Objects menu --------------------------------------------------------------

namespace {
// The body the Objects menu's editors open on: the focus body, body 1 while
// the floating focus point is the focus.
int EditorBody() {
    const int focus = Module1::Bodies.focusobj;
    return focus < 1 ? 1 : focus;
}
}  // namespace

void Form1::EditObjMnu_Click() {
    windows.ObjEdit.Unload();
    windows.ObjEdit.ShowOn(EditorBody());
}

void Form1::mnuEditObjectElements_Click() {
    windows.frmEditObjectsElements.Unload();
    windows.frmEditObjectsElements.ShowOn(EditorBody());
}

void Form1::CreateObjClassmnu_Click() { windows.frmCreateMultipleObjects.Show(); }
void Form1::mnuDeleteObjects_Click() { windows.frmDeleteObjects.Show(); }

// ---- View menu -----------------------------------------------------------------

void Form1::ViewMnu_Click() {
    const auto& loop = Module1::Loop;
    rb1->setText(loop.refbox1loaded ? "Hide Reference Box 1" : "Show Reference Box 1");
    rb2->setText(loop.refbox2loaded ? "Hide Reference Box 2" : "Show Reference Box 2");
}

void Form1::mnuZoomIn_Click() { Command1_Click(); }
void Form1::mnuZoomOut_Click() { Command2_Click(); }

// A reference box that is loaded but hidden is unloaded first, so that it
// comes back through its load handler.
void Form1::rb1_Click() {
    const bool visible = windows.RefBox1.Loaded();
    windows.RefBox1.Unload();
    if (!visible) windows.RefBox1.Show();
}

// At the start of every run the open reference boxes come forward again.
void Form1::ShowReferenceBoxes() {
    if (Module1::Loop.refbox1loaded) windows.RefBox1.Show();
    if (Module1::Loop.refbox2loaded) windows.RefBox2.Show();
}

void Form1::rb2_Click() {
    const bool visible = windows.RefBox2.Loaded();
    windows.RefBox2.Unload();
    if (!visible) windows.RefBox2.Show();
}

int Form1::AddBox(const std::function<int()>& add, const std::string& what) {
    if (!add) return 0;
    const int k = add();
    if (k == 0) {
        platform::MsgBox("All 100 " + what + " are open; close one to add another.", "Orvalon",
                         platform::MsgButtons::Ok, this);
    }
    return k;
}

void Form1::mnuRefBoxS_Click() { AddBox(boxes.addDistanceBox, "distance and velocity boxes"); }
void Form1::mnuAddDeltaLongBox_Click() { AddBox(boxes.addDeltaLongBox, "delta longitude boxes"); }

void Form1::mnuAddOEB_Click() {
    const int k = AddBox(boxes.addOrbitBox, "orbital elements boxes");
    if (k != 0) OrbitBoxNewSlot = k;
}

void Form1::mnuAddThrustBox_Click() {
    const int k = AddBox(boxes.addThrustBox, "thrust boxes");
    if (k != 0) ThrustBoxNewSlot = k;
}

void Form1::mnuOrbitRef1_Click() { windows.RefBoxOrbit1.Show(); }

void Form1::OrbitCalculatorMnu_Click() {
    windows.OrbitCalculator.Unload();
    windows.OrbitCalculator.Show();
}

void Form1::mnuShowControlPanel_Click() {
    windows.FormControlCenter.Unload();
    windows.FormControlCenter.Show();
}

void Form1::mnuEnergy_Click() { windows.frmSystemEnergy.Show(); }
void Form1::mnuSpectrum_Click() { windows.frmSpectrum.Show(); }

void Form1::ToggleDashWindow(const ui::WindowSeam& window, bool shown) {
    if (shown) {
        window.Unload();
    } else {
        window.Show();
    }
}

void Form1::mnuShowScreenScale_Click() {
    ToggleDashWindow(windows.frmScreenScale, mnuShowScreenScale->isChecked());
}
void Form1::mnuShowTimeRate_Click() {
    ToggleDashWindow(windows.frmTimeRate, mnuShowTimeRate->isChecked());
}
void Form1::mnuFocusObject_Click() {
    ToggleDashWindow(windows.frmFocusObject, mnuFocusObject->isChecked());
}
void Form1::mnuDateAndTime_Click() {
    ToggleDashWindow(windows.frmDateAndTime, mnuDateAndTime->isChecked());
}
void Form1::mnuGraphicsOptions_Click() {
    ToggleDashWindow(windows.frmGraphicsOptions, mnuGraphicsOptions->isChecked());
}

void Form1::mnuAlignVertically_Click() {
    if (commands.alignToolBoxesVertically) commands.alignToolBoxesVertically();
}
void Form1::mnuAlignHorizontal_Click() {
    if (commands.alignToolBoxesHorizontally) commands.alignToolBoxesHorizontally();
}

void Form1::mnuHideAll_Click() {
    if (hideDashboards) {
        hideDashboards();
        return;
    }
    windows.frmScreenScale.Unload();
    windows.frmTimeRate.Unload();
    windows.frmFocusObject.Unload();
    windows.frmDateAndTime.Unload();
    windows.frmGraphicsOptions.Unload();
}

void Form1::ClearPointerMenuCheck() { mnuPointer->setChecked(false); }

void Form1::mnuBetaBox_Click() { windows.RefBoxS.Show(); }
// Nothing to choose on this platform: the entry tells which step moves the
// bodies.
void Form1::mnuChooseDLL_Click() { platform::MsgBox(engine::LoopLibraryInUse(), "Loop Library", platform::MsgButtons::Ok, this); }
void Form1::mnuPreferences_Click() { windows.frmPreferences.Show(); }

// ---- Time menu and the menu bar's own entries ------------------------------------

void Form1::mnuSetTime_Click() { frmSetTime::ShowFrom(this); }
void Form1::mnuTimeStepControl_Click() { windows.frmTimeStepControl.Show(); }
void Form1::mnuAutoPilot_Click() { windows.frmAutoPilot.Show(); }

void Form1::RunBatchElementsReport() {
    if (commands.writeBatchOrbitReport) commands.writeBatchOrbitReport();
}

// ---- The body label's pop-up menu ------------------------------------------------

void Form1::ShowObjLabelPopup() { PopUpObjLabel->popup(QCursor::pos()); }

namespace {
// The name of the first body from index 0 ("Floating" included) whose name
// equals name; empty text when none does.
std::string FirstBodyNamed(const std::string& name) {
    const auto& t = Module1::Bodies;
    for (int i = 0; i <= t.objects && i <= engine::MaxBodyIndex; ++i) {
        if (t.objname[i] == name) return t.objname[i];
    }
    return {};
}
}  // namespace

void Form1::mnuDisplayOrbitalElements_Click() {
    const int k = AddBox(boxes.addOrbitBox, "orbital elements boxes");
    if (k == 0) return;
    OrbitBoxNewSlot = k;
    const auto& t = Module1::Bodies;
    std::string body, reference;
    if (platform::InRange(popupObject, 0, engine::MaxBodyIndex)) {
        body = FirstBodyNamed(t.objname[popupObject]);
        reference = FirstBodyNamed(t.objref[popupObject]);
    }
    if (boxes.presetOrbitBox) boxes.presetOrbitBox(k, body, reference);
}

void Form1::mnuFocusThisObject_Click() {
    auto& t = Module1::Bodies;
    // The label may belong to a body that has gone since it was clicked.
    if (!t.IsBody(popupObject)) return;
    t.focusobj = popupObject;
    ClearDrawingArea();
    for (int i = 1; i <= t.objects; ++i) {
        if (objLabel.Loaded(i)) {
            objLabel[i].Left = -100;
            objLabel[i].Top = -100;
        }
        t.PrevScreenX[i] = -1000;
        t.PrevScreenY[i] = -1000;
    }
    UpdateScreen();
}

void Form1::mnuEditThisObject_Click() { windows.ObjEdit.ShowOn(popupObject); }

void Form1::mnuDeleteThisObject_Click() { Module1::DeleteObject(popupObject); }
