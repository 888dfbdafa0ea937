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
#include "platform/qt/modalbox.h"
#include "platform/qt/showntext.h"

namespace {

// One table of rows drives the whole menu tree: BuildMenus walks kMenus once, creates a menu,
// separator or action for each row, and files it under its MenuEntry in menus_ and menuItems_. A
// chosen entry then either runs its row's handler or goes to OpenWindowOf, which opens, reopens or
// toggles a window of platform::Windows(). The handlers mostly pass the work on to the files
// functions, the window registry or the hooks in hooks_. BuildMenus has to run before anything
// that uses the entry pointers, such as SetRecentEntries. The pop-up's handlers work on
// popupObject_, the body whose label was clicked.
enum : unsigned {
    Hidden = 1,          // invisible at start
    Checkable = 2,       // carries a check mark (set only by code)
    CheckedAtStart = 4,  // checked at start
    PopUp = 8,           // a top-level menu shown only as a pop-up
    EveryWindow = 16,    // its key acts from any window of the program, as from a box
};

using Handler = void (*)(Form1&);
// Fills the last three fields of a row. The lambda captures nothing, so it converts to the plain
// function pointer of Handler and the table can stay constexpr. The Opens at the end is only a
// filler, as it is read only for a row that names a window and has no handler.
#define ON(fn) [](Form1& f) { f.fn(); }, std::nullopt, MenuWindow::Opens
#define ON_RECENT(i) [](Form1& f) { f.mnuRecent_Click(i); }, std::nullopt, MenuWindow::Opens
// An entry that opens a window names its row of platform::Windows().
#define OPEN(kind) nullptr, platform::Win::kind, MenuWindow::Opens
#define REOPEN(kind) nullptr, platform::Win::kind, MenuWindow::Reopens
// For entries that carry a check mark: the mark as it stood before the click tells whether the
// window is to be closed or opened.
#define TOGGLE(kind) nullptr, platform::Win::kind, MenuWindow::Toggles
// An entry with no handler: it opens its entries or does nothing.
#define ON_NOTHING nullptr, std::nullopt, MenuWindow::Opens
// The entry's key and its name, which the entry takes as its object name.
#define ENTRY(id) MenuEntry::id, #id

// The rows form a tree through depth alone: a row belongs to the nearest row above it that is one
// level shallower. "Time Rate..." at depth 2 thus sits under "Dash Board Elements" at depth 1.
// Moving a row can therefore change its parent as well as its position.
struct MenuDecl {
    int depth;             // 0 on the menu bar (or a pop-up menu), 1 its entries, ...
    MenuEntry entry;
    const char* name;
    const char* caption;   // "&" marks the access key, "-" is a separator
    const char* shortcut;  // portable key text, "" for none
    unsigned flags;
    // Takes precedence over window: with both set, a click runs the handler and leaves the window
    // alone.
    Handler handler;       // nullptr: opens its entries, its window, or does nothing
    std::optional<platform::Win> window;  // the row of the window it opens, if any
    MenuWindow opening;    // how it opens that window
};

// The menu bar in order, then the two pop-up menus.
constexpr MenuDecl kMenus[] = {
    {0, ENTRY(mnuFile), "File", "", 0, ON_NOTHING},
    {1, ENTRY(mnuNew), "&New", "Ctrl+N", 0, ON(mnuNew_Click)},
    {1, ENTRY(mnuOpenBeta), "Open Beta", "", Hidden, ON(mnuOpenBeta_Click)},
    {1, ENTRY(OpenMnu), "&Open", "Ctrl+O", 0, ON(OpenMnu_Click)},
    {1, ENTRY(mnuSaveBeta), "Save Beta", "", Hidden, ON_NOTHING},
    {1, ENTRY(mnuSave), "&Save", "Ctrl+S", 0, ON(mnuSave_Click)},
    {1, ENTRY(mnuSaveAndArchive), "Save and Archive", "", Hidden, ON(mnuSaveAndArchive_Click)},
    {1, ENTRY(mnuSaveAsBeta), "Save As Beta", "", Hidden, ON_NOTHING},
    {1, ENTRY(SaveasMnu), "Save &As...", "", 0, ON(SaveasMnu_Click)},
    {1, ENTRY(mnuAutoSave), "Auto Save...", "", 0, OPEN(frmAutoSave)},
    {1, ENTRY(mnuOutputFile), "Output File...", "", 0, OPEN(frmOutputFile)},
    {1, ENTRY(mnuSystemicOutputFile), "Systemic Output File...", "", 0, OPEN(frmSystemic)},
    {1, ENTRY(mnuScreenShots), "Screen Shots...", "", 0, OPEN(frmScreenShots)},
    {1, ENTRY(mnuDescription), "Description...", "", 0, OPEN(frmDescription)},
    {1, ENTRY(mnuFullResume), "&Full Restore", "F6", Hidden, ON(mnuFullResume_Click)},
    {1, ENTRY(mnuSandbox), "Create Sandbox File...", "", 0, ON(mnuSandbox_Click)},
    {1, ENTRY(mnuResumeWithCommands), "&Restore with current commands", "F7", Hidden, ON(mnuResumeWithCommands_Click)},
    {1, ENTRY(seperator3), "-", "", 0, ON_NOTHING},
    {1, ENTRY(ExitMnu), "E&xit", platform::kExitShortcut, EveryWindow, ON(ExitMnu_Click)},
    {1, ENTRY(recentFilesSep), "-", "", Hidden, ON_NOTHING},
    {1, MenuEntry::mnuRecent1, "mnuRecent(1)", "", "", Hidden, ON_RECENT(1)},
    {1, MenuEntry::mnuRecent2, "mnuRecent(2)", "", "", Hidden, ON_RECENT(2)},
    {1, MenuEntry::mnuRecent3, "mnuRecent(3)", "", "", Hidden, ON_RECENT(3)},
    {1, MenuEntry::mnuRecent4, "mnuRecent(4)", "", "", Hidden, ON_RECENT(4)},
    {0, ENTRY(Objectsmnu), "&Objects", "", 0, ON_NOTHING},
    {1, ENTRY(EditObjMnu), "&Edit Object (state vectors)...", "", 0, ON(EditObjMnu_Click)},
    {1, ENTRY(mnuEditObjectElements), "Edit Object (orbital elements)...", "", 0, ON(mnuEditObjectElements_Click)},
    {1, ENTRY(CreateObjClassmnu), "Create Objects...", "", 0, OPEN(frmCreateMultipleObjects)},
    {1, ENTRY(mnuDeleteObjects), "Delete Objects...", "", 0, OPEN(frmDeleteObjects)},
    {0, ENTRY(ViewMnu), "&View", "", 0, ON(ViewMnu_Click)},
    {1, ENTRY(mnuZoomIn), "Zoom In", "", 0, ON(mnuZoomIn_Click)},
    {1, ENTRY(mnuZoomOut), "Zoom Out", "", 0, ON(mnuZoomOut_Click)},
    {1, ENTRY(mnuLine), "-", "", 0, ON_NOTHING},
    {1, ENTRY(rb1), "Show Reference Box &1...", "", Hidden, ON(rb1_Click)},
    {1, ENTRY(rb2), "Show Reference Box &2...", "", Hidden, ON(rb2_Click)},
    {1, ENTRY(mnuRefBoxS), "Add Distance And Velocity Box", "", 0, ON(mnuRefBoxS_Click)},
    {1, ENTRY(mnuOrbitRef1), "Show Orbit Reference Box 1...", "", Hidden, OPEN(RefBoxOrbit1)},
    {1, ENTRY(mnuAddDeltaLongBox), "Add Delta Longitude Box", "", 0, ON(mnuAddDeltaLongBox_Click)},
    {1, ENTRY(mnuAddOEB), "Add Orbital Elements Box", "", 0, ON(mnuAddOEB_Click)},
    {1, ENTRY(OrbitCalculatorMnu), "Orbit &Calculator", "", Hidden, REOPEN(OrbitCalculator)},
    {1, ENTRY(mnuAddThrustBox), "Add Thrust Box", "", 0, ON(mnuAddThrustBox_Click)},
    {1, ENTRY(mnuShowControlPanel), "Show Control &Panel...", "", Hidden, REOPEN(FormControlCenter)},
    {1, ENTRY(mnuEnergy), "Show System Energy...", "", 0, OPEN(frmSystemEnergy)},
    {1, ENTRY(mnuSpectrum), "Show Spectrum", "", Hidden, OPEN(frmSpectrum)},
    {1, ENTRY(mnuDashboard), "Dash Board Elements", "", 0, ON_NOTHING},
    {2, ENTRY(mnuShowScreenScale), "Screen Width...", "", Checkable, TOGGLE(frmScreenScale)},
    {2, ENTRY(mnuShowTimeRate), "Time Rate...", "", Checkable, TOGGLE(frmTimeRate)},
    {2, ENTRY(mnuFocusObject), "Focus Object...", "", Checkable, TOGGLE(frmFocusObject)},
    {2, ENTRY(mnuDateAndTime), "Date and Time...", "", Checkable, TOGGLE(frmDateAndTime)},
    {2, ENTRY(mnuGraphicsOptions), "Graphics Options...", "", Checkable, TOGGLE(frmGraphicsOptions)},
    {2, ENTRY(mnuShowAll), "Show All", "", 0, ON_NOTHING},
    {3, ENTRY(mnuAlignVertically), "Align Vertically...", "F8", 0, ON(mnuAlignVertically_Click)},
    {3, ENTRY(mnuAlignHorizontal), "Align Horizontal...", "F9", 0, ON(mnuAlignHorizontal_Click)},
    {2, ENTRY(mnuHideAll), "Hide All", "", 0, ON(mnuHideAll_Click)},
    {1, ENTRY(mnuScreenScale), "Show Screen Scale", "", Checkable, ON(mnuScreenScale_Click)},
    {1, ENTRY(mnuPointer), "Show Pointer", "", Checkable, ON(mnuPointer_Click)},
    {1, ENTRY(mnuFullScreen), "Full Screen", "F11", 0, ON(mnuFullScreen_Click)},
    {1, ENTRY(mnuBetaBox), "betabox", "", Hidden, OPEN(RefBoxS)},
    {1, ENTRY(seperator), "-", "", 0, ON_NOTHING},
    {1, ENTRY(mnuExaggerateObjectSize), "E&xaggerate Object Size", "", Checkable, ON(mnuExaggerateObjectSize_Click)},
    {1, ENTRY(mnuRotatingFrame), "&Rotating Frame", "", Checkable, ON(mnuRotatingFrame_Click)},
    {1, ENTRY(mnuRotatingFrameAdjustment), "Rotating Frame &Adjustment...", "", 0, REOPEN(frmRotatingPeriod)},
    {1, ENTRY(sep30), "-", "", 0, ON_NOTHING},
    {1, ENTRY(mnuAddCaption), "Add Caption...", "", 0, OPEN(frmAddCaption)},
    {0, ENTRY(mnuPreferences), "Preferences...", "", 0, OPEN(frmPreferences)},
    {0, ENTRY(mnuTime), "Time", "", 0, ON_NOTHING},
    {1, ENTRY(mnuPausePlay), "Pause", "", 0, ON(mnuPausePlay_Click)},
    {1, ENTRY(sep34), "-", "", 0, ON_NOTHING},
    {1, ENTRY(mnuSetTime), "Set Time...", "", 0, OPEN(frmSetTime)},
    {1, ENTRY(sepTime1), "-", "", 0, ON_NOTHING},
    {1, ENTRY(mnuTimeForward), "Time &Forward", "", Checkable | CheckedAtStart, ON(mnuTimeForward_Click)},
    {1, ENTRY(mnutimebackwards), "Time &Backwards", "", Checkable, ON(mnutimebackwards_Click)},
    {1, ENTRY(tssep), "-", "", 0, ON_NOTHING},
    {1, ENTRY(mnuTimeStepControl), "Time Step Control...", "", 0, OPEN(frmTimeStepControl)},
    {0, ENTRY(mnuAutoPilot), "&Auto Pilot...", "", 0, OPEN(frmAutoPilot)},
    {0, ENTRY(Helpmnu), "&Help", "", 0, ON_NOTHING},
    {1, ENTRY(mnuOrvlHelp), "Orvalon Help...", "", 0, ON(mnuOrvlHelp_Click)},
    {1, ENTRY(mnuOnlineHelp), "Orvalon Online Help...", "", 0, ON(mnuOnlineHelp_Click)},
    {1, ENTRY(dim5), "-", "", 0, ON_NOTHING},
    {1, ENTRY(mnuAbout), "About...", "", 0, OPEN(frmAbout)},
    {0, ENTRY(mnuBeta), "Beta", "", 0, ON_NOTHING},
    {1, ENTRY(mnuChooseDLL), "Choose .dll ...", "", 0, ON(mnuChooseDLL_Click)},
    {1, ENTRY(mnuRelativeView), "Relative View", "", 0, OPEN(Form2)},

    {0, ENTRY(PopUpObjLabel), "PopUpObjLabel", "", PopUp, ON_NOTHING},
    {1, ENTRY(mnuDisplayOrbitalElements), "Display Orbital Elements", "", 0, ON(mnuDisplayOrbitalElements_Click)},
    {1, ENTRY(mnuFocusThisObject), "Focus This Object", "", 0, ON(mnuFocusThisObject_Click)},
    {1, ENTRY(mnuEditThisObject), "Edit this Object", "", 0, ON(mnuEditThisObject_Click)},
    {1, ENTRY(mnuDeleteThisObject), "Delete This Object", "", 0, ON(mnuDeleteThisObject_Click)},
    {0, ENTRY(mnuScale), "popupmenuscale", "", PopUp, ON_NOTHING},
    {1, ENTRY(mnuScalePreferences), "Preferences...", "", 0, OPEN(frmPreferences)},
    {1, ENTRY(mnuScaleHide), "Hide", "", 0, ON(mnuScaleHide_Click)},
};

#undef ON
#undef ON_RECENT
#undef OPEN
#undef REOPEN
#undef TOGGLE
#undef ON_NOTHING
#undef ENTRY

// Every entry has its row, and in the order the entries are declared, so an
// entry's key is its row's index.
constexpr bool RowsFollowTheEntries() {
    // Compared first, because the loop alone would accept a table that merely stops short of the
    // last entries.
    if (std::size(kMenus) != kMenuEntryCount) return false;
    for (std::size_t i = 0; i < std::size(kMenus); ++i)
        if (static_cast<std::size_t>(kMenus[i].entry) != i) return false;
    return true;
}
// Adding, dropping or moving a row without the same change in MenuEntry stops the build.
// BuildMenus files by entry and not by row number, so what it gains from this is that each entry
// it looks up afterwards has had a row.
static_assert(RowsFollowTheEntries(), "the menu rows and MenuEntry name the same entries in the same order");

// Must be greater than the depth of any row that opens a menu, since open[] is indexed by that
// depth. The deepest rows now are the two align entries, at depth 3.
constexpr int kMaxMenuDepth = 4;

}  // namespace

// open[] remembers the latest menu at each depth, so a row's parent is the one in the slot before
// its own depth. For example, "Show All" (depth 2) is stored in open[2], "Align Vertically..."
// (depth 3) goes into it, and "Hide All", back at depth 2, goes into open[1], the dash board menu.
// Rows must therefore follow their parent directly, with no other menu of the parent's depth in
// between.
void Form1::BuildMenus() {
    constexpr std::size_t count = std::size(kMenus);
    QMenu* open[kMaxMenuDepth] = {};
    for (std::size_t i = 0; i < count; ++i) {
        const MenuDecl& d = kMenus[i];
        // A row becomes a menu only because the next row is deeper; no flag says so.
        // mnuPreferences is followed by mnuTime at the same depth 0, so it becomes a plain action
        // on the menu bar. The bound keeps the last row from reading past the table.
        const bool hasEntries = i + 1 < count && kMenus[i + 1].depth > d.depth;
        const QString caption = QString::fromUtf8(d.caption);
        QMenu* parent = d.depth > 0 ? open[d.depth - 1] : nullptr;

        QAction* action = nullptr;
        if (hasEntries) {
            QMenu* menu = nullptr;
            if (parent) {
                menu = parent->addMenu(caption);
            } else {
                // The window owns the menu in either case, because QMenuBar::addMenu does not take
                // ownership of a menu handed to it. A PopUp menu stays off the bar and shows only
                // when popup() is called on it.
                menu = new QMenu(caption, this);
                if (!(d.flags & PopUp)) {
                    menuBar()->addMenu(menu);
                    // Connected for the menu bar's own menus only; submenus and pop-up menus do
                    // not hand the keyboard back.
                    connect(menu, &QMenu::aboutToHide, this, [this] { ReturnFocusAfterMenu(); });
                }
            }
            menu->setObjectName(d.name);
            open[d.depth] = menu;
            menus_[static_cast<std::size_t>(d.entry)] = menu;
            // From here on a menu is represented by its own action, so the object name, the Hidden
            // flag and MenuItem() work for it as for any other entry.
            action = menu->menuAction();
            // On a menu the handler runs just before the menu shows, not on a click. View uses
            // this to refresh the captions of its reference box entries.
            if (d.handler) connect(menu, &QMenu::aboutToShow, this, [this, h = d.handler] { h(*this); });
        } else if (caption == "-") {
            // A separator needs a parent menu, so its row has to be at depth 1 or more.
            action = parent->addSeparator();
        } else {
            action = parent ? parent->addAction(caption) : menuBar()->addAction(caption);
            if (d.flags & Checkable) {
                action->setCheckable(true);
                action->setChecked(d.flags & CheckedAtStart);
            }
            if (*d.shortcut) action->setShortcut(QKeySequence(QString::fromUtf8(d.shortcut)));
            // Qt's default shortcut context would let the key act only while the action's own
            // window is active.
            if (d.flags & EveryWindow) action->setShortcutContext(Qt::ApplicationShortcut);
            if (d.handler || d.window) {
                // The handlers keep the check marks themselves, each deciding
                // by the mark as it stood before the click.
                connect(action, &QAction::triggered, this, [this, action, d] {
                    // Qt flips a checkable action's mark before it sends triggered, so this flips
                    // it back; setChecked does not send triggered again. With the time rate window
                    // open and its entry checked, the click clears the mark, this line sets it
                    // again, and ToggleWindow receives true and unloads the window.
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
        // Separators are filed as well, which is how recentFilesSep can be shown and hidden later.
        menuItems_[static_cast<std::size_t>(d.entry)] = action;
    }

    // The members are filled only now, after every row has been built. Menu() suits just the rows
    // that have entries of their own, as only those are filed in menus_; the others go through
    // MenuItem().
    mnuFile = Menu(MenuEntry::mnuFile);
    mnuNew = MenuItem(MenuEntry::mnuNew);
    ExitMnu = MenuItem(MenuEntry::ExitMnu);
    recentFilesSep = MenuItem(MenuEntry::recentFilesSep);
    for (int i = 1; i <= 4; ++i) mnuRecent[i] = MenuItem(RecentEntry(i));
    Objectsmnu = Menu(MenuEntry::Objectsmnu);
    ViewMnu = Menu(MenuEntry::ViewMnu);
    mnuZoomIn = MenuItem(MenuEntry::mnuZoomIn);
    mnuZoomOut = MenuItem(MenuEntry::mnuZoomOut);
    rb1 = MenuItem(MenuEntry::rb1);
    rb2 = MenuItem(MenuEntry::rb2);
    mnuShowScreenScale = MenuItem(MenuEntry::mnuShowScreenScale);
    mnuShowTimeRate = MenuItem(MenuEntry::mnuShowTimeRate);
    mnuFocusObject = MenuItem(MenuEntry::mnuFocusObject);
    mnuDateAndTime = MenuItem(MenuEntry::mnuDateAndTime);
    mnuGraphicsOptions = MenuItem(MenuEntry::mnuGraphicsOptions);
    mnuScreenScale = MenuItem(MenuEntry::mnuScreenScale);
    mnuPointer = MenuItem(MenuEntry::mnuPointer);
    mnuFullScreen = MenuItem(MenuEntry::mnuFullScreen);
    mnuExaggerateObjectSize = MenuItem(MenuEntry::mnuExaggerateObjectSize);
    mnuRotatingFrame = MenuItem(MenuEntry::mnuRotatingFrame);
    mnuPreferences = MenuItem(MenuEntry::mnuPreferences);
    mnuTime = Menu(MenuEntry::mnuTime);
    mnuPausePlay = MenuItem(MenuEntry::mnuPausePlay);
    mnuTimeForward = MenuItem(MenuEntry::mnuTimeForward);
    mnutimebackwards = MenuItem(MenuEntry::mnutimebackwards);
    mnuAutoPilot = MenuItem(MenuEntry::mnuAutoPilot);
    Helpmnu = Menu(MenuEntry::Helpmnu);
    mnuBeta = Menu(MenuEntry::mnuBeta);
    PopUpObjLabel = Menu(MenuEntry::PopUpObjLabel);
    mnuScale = Menu(MenuEntry::mnuScale);

    // Whatever paused or resumed the loop (the editors pause it while they
    // are open), the entry reads the state it switches to.
    connect(mnuTime, &QMenu::aboutToShow, this, [this] { ShowPauseState(); });
    ui::UseMenuBarKeys(menuBar());
}

// Only Toggles looks at the entry. Its mark has to be the one from before the click, which the
// handler connected in BuildMenus restores before calling here.
void Form1::OpenWindowOf(platform::Win kind, MenuWindow opening, const QAction& entry) {
    auto& windows = platform::Windows();
    switch (opening) {
        case MenuWindow::Opens: windows.Open(kind); break;
        case MenuWindow::Reopens: windows.Reopen(kind); break;
        case MenuWindow::Toggles: ToggleWindow(kind, entry.isChecked()); break;
    }
}

// Lists, in table order, just the rows that name a window. Entries whose handler opens a window
// itself, such as EditObjMnu or rb1, are not among them.
std::vector<MenuWindowEntry> Form1::MenuWindowEntries() {
    std::vector<MenuWindowEntry> out;
    for (const MenuDecl& d : kMenus)
        if (d.window) out.push_back({d.entry, *d.window, d.opening});
    return out;
}

// An entry beyond the array gives nullptr, which Checked reports as unchecked and SetChecked
// ignores.
QAction* Form1::MenuItem(MenuEntry entry) const {
    const auto i = static_cast<std::size_t>(entry);
    return i < menuItems_.size() ? menuItems_[i] : nullptr;
}

// A menu closed with Esc leaves the menu bar holding the keyboard, and the
// one-key shortcuts would reach it instead of the drawing. Once the menu has
// gone (and only when nothing else took the keyboard, such as a window the
// entry opened), the drawing gets the keyboard back.
void Form1::ReturnFocusAfterMenu() {
    // aboutToHide is sent while the menu is still up. The zero timer puts the test off until the
    // event loop runs again, when the focus can be judged; with this as its context, the call is
    // dropped if the window is destroyed first.
    QTimer::singleShot(0, this, [this] {
        // Moving along the menu bar hides one menu as the next one opens. The open one still needs
        // the keyboard, and its own hiding brings this check round again.
        if (QApplication::activePopupWidget()) return;
        // Another control or window took the keyboard: it keeps it.
        QWidget* focus = QApplication::focusWidget();
        // No focus at all, the menu bar and the main window itself count as nobody holding the
        // keyboard.
        if (focus && focus != menuBar() && focus != this) return;
        if (area_) area_->setFocus(Qt::OtherFocusReason);
    });
}

bool Form1::Checked(MenuEntry entry) const {
    const QAction* action = MenuItem(entry);
    return action && action->isChecked();
}

// Changes the mark alone: setChecked does not send triggered, so the entry's handler does not run.
void Form1::SetChecked(MenuEntry entry, bool on) {
    if (QAction* action = MenuItem(entry)) action->setChecked(on);
}

// popup() returns at once, so the caller carries on while the menu is still open. An entry without
// a menu is ignored.
void Form1::PopUpMenu(MenuEntry menu) {
    if (QMenu* m = Menu(menu)) m->popup(QCursor::pos());
}

QMenu* Form1::Menu(MenuEntry entry) const {
    const auto i = static_cast<std::size_t>(entry);
    return i < menus_.size() ? menus_[i] : nullptr;
}

// paths counts from 0 and the entries from 1, so paths[0] goes to mnuRecent[1]. An empty path
// hides its entry, and the separator shows as long as at least one path is left.
void Form1::SetRecentEntries(const std::array<std::string, 4>& paths) {
    bool any = false;
    for (int i = 1; i <= 4; ++i) {
        const std::string& path = paths[static_cast<std::size_t>(i - 1)];
        QAction* entry = mnuRecent[i];
        const bool shown = !path.empty();
        // A "&" in a path is text, not an access key.
        entry->setText(shown ? platform::ShownText(path).replace("&", "&&") : QString());
        // A click takes the path from here and not from the text, where each "&" has been doubled
        // for display: "a&b" reads "a&&b" there.
        entry->setData(QString::fromStdString(path));
        entry->setVisible(shown);
        any = any || shown;
    }
    recentFilesSep->setVisible(any);
}

// ---- File menu -----------------------------------------------------------------

void Form1::mnuOpenBeta_Click() {
    // While the hook is not set the entry has no effect; the other entries that call a hook in
    // hooks_.commands test it the same way.
    if (hooks_.commands.openBeta) hooks_.commands.openBeta();
}
void Form1::OpenMnu_Click() { files::OpenMnu_Click(); }
void Form1::mnuSave_Click() { files::mnuSave_Click(); }
void Form1::mnuSaveAndArchive_Click() { files::mnuSaveAndArchive_Click(); }
void Form1::SaveasMnu_Click() { files::SaveasMnu_Click(); }
void Form1::mnuFullResume_Click() { files::mnuFullResume_Click(); }
void Form1::mnuSandbox_Click() {
    if (hooks_.commands.createSandboxFile) hooks_.commands.createSandboxFile();
}
void Form1::ExportElementsText() { files::ExportElementsText(this); }
void Form1::mnuResumeWithCommands_Click() { files::mnuResumeWithCommands_Click(); }
// Goes through the window's close event, just as the title bar's close button does.
void Form1::ExitMnu_Click() { close(); }

void Form1::mnuRecent_Click(int index) {
    // The range is tested first, so that mnuRecent is not read outside its slots 1 to 4.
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
    // An editor still open from before goes first, so that OpenOn starts it on the body in focus
    // now and not on the one it was showing. The orbital elements editor below does the same.
    platform::Windows().Unload(platform::Win::ObjEdit);
    platform::Windows().OpenOn(platform::Win::ObjEdit, EditorBody());
}

void Form1::mnuEditObjectElements_Click() {
    platform::Windows().Unload(platform::Win::frmEditObjectsElements);
    platform::Windows().OpenOn(platform::Win::frmEditObjectsElements, EditorBody());
}

// ---- View menu -----------------------------------------------------------------

void Form1::ViewMnu_Click() {
    // The flags are read each time the menu is about to show, so the captions need no update when
    // a box opens or closes in between.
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
    // Has to be read before the Unload, after which it could no longer tell a box to be hidden
    // from one to be shown. A loaded box ends up closed; one that was not loaded ends up open.
    const bool visible = windows.Loaded(kind);
    windows.Unload(kind);
    if (!visible) windows.Open(kind);
}

// At the start of every run the open reference boxes come forward again.
void Form1::ShowReferenceBoxes() {
    if (Module1::Loop.refbox1loaded) platform::Windows().Open(platform::Win::RefBox1);
    if (Module1::Loop.refbox2loaded) platform::Windows().Open(platform::Win::RefBox2);
}

// Returns the new box's slot, or 0 when none was added. That has two causes: without a hook it
// returns silently, and when the hook itself answers 0 the user is told that all the boxes are in
// use. Callers need to test for 0 before they use the slot.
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
    // A failed add leaves the slot of the last box that was added; the thrust boxes follow the
    // same rule.
    if (k != 0) orbitBoxNewSlot_ = k;
}

void Form1::mnuAddThrustBox_Click() {
    const int k = AddBox(hooks_.boxes.addThrustBox, "thrust boxes");
    if (k != 0) thrustBoxNewSlot_ = k;
}

// shown is the state before the toggle, so true closes the window. The keyboard shortcuts come in
// here too, through DashWindowKey, which takes the state from the window registry when it has a
// row for the window.
void Form1::ToggleWindow(platform::Win kind, bool shown) {
    if (shown) {
        platform::Windows().Unload(kind);
    } else {
        platform::Windows().Open(kind);
    }
}

void Form1::mnuAlignVertically_Click() {
    if (hooks_.commands.alignToolBoxesVertically) hooks_.commands.alignToolBoxesVertically();
}
void Form1::mnuAlignHorizontal_Click() {
    if (hooks_.commands.alignToolBoxesHorizontally) hooks_.commands.alignToolBoxesHorizontally();
}

void Form1::mnuHideAll_Click() {
    using platform::Win;
    // The same five windows as the rows marked TOGGLE; a window added there needs adding here too
    // if "Hide All" is to close it. The check marks are not touched here.
    for (const Win kind : {Win::frmScreenScale, Win::frmTimeRate, Win::frmFocusObject, Win::frmDateAndTime,
                           Win::frmGraphicsOptions})
        platform::Windows().Unload(kind);
}

void Form1::ClearPointerMenuCheck() { mnuPointer->setChecked(false); }

// Nothing to choose on this platform: the entry tells which step moves the
// bodies.
void Form1::mnuChooseDLL_Click() { platform::MsgBox(engine::LoopLibraryInUse(), "Loop Library", platform::MsgButtons::Ok, this); }

// ---- Time menu and the menu bar's own entries ------------------------------------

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
    // Index 0 is included, so with two bodies the names at 0, 1 and 2 are compared. The second
    // bound keeps the index inside the table whatever the count says. As the result is either the
    // same name or empty text, the search serves as a test that a body of that name exists.
    for (int i = 0; i <= t.objects && i <= engine::MaxBodyIndex; ++i) {
        if (t.objname[i] == name) return t.objname[i];
    }
    return {};
}
}  // namespace

void Form1::mnuDisplayOrbitalElements_Click() {
    // The box is added before the body is looked up, so it opens even when no name is found;
    // presetOrbitBox is then called with empty texts.
    const int k = AddBox(hooks_.boxes.addOrbitBox, "orbital elements boxes");
    if (k == 0) return;
    orbitBoxNewSlot_ = k;
    const auto& t = Module1::Bodies;
    std::string body, reference;
    if (platform::InRange(popupObject_, 0, engine::MaxBodyIndex)) {
        body = FirstBodyNamed(t.objname[popupObject_]);
        // objref holds a name, not an index. If no body bears that name any more, reference comes
        // out empty.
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
    // The stored screen positions date from the former focus, so the labels and the previous
    // points are moved to negative coordinates, out of the drawing area. A body without a label
    // still has its previous point reset.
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

// Opens on the clicked label's body, whatever the focus is, and without the Unload that
// EditObjMnu_Click does first.
void Form1::mnuEditThisObject_Click() { platform::Windows().OpenOn(platform::Win::ObjEdit, popupObject_); }

void Form1::mnuDeleteThisObject_Click() { Module1::DeleteObject(popupObject_); }
