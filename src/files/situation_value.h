#pragma once
// One situation as a value: everything a situation file carries, in the
// program's own units. The readers make one from a file's text (pure
// functions: no windows, no module state), the writers make text from one,
// and the program gives one (Capture) and takes one (Apply); see program.h.
//
// A value the running program holds and a file gives in a form that cannot be
// read keeps the program's value: a reader starts from the situation the
// program holds (its argument `now`) and replaces what the file gives. A
// window's place or setting that is optional here and left out keeps the
// window's own when the situation is applied.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/state.h"
#include "files/bodyrows.h"

namespace files {

// Which reader made the situation; Apply follows that format's order. The
// program's own situation (Capture) counts as tagged.
enum class SituationFormat { Tagged, Positional, KeyValue };

// ---- Boxes and dash-board windows

inline constexpr int MaxBoxSlots = 100;
enum class BoxKind { Distance, Orbit, Thrust };
inline constexpr int BoxKindCount = 3;

// One open box in its slot order. Left and Top are its window's place in
// twips.
//   Distance box: Text1/Text2 the texts of its two body lists, A/B = Srb1a/Srb1b.
//   Orbit box:    Text1/Text2 its two lists (Text2 "Reference Object" for the
//                 body's own reference), A/B = Srbo1a/Srbo1b; B 0 means
//                 "Reference Object".
//   Thrust box:   Text1/Text2 its azimuth and altitude boxes as typed,
//                 A/B = cpObject/cpReference.
// Read from a file, the distance and orbit boxes' A and B are the bodies the
// box ends on: already moved to the highest index bearing the same name, as
// selecting the name in the box's list does. The list texts are not read.
struct Box {
    std::optional<float> Left, Top;
    std::string Text1, Text2;
    std::optional<int16_t> A, B;
};

enum class DashWindow { ScreenScale, TimeRate, FocusObject, DateAndTime, GraphicsOptions };
inline constexpr int DashWindowCount = 5;

// A dash-board window: open or not, and its Top and Left in twips (for a
// closed window the program's situation gives the place it opens at).
struct DashPlacement {
    bool Shown = false;
    std::optional<float> Top, Left;
};

// ---- The main window

// A window's state and place (twips), as the older formats give them.
struct WindowPlace {
    std::optional<int16_t> WindowState;  // 0 normal, 1 minimised, 2 maximised
    std::optional<float> Top, Left, Width, Height;
};

struct MainWindow {
    WindowPlace place;
    std::optional<int32_t> BackColor;
    std::optional<int16_t> HScroll1, VScroll1;  // the tilt bars
    bool Titlebar = true;
    bool ExaggerateChecked = false;  // the check mark of "Exaggerate Object Size" only
};

// The scale bar: lblBase's visibility (all four controls follow it), width,
// colour and place, in main window units.
struct ScaleBar {
    bool Visible = false;
    float Width = 116, Left = 16, Top = 408;
    int32_t Color = 16777215;
};

// The pointer label: caption ("To " and the target's name), place and
// colour (its line and arrow take it too).
struct PointerLabel {
    std::string Caption = "To ";
    float Left = 0, Top = 0;
    int32_t Color = 16777215;
};

// ---- Captions

// One free caption label (Form1.labelCaption 1..4), in main window units.
struct CaptionRecord {
    std::string Text;
    std::string FontName = "MS Sans Serif";
    float FontSize = 8;
    int32_t ForeColor = 16777215;
    bool FontBold = false, FontItalic = false, FontStrikethru = false, FontUnderline = false;
    float Top = 0, Left = 0, Height = 0, Width = 0;
};
inline constexpr int CaptionCount = 4;
using Captions = std::array<CaptionRecord, CaptionCount>;

// A caption as a positional file gives it: fractions of the caption
// reference width (the main window's outer width in twips less the width of
// its vertical tilt bar), which only the window knows. A placeholder item
// ("rffu") gives nothing and leaves the properties it would set.
struct ScaledCaption {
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

// ---- The windows only the older formats keep

// Reference box 1 or 2.
struct ReferenceBox {
    bool Loaded = false;  // refbox1loaded / refbox2loaded
    std::optional<float> Left, Top, Width, Height;
    std::optional<std::string> First, Second;  // names to select in its lists
    std::optional<int16_t> a, b;                // rb1a/rb1b (rb2a/rb2b), checked against the bodies
};

// The orbit box outside the slots.
struct OrbitBox {
    bool Loaded = false;  // refboxorbit1loaded
    std::optional<float> Left, Top, Width, Height;
    std::optional<int16_t> rbo1a, rbo1b;  // checked against the bodies
};

// The thrust box outside the slots.
struct ThrustBox {
    bool Loaded = false;  // formcontrolcenterloaded
    WindowPlace place;
    std::optional<int16_t> cpObject, cpReference;
    std::optional<std::string> Azimuth, Altitude;
    // The body's and the reference's names as a positional file gives them
    // (15 characters each, blanks kept).
    std::optional<std::string> ObjectName, ReferenceName;
    std::optional<float> fuelused;
};

// ---- The module state a situation carries

struct ClockPart {
    double SecondsElapsed = 0;
    double timescale = 1;
    bool TimeForward = true;
};

struct ViewPart {
    double ScalePixel = 6.25e-7 / 256;
    double OffsetX = 0, OffsetY = 0;
    bool menus = true, llabels = false;
    bool RotatingFrame = false;
    double RotatingPeriod = 2000000;
    bool RotateClockwise = true;
    bool ExaggerateSizes = false;
    double ExaggerationFactor = 10, MinObjectSize = 2;
    bool anchor = true, trails = true, pplot = true;
    int UpdateGraphicsInterval = 1;
    bool PointerShown = false;
    int PointerTarget = 1;
};

// Names and autosave settings of the situation's files.
struct FilesPart {
    std::string isitname;       // written: the current path
    std::string CurrentFolder;  // written: the current folder
    std::string OwnName;        // written: the situation's own file (the resume file stands for another)
    std::string IsItNameRead;   // read: the path the file records
    std::string ResumedFromDir, ResumedFromName;
    bool FileWindowedView = false;
    bool AutoSaveOn = false;
    float AutoSaveInterval = 0;
    int16_t AutoSaveCount = 0, AutoSaveMax = 0;
    double AutoSaveNextTime = 0;
};

struct Command {
    std::string Line;
    double Time = 0;
    std::string Comment;
};

// ---- The whole situation

struct Situation {
    SituationFormat format = SituationFormat::Tagged;

    // The body table's columns (engine::ForEachBodyColumn), objects,
    // focusobj and AnyOrientMode, holding the rows of the situation read
    // over and those the file gives. A file holds the records of bodies
    // firstRecord..lastRecord (none when lastRecord < firstRecord).
    BodyRows bodies;
    int firstRecord = 0, lastRecord = -1;

    ClockPart clock;
    ViewPart view;
    FilesPart files;
    std::vector<Command> commands;

    MainWindow main;
    ScaleBar scaleBar;
    PointerLabel pointer;
    Captions captions;
    std::array<ScaledCaption, CaptionCount> scaledCaptions;  // a positional file's
    std::optional<std::string> captionText;                  // a key/value file's first caption
    std::array<std::vector<Box>, BoxKindCount> boxes;
    std::array<DashPlacement, DashWindowCount> dash;
    std::array<ReferenceBox, 2> referenceBoxes;
    OrbitBox orbitBox;
    ThrustBox thrustBox;

    // Which parts a file holds; the others are left as the program holds
    // them. settings: a tagged file's settings section, a positional file's
    // extended block.
    struct Held {
        bool bodies = true, settings = true, captions = true;
    } held;

    std::vector<Box>& BoxesOf(BoxKind k) { return boxes[static_cast<std::size_t>(k)]; }
    const std::vector<Box>& BoxesOf(BoxKind k) const { return boxes[static_cast<std::size_t>(k)]; }
};

// The highest body index 1..objects bearing name in a body table; 0 for none.
int LastBodyNamed(const BodyRows& t, const std::string& name);

}  // namespace files
