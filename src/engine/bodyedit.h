#pragma once
// What the two body editors show and what their Apply writes, without the
// windows: the unit tables of each editor, the number texts of the boxes, and
// the conversions between the body table's per-step units and the boxes.
//
// Both editors remember what they last put into each box. A box whose text is
// still exactly that counts as unedited, and Apply keeps the stored value
// behind it instead of reading the rounded text back, so Apply without edits
// leaves the body exactly as it was.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// ---- Box texts ------------------------------------------------------------

// A number as the boxes show it: up to 15 significant digits, the user's
// decimal mark, no leading blank, "0" before the point of a value below 1.
std::string BoxNumber(double v);
// A number typed into a box, its marks read as every number field reads them
// (platform::ReadTypedNumber: "1,5" is 1.5); 0 when there is none.
double ReadBoxNumber(std::string_view text);

// The numbers of a list pasted into one box. Number characters are digits,
// ".", "+", "-", "E" and "e"; every other character (a comma included)
// separates. Separators before the first number are skipped, so the first
// number lands in the first box. At most six numbers are taken; count is how
// many boxes to fill, 1 (holding 0) when the text holds no number at all.
struct ValueList {
    std::array<double, 6> values{};
    int count = 0;
};
ValueList SplitValueList(std::string_view text);

// What a box was last filled with: its text and the exact value behind it.
struct ShownBox {
    std::string text;
    double value = 0;
};
// The box's value: the shown value while the text is unchanged, else the
// typed number.
double BoxValue(const ShownBox& shown, const std::string& text);
inline bool Edited(const ShownBox& shown, const std::string& text) { return text != shown.text; }
// After an Apply the box's text stands for the value now stored.
void TakeAsShown(ShownBox& shown, const std::string& text);

// A unit option: its caption and the factor the display divides by and Apply
// multiplies by.
struct UnitOption {
    std::string_view caption;
    double factor;
};

// The mass options of both editors, in Earth masses; the editors spell the
// first caption differently.
constexpr std::array<UnitOption, 4> MassOptions(std::string_view earthCaption) {
    return {{
        {earthCaption, 1},
        {"Jupiter Masses", 314.483728404982},
        {"Sun Masses", 332946.050894784},
        {"Kilograms", 1 / 5.97369125232006e24},
    }};
}
// The size options of both editors, in metres; the editors name the Sun and
// Jupiter differently.
constexpr std::array<UnitOption, 4> SizeOptions(std::string_view sunCaption, std::string_view jupiterCaption) {
    return {{
        {"Kilometers", 1000},
        {"Earth Diameters", 12742000},
        {sunCaption, 1392000000},
        {jupiterCaption, 138170000},
    }};
}

// The last body 1..objects with exactly that name, 0 when none: the reference
// body an editor works against.
int EditorReference(const std::string& name);

// ---- State-vector editor --------------------------------------------------

namespace objedit {

inline constexpr std::array<UnitOption, 4> MassUnits = MassOptions("Earth masses");
inline constexpr std::array<UnitOption, 4> SizeUnits = SizeOptions("Sun Diameters", "Jupiter Diameters");
inline constexpr std::array<UnitOption, 4> LocationUnits{{
    {"Meters", 1},
    {"Kilometers", 1000},
    {"Astronomical Units (Earth to Sun = 1)", 1.5e11},
    {"Light Years", 9460500000000000},
}};
inline constexpr std::array<UnitOption, 2> VelocityUnits{{
    {"Meters / Second", 1},
    {"Kilometers / Second", 1000},
}};

// Chosen options (indexes into the tables); the defaults are the opening's.
struct Units {
    int mass = 0;
    int size = 0;
    int location = 1;
    int velocity = 1;
};

struct Boxes {
    std::string mass, size;
    std::array<std::string, 3> location, velocity;
};
struct Shown {
    ShownBox mass, size;
    std::array<ShownBox, 3> location, velocity;
    int locationReference = 0;  // the body location and velocity were shown against
    int velocityReference = 0;
};

// The boxes' values for body s. Location and velocity are relative to body
// r when r is a body (1..objects), absolute otherwise.
ShownBox ShowMass(int s, const Units& u);
ShownBox ShowSize(int s, const Units& u);
std::array<ShownBox, 3> ShowLocation(int s, int r, const Units& u);
std::array<ShownBox, 3> ShowVelocity(int s, int r, const Units& u);

struct ApplyInput {
    std::string name;       // the body list's text
    std::string reference;  // the reference list's text
    int32_t color = 0;
    Boxes boxes;
    Shown shown;
    Units units;
};

// Writes the edit into body s: name, reference, colour and trail colour,
// then every edited box in per-step units (location and velocity relative to
// the body they were shown against, absolute when that was none), then the
// element arrays about the body's element reference; a new name is carried
// into every objref that held the old one. Nothing is written, and the
// message comes back, when s is not a body, the name is empty, or an edited
// box would not be finite as stored (a mass times the time step squared, a
// velocity times the time step).
std::string Apply(int s, const ApplyInput& in);

// The element arrays of body s about the body its reference names, when
// that is another body with a mass; false, and nothing computed, when there
// is none (the elements would then mean nothing).
bool ElementsAboutReference(int s);

}  // namespace objedit

// ---- Orbital-elements editor ---------------------------------------------

namespace elemedit {

inline constexpr std::array<UnitOption, 4> MassUnits = MassOptions("Earth Masses");
// With Radius on, only Kilometers changes its factor (doubled): in the
// body-relative units a radius in radii is the same number as a diameter in
// diameters.
inline constexpr std::array<UnitOption, 4> SizeUnits = SizeOptions("Solar Diameters", "Jovian Diameters");
inline constexpr std::array<std::string_view, 4> SizeRadiusCaptions{
    "Kilometers", "Earth Radii", "Solar Radii", "Jovian Radii"};
// Semi-major axis in km.
inline constexpr std::array<UnitOption, 4> SmaUnits{{
    {"Meters", 0.001},
    {"Kilometers", 1},
    {"AU", 149597870691.0 / 1000},
    {"Light Years", 9460500000000},
}};
inline constexpr double DegreesToRadians = 3.14159265358979 / 180;

struct Units {
    int mass = 0;
    int size = 0;
    int sma = 2;
    bool radius = false;
};
double SizeFactor(const Units& u);

// The six element boxes: semi-major axis, eccentricity, inclination,
// argument of perifocus, longitude of the ascending node, mean anomaly.
enum Element { Sma = 0, Ecc, Incl, Peri, Lan, Ma };
struct Shown {
    ShownBox mass, size;
    std::array<ShownBox, 6> elements;
    int reference = 0;  // the body the elements were shown about (0: boxes empty)
    bool barycentre = false;
};

ShownBox ShowMass(int s, const Units& u);
ShownBox ShowSize(int s, const Units& u);

// Elements of body s written into its element arrays (km, degrees): about
// body r, or with barycentre about the barycentre that placing s about r
// uses: r and every body whose objref names r, body s included.
void ComputeElements(int s, int r, bool barycentre);
// The element boxes from the arrays of s, as ComputeElements left them.
std::array<ShownBox, 6> ShowElements(int s, const Units& u);

struct ApplyInput {
    std::string reference;  // the reference list's text
    bool barycentre = false;
    int32_t color = 0;
    std::string mass, size;
    std::array<std::string, 6> elements;
    Shown shown;
    Units units;
};

// Writes the edit into body s: colour and trail colour, objref, mass and size
// (each when edited); when the reference text names a body r, the element
// reference becomes r and, when an element, the mass, the reference or the
// centre differs from what was shown, the body is placed from the six
// elements about r or its barycentre. Nothing happens when s is not a body.
//
// An eccentricity outside 0 <= e < 1 cannot place a body on an orbit, and a
// value that would not be finite as stored (a mass times the time step
// squared) cannot be kept: the edit is refused before anything is written,
// and the message comes back.
inline constexpr std::string_view EccentricityRefusal =
    "Eccentricity: please type a value from 0 up to (but not including) 1.";
std::string Apply(int s, const ApplyInput& in);

}  // namespace elemedit

}  // namespace engine
