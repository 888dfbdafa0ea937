#include "engine/bodyedit.h"

#include <cmath>
#include <vector>

#include "engine/module1.h"
#include "engine/orbital.h"
#include "platform/core/guard.h"
#include "platform/core/numtext.h"
#include "platform/core/typednumber.h"

namespace engine {
namespace {

bool IsNumberChar(char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-' || c == 'E' || c == 'e';
}

bool IsSlot(int i) { return platform::InRange(i, 0, MaxBodyIndex); }

ShownBox Box(double v) { return ShownBox{BoxNumber(v), v}; }

double TimeScale() { return Module1::Clock.timescale; }

// The mass box of body s for a unit of f Earth masses.
ShownBox MassBox(int s, double f) {
    if (!IsSlot(s)) return {};
    return Box(Module1::Bodies.objmass[s] / f / TimeScale() / TimeScale());
}

// An edited mass box, read in units of f Earth masses, as the body table
// stores it.
double StoredMass(const std::string& text, double f) {
    const double ts = TimeScale();
    return ReadBoxNumber(text) * f * ts * ts;
}

std::string TooLargeRefusal(const char* field) {
    return std::string(field) + ": the number is too large to be stored. Nothing was changed.";
}

// The three axes of body s (relative to body r when r is a body, absolute
// otherwise), divided by the unit f and then by perStep.
std::array<ShownBox, 3> AxisBoxes(int s, int r, const BodyArray<double>* const (&axes)[3], double f,
                                  double perStep) {
    std::array<ShownBox, 3> out{};
    if (!IsSlot(s)) return out;
    const bool rel = Module1::Bodies.IsBody(r);
    for (std::size_t c = 0; c < 3; ++c) {
        const auto& a = *axes[c];
        out[c] = Box((rel ? a[s] - a[r] : a[s]) / f / perStep);
    }
    return out;
}

// A new colour brings its trail colour; the same colour leaves a trail colour
// of its own (from a file) alone.
void SetColour(int s, int32_t color) {
    auto& t = Module1::Bodies;
    if (t.objcolor[s] == color) return;
    t.objcolor[s] = color;
    t.ObjTrailColor[s] = Module1::MakeTrailColor(color);
}

}  // namespace

std::string BoxNumber(double v) {
    std::string s = platform::Str(v);
    if (!s.empty() && s.front() == ' ') s.erase(0, 1);
    if (!s.empty() && s.front() == '.') s.insert(0, "0");
    if (s.rfind("-.", 0) == 0) s.insert(1, "0");
    const std::string& mark = platform::GetDisplayMarks().decimal;
    if (mark != ".") {
        const auto p = s.find('.');
        if (p != std::string::npos) s.replace(p, 1, mark);
    }
    return s;
}

double ReadBoxNumber(std::string_view text) { return platform::ReadTypedNumber(text); }

ValueList SplitValueList(std::string_view text) {
    ValueList out;
    const std::string s = std::string(text) + " ";
    const std::size_t last = s.size() - 1;  // the added blank is never scanned
    std::size_t p = 0;
    while (p < last && !IsNumberChar(s[p])) ++p;
    int k = 0;
    while (k < 6 && p < last) {
        const std::size_t start = p;
        while (p < last && IsNumberChar(s[p])) ++p;
        if (p > start) out.values[static_cast<std::size_t>(k)] = platform::Val(std::string_view(s).substr(start, p - start));
        while (p < last && !IsNumberChar(s[p])) ++p;
        ++k;
    }
    out.count = k > 0 ? k : 1;
    return out;
}

double BoxValue(const ShownBox& shown, const std::string& text) {
    return Edited(shown, text) ? ReadBoxNumber(text) : shown.value;
}

void TakeAsShown(ShownBox& shown, const std::string& text) {
    shown.value = BoxValue(shown, text);
    shown.text = text;
}

int EditorReference(const std::string& name) { return Module1::FindObjectByName(name); }

// ---- State-vector editor --------------------------------------------------

namespace objedit {

ShownBox ShowMass(int s, const Units& u) { return MassBox(s, MassUnits[static_cast<std::size_t>(u.mass)].factor); }

ShownBox ShowSize(int s, const Units& u) {
    if (!IsSlot(s)) return {};
    return Box(Module1::Bodies.objsize[s] / SizeUnits[static_cast<std::size_t>(u.size)].factor);
}

std::array<ShownBox, 3> ShowLocation(int s, int r, const Units& u) {
    const auto& t = Module1::Bodies;
    const BodyArray<double>* axes[3] = {&t.objx, &t.objy, &t.objz};
    return AxisBoxes(s, r, axes, LocationUnits[static_cast<std::size_t>(u.location)].factor, 1);
}

std::array<ShownBox, 3> ShowVelocity(int s, int r, const Units& u) {
    const auto& t = Module1::Bodies;
    const BodyArray<double>* axes[3] = {&t.objvx, &t.objvy, &t.objvz};
    return AxisBoxes(s, r, axes, VelocityUnits[static_cast<std::size_t>(u.velocity)].factor, TimeScale());
}

std::string Apply(int s, const ApplyInput& in) {
    auto& t = Module1::Bodies;
    if (!t.IsBody(s)) return "There is no object to apply the changes to.";
    if (in.name.find_first_not_of(' ') == std::string::npos) return "Please enter a name for the object.";

    // Every edited box in the form the body table stores it, checked before
    // anything is written. The boxes hold values about the body they were
    // shown against; a reference typed since (and not yet shown) only
    // renames the reference, or a box's value would be taken about one body
    // and added to another.
    const double ts = TimeScale();
    const int lr = in.shown.locationReference;
    const int vr = in.shown.velocityReference;
    const bool lrel = t.IsBody(lr);
    const bool vrel = t.IsBody(vr);
    const double lf = LocationUnits[static_cast<std::size_t>(in.units.location)].factor;
    const double vf = VelocityUnits[static_cast<std::size_t>(in.units.velocity)].factor;
    BodyArray<double>* pos[3] = {&t.objx, &t.objy, &t.objz};
    BodyArray<double>* vel[3] = {&t.objvx, &t.objvy, &t.objvz};
    struct Write {
        double* target;
        double value;
        const char* field;
    };
    std::vector<Write> writes;
    if (Edited(in.shown.mass, in.boxes.mass)) {
        writes.push_back({&t.objmass[s], StoredMass(in.boxes.mass, MassUnits[static_cast<std::size_t>(in.units.mass)].factor), "Mass"});
    }
    if (Edited(in.shown.size, in.boxes.size)) {
        writes.push_back({&t.objsize[s],
                          ReadBoxNumber(in.boxes.size) * SizeUnits[static_cast<std::size_t>(in.units.size)].factor, "Size"});
    }
    static constexpr const char* kLocation[3] = {"Location X", "Location Y", "Location Z"};
    static constexpr const char* kVelocity[3] = {"Velocity X", "Velocity Y", "Velocity Z"};
    for (std::size_t c = 0; c < 3; ++c) {
        const ShownBox& sl = in.shown.location[c];
        if (Edited(sl, in.boxes.location[c])) {
            auto& a = *pos[c];
            writes.push_back({&a[s], BoxValue(sl, in.boxes.location[c]) * lf + (lrel ? a[lr] : 0.0), kLocation[c]});
        }
        const ShownBox& sv = in.shown.velocity[c];
        if (Edited(sv, in.boxes.velocity[c])) {
            auto& a = *vel[c];
            writes.push_back({&a[s], BoxValue(sv, in.boxes.velocity[c]) * vf * ts + (vrel ? a[vr] : 0.0), kVelocity[c]});
        }
    }
    for (const Write& w : writes) {
        if (!std::isfinite(w.value)) return TooLargeRefusal(w.field);
    }

    const std::string oldName = t.objname[s];
    t.objname[s] = in.name;
    t.objref[s] = in.reference;
    SetColour(s, in.color);
    for (const Write& w : writes) *w.target = w.value;

    Module1::ComputeOrbitalElements(s, t.ElementsRefIndex[s]);

    if (t.objname[s] != oldName) {
        for (int i = 1; i <= t.objects; ++i) {
            if (t.objref[i] == oldName) t.objref[i] = t.objname[s];
        }
    }
    return {};
}

bool ElementsAboutReference(int s) {
    const auto& t = Module1::Bodies;
    if (!t.IsBody(s)) return false;
    const int r = EditorReference(t.objref[s]);
    if (!t.IsBody(r) || r == s || !(t.objmass[r] > 0)) return false;
    Module1::ComputeOrbitalElements(s, r);
    return true;
}

}  // namespace objedit

// ---- Orbital-elements editor ---------------------------------------------

namespace elemedit {

double SizeFactor(const Units& u) {
    const double f = SizeUnits[static_cast<std::size_t>(u.size)].factor;
    return (u.radius && u.size == 0) ? f * 2 : f;
}

ShownBox ShowMass(int s, const Units& u) { return MassBox(s, MassUnits[static_cast<std::size_t>(u.mass)].factor); }

ShownBox ShowSize(int s, const Units& u) {
    if (!IsSlot(s)) return {};
    return Box(Module1::Bodies.objsize[s] / SizeFactor(u));
}

void ComputeElements(int s, int r, bool barycentre) {
    auto& t = Module1::Bodies;
    if (!barycentre || !t.IsBody(r) || !t.IsBody(s) || r == s) {
        Module1::ComputeOrbitalElements(s, r);
        return;
    }
    // The barycentre and central mass exactly as the placement forms them:
    // body r, then its members in index order, body s among them because
    // Apply gives it r's name as its reference.
    BodyArray<double>* comps[6] = {&t.objx, &t.objy, &t.objz, &t.objvx, &t.objvy, &t.objvz};
    double origin[6];
    for (int c = 0; c < 6; ++c) origin[c] = (*comps[c])[r];
    double central = t.objmass[r];
    double baryMass = t.objmass[r];
    for (int n = 1; n <= t.objects; ++n) {
        if (n != s && t.objref[n] != t.objname[r]) continue;
        const double m = t.objmass[n];
        for (int c = 0; c < 6; ++c) {
            const double q = (*comps[c])[n];
            double moved = 0;
            if (platform::Divide((q - origin[c]) * baryMass, baryMass + m, moved)) {
                platform::SetIfFinite(origin[c], q - moved);
            }
        }
        platform::SetIfFinite(baryMass, baryMass + m);
        platform::SetIfFinite(central, central + m);
    }

    // The floating focus point's slot stands in for the barycentre for the
    // moment of the computation: its mass is chosen so that it and body s
    // add up to the central mass of the placement.
    constexpr int scratch = 0;
    double saved[7];
    for (int c = 0; c < 6; ++c) saved[c] = (*comps[c])[scratch];
    saved[6] = t.objmass[scratch];
    for (int c = 0; c < 6; ++c) (*comps[c])[scratch] = origin[c];
    t.objmass[scratch] = central - t.objmass[s];
    Module1::ComputeOrbitalElements(s, scratch);
    for (int c = 0; c < 6; ++c) (*comps[c])[scratch] = saved[c];
    t.objmass[scratch] = saved[6];
}

std::array<ShownBox, 6> ShowElements(int s, const Units& u) {
    std::array<ShownBox, 6> out{};
    if (!IsSlot(s)) return out;
    const auto& t = Module1::Bodies;
    out[Sma] = Box(t.ElemSemiMajorAxis[s] / SmaUnits[static_cast<std::size_t>(u.sma)].factor);
    out[Ecc] = Box(t.ElemEccentricity[s]);
    out[Incl] = Box(t.ElemInclination[s]);
    out[Peri] = Box(t.ElemArgPeriapsis[s]);
    out[Lan] = Box(t.ElemLonAscNode[s]);
    out[Ma] = Box(t.ElemMeanAnomaly[s]);
    return out;
}

std::string Apply(int s, const ApplyInput& in) {
    auto& t = Module1::Bodies;
    if (!t.IsBody(s)) return {};
    // Without a real reference body there is no orbit to place the body on.
    const int r = EditorReference(in.reference);
    const bool massEdited = Edited(in.shown.mass, in.mass);
    const bool sizeEdited = Edited(in.shown.size, in.size);
    bool place = massEdited || r != in.shown.reference || in.barycentre != in.shown.barycentre;
    for (std::size_t k = 0; k < 6; ++k) place = place || Edited(in.shown.elements[k], in.elements[k]);
    place = place && t.IsBody(r);
    if (place) {
        const double e = BoxValue(in.shown.elements[Ecc], in.elements[Ecc]);
        if (!(e >= 0 && e < 1)) return std::string(EccentricityRefusal);
    }

    // Every value in the form the body table stores it, checked before
    // anything is written.
    const double mass = massEdited ? StoredMass(in.mass, MassUnits[static_cast<std::size_t>(in.units.mass)].factor) : 0;
    const double size = sizeEdited ? ReadBoxNumber(in.size) * SizeFactor(in.units) : 0;
    if (!std::isfinite(mass)) return TooLargeRefusal("Mass");
    if (!std::isfinite(size)) return TooLargeRefusal("Size");
    auto value = [&in](Element e) {
        const auto k = static_cast<std::size_t>(e);
        return BoxValue(in.shown.elements[k], in.elements[k]);
    };
    const std::array<double, 6> elements = {value(Sma) * SmaUnits[static_cast<std::size_t>(in.units.sma)].factor,
                                            value(Ecc),
                                            value(Incl) * DegreesToRadians,
                                            value(Peri) * DegreesToRadians,
                                            value(Lan) * DegreesToRadians,
                                            value(Ma) * DegreesToRadians};
    static constexpr const char* kElement[6] = {"Semi-major axis", "Eccentricity", "Inclination",
                                                "Argument of perifocus", "Longitude of the ascending node",
                                                "Mean anomaly"};
    if (place) {
        for (std::size_t k = 0; k < 6; ++k)
            if (!std::isfinite(elements[k])) return TooLargeRefusal(kElement[k]);
    }

    SetColour(s, in.color);
    t.objref[s] = in.reference;
    if (massEdited) t.objmass[s] = mass;
    if (sizeEdited) t.objsize[s] = size;
    if (!t.IsBody(r)) return {};
    t.ElementsRefIndex[s] = static_cast<int16_t>(r);
    if (!place) return {};

    const double ts = TimeScale();
    Module1::PlaceFromElements(s,
                               {elements[Sma], elements[Ecc], elements[Incl], elements[Peri], elements[Lan],
                                elements[Ma]},
                               t.objmass[s] / ts / ts, in.barycentre);
    return {};
}

}  // namespace elemedit

}  // namespace engine
