/*
 * Creates a batch of bodies from the form. GenerateBodies checks the count, the room left and the
 * reference, has DrawAll produce every value in advance, and only then appends the bodies one at a
 * time. A refusal therefore leaves the body table untouched, though random numbers may already
 * have been used up. The drawn values keep the size in km and the mass unscaled; GenerateBodies
 * makes those last conversions itself, the mass only after the body has been placed.
 */
#include "engine/generate.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/bodyedit.h"
#include "engine/module1.h"
#include "engine/orbital.h"
#include "platform/core/guard.h"
#include "platform/core/numtext.h"
#include "platform/core/random.h"

namespace engine {
namespace {

using P = CreateParam;

// The order in which each body's parameters are drawn.
constexpr std::array<P, CreateParamCount> DrawOrder = {P::Mass,         P::SemiMajorAxis, P::Eccentricity,
                                                       P::Inclination,  P::ArgPeriapsis,  P::LonAscNode,
                                                       P::MeanAnomaly,  P::Size};

// Follows the order of CreateParam, not DrawOrder, because it is indexed with ParamSlot.
constexpr std::array<std::string_view, CreateParamCount> ParamNames = {
    "semi-major axis", "size", "eccentricity", "inclination", "mass",
    "longitude of the ascending node", "argument of perifocus", "mean anomaly"};

// Normal draws of an eccentricity outside 0 <= e < 1 are repeated; this many
// tries without one inside means the distribution hardly reaches that range.
constexpr int MaxEccentricityDraws = 1000;

constexpr std::string_view NothingCreated = " No objects were created.";

// NaN fails both comparisons and so counts as invalid.
bool ValidEccentricity(double e) { return e >= 0 && e < 1; }

// Changes ASCII letters only; the bytes of multi-byte characters pass through unchanged.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t n = 0; n < a.size(); ++n) {
        if (Lower(a[n]) != Lower(b[n])) return false;
    }
    return true;
}

// The factor that turns a typed value of parameter p into its stored unit
// (the size into a diameter in km).
double FactorOf(const CreateObjectsForm& f, P p) {
    switch (p) {
        case P::Mass: return MassFactor(f.mass);
        case P::SemiMajorAxis: return LengthFactor(f.length);
        case P::Eccentricity: return 1;
        case P::Size: return f.radius ? CreateUnitFactors::Radius : CreateUnitFactors::Diameter;
        case P::Inclination:
        case P::LonAscNode:
        case P::ArgPeriapsis:
        case P::MeanAnomaly: return f.radians ? CreateUnitFactors::Radian : CreateUnitFactors::Degree;
    }
    return 1;
}

// Start and end of a linear spread: "a,b", else "a..b", else one number for
// both.
void LinearRange(const std::string& text, double& start, double& end) {
    // A comma is looked for first and here separates two numbers, so decimals in a pair need a
    // point: "0.1,0.5" gives 0.1 and 0.5. In "2..8" the separator is two characters long, hence
    // skip.
    std::size_t q = text.find(',');
    std::size_t skip = 1;
    if (q == std::string::npos) {
        q = text.find("..");
        skip = 2;
    }
    if (q == std::string::npos) {
        start = end = ReadBoxNumber(text);
        return;
    }
    start = platform::Val(std::string_view(text).substr(0, q));
    end = platform::Val(std::string_view(text).substr(q + skip));
}

// When refusal is not empty, values may be empty or partly filled and must not be used. Otherwise
// row k - 1 belongs to the k-th new body and is indexed with ParamSlot.
struct Plan {
    std::vector<std::array<double, CreateParamCount>> values;  // per body, stored units
    std::string refusal;
};

// Every value of every body, drawn in the order the bodies are made.
Plan DrawAll(const CreateObjectsForm& f, int n) {
    Plan plan;
    const auto eccIdx = ParamSlot(P::Eccentricity);
    // A percent spread has fixed limits, so it can be judged before anything is drawn: 0.5 with 20
    // % spans 0.4 to 0.6 and passes, 0.9 with 20 % reaches 1.08 and is refused. The other two
    // kinds are tested value by value in the loop.
    if (f.kind[eccIdx] == SpreadKind::Percent) {
        const double c = ReadBoxNumber(f.value[eccIdx]);
        const double d = std::fabs(c * ReadBoxNumber(f.spread[eccIdx]) / 100);
        // Written as a negation so that a NaN, which fails every comparison, is refused too.
        if (!(c - d >= 0 && c + d < 1)) {
            plan.refusal = "The eccentricity and its spread can give values outside 0 to 1 (1 excluded).";
            plan.refusal += NothingCreated;
            return plan;
        }
    }
    plan.values.resize(static_cast<std::size_t>(n));
    for (int k = 1; k <= n; ++k) {
        auto& row = plan.values[static_cast<std::size_t>(k - 1)];
        // The order decides which random number goes to which parameter, so changing it would give
        // different bodies from the same random sequence. Linear parameters use up no random
        // numbers.
        for (const P p : DrawOrder) {
            const std::size_t i = ParamSlot(p);
            const double fac = FactorOf(f, p);
            double v = 0;
            switch (f.kind[i]) {
                case SpreadKind::Percent: {
                    const double c = ReadBoxNumber(f.value[i]) * fac;
                    const double pct = ReadBoxNumber(f.spread[i]);
                    const double r = static_cast<double>(platform::Rnd());
                    // Runs from +pct/100 at r = 0 down towards -pct/100 as r nears 1. With pct =
                    // 10 and r = 0.25 the offset is 0.1 - 0.2 * 0.25 = 0.05, so v is 1.05 * c. The
                    // spread is relative: a centre of 0 stays 0.
                    const double off = pct / 100 - (2 * pct / 100) * r;
                    v = c + off * c;
                    break;
                }
                case SpreadKind::StdDev: {
                    const double c = ReadBoxNumber(f.value[i]) * fac;
                    // The deviation gets the same factor as the mean, so it is read in the unit
                    // chosen for the value.
                    const double sd = ReadBoxNumber(f.spread[i]) * fac;
                    v = Module1::GaussianRandom(c, sd);
                    // Only the eccentricity is redrawn. tries counts the draws already made, so
                    // the loop gives up after exactly MaxEccentricityDraws of them.
                    for (int tries = 1; p == P::Eccentricity && !ValidEccentricity(v); ++tries) {
                        if (tries >= MaxEccentricityDraws) {
                            plan.refusal =
                                "No eccentricity between 0 and 1 (1 excluded) could be drawn from the mean and "
                                "standard deviation given.";
                            plan.refusal += NothingCreated;
                            return plan;
                        }
                        v = Module1::GaussianRandom(c, sd);
                    }
                    break;
                }
                case SpreadKind::Linear: {
                    double start = 0, end = 0;
                    LinearRange(f.value[i], start, end);
                    // Both ends are included: 0 to 1 over five bodies gives a step of 0.25, and
                    // the third body gets 0.5. A single body takes the start value, which also
                    // avoids dividing by zero.
                    const double step = n > 1 ? (end - start) / (n - 1) : 0.0;
                    v = (start + (k - 1) * step) * fac;
                    if (p == P::Eccentricity && !ValidEccentricity(v)) {
                        plan.refusal = "The eccentricities from start to end must lie between 0 and 1 (1 excluded).";
                        plan.refusal += NothingCreated;
                        return plan;
                    }
                    break;
                }
            }
            // The mass is stored scaled by the time step squared.
            const double ts = Module1::Clock.timescale;
            // Tests the number as it will be stored, since the last multiplication can overflow
            // although v itself is finite. The row still keeps v, because GenerateBodies applies
            // the same conversion later and placement needs the unscaled mass.
            const double stored = p == P::Size ? v * CreateUnitFactors::KmToMetres : p == P::Mass ? v * ts * ts : v;
            if (!std::isfinite(stored)) {
                plan.refusal = "The values given for the " + std::string(ParamNames[i]) + " are out of range.";
                plan.refusal += NothingCreated;
                return plan;
            }
            row[i] = v;
        }
    }
    return plan;
}

}  // namespace

double MassFactor(MassUnit u) {
    switch (u) {
        case MassUnit::Sun: return CreateUnitFactors::SunMass;
        case MassUnit::Jupiter: return CreateUnitFactors::JupiterMass;
        case MassUnit::Earth: return CreateUnitFactors::EarthMass;
        case MassUnit::Kilograms: return CreateUnitFactors::Kilogram;
    }
    // A code outside the enumerators falls back to the form's default unit; LengthFactor does the
    // same with AU.
    return CreateUnitFactors::EarthMass;
}

double LengthFactor(LengthUnit u) {
    switch (u) {
        case LengthUnit::Meters: return CreateUnitFactors::Meter;
        case LengthUnit::Kilometers: return CreateUnitFactors::Kilometer;
        case LengthUnit::AU: return CreateUnitFactors::AstronomicalUnit;
        case LengthUnit::LightYears: return CreateUnitFactors::LightYear;
    }
    return CreateUnitFactors::AstronomicalUnit;
}

// Picks a name for the body about to take index i, comparing it with the bodies before i. The
// first comparison ignores case, the later ones do not. With "moon" in the table, "Moon" for index
// 5 becomes "Moon 5", and "Moon 5b" if that exact name is taken too. Each added "b" makes the name
// longer, so the repeated pass must end.
std::string UniqueCreatedName(const std::string& typed, int i) {
    const auto& t = Module1::Bodies;
    const int before = std::min(i - 1, t.objects);
    std::string name = typed;
    for (int j = 1; j <= before; ++j) {
        if (SameIgnoringCase(t.objname[j], typed)) {
            name = typed + " " + std::to_string(i);
            break;
        }
    }
    // Each "b" can bring a new clash with a body passed earlier, so the pass
    // is repeated until one finds none.
    for (bool clash = true; clash;) {
        clash = false;
        for (int j = 1; j <= before; ++j) {
            if (t.objname[j] == name) {
                name += "b";
                clash = true;
            }
        }
    }
    return name;
}

// Returns 0 for no reference body and nothing for an unknown name, so callers must keep the two
// apart. A body actually called "Floating" wins over the special meaning of that word.
std::optional<int> CreationReference(const std::string& name) {
    if (name.empty()) return 0;
    if (const int k = Module1::FindObjectByName(name); k > 0) return k;
    if (name == "Floating") return 0;
    return std::nullopt;
}

GenerateOutcome GenerateBodies(const CreateObjectsForm& form) {
    GenerateOutcome out;
    auto& t = Module1::Bodies;
    // Fractions are dropped: 2.7 makes two bodies, while 0.5 becomes 0 and is refused. The negated
    // test below also refuses NaN.
    const double count = std::floor(ReadBoxNumber(form.count));
    // A count that makes no body is most likely a slip; closing without a
    // word would leave the user wondering where the bodies went.
    if (!(count >= 1)) {
        out.refusal = std::string(CreateColumnName(CountColumn)) + ": the count must be 1 or more." +
                      std::string(NothingCreated);
        return out;
    }
    const int room = MaxCreatedBodies - t.objects;
    // Compared as a double before the conversion to int, so a count too large for an int is
    // refused here and never converted. A full table leaves no room and refuses even a count of 1.
    if (count > room) {
        out.refusal = "A situation holds at most " + std::to_string(MaxCreatedBodies) + " objects; there are " +
                      std::to_string(t.objects) + " already, so " + BoxNumber(count) +
                      " more cannot be added." + std::string(NothingCreated);
        return out;
    }
    const int n = static_cast<int>(count);
    const std::optional<int> found = CreationReference(form.reference);
    if (!found) {
        out.refusal = "There is no object named \"" + form.reference + "\" to serve as the reference object." +
                      std::string(NothingCreated);
        return out;
    }
    // Stays valid throughout the loop, because bodies are only appended and no existing index
    // moves.
    const int ref = *found;
    const Plan plan = DrawAll(form, n);
    if (!plan.refusal.empty()) {
        out.refusal = plan.refusal;
        return out;
    }

    const double ts = Module1::Clock.timescale;
    for (int k = 1; k <= n; ++k) {
        const auto& v = plan.values[static_cast<std::size_t>(k - 1)];
        // Worked out afresh for each body, because the count grows with every one. Names given
        // earlier in the batch therefore take part in the search for a unique name.
        const int i = t.objects + 1;
        t.objname[i] = UniqueCreatedName(form.name, i);
        t.objects = i;
        Module1::ClearDriveState(i);
        t.objcolor[i] = form.color;
        t.ObjTrailColor[i] = Module1::MakeTrailColor(form.color);
        t.objmass[i] = v[ParamSlot(P::Mass)];
        t.objsize[i] = v[ParamSlot(P::Size)] * CreateUnitFactors::KmToMetres;
        t.ElementsRefIndex[i] = static_cast<int16_t>(ref);

        // The new body is placed about the barycentre of the system as it
        // stands without it: until it is placed its slot holds no real
        // position, so it must not count among the members.
        t.objref[i] = t.objname[ref] + " ";
        const auto at = [&v](P p) { return v[ParamSlot(p)]; };
        Module1::PlaceFromElements(i,
                                   {at(P::SemiMajorAxis), at(P::Eccentricity), at(P::Inclination),
                                    at(P::ArgPeriapsis), at(P::LonAscNode), at(P::MeanAnomaly)},
                                   t.objmass[i], form.barycentre);
        // The text with the trailing blank was needed only during placement; from here on the body
        // carries its reference as typed.
        t.objref[i] = form.reference;
        // Must come after placement, which is handed the unscaled mass, and must happen once per
        // body: with a timescale of 2, a mass of 10 is stored as 40.
        t.objmass[i] = t.objmass[i] * ts * ts;
        ++out.created;
    }
    // Done once for the whole batch instead of after each body.
    Module1::RefreshObjectLists();
    Module1::ResetObjectLabels();
    return out;
}

}  // namespace engine

namespace Module1 {

// Marsaglia's polar method: draws points in the square from -1 to 1 until one falls inside the
// unit circle, then turns its u into a normal value. For u = v = 0.5, s is 0.5 and the factor
// about 1.665, giving 0.833; with mean 10 and sd 2 the result is about 11.67. The second normal
// value the method could supply from v is not kept, so no state passes between calls. The number
// of random numbers used varies from call to call.
double GaussianRandom(double mean, double sd) {
    double u = 0, s = 0;
    // s = 0 (both draws exactly one half) would divide by zero.
    do {
        u = 2 * static_cast<double>(platform::Rnd()) - 1;
        const double v = 2 * static_cast<double>(platform::Rnd()) - 1;
        s = u * u + v * v;
    } while (s >= 1 || s == 0);
    return u * std::sqrt(-2 * std::log(s) / s) * sd + mean;
}

}  // namespace Module1
