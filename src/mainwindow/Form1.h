#pragma once
// The main window: owns the loop timer and drives the engine's passes, draws
// the bodies into a persistent picture, carries the view controls and starts
// and ends the program. The engine reaches the window-side steps through the
// EngineHooks it implements; the libraries built on top of this one (files,
// instruments, overlays, autopilot) plug in through one ui::MainFormHooks
// (mainformhooks.h) that the program's wiring hands over.
#include <QImage>
#include <QMainWindow>
#include <QRect>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/hooks.h"
#include "mainwindow/clsStyle.h"
#include "mainwindow/discs.h"
#include "mainwindow/mainformhooks.h"
#include "mainwindow/menuentries.h"
#include "mainwindow/objlabels.h"
#include "platform/qt/windowkinds.h"

class QAction;
class QMenu;
class QPushButton;
class QScrollBar;
class QTimer;
class DrawingArea;

// One line of the pointer overlay, in pixels of the drawing area.
struct LineControl {
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    bool Visible = false;
};

// The pointer's label ("To " and the target's name), in pixels.
struct PointerLabelControl {
    double Left = 150, Top = 150, Width = 0, Height = 0;
    bool Visible = false;
    std::string Caption;
};

// The pointer overlay's label and its three lines; the drawing keeps their
// geometry up to date, the pointer overlay shows them.
struct PointerControls {
    PointerLabelControl labelPointer;
    LineControl linePointer, linePointerArrow1, linePointerArrow2;
};

// How a menu entry opens the window its row of platform::Windows() names:
// shown (loaded first when needed), unloaded and shown again, or unloaded
// while the entry is checked and shown otherwise.
enum class MenuWindow { Opens, Reopens, Toggles };
struct MenuWindowEntry {
    MenuEntry entry;
    platform::Win kind;  // the window's row
    MenuWindow opening;
};

class Form1 : public QMainWindow, public engine::EngineHooks {
    Q_OBJECT
public:
    // Window positions and sizes kept in files are in twips.
    static constexpr int TwipsPerPixelX = 15;
    static constexpr int TwipsPerPixelY = 15;

    explicit Form1(QWidget* parent = nullptr);
    ~Form1() override;

    // ---- Start-up and shut-down ------------------------------------------
    // The program's command-line text (arguments joined by blanks) and the
    // folder it was started from, against which a relative path is taken.
    // Set before Form_Load.
    void SetCommandLine(const std::string& text, const std::string& startFolder);
    // Start-up: defaults, loop-library probe, layout, first drawing, shows the
    // window, opens the command-line situation or the resume file, titles the
    // window. Each step runs even when an earlier one failed; unexpected
    // failures are reported together in one message.
    void Form_Load();
    // Shut-down, run once by every way of closing: writes the resume file and
    // closes the dash-board windows; the loop ends after its current pass.
    void Form_QueryUnload();
    // The situation path start-up opens: the command line without its double
    // quotes (a relative path taken from startFolder), or the resume file.
    static std::string SituationPathFromCommandLine(const std::string& commandLine,
                                                    const std::string& startFolder,
                                                    const std::string& programFolder);
    // The path start-up chose (the window title follows it).
    const std::string& StartupPath() const { return startupPath_; }
    bool ShutDownDone() const { return shutDownDone_; }

    // What the libraries built on this window plug into it: handed over
    // whole by the program's wiring, kept by the window.
    const ui::MainFormHooks& Hooks() const { return hooks_; }
    void SetHooks(ui::MainFormHooks hooks);

    // ---- The loop ----------------------------------------------------------
    void Timer1_Timer();
    // Runs the next slice of the active run and schedules the one after it
    // (a zero-time single shot) while the run goes on.
    void RunNextSlice();
    void HandleCollisions();
    // Pause if running, play if paused; UserPaused stays as it is.
    void TogglePause();

    // ---- Drawing -----------------------------------------------------------
    // One display step: draws a frame when drawing is on and one is due,
    // otherwise only turns the rotating frame.
    void plot();
    // The persistent picture the drawing paints into (drawing-area size).
    const QImage& Canvas() const { return canvas_; }
    // The drawing area's background colour (RGB as the body colours).
    int32_t BackgroundColor() const { return BackColor; }
    // A new background: the picture is cleared to it and the body labels
    // stand on it.
    void SetBackground(int32_t rgb);
    // Clears the picture to the background colour; labels and controls stay.
    void ClearDrawingArea() override;
    // The drawing area (the window's central widget).
    QWidget* DrawingSurface() const;

    // Body name labels, one per body index.
    const ObjLabelArray& ObjectLabels() const { return objLabel; }
    // Right-button release on label index: records the body for the label's
    // pop-up menu.
    void objLabel_MouseUp(int index, int button, int shift, double x, double y);
    // The body the label's pop-up menu acts on.
    int PopupObject() const { return popupObject_; }
    void SetPopupObject(int index) { popupObject_ = index; }
    // Loads labels 1..objects that are missing and captions every one from
    // the body table (name, colour, black background, parked at -100, -100),
    // visible while labels are on.
    void ResetObjectLabels() override;
    void UnloadObjectLabel(int index) override;
    // Every body's label unloaded (label 0 stays), as a situation opens.
    void UnloadObjectLabels();
    // The labels of bodies first .. first + count - 1, which were just added:
    // loaded where missing and captioned with their names in their colours;
    // where they stand and whether they show stays as it was.
    void LabelNewBodies(int first, int count);
    // The labels of bodies above n hidden.
    void HideObjectLabelsAbove(int n);

    // Pointer overlay; the drawing keeps its lines' geometry up to date, the
    // pointer overlay its label and whether it shows.
    const PointerControls& Pointer() const { return pointer_; }
    void SetPointerLabel(const PointerLabelControl& label) { pointer_.labelPointer = label; }
    // The size the label's caption gave it (after every drawn frame).
    void SetPointerLabelSize(double width, double height) {
        pointer_.labelPointer.Width = width;
        pointer_.labelPointer.Height = height;
    }
    // The label and the three lines shown or hidden together.
    void SetPointerVisible(bool on) {
        pointer_.labelPointer.Visible = on;
        pointer_.linePointer.Visible = on;
        pointer_.linePointerArrow1.Visible = on;
        pointer_.linePointerArrow2.Visible = on;
    }

    // ---- View controls -----------------------------------------------------
    // The vertical tilt bar's width in pixels; nothing before it is built.
    std::optional<int> TiltBarWidth() const;
    // The tilt bars' positions, -10000..10000. A new position runs the bar's
    // change handling, as a user's move would.
    int HorizontalTilt() const;
    int VerticalTilt() const;
    void SetHorizontalTilt(int position);
    void SetVerticalTilt(int position);
    void AnchorOnOff();
    void AssembleSystemElements();
    void CenterBtn_Click();
    void pPplot();
    void Command1_Click();  // zoom in
    void Command2_Click();  // zoom out
    void TrailsOnOff();
    void LabelsOnOff();
    void HScroll1_Change();
    void VScroll1_Change();
    void HScroll2_Change();
    void mnuRotatingFrame_Click();
    void mnuExaggerateObjectSize_Click();
    void ResetScreenPositions();
    void RequestDoubleTimeStep();
    void RequestHalveTimeStep();
    // Recomputes the view width in km and refreshes its read-outs.
    void ShowScreenScale();
    // Re-rounds the scale bar.
    void ssRoundOff();

    // ---- Layout, title and window geometry ----------------------------------
    // Lays the window out from the drawing area's size.
    void Form_Resize();
    // The title bar; the window is in full screen exactly while it is off.
    // Switching it alone leaves the menus and the tilt bar as they are.
    bool Titlebar() const { return mclsStyle.Titlebar(); }
    void SetTitlebar(bool on) { mclsStyle.SetTitlebar(on); }
    // The title kept while the title bar is off, which leaving full screen
    // puts back.
    const std::string& SavedCaption() const { return savedCaption_; }
    // Retitles the window, into SavedCaption while the title bar is off.
    void SetMainTitle(const std::string& text);
    // A situation's title: the window's title and the one kept for after
    // full screen.
    void SetSituationTitle(const std::string& text);
    // Outer window position and size (frame included), in twips.
    double WindowLeftTwips() const;
    double WindowTopTwips() const;
    double WindowWidthTwips() const;
    double WindowHeightTwips() const;
    void SetWindowTwips(double left, double top, double width, double height);
    // 0 normal, 1 minimised, 2 maximised.
    int WindowStateCode() const;
    void SetWindowStateCode(int state);

    // ---- Menus -------------------------------------------------------------
    // Every entry of the menu bar and of the two pop-up menus; a menu with
    // entries is reached through its menuAction(). Menu is nullptr for an
    // entry that is not a menu.
    QAction* MenuItem(MenuEntry entry) const;
    QMenu* Menu(MenuEntry entry) const;
    // The entries that open a window, each with the window's row and how it
    // opens it, in menu order.
    static std::vector<MenuWindowEntry> MenuWindowEntries();
    // After a menu-bar menu closed: the drawing takes the keyboard back.
    void ReturnFocusAfterMenu();
    // The check mark of the entry.
    bool Checked(MenuEntry entry) const;
    void SetChecked(MenuEntry entry, bool on);
    // Shows the pop-up menu at the mouse.
    void PopUpMenu(MenuEntry menu);
    // The windows the menus and keys open are rows of platform::Windows()
    // (platform/qt/windowregistry.h). A window the entry or key finds open is unloaded,
    // a closed one opened (the dash-board windows).
    void ToggleWindow(platform::Win kind, bool shown);
    // The slots the last "Add Orbital Elements Box" and "Add Thrust Box"
    // handed out (kept when all slots were in use).
    int OrbitBoxNewSlot() const { return orbitBoxNewSlot_; }
    int ThrustBoxNewSlot() const { return thrustBoxNewSlot_; }

    // Recent files: entry i (1..4) is shown, captioned with its path and
    // keeps it, when its text is not empty; the separator shows when any is.
    void SetRecentEntries(const std::array<std::string, 4>& paths);

    // File menu.
    void mnuNew_Click();  // one body "Sun" at rest at the origin; the pause state stays
    void mnuOpenBeta_Click();
    void OpenMnu_Click();
    void mnuSave_Click();
    void mnuSaveAndArchive_Click();
    void SaveasMnu_Click();
    void mnuFullResume_Click();
    void mnuSandbox_Click();
    // The comma-separated elements export; nothing calls it.
    void ExportElementsText();
    void mnuResumeWithCommands_Click();
    void ExitMnu_Click();
    void mnuRecent_Click(int index);
    // Objects menu.
    void EditObjMnu_Click();
    void mnuEditObjectElements_Click();
    // View menu.
    void ViewMnu_Click();  // runs as the menu opens
    void mnuZoomIn_Click();
    void mnuZoomOut_Click();
    void rb1_Click();
    void rb2_Click();
    void mnuRefBoxS_Click();
    void mnuAddDeltaLongBox_Click();
    void mnuAddOEB_Click();
    void mnuAddThrustBox_Click();
    void mnuAlignVertically_Click();
    void mnuAlignHorizontal_Click();
    void mnuHideAll_Click();
    void mnuScreenScale_Click();  // scale bar on or off
    void mnuPointer_Click();      // pointer on or off
    void mnuFullScreen_Click();
    void mnuChooseDLL_Click();
    // Time menu.
    void mnuPausePlay_Click();
    void mnuTimeForward_Click();
    void mnutimebackwards_Click();
    // Help and Beta menus.
    void mnuOrvlHelp_Click();
    void mnuOnlineHelp_Click();
    // The body label's pop-up menu, on body popupObject.
    void mnuDisplayOrbitalElements_Click();
    void mnuFocusThisObject_Click();
    void mnuEditThisObject_Click();
    void mnuDeleteThisObject_Click();
    // The scale bar's pop-up menu.
    void mnuScaleHide_Click();
    // Module1::WriteBatchOrbitReport; nothing calls it.
    void RunBatchElementsReport();

    // ---- Keyboard shortcuts ------------------------------------------------
    // The program-wide shortcuts, for the main window and every window that
    // forwards its keys (keyforward.h). KeyAscii is the typed character's
    // code, Ctrl+letter its control code (Ctrl+A 1 .. Ctrl+Z 26), Esc 27.
    // The first entry of the table that matches acts; letters act in lower
    // case only, except "Z".
    void KeyPresses(int KeyAscii);
    // Full screen (the title bar off) on and off.
    void EnterFullScreen();
    void LeaveFullScreen();
    // Hides the mouse cursor over the drawing area (screen-saver mode only)
    // and shows it again as the mouse pointer code says.
    void HideMouseCursor();
    void ShowMouseCursor();
    // The pause entry reads "Pause" while running and "Play" while paused;
    // the time-rate window's button follows.
    void ShowPauseState();

    // ---- Mouse over the drawing area ---------------------------------------
    // The drawing area's mouse pointer: 0 the default arrow, 2 the
    // crosshair, 99 the program's own four-arrowhead pointer; any other code
    // counts as 0.
    int MousePointer() const { return mousePointer_; }
    void SetMousePointer(int code);
    void Form_MouseUp(int button, int shift, double x, double y);
    void Form_MouseMove(int button, int shift, double x, double y);

    // ---- engine::EngineHooks -------------------------------------------------
    void StopTimer() override;
    void StartTimer() override;
    bool TimerEnabled() const override;
    void Plot() override;
    void ShowReferenceBoxes() override;
    void DoEvents() override;
    // Tells the user once, between two slices, that the loop library is not used.
    void LoopLibraryFailed(const std::string& text) override;
    void RefreshObjectLists() override;
    void TimeRateChanged(const engine::TimeRateText& text) override;
    void RotateDirectionChanged() override;
    void RecordingServices() override;
    void AutoTimeStepCheck() override;
    // Appends the report line of a time-step change (TimeStepReport.dat in
    // the program folder); a report that cannot be written is skipped.
    void WriteTimeStepReport(double secondsElapsed, const std::string& dateText, int p, int q) override;
    void RunAutoPilotCommand() override;
    void Tell(const std::string& message) override;
    // The menu entry and the time-rate button show the pause, then the
    // message tells why.
    void RunStopped(const std::string& why) override;
    // Window-side body indexes follow a deletion: the pointer's target, the
    // body the rotating frame follows, the label pop-up's body, every
    // registered window's indexes (listregistry.h); label captions move down
    // with their bodies; the focus body's system is rebuilt when the anchor
    // is off.
    void BodyDeleted(int k) override;
    // The same for several bodies at once; the captions close up in one go.
    void BodiesDeleted(const std::vector<int>& ks) override;
    // The focus window takes up the focus body after a deletion.
    void ReselectFocusList() override;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    friend class DrawingArea;

    void BuildMenus();
    void OpenWindowOf(platform::Win kind, MenuWindow opening, const QAction& entry);
    // rb1 and rb2: a visible box is unloaded; otherwise the box is unloaded
    // (should it be loaded but hidden) and opened again.
    void ShowOrHideReferenceBox(platform::Win kind);
    int AddBox(const std::function<int()>& add, const std::string& what);
    void ReverseTimeByKey();
    void TurnView(double radians);
    void DashWindowKey(platform::Win kind, const QAction& entry);
    void BuildViewControls();
    void ApplyDesignLayout();
    void PlaceStartupScrollBars();
    void DrawFrame();
    void AdvanceRotationUndrawn();
    void PlacePointer(double x, double y, int k);
    void ResizeCanvas(QSize size);
    void UpdateScreen();
    void RunFileNewHooks();

    // Seams for parts of the main window built later; each does nothing yet.
    void RelativeViewStep();                              // relative view (Form2)
    void PlaceCaptions();                                 // the four captions from their fractions
    void RefreshScreenWidthReadout();                     // screen-width box and scale bar
    void RotatingFrameDialogFollow();                     // rotating-frame adjustment dialog

    // The body label's pop-up menu opens at the mouse.
    void ShowObjLabelPopup();
    // The "Show Pointer" entry loses its check mark.
    void ClearPointerMenuCheck();

    ui::MainFormHooks hooks_;
    QTimer* Timer1 = nullptr;
    // The drawing area's background colour (RGB as the body colours).
    int32_t BackColor = 0;
    ObjLabelArray objLabel;
    int popupObject_ = 0;
    QScrollBar* VScroll1 = nullptr;  // vertical tilt, -10000..10000
    QScrollBar* HScroll1 = nullptr;  // horizontal tilt, -10000..10000
    QScrollBar* HScroll2 = nullptr;  // 0..628, clears the picture
    QPushButton* CenterBtn = nullptr;
    // The window-style object bound to this window.
    clsStyle mclsStyle;
    std::string savedCaption_;
    // The entries the window captions, checks or shows itself.
    QMenu* mnuFile = nullptr;
    QAction* mnuNew = nullptr;
    QAction* ExitMnu = nullptr;
    QAction* recentFilesSep = nullptr;
    QAction* mnuRecent[5] = {};  // 1..4
    QMenu* Objectsmnu = nullptr;
    QMenu* ViewMnu = nullptr;
    QAction* mnuZoomIn = nullptr;
    QAction* mnuZoomOut = nullptr;
    QAction* rb1 = nullptr;
    QAction* rb2 = nullptr;
    QAction* mnuShowScreenScale = nullptr;
    QAction* mnuShowTimeRate = nullptr;
    QAction* mnuFocusObject = nullptr;
    QAction* mnuDateAndTime = nullptr;
    QAction* mnuGraphicsOptions = nullptr;
    QAction* mnuScreenScale = nullptr;
    QAction* mnuPointer = nullptr;
    QAction* mnuFullScreen = nullptr;
    QAction* mnuExaggerateObjectSize = nullptr;
    QAction* mnuRotatingFrame = nullptr;
    QAction* mnuPreferences = nullptr;
    QMenu* mnuTime = nullptr;
    QAction* mnuPausePlay = nullptr;
    QAction* mnuTimeForward = nullptr;
    QAction* mnutimebackwards = nullptr;
    QAction* mnuAutoPilot = nullptr;
    QMenu* Helpmnu = nullptr;
    QMenu* mnuBeta = nullptr;
    QMenu* PopUpObjLabel = nullptr;  // the body label's pop-up menu
    QMenu* mnuScale = nullptr;       // the scale bar's pop-up menu

    int orbitBoxNewSlot_ = 0;
    int thrustBoxNewSlot_ = 0;
    DrawingArea* area_ = nullptr;
    QImage canvas_;
    discs::DiscPainter discPainter_;  // kept so that its disc shapes outlive a frame
    std::string commandLine_;
    std::string startFolder_;
    std::string startupPath_;
    bool shutDownDone_ = false;
    bool startingUp_ = false;
    QTimer* sliceTimer_ = nullptr;
    static constexpr int kSliceWaitMs = 20;  // retry interval while a prompt holds the run
    bool systemRebuildPending_ = false;
    std::array<QAction*, kMenuEntryCount> menuItems_{};
    std::array<QMenu*, kMenuEntryCount> menus_{};  // nullptr for an entry that is not a menu
    int mousePointer_ = 0;
    PointerControls pointer_;
    QRect normalOuter_;  // the outer rectangle kept while the title bar is off
};

// The one main window of the program (nullptr before it is created).
Form1* MainForm();

// The main window as platform::Windows() hands it to the factories of the
// windows built on it.
inline Form1& MainWindowOf(QWidget& main) { return static_cast<Form1&>(main); }

namespace Module1 {
// Recomputes the view width (Form1.scre) and refreshes its read-outs; does
// nothing without a main window.
void ShowScreenScale();
// The mouse cursor over the main window hidden and shown again, in
// screen-saver mode; nothing without a main window.
void HideMouseCursor();
void ShowMouseCursor();
}  // namespace Module1
