#pragma once
// What the situation files need of the windows: the main window's settings
// and captions, the open distance, orbit and thrust boxes, the dash-board
// windows, body labels, titles and the recent-file menu entries. The main
// window installs an implementation (files::SetSituationHost).
//
// Without one, the main window's settings and captions are kept here, so a
// situation still round-trips without a display, and no box or dash-board
// window is open: their sections are written empty, and the records a file
// holds are read and dropped.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace files {

inline constexpr int MaxBoxSlots = 100;

enum class BoxKind { Distance, Orbit, Thrust };

// One open box as the writer stores it.
//   Distance box: Text1/Text2 the texts of its two body lists, A/B = Srb1a/Srb1b.
//   Orbit box:    Text1/Text2 the texts of its two lists (Text2 "Reference
//                 Object" for the body's own reference), A/B = Srbo1a/Srbo1b.
//   Thrust box:   Text1/Text2 its azimuth and altitude boxes as typed,
//                 A/B = cpObject/cpReference.
// Left and Top are the window's position in twips.
struct BoxRecord {
    float Left = 0, Top = 0;
    std::string Text1, Text2;
    int16_t A = 0, B = 0;
};

// What the reader hands to a box it opens. A value it could not read is
// nullopt, and the box keeps the default its loading picked.
//   Distance and orbit boxes: A and B are the bodies the box ends on, already
//   moved to the highest index bearing the same name, as selecting the name in
//   the box's list does. Orbit B 0 means "Reference Object". Selecting them
//   runs the box's own click handling (the orbit box sets ElementsRefIndex(A)).
//   Thrust boxes: A and B are cpObject and cpReference as read (0..objects);
//   the box selects in its lists the highest index bearing each body's name,
//   hides its body-and-reference page and captions its body button with the
//   driven body's name. Text1 and Text2 are its azimuth and altitude boxes.
struct BoxRestore {
    std::optional<float> Left, Top;
    std::string Text1, Text2;
    std::optional<int16_t> A, B;
};

enum class DashWindow { ScreenScale, TimeRate, FocusObject, DateAndTime, GraphicsOptions };
inline constexpr int DashWindowCount = 5;

struct DashPlacement {
    bool Shown = false;
    float Top = 0, Left = 0;  // twips
};

// The main window's part of the settings section: the window itself, its
// tilt bars, the scale bar and the pointer label. The view state proper
// (zoom, offsets, switches, menus, rotating frame, PointerShown, PointerTarget)
// lives in Module1::View and Module1::Clock and is read and set by the files.
struct WindowSettings {
    int16_t HScroll1 = 0, VScroll1 = -10000;
    int32_t BackColor = 0;
    int16_t WindowState = 0;                          // 0 normal, 1 minimised, 2 maximised
    float Top = 0, Left = 0, Width = 0, Height = 0;   // twips
    bool Titlebar = true;
    bool ExaggerateChecked = false;  // check mark of "Exaggerate Object Size" only
    // Scale bar: lblBase's visibility (all four controls follow it), width,
    // colour (lblBase, lblLeft, lblRight background; lblScale text) and place.
    bool ScaleBarVisible = false;
    float ScaleBarWidth = 116, ScaleBarLeft = 16, ScaleBarTop = 408;
    int32_t ScaleBarColor = 16777215;
    // Pointer label: caption ("To " and the target's name), place and colour
    // (linePointer and both arrow lines take it too).
    std::string PointerCaption = "To ";
    float PointerLeft = 0, PointerTop = 0;
    int32_t PointerColor = 16777215;
};

// One free caption label (Form1.labelCaption 1..4).
struct CaptionRecord {
    std::string Text;
    std::string FontName = "MS Sans Serif";
    float FontSize = 8;
    int32_t ForeColor = 16777215;
    bool FontBold = false, FontItalic = false, FontStrikethru = false, FontUnderline = false;
    float Top = 0, Left = 0, Height = 0, Width = 0;  // main window units
};
inline constexpr int CaptionCount = 4;
using Captions = std::array<CaptionRecord, CaptionCount>;

// A window's state and place as the older formats keep them (twips). A value
// left out keeps the window's own.
struct WindowPlace {
    std::optional<int16_t> WindowState;  // 0 normal, 1 minimised, 2 maximised
    std::optional<float> Top, Left, Width, Height;
};

// One caption slot of a positional file: fractions of the caption reference
// width (the main window's outer width in twips less the width of its
// vertical tilt bar). An item that is a placeholder ("rffu") is nullopt and
// leaves the properties it would set.
struct PositionalCaption {
    std::string Text;  // decoded; a placeholder gives the empty text
    std::optional<std::string> FontName;
    struct Style {
        bool Bold = false, Italic = false, Strikethru = false, Underline = false;
        float FontFrac = 0;
        std::optional<int32_t> ForeColor;  // nullopt when it is no RGB value
    };
    std::optional<Style> Attributes;
    struct Layout {
        float TopFrac = 0, HeightFrac = 0, WidthFrac = 0, LeftFrac = 0;
    };
    std::optional<Layout> Place;
};

// Reference box 1 or 2 as the older formats restore and store it.
struct ReferenceBoxRestore {
    std::optional<float> Left, Top, Width, Height;
    std::optional<std::string> First, Second;  // names to select in its lists
    std::optional<int16_t> a, b;                // rb1a/rb1b (rb2a/rb2b), already checked
};
struct ReferenceBoxRecord {
    bool Loaded = false;
    float Left = 0, Top = 0, Width = 0, Height = 0;
    int16_t a = 0, b = 0;
};

// The default orbit box (outside the slots).
struct OrbitBoxRestore {
    std::optional<float> Left, Top, Width, Height;
    std::optional<int16_t> rbo1a, rbo1b;  // already checked against the body table
};
struct OrbitBoxRecord {
    bool Loaded = false;
    float Left = 0, Top = 0, Width = 0, Height = 0;
    int16_t rbo1a = 0, rbo1b = 0;
};

// The default thrust box (outside the slots).
struct ThrustBoxRecord {
    bool Loaded = false;  // formcontrolcenterloaded
    float Left = 0, Top = 0, Width = 0, Height = 0;
    int16_t cpObject = 0, cpReference = 0;
    std::string Azimuth, Altitude;
    float fuelused = 0;
};

class SituationHost {
public:
    virtual ~SituationHost() = default;

    // Owner of prompts and file dialogs.
    virtual QWidget* DialogParent() { return nullptr; }
    // Makes the main window visible before a message of the reader or writer.
    virtual void MakeMainWindowVisible() {}

    // ---- What the writer reads.
    virtual WindowSettings GetWindowSettings() { return window_; }
    virtual Captions GetCaptions() { return captions_; }
    // The open boxes of a kind, slots 1..100 ascending; closed slots left out.
    virtual std::vector<BoxRecord> OpenBoxes(BoxKind) { return {}; }
    // Top and Left of each dash-board window while it is open.
    virtual std::array<DashPlacement, DashWindowCount> DashWindows() { return {}; }

    // ---- Opening, in the order the reader calls them.
    // A recognised situation file is about to replace the current one: hide
    // the pointer's controls and clear the check mark of "Show Pointer", switch
    // the orbital-elements output file off (OutputOn), unload every body label
    // above 0.
    virtual void ResetForOpen() {}
    // A tagged file follows: each caption label's width 3; the boxes held in
    // slots closed (distance, orbit, thrust; slot by slot in that order), then
    // the open dash-board windows (screen width, time rate, focus object, date
    // and time, graphics options) and the default thrust box closed.
    virtual void PrepareTaggedLoad() {}
    // Opens a new box in slot (1, 2, ... in file order), modeless, owned by
    // the main window, and marks the slot in use.
    virtual void OpenBox(BoxKind, int /*slot*/, const BoxRestore&) {}
    // Applies the settings read. Module1::View and Module1::Clock are already
    // set: the menu check marks follow RotatingFrame, TimeForward (Time
    // Forward / Time Backwards) and PointerShown (the four pointer controls
    // shown). A changed tilt bar runs its change handling. Then the pointer's
    // PointerStartX is its label's centre, and the scale bar is rounded
    // (ssRoundOff).
    virtual void SetWindowSettings(const WindowSettings& s) { window_ = s; }
    // Shows a dash-board window modeless at the place read (a value that could
    // not be read keeps the window's own); the focus-object window then
    // refreshes the body lists.
    virtual void OpenDashWindow(DashWindow, std::optional<float> /*top*/, std::optional<float> /*left*/) {}
    // The captions read; the layout fractions are then recomputed.
    virtual void SetCaptions(const Captions& c) { captions_ = c; }
    // The closing steps that belong to the windows: the screen width shown
    // (ShowScreenScale); the focus-object list on focusobj; with the anchor
    // on, the graphics-options anchor button captioned "F", otherwise the
    // focus body's system listed (AssembleSystemElements) and the button
    // captioned "A"; the labels of bodies 1..objects shown when llabels is on;
    // the date-and-time window's date text.
    virtual void FinishTaggedLoad() {}
    // The title: the caption while the title bar is shown, and SavedCaption
    // in every case.
    virtual void SetSituationTitle(const std::string& /*title*/) {}
    // The floating focus point placed at the view centre (body 0 is already
    // there): FloatX, FloatY, FloatZ in metres.
    virtual void SetFloatingFocus(double /*FloatX*/, double /*FloatY*/, double /*FloatZ*/) {}
    // The focus body to return to from the floating focus point.
    virtual void SetLastFocusObj(int /*index*/) {}
    // Brings a body's name label to the front.
    virtual void RaiseBodyLabel(int /*index*/) {}

    // ---- File menu.
    // Recomputes the view tilt from the tilt bars (HScroll1_Change, then
    // VScroll1_Change).
    virtual void TiltChanged() {}
    // Shows the archive name in Label5.
    virtual void ShowArchiveName(const std::string&) {}
    // Rebuilds the recent-file entries 1..4: an entry is shown, captioned and
    // keeping the path in its data, when its text is not empty; the separator
    // is shown when any entry is.
    virtual void SetRecentEntries(const std::array<std::string, 4>&) {}

    // ---- The older formats (positional and key/value). Each step does
    // nothing by default; the main window's host fills those whose windows
    // exist.
    // A positional file follows: each caption label's width 3, the five
    // dash-board windows and the default thrust box closed.
    virtual void PreparePositionalLoad() {}
    // Caption slot 1..4 from a positional file; the layout fractions are
    // kept and the caption placed from them.
    virtual void ApplyPositionalCaption(int /*slot*/, const PositionalCaption&) {}
    // The text of caption slot 1..4 alone.
    virtual void SetCaptionText(int /*slot*/, const std::string&) {}
    // The main window's background colour (the captions' background too).
    virtual void SetMainBackColor(int32_t) {}
    // The main window's state, then its place while it is in the normal state.
    virtual void PlaceMainWindow(const WindowPlace&) {}
    // The tilt bars' values; a changed bar runs its change handling.
    virtual void SetTiltBars(std::optional<int16_t> /*HScroll1*/, std::optional<int16_t> /*VScroll1*/) {}
    // The check marks of the view menus follow Module1::View and the time
    // direction entries Module1::Clock.TimeForward.
    virtual void ViewMenusChanged() {}
    // The graphics-options anchor button follows anchor; with the anchor off
    // the focus body's system is listed (AssembleSystemElements).
    virtual void AnchorChanged() {}
    // Places a dash-board window without showing it (a closed one is
    // created hidden).
    virtual void PlaceDashWindow(DashWindow, std::optional<float> /*top*/, std::optional<float> /*left*/) {}
    // Top and Left of every dash-board window: an open one's place, a closed
    // one's the place it would open at. Opens nothing.
    virtual std::array<DashPlacement, DashWindowCount> DashWindowPlaces() { return {}; }
    // Reference box 1 or 2: shown (loaded when closed) and placed, its lists
    // select the last entries bearing the names (each runs its click
    // handling), its bodies set, then its caption from its lists.
    virtual void RestoreReferenceBox(int /*which*/, const ReferenceBoxRestore&) {}
    virtual ReferenceBoxRecord ReadReferenceBoxRecord(int /*which*/) { return {}; }
    // The default orbit box: open?, closed, and shown with its first list on
    // objname(rbo1a) and its pick run, then placed.
    virtual bool DefaultOrbitBoxOpen() { return false; }
    virtual void CloseDefaultOrbitBox() {}
    virtual void RestoreDefaultOrbitBox(const OrbitBoxRestore&) {}
    virtual OrbitBoxRecord ReadDefaultOrbitBox() { return {}; }
    // The default thrust box. The flag is formcontrolcenterloaded.
    virtual bool ThrustBoxFlag() { return false; }
    virtual void SetThrustBoxFlag(bool) {}
    virtual void SetFuelUsed(float) {}
    // Placed (created, not shown, when closed).
    virtual void PlaceDefaultThrustWindow(const WindowPlace&) {}
    // CpObjectName and CpReferenceName, which the body-list refresh selects.
    virtual void SetDefaultThrustNames(const std::string&, const std::string&) {}
    // The azimuth and altitude boxes.
    virtual void SetDefaultThrustTexts(const std::string&, const std::string&) {}
    // The lists' texts on the names of two bodies; nothing selected.
    virtual void ShowDefaultThrustPair(int /*cpObject*/, int /*cpReference*/) {}
    // The OK buttons of the custom-direction and the body-and-reference pages.
    virtual void DefaultThrustCommand24() {}
    virtual void DefaultThrustCommand1() {}
    virtual void ShowDefaultThrustBox() {}
    virtual ThrustBoxRecord ReadDefaultThrustRecord() { return {}; }
    // The closing steps of an older format's load: the focus-object list on
    // focusobj (nothing selected when no entry bears its name), the screen
    // width shown, the drawing cleared, every body label rebuilt hidden at
    // (-100, -100) and, with llabels on, those of bodies 1..labelsUpTo shown.
    virtual void FinishOlderLoad(int /*labelsUpTo*/) {}
    // Full screen on (title bar, menus and tilt bar hidden) or off.
    virtual void SetFullScreen(bool) {}

protected:
    WindowSettings window_;
    Captions captions_;
};

// The installed host (a built-in one that keeps settings and captions when
// none is installed).
SituationHost& Host();
// Installs h; nullptr restores the built-in host. The files do not own it.
void SetSituationHost(SituationHost* h);

}  // namespace files
