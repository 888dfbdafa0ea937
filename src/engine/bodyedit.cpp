#include "engine/bodyedit.h"

#include <cmath>

#include "engine/module1.h"
#include "engine/orbital.h"
#include "platform/core/guard.h"
#include "platform/core/numtext.h"

namespace engine {
namespace {

bool IsNumberChar(char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-' || c == 'E' || c == 'e';
}

bool IsSlot(int i) { return platform::InRange(i, 0, MaxBodyIndex); }

ShownBox Box(double v) { return ShownBox{BoxNumber(v), v}; }

double TimeScale() { return Module1::Clock.timescale; }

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

double ReadBoxNumber(std::string_view text) {
    std::string s(text);
    for (char& c : s) {
        if (c == ',') c = '.';
    }
    return platform::Val(s);
}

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

int EditorReference(const std::string& name) { return Module1::FindObjectByName(name); }

// ---- State-vector editor --------------------------------------------------

namespace objedit {

ShownBox ShowMass(int s, const Units& u) {
    if (!IsSlot(s)) return {};
    const double f = MassUnits[static_cast<std::size_t>(u.mass)].factor;
    return Box(Module1::Bodies.objmass[s] / f / TimeScale() / TimeScale());
}

ShownBox ShowSize(int s, const Units& u) {
    if (!IsSlot(s)) return {};
    return Box(Module1::Bodies.objsize[s] / SizeUnits[static_cast<std::size_t>(u.size)].factor);
}

std::array<ShownBox, 3> ShowLocation(int s, int r, const Units& u) {
    std::array<ShownBox, 3> out{};
    if (!IsSlot(s)) return out;
    const auto& t = Module1::Bodies;
    const double f = LocationUnits[static_cast<std::size_t>(u.location)].factor;
    const bool rel = t.IsBody(r);
    const BodyArray<double>* axes[3] = {&t.objx, &t.objy, &t.objz};
    for (int c = 0; c < 3; ++c) {
        const auto& a = *axes[c];
        out[static_cast<std::size_t>(c)] = Box(((rel ? a[s] - a[r] : a[s])) / f);
    }
    return out;
}

std::array<ShownBox, 3> ShowVelocity(int s, int r, const Units& u) {
    std::array<ShownBox, 3> out{};
    if (!IsSlot(s)) return out;
    const auto& t = Module1::Bodies;
    const double f = VelocityUnits[static_cast<std::size_t>(u.velocity)].factor;
    const bool rel = t.IsBody(r);
    const BodyArray<double>* axes[3] = {&t.objvx, &t.objvy, &t.objvz};
    for (int c = 0; c < 3; ++c) {
        const auto& a = *axes[c];
        out[static_cast<std::size_t>(c)] = Box((rel ? a[s] - a[r] : a[s]) / f / TimeScale());
    }
    return out;
}

std::string Apply(int s, const ApplyInput& in) {
    auto& t = Module1::Bodies;
    if (!t.IsBody(s)) return "There is no object to apply the changes to.";
    if (in.name.find_first_not_of(' ') == std::string::npos) return "Please enter a name for the object.";

    const std::string oldName = t.objname[s];
    t.objname[s] = in.name;
    t.objref[s] = in.reference;
    SetColour(s, in.color);

    const double ts = TimeScale();
    if (Edited(in.shown.mass, in.boxes.mass)) {
        platform::SetIfFinite(t.objmass[s], ReadBoxNumber(in.boxes.mass) *
                                                MassUnits[static_cast<std::size_t>(in.units.mass)].factor * ts * ts);
    }
    if (Edited(in.shown.size, in.boxes.size)) {
        platform::SetIfFinite(t.objsize[s],
                              ReadBoxNumber(in.boxes.size) * SizeUnits[static_cast<std::size_t>(in.units.size)].factor);
    }

    // Location and velocity are taken against the body the reference text
    // names, the same body the boxes were shown against unless the text was
    // changed since.
    const int r = EditorReference(in.reference);
    const bool rel = t.IsBody(r);
    const double lf = LocationUnits[static_cast<std::size_t>(in.units.location)].factor;
    const double vf = VelocityUnits[static_cast<std::size_t>(in.units.velocity)].factor;
    BodyArray<double>* pos[3] = {&t.objx, &t.objy, &t.objz};
    BodyArray<double>* vel[3] = {&t.objvx, &t.objvy, &t.objvz};
    for (std::size_t c = 0; c < 3; ++c) {
        const ShownBox& sl = in.shown.location[c];
        if (Edited(sl, in.boxes.location[c]) || r != in.shown.locationReference) {
            auto& a = *pos[c];
            platform::SetIfFinite(a[s], BoxValue(sl, in.boxes.location[c]) * lf + (rel ? a[r] : 0.0));
        }
        const ShownBox& sv = in.shown.velocity[c];
        if (Edited(sv, in.boxes.velocity[c]) || r != in.shown.velocityReference) {
            auto& a = *vel[c];
            platform::SetIfFinite(a[s], BoxValue(sv, in.boxes.velocity[c]) * vf * ts + (rel ? a[r] : 0.0));
        }
    }

    Module1::ComputeOrbitalElements(s, t.ElementsRefIndex[s]);

    if (t.objname[s] != oldName) {
        for (int i = 1; i <= t.objects; ++i) {
            if (t.objref[i] == oldName) t.objref[i] = t.objname[s];
        }
    }
    return {};
}

}  // namespace objedit

// ---- Orbital-elements editor ---------------------------------------------

namespace elemedit {

double SizeFactor(const Units& u) {
    const double f = SizeUnits[static_cast<std::size_t>(u.size)].factor;
    return (u.radius && u.size == 0) ? f * 2 : f;
}

ShownBox ShowMass(int s, const Units& u) {
    if (!IsSlot(s)) return {};
    const double f = MassUnits[static_cast<std::size_t>(u.mass)].factor;
    return Box(Module1::Bodies.objmass[s] / f / TimeScale() / TimeScale());
}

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

void Apply(int s, const ApplyInput& in) {
    auto& t = Module1::Bodies;
    if (!t.IsBody(s)) return;
    SetColour(s, in.color);
    t.objref[s] = in.reference;

    const double ts = TimeScale();
    const bool massEdited = Edited(in.shown.mass, in.mass);
    if (massEdited) {
        platform::SetIfFinite(t.objmass[s], ReadBoxNumber(in.mass) *
                                                MassUnits[static_cast<std::size_t>(in.units.mass)].factor * ts * ts);
    }
    if (Edited(in.shown.size, in.size)) {
        platform::SetIfFinite(t.objsize[s], ReadBoxNumber(in.size) * SizeFactor(in.units));
    }

    // Without a real reference body there is no orbit to place the body on.
    const int r = EditorReference(in.reference);
    if (!t.IsBody(r)) return;
    t.ElementsRefIndex[s] = static_cast<int16_t>(r);

    bool place = massEdited || r != in.shown.reference || in.barycentre != in.shown.barycentre;
    for (std::size_t k = 0; k < 6; ++k) place = place || Edited(in.shown.elements[k], in.elements[k]);
    if (!place) return;

    auto value = [&in](Element e) {
        const auto k = static_cast<std::size_t>(e);
        return BoxValue(in.shown.elements[k], in.elements[k]);
    };
    platform::SetIfFinite(t.ElemSemiMajorAxis[s], value(Sma) * SmaUnits[static_cast<std::size_t>(in.units.sma)].factor);
    platform::SetIfFinite(t.ElemEccentricity[s], value(Ecc));
    platform::SetIfFinite(t.ElemInclination[s], value(Incl) * DegreesToRadians);
    platform::SetIfFinite(t.ElemArgPeriapsis[s], value(Peri) * DegreesToRadians);
    platform::SetIfFinite(t.ElemLonAscNode[s], value(Lan) * DegreesToRadians);
    platform::SetIfFinite(t.ElemMeanAnomaly[s], value(Ma) * DegreesToRadians);

    auto& orbital = Module1::Orbital;
    orbital.PlacedMass = t.objmass[s] / ts / ts;
    Module1::PlaceFromElements(s, in.barycentre);
    orbital.PlacedMass = 0;
}

}  // namespace elemedit

}  // namespace engine
