// The main window's menus: the whole tree in one table, and the handlers of
// the entries that open windows, add boxes or act on the label's body.
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <cstddef>
#include <optional>
#include <string>

#include "engine/loop.h"
#include "engine/module1.h"
#include "files/exports.h"
#include "files/filemenu.h"
#include "mainwindow/DrawingArea.h"
#include "mainwindow/Form1.h"
#include "platform/qt/windowregistry.h"
#include "mainwindow/menubarkeys.h"
#include "platform/core/guard.h"
#include "platform/qt/prompts.h"
#include "platform/qt/showntext.h"

namespace {

enum : unsigned {
    Hidden = 1,          // invisible at start
    Checkable = 2,       // carries a check mark (set only by code)
    CheckedAtStart = 4,  // checked at start
    PopUp = 8,           // a top-level menu shown only as a pop-up
};

using Handler = void (*)(Form1&);
#define ON(fn) [](Form1& f) { f.fn(); }, std::nullopt, MenuWindow::Opens
#define ON_RECENT(i) [](Form1& f) { f.mnuRecent_Click(i); }, std::nullopt, MenuWindow::Opens
// An entry that opens a window names its row of platform::Windows().
#define OPEN(kind) nullptr, platform::Win::kind, MenuWindow::Opens
#define REOPEN(kind) nullptr, platform::Win::kind, MenuWindow::Reopens
#define TOGGLE(kind) nullptr, platform::Win::kind, MenuWindow::Toggles
// An entry with no handler: it opens its entries or does nothing.
#define ON_NOTHING nullptr, std::nullopt, MenuWindow::Opens

struct MenuDecl {
    int depth;             // 0 on the menu bar (or a pop-up menu), 1 its entries, ...
    const char* name;
    const char* caption;   // "&" marks the access key, "-" is a separator
    const char* shortcut;  // portable key text, "" for none
    unsigned flags;
    Handler handler;       // nullptr: opens its entries, its window, or does nothing
    std::optional<platform::Win> window;  // the row of the window it opens, if any
    MenuWindow opening;    // how it opens that window
};

// The menu bar in order, then the two pop-up menus.
const MenuDecl kMenus[] = {
    {0, "mnuFile", "File", "", 0, ON_NOTHING},
    {1, "mnuNew", "&New", "Ctrl+N", 0, ON(mnuNew_Click)},
    {1, "mnuOpenBeta", "Open Beta", "", Hidden, ON(mnuOpenBeta_Click)},
    {1, "OpenMnu", "&Open", "Ctrl+O", 0, ON(OpenMnu_Click)},
    {1, "mnuSaveBeta", "Save Beta", "", Hidden, ON_NOTHING},
    {1, "mnuSave", "&Save", "Ctrl+S", 0, ON(mnuSave_Click)},
    {1, "mnuSaveAndArchive", "Save and Archive", "", Hidden, ON(mnuSaveAndArchive_Click)},
    {1, "mnuSaveAsBeta", "Save As Beta", "", Hidden, ON_NOTHING},
    {1, "SaveasMnu", "Save &As...", "", 0, ON(SaveasMnu_Click)},
    {1, "mnuAutoSave", "Auto Save...", "", 0, OPEN(frmAutoSave)},
    {1, "mnuOutputFile", "Output File...", "", 0, OPEN(frmOutputFile)},
    {1, "mnuSystemicOutputFile", "Systemic Output File...", "", 0, OPEN(frmSystemic)},
    {1, "mnuScreenShots", "Screen Shots...", "", 0, OPEN(frmScreenShots)},
    {1, "mnuDescription", "Description...", "", 0, OPEN(frmDescription)},
    {1, "mnuFullResume", "&Full Restore", "F6", Hidden, ON(mnuFullResume_Click)},
    {1, "mnuSandbox", "Create Sandbox File...", "", 0, ON(mnuSandbox_Click)},
    {1, "mnuResumeWithCommands", "&Restore with current commands", "F7", Hidden, ON(mnuResumeWithCommands_Click)},
    {1, "seperator3", "-", "", 0, ON_NOTHING},
    {1, "ExitMnu", "E&xit", "Ctrl+Q", 0, ON(ExitMnu_Click)},
    {1, "recentFilesSep", "-", "", Hidden, ON_NOTHING},
    {1, "mnuRecent(1)", "", "", Hidden, ON_RECENT(1)},
    {1, "mnuRecent(2)", "", "", Hidden, ON_RECENT(2)},
    {1, "mnuRecent(3)", "", "", Hidden, ON_RECENT(3)},
    {1, "mnuRecent(4)", "", "", Hidden, ON_RECENT(4)},
    {0, "Objectsmnu", "&Objects", "", 0, ON_NOTHING},
    {1, "EditObjMnu", "&Edit Object (state vectors)...", "", 0, ON(EditObjMnu_Click)},
    {1, "mnuEditObjectElements", "Edit Object (orbital elements)...", "", 0, ON(mnuEditObjectElements_Click)},
    {1, "CreateObjClassmnu", "Create Objects...", "", 0, OPEN(frmCreateMultipleObjects)},
    {1, "mnuDeleteObjects", "Delete Objects...", "", 0, OPEN(frmDeleteObjects)},
    {0, "ViewMnu", "&View", "", 0, ON(ViewMnu_Click)},
    {1, "mnuZoomIn", "Zoom In", "", 0, ON(mnuZoomIn_Click)},
    {1, "mnuZoomOut", "Zoom Out", "", 0, ON(mnuZoomOut_Click)},
    {1, "mnuLine", "-", "", 0, ON_NOTHING},
    {1, "rb1", "Show Reference Box &1...", "", Hidden, ON(rb1_Click)},
    {1, "rb2", "Show Reference Box &2...", "", Hidden, ON(rb2_Click)},
    {1, "mnuRefBoxS", "Add Distance And Velocity Box", "", 0, ON(mnuRefBoxS_Click)},
    {1, "mnuOrbitRef1", "Show Orbit Reference Box 1...", "", Hidden, OPEN(RefBoxOrbit1)},
    {1, "mnuAddDeltaLongBox", "Add Delta Longitude Box", "", 0, ON(mnuAddDeltaLongBox_Click)},
    {1, "mnuAddOEB", "Add Orbital Elements Box", "", 0, ON(mnuAddOEB_Click)},
    {1, "OrbitCalculatorMnu", "Orbit &Calculator", "", Hidden, REOPEN(OrbitCalculator)},
    {1, "mnuAddThrustBox", "Add Thrust Box", "", 0, ON(mnuAddThrustBox_Click)},
    {1, "mnuShowControlPanel", "Show Control &Panel...", "", Hidden, REOPEN(FormControlCenter)},
    {1, "mnuEnergy", "Show System Energy...", "", 0, OPEN(frmSystemEnergy)},
    {1, "mnuSpectrum", "Show Spectrum", "", Hidden, OPEN(frmSpectrum)},
    {1, "mnuDashboard", "Dash Board Elements", "", 0, ON_NOTHING},
    {2, "mnuShowScreenScale", "Screen Width...", "", Checkable, TOGGLE(frmScreenScale)},
    {2, "mnuShowTimeRate", "Time Rate...", "", Checkable, TOGGLE(frmTimeRate)},
    {2, "mnuFocusObject", "Focus Object...", "", Checkable, TOGGLE(frmFocusObject)},
    {2, "mnuDateAndTime", "Date and Time...", "", Checkable, TOGGLE(frmDateAndTime)},
    {2, "mnuGraphicsOptions", "Graphics Options...", "", Checkable, TOGGLE(frmGraphicsOptions)},
    {2, "mnuShowAll", "Show All", "", 0, ON_NOTHING},
    {3, "mnuAlignVertically", "Align Vertically...", "F8", 0, ON(mnuAlignVertically_Click)},
    {3, "mnuAlignHorizontal", "Align Horizontal...", "F9", 0, ON(mnuAlignHorizontal_Click)},
    {2, "mnuHideAll", "Hide All", "", 0, ON(mnuHideAll_Click)},
    {1, "mnuScreenScale", "Show Screen Scale", "", Checkable, ON(mnuScreenScale_Click)},
    {1, "mnuPointer", "Show Pointer", "", Checkable, ON(mnuPointer_Click)},
    {1, "mnuFullScreen", "Full Screen", "F11", 0, ON(mnuFullScreen_Click)},
    {1, "mnuBetaBox", "betabox", "", Hidden, OPEN(RefBoxS)},
    {1, "seperator", "-", "", 0, ON_NOTHING},
    {1, "mnuExaggerateObjectSize", "E&xaggerate Object Size", "", Checkable, ON(mnuExaggerateObjectSize_Click)},
    {1, "mnuRotatingFrame", "&Rotating Frame", "", Checkable, ON(mnuRotatingFrame_Click)},
    {1, "mnuRotatingFrameAdjustment", "Rotating Frame &Adjustment...", "", 0, REOPEN(frmRotatingPeriod)},
    {1, "sep30", "-", "", 0, ON_NOTHING},
    {1, "mnuAddCaption", "Add Caption...", "", 0, OPEN(frmAddCaption)},
    {0, "mnuPreferences", "Preferences...", "", 0, OPEN(frmPreferences)},
    {0, "mnuTime", "Time", "", 0, ON_NOTHING},
    {1, "mnuPausePlay", "Pause", "", 0, ON(mnuPausePlay_Click)},
    {1, "sep34", "-", "", 0, ON_NOTHING},
    {1, "mnuSetTime", "Set Time...", "", 0, OPEN(frmSetTime)},
    {1, "sepTime1", "-", "", 0, ON_NOTHING},
    {1, "mnuTimeForward", "Time &Forward", "", Checkable | CheckedAtStart, ON(mnuTimeForward_Click)},
    {1, "mnutimebackwards", "Time &Backwards", "", Checkable, ON(mnutimebackwards_Click)},
    {1, "tssep", "-", "", 0, ON_NOTHING},
    {1, "mnuTimeStepControl", "Time Step Control...", "", 0, OPEN(frmTimeStepControl)},
    {0, "mnuAutoPilot", "&Auto Pilot...", "", 0, OPEN(frmAutoPilot)},
    {0, "Helpmnu", "&Help", "", 0, ON_NOTHING},
    {1, "mnuOrvlHelp", "Orvalon Help...", "", 0, ON(mnuOrvlHelp_Click)},
    {1, "mnuOnlineHelp", "Orvalon Online Help...", "", 0, ON(mnuOnlineHelp_Click)},
    {1, "dim5", "-", "", 0, ON_NOTHING},
    {1, "mnuAbout", "About...", "", 0, OPEN(frmAbout)},
    {0, "mnuBeta", "Beta", "", 0, ON_NOTHING},
    {1, "mnuChooseDLL", "Choose .dll ...", "", 0, ON(mnuChooseDLL_Click)},
    {1, "mnuRelativeView", "Relative View", "", 0, OPEN(Form2)},

    {0, "PopUpObjLabel", "PopUpObjLabel", "", PopUp, ON_NOTHING},
    {1, "mnuDisplayOrbitalElements", "Display Orbital Elements", "", 0, ON(mnuDisplayOrbitalElements_Click)},
    {1, "mnuFocusThisObject", "Focus This Object", "", 0, ON(mnuFocusThisObject_Click)},
    {1, "mnuEditThisObject", "Edit this Object", "", 0, ON(mnuEditThisObject_Click)},
    {1, "mnuDeleteThisObject", "Delete This Object", "", 0, ON(mnuDeleteThisObject_Click)},
    {0, "mnuScale", "popupmenuscale", "", PopUp, ON_NOTHING},
    {1, "mnuScalePreferences", "Preferences...", "", 0, OPEN(frmPreferences)},
    {1, "mnuScaleHide", "Hide", "", 0, ON(mnuScaleHide_Click)},
};

#undef ON
#undef ON_RECENT
#undef OPEN
#undef REOPEN
#undef TOGGLE
#undef ON_NOTHING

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
                action->setChecked(d.flags & CheckedAtStart);
            }
            if (*d.shortcut) action->setShortcut(QKeySequence(QString::fromUtf8(d.shortcut)));
            if (d.handler || d.window) {
                // The handlers keep the check marks themselves, each deciding
                // by the mark as it stood before the click.
                connect(action, &QAction::triggered, this, [this, action, d] {
                    if (action->isCheckable()) action->setChecked(!action->isChecked());
                    if (d.handler)
                        d.handler(*this);
                    else
                        OpenWindowOf(*d.window, d.opening, *action);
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

void Form1::OpenWindowOf(platform::Win kind, MenuWindow opening, const QAction& entry) {
    auto& windows = platform::Windows();
    switch (opening) {
        case MenuWindow::Opens: windows.Open(kind); break;
        case MenuWindow::Reopens: windows.Reopen(kind); break;
        case MenuWindow::Toggles: ToggleWindow(kind, entry.isChecked()); break;
    }
}

std::vector<MenuWindowEntry> Form1::MenuWindowEntries() {
    std::vector<MenuWindowEntry> out;
    for (const MenuDecl& d : kMenus)
        if (d.window) out.push_back({d.name, *d.window, d.opening});
    return out;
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

bool Form1::Checked(std::string_view entry) const {
    const auto it = menuItems_.find(entry);
    return it != menuItems_.end() && it->second->isChecked();
}

void Form1::SetChecked(std::string_view entry, bool on) {
    const auto it = menuItems_.find(entry);
    if (it != menuItems_.end()) it->second->setChecked(on);
}

void Form1::PopUpMenu(std::string_view menu) {
    const auto it = menus_.find(menu);
    if (it != menus_.end()) it->second->popup(QCursor::pos());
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
    if (hooks_.commands.openBeta) hooks_.commands.openBeta();
}
void Form1::OpenMnu_Click() { files::OpenMnu_Click(); }
void Form1::mnuSave_Click() { files::mnuSave_Click(); }
void Form1::mnuSaveAndArchive_Click() { files::mnuSaveAndArchive_Click(); }
void Form1::SaveasMnu_Click() { files::SaveasMnu_Click(); }
void Form1::mnuAutoSave_Click() { platform::Windows().Open(platform::Win::frmAutoSave); }
void Form1::mnuOutputFile_Click() { platform::Windows().Open(platform::Win::frmOutputFile); }
void Form1::mnuSystemicOutputFile_Click() { platform::Windows().Open(platform::Win::frmSystemic); }
void Form1::mnuScreenShots_Click() { platform::Windows().Open(platform::Win::frmScreenShots); }
void Form1::mnuDescription_Click() { platform::Windows().Open(platform::Win::frmDescription); }
void Form1::mnuFullResume_Click() { files::mnuFullResume_Click(); }
void Form1::mnuSandbox_Click() {
    if (hooks_.commands.createSandboxFile) hooks_.commands.createSandboxFile();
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
    platform::Windows().Unload(platform::Win::ObjEdit);
    platform::Windows().OpenOn(platform::Win::ObjEdit, EditorBody());
}

void Form1::mnuEditObjectElements_Click() {
    platform::Windows().Unload(platform::Win::frmEditObjectsElements);
    platform::Windows().OpenOn(platform::Win::frmEditObjectsElements, EditorBody());
}

void Form1::CreateObjClassmnu_Click() { platform::Windows().Open(platform::Win::frmCreateMultipleObjects); }
void Form1::mnuDeleteObjects_Click() { platform::Windows().Open(platform::Win::frmDeleteObjects); }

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
void Form1::rb1_Click() { ShowOrHideReferenceBox(platform::Win::RefBox1); }
void Form1::rb2_Click() { ShowOrHideReferenceBox(platform::Win::RefBox2); }

void Form1::ShowOrHideReferenceBox(platform::Win kind) {
    auto& windows = platform::Windows();
    const bool visible = windows.Loaded(kind);
    windows.Unload(kind);
    if (!visible) windows.Open(kind);
}

// At the start of every run the open reference boxes come forward again.
void Form1::ShowReferenceBoxes() {
    if (Module1::Loop.refbox1loaded) platform::Windows().Open(platform::Win::RefBox1);
    if (Module1::Loop.refbox2loaded) platform::Windows().Open(platform::Win::RefBox2);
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

void Form1::mnuRefBoxS_Click() { AddBox(hooks_.boxes.addDistanceBox, "distance and velocity boxes"); }
void Form1::mnuAddDeltaLongBox_Click() { AddBox(hooks_.boxes.addDeltaLongBox, "delta longitude boxes"); }

void Form1::mnuAddOEB_Click() {
    const int k = AddBox(hooks_.boxes.addOrbitBox, "orbital elements boxes");
    if (k != 0) orbitBoxNewSlot_ = k;
}

void Form1::mnuAddThrustBox_Click() {
    const int k = AddBox(hooks_.boxes.addThrustBox, "thrust boxes");
    if (k != 0) thrustBoxNewSlot_ = k;
}

void Form1::mnuOrbitRef1_Click() { platform::Windows().Open(platform::Win::RefBoxOrbit1); }
void Form1::OrbitCalculatorMnu_Click() { platform::Windows().Reopen(platform::Win::OrbitCalculator); }
void Form1::mnuShowControlPanel_Click() { platform::Windows().Reopen(platform::Win::FormControlCenter); }
void Form1::mnuEnergy_Click() { platform::Windows().Open(platform::Win::frmSystemEnergy); }
void Form1::mnuSpectrum_Click() { platform::Windows().Open(platform::Win::frmSpectrum); }

void Form1::ToggleWindow(platform::Win kind, bool shown) {
    if (shown) {
        platform::Windows().Unload(kind);
    } else {
        platform::Windows().Open(kind);
    }
}

void Form1::mnuShowScreenScale_Click() { ToggleWindow(platform::Win::frmScreenScale, mnuShowScreenScale->isChecked()); }
void Form1::mnuShowTimeRate_Click() { ToggleWindow(platform::Win::frmTimeRate, mnuShowTimeRate->isChecked()); }
void Form1::mnuFocusObject_Click() { ToggleWindow(platform::Win::frmFocusObject, mnuFocusObject->isChecked()); }
void Form1::mnuDateAndTime_Click() { ToggleWindow(platform::Win::frmDateAndTime, mnuDateAndTime->isChecked()); }
void Form1::mnuGraphicsOptions_Click() { ToggleWindow(platform::Win::frmGraphicsOptions, mnuGraphicsOptions->isChecked()); }

void Form1::mnuAlignVertically_Click() {
    if (hooks_.commands.alignToolBoxesVertically) hooks_.commands.alignToolBoxesVertically();
}
void Form1::mnuAlignHorizontal_Click() {
    if (hooks_.commands.alignToolBoxesHorizontally) hooks_.commands.alignToolBoxesHorizontally();
}

void Form1::mnuHideAll_Click() {
    using platform::Win;
    for (const Win kind : {Win::frmScreenScale, Win::frmTimeRate, Win::frmFocusObject, Win::frmDateAndTime,
                           Win::frmGraphicsOptions})
        platform::Windows().Unload(kind);
}

void Form1::ClearPointerMenuCheck() { mnuPointer->setChecked(false); }

void Form1::mnuBetaBox_Click() { platform::Windows().Open(platform::Win::RefBoxS); }
// Nothing to choose on this platform: the entry tells which step moves the
// bodies.
void Form1::mnuChooseDLL_Click() { platform::MsgBox(engine::LoopLibraryInUse(), "Loop Library", platform::MsgButtons::Ok, this); }
void Form1::mnuPreferences_Click() { platform::Windows().Open(platform::Win::frmPreferences); }

// ---- Time menu and the menu bar's own entries ------------------------------------

void Form1::mnuSetTime_Click() { platform::Windows().Open(platform::Win::frmSetTime); }
void Form1::mnuTimeStepControl_Click() { platform::Windows().Open(platform::Win::frmTimeStepControl); }
void Form1::mnuAutoPilot_Click() { platform::Windows().Open(platform::Win::frmAutoPilot); }

void Form1::RunBatchElementsReport() {
    if (hooks_.commands.writeBatchOrbitReport) hooks_.commands.writeBatchOrbitReport();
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
    const int k = AddBox(hooks_.boxes.addOrbitBox, "orbital elements boxes");
    if (k == 0) return;
    orbitBoxNewSlot_ = k;
    const auto& t = Module1::Bodies;
    std::string body, reference;
    if (platform::InRange(popupObject_, 0, engine::MaxBodyIndex)) {
        body = FirstBodyNamed(t.objname[popupObject_]);
        reference = FirstBodyNamed(t.objref[popupObject_]);
    }
    if (hooks_.boxes.presetOrbitBox) hooks_.boxes.presetOrbitBox(k, body, reference);
}

void Form1::mnuFocusThisObject_Click() {
    auto& t = Module1::Bodies;
    // The label may belong to a body that has gone since it was clicked.
    if (!t.IsBody(popupObject_)) return;
    t.focusobj = popupObject_;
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

void Form1::mnuEditThisObject_Click() { platform::Windows().OpenOn(platform::Win::ObjEdit, popupObject_); }

void Form1::mnuDeleteThisObject_Click() { Module1::DeleteObject(popupObject_); }
