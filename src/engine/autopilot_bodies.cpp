/*
 * Carries out the autopilot commands that add bodies to the simulation. ReleaseProbe launches one
 * body from an existing one; CreateObjectsFromLine draws a group of bodies from base values and
 * percentage spreads and lets PlaceFromElements put them on their orbits. Both read fixed columns
 * of the line and finish their checks before the first write to the body table, so a refusal
 * leaves the table unchanged and returns only a message. New bodies take the slots after
 * t.objects, and their masses end up stored with a factor of timescale squared.
 */
#include "engine/autopilot_bodies.h"

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "engine/autopilot.h"
#include "engine/autopilot_edit.h"
#include "engine/generate.h"
#include "engine/module1.h"
#include "engine/orbital.h"
#include "platform/core/guard.h"
#include "platform/core/numtext.h"
#include "platform/core/random.h"

namespace engine {

namespace {




std::string Field(std::string_view line, int column, int length = 20) {
    return std::string(TrimRight(Mid(line, column, length)));
}

// Why the command c added nothing, told under its word.
BodiesAdded Refused(ApCommand c, const std::string& why) {
    BodiesAdded r;
    const ApCommandSpec* row = CommandSpec(c);
    r.refusal = std::string(row ? row->word : std::string_view()) + ": " + why;
    return r;
}

}  // namespace

// A new body sets only part of its slot, so anything left in the rest must go first: ReleaseProbe,
// for one, writes no orbital elements. The caller raises t.objects itself and must fill the slot
// after this call, not before.
void ClearBodySlot(int i) {
    auto& t = Module1::Bodies;
    t.objname[i].clear();
    t.objref[i].clear();
    t.objmass[i] = 0;
    t.objx[i] = t.objy[i] = t.objz[i] = 0;
    t.objvx[i] = t.objvy[i] = t.objvz[i] = 0;
    t.objsize[i] = 0;
    t.objcolor[i] = 0;
    t.ObjTrailColor[i] = 0;
    Module1::ClearDriveState(i);
    t.ElementsRefIndex[i] = 0;
    t.ElemSemiMajorAxis[i] = t.ElemEccentricity[i] = t.ElemInclination[i] = t.ElemArgPeriapsis[i] = 0;
    t.ElemLonAscNode[i] = t.ElemMeanAnomaly[i] = t.ElemTrueAnomaly[i] = t.ElemTrueLongitude[i] = 0;
    t.ElemPeriod[i] = t.ElemPeriapsisDist[i] = t.ElemApoapsisDist[i] = 0;
    t.OutputBody[i] = false;
    t.PrevScreenX[i] = t.PrevScreenY[i] = 0;
}

// ---- Release Probe ----

BodiesAdded ReleaseProbe(std::string_view lineIn) {
    // Pads the line to 255 characters, so that fields beyond the end of a short line read as
    // blanks.
    const std::string line = std::string(lineIn) + std::string(255 > lineIn.size() ? 255 - lineIn.size() : 0, ' ');
    auto& t = Module1::Bodies;
    constexpr ApCommand c = ApCommand::ReleaseProbe;
    const int j = FindBodyInField(line, c, ApKey::Body);
    if (j == 0) return Refused(c, "no object bears the name of the releasing object.");
    if (t.objects >= MaxBodyIndex) return Refused(c, "the situation holds as many objects as it can.");

    const auto number = [&](ApKey key) { return ReadLineNumber(ReadCommandField(line, c, key)); };
    const std::string nameField = ReadCommandField(line, c, ApKey::Name);
    const std::string name = TrimRight(nameField).empty() ? std::string("x") : std::string(TrimRight(nameField));
    const auto color = platform::ToInt32(number(ApKey::Color));
    const double ts = Module1::Clock.timescale;
    // Table masses include timescale squared, so the entered mass is brought to the same form
    // before it is compared with the releaser's. At a timescale of 10, a mass of 5 becomes 500.
    double mass = number(ApKey::Mass) * ts * ts;
    const bool deduct = number(ApKey::Deduct) == 1;
    const double azimuth = number(ApKey::Azimuth);
    const double altitudeValue = number(ApKey::Altitude);
    const double size = number(ApKey::Size);
    if (!color || !std::isfinite(mass) || !std::isfinite(azimuth) || !platform::FitsSingle(altitudeValue))
        return Refused(c, "a number of the command is out of range.");

    double releaserMass = t.objmass[j];
    if (deduct) {
        // The probe cannot take more than the releaser has: 150 asked of 100 gives a probe of 100
        // and leaves 0. Only the local copy changes until all checks have passed.
        if (mass > releaserMass) mass = releaserMass;
        releaserMass -= mass;
    }
    // The quarter turn makes azimuth 90 point along +y and azimuth 180 along +x when the altitude
    // is 0; an altitude of 90 points along +z.
    const double a = (azimuth - 90) * OrbitPi / 180;
    const auto b = static_cast<double>(static_cast<float>(static_cast<double>(static_cast<float>(altitudeValue)) * OrbitPi / 180));
    const double u[3] = {std::cos(b) * std::sin(a), std::cos(b) * std::cos(a), std::sin(b)};
    // u is the unit direction used for the launch position. dir carries the timescale as well,
    // which brings the launch speed into the scaled form of the table's velocities.
    const double dir[3] = {u[0] * ts, u[1] * ts, u[2] * ts};
    // A negative size only hides a body; the launch distance is still the
    // sum of the two radii.
    double d = (std::fabs(t.objsize[j]) + std::fabs(size)) / 2;
    // Sizes are diameters, so 1000 and 10 give a distance of 505. Two zero sizes would leave no
    // distance at all, and 1 is used instead.
    if (d == 0) d = 1;
    // Launches at 10 % above the escape speed of both bodies together. The mass sum is divided by
    // the timescale twice to undo the stored factor.
    const double v = 1.1 * Module1::ComputeEscapeVelocity((releaserMass + mass) / ts / ts, d);
    const double x[3] = {t.objx[j] + u[0] * d, t.objy[j] + u[1] * d, t.objz[j] + u[2] * d};
    double vel[3] = {0, 0, 0};
    const double rv[3] = {t.objvx[j], t.objvy[j], t.objvz[j]};
    // Starts from the releaser's own velocity, so the launch speed is relative to it. The
    // direction is rounded to single to agree with the objdir values stored below.
    for (int k = 0; k < 3; ++k) vel[k] = rv[k] + static_cast<double>(static_cast<float>(dir[k])) * v;
    bool finite = std::isfinite(v) && std::isfinite(size) && platform::FitsSingle(dir[0]) && platform::FitsSingle(dir[1]) &&
                  platform::FitsSingle(dir[2]);
    for (int k = 0; k < 3; ++k) finite = finite && std::isfinite(x[k]) && std::isfinite(vel[k]);
    if (!finite) return Refused(c, "the launch speed cannot be formed from these masses and sizes.");

    // Nothing is refused from here on, and the room for slot n was checked at the start.
    const int n = t.objects + 1;
    ClearBodySlot(n);
    t.objects = n;
    t.objname[n] = name;
    t.objcolor[n] = *color;
    t.ObjTrailColor[n] = Module1::MakeTrailColor(*color);
    t.objmass[n] = mass;
    t.objmass[j] = releaserMass;
    t.objdirx[n] = static_cast<float>(dir[0]);
    t.objdiry[n] = static_cast<float>(dir[1]);
    t.objdirz[n] = static_cast<float>(dir[2]);
    t.objsize[n] = size;
    t.objx[n] = x[0];
    t.objy[n] = x[1];
    t.objz[n] = x[2];
    t.objvx[n] = vel[0];
    t.objvy[n] = vel[1];
    t.objvz[n] = vel[2];
    // The probe shares the releaser's reference; the releaser itself does not become its
    // reference.
    t.objref[n] = t.objref[j];
    return {n, 1, {}};
}

// ---- Create Objects ----

namespace {

// Value and spread columns of the eight parameters, in the order they are
// drawn.
enum Param { Mass, SemiMajorAxis, Eccentricity, Inclination, ArgPeriapsis, LonAscNode, MeanAnomaly, Size, ParamCount };
// Entries follow Param, not the order in the line: size stands at column 105 yet is drawn last.
// The enum and the three arrays must be changed together, and reordering them changes which random
// number each parameter receives.
constexpr std::array<int, ParamCount> kValueColumn = {265, 145, 185, 225, 345, 305, 385, 105};
constexpr std::array<int, ParamCount> kSpreadColumn = {285, 165, 205, 245, 365, 325, 405, 125};
constexpr std::array<std::string_view, ParamCount> kParamName = {
    "mass", "semi-major axis", "eccentricity", "inclination", "argument of periapsis", "ascending node",
    "mean anomaly", "size"};

double LengthUnitKm(std::string_view word2) {
    if (word2 == "me") return 0.001;
    if (word2 == "km") return 1;
    if (word2 == "AU") return 149597870691.0 / 1000;
    if (word2 == "LY") return 9460500000000000.0 / 1000;
    // An unknown length unit counts as kilometres, whereas an unknown mass unit makes the command
    // refuse.
    return 1;
}

// Factors convert to Earth masses, so about 5.97e24 kg gives 1.
std::optional<double> MassUnitEarths(std::string_view word) {
    if (word == "Earth") return 1.0;
    if (word == "Jupiter") return 314.483728404982;
    if (word == "Sun") return 332946.050894784;
    if (word == "kg") return 1 / 5.97369125232006e24;
    return std::nullopt;
}

}  // namespace

BodiesAdded CreateObjectsFromLine(std::string_view line) {
    auto& t = Module1::Bodies;
    const std::string name = Field(line, 45);
    const std::string reference = Field(line, 65);
    const double count = std::floor(ReadLineNumber(Mid(line, 85, 19)));
    const int before = t.objects;

    // Written as a negation so that a count that is not a number ends here too. A count below 1,
    // such as 0.9 floored to 0, adds nothing and gives no refusal message.
    if (!(count >= 1)) return {};
    // Compared as a double, before the conversion to int below, so a huge count is refused instead
    // of overflowing.
    if (count > MaxBodyIndex - before)
        return Refused(ApCommand::CreateObjects, "there is no room in the situation for " + NumberText(count) + " more objects.");
    const std::optional<int> found = CreationReference(reference);
    if (!found) return Refused(ApCommand::CreateObjects, "no object is named \"" + reference + "\" to serve as the reference.");
    const int ref = *found;
    const auto massUnit = MassUnitEarths(Field(line, 445));
    if (!massUnit) return Refused(ApCommand::CreateObjects, "the mass unit \"" + Field(line, 445) + "\" is unknown.");
    const auto color = platform::ToInt32(ReadLineNumber(Mid(line, 505, 20)));
    if (!color) return Refused(ApCommand::CreateObjects, "the colour is out of range.");

    const double lengthKm = LengthUnitKm(Mid(line, 425, 2));
    const bool degrees = Mid(line, 485, 2) == "de";
    const bool barycentre = Mid(line, 465, 2) == "ba";
    std::array<double, ParamCount> base{};
    for (int p = 0; p < ParamCount; ++p) {
        double x = ReadLineNumber(Mid(line, kValueColumn[static_cast<std::size_t>(p)], 20));
        if (p == Mass) x *= *massUnit;
        if (p == SemiMajorAxis) x *= lengthKm;
        if (degrees && p == Inclination) x = x / 180 * OrbitPi;
        if (degrees && (p == ArgPeriapsis || p == LonAscNode || p == MeanAnomaly)) x = x / 360 * OrbitPi * 2;
        base[static_cast<std::size_t>(p)] = x;
    }

    // Every value of every body is drawn, and checked in the form the body
    // table stores it, before the first body is added.
    const double ts = Module1::Clock.timescale;
    const auto n = static_cast<int>(count);
    std::vector<std::array<double, ParamCount>> values(static_cast<std::size_t>(n));
    for (auto& row : values) {
        for (int p = 0; p < ParamCount; ++p) {
            const auto ip = static_cast<std::size_t>(p);
            const double pct = ReadLineNumber(Mid(line, kSpreadColumn[ip], 20));
            const double r = static_cast<double>(platform::Rnd());
            // Spreads the value evenly around its base: f is +pct/100 at r = 0 and zero at r =
            // 0.5. For a base of 200, a spread of 10 and r = 0.25, f is 0.05 and the value 210.
            const double f = pct / 100 - (2 * pct / 100) * r;
            double v = base[ip] * (1 + f);
            if (p == Size) v *= 1000;
            // The mass is also tested with the timescale factor it receives at the end, since a
            // finite mass can still overflow once scaled.
            if (!std::isfinite(v) || (p == Mass && !std::isfinite(v * ts * ts)))
                return Refused(ApCommand::CreateObjects, "the " + std::string(kParamName[ip]) + " is out of range.");
            row[ip] = v;
        }
    }

    BodiesAdded out;
    out.first = before + 1;
    for (const auto& v : values) {
        const int i = t.objects + 1;
        ClearBodySlot(i);
        t.objname[i] = UniqueCreatedName(name, i);
        t.objects = i;
        t.objcolor[i] = *color;
        t.ObjTrailColor[i] = Module1::MakeTrailColor(*color);
        t.objmass[i] = v[Mass];
        t.objsize[i] = v[Size];
        t.ElementsRefIndex[i] = static_cast<int16_t>(ref);
        // Until it is placed the new body holds no real position, so it must
        // not count among the members of the reference's system.
        t.objref[i] = t.objname[ref] + " ";
        Module1::PlaceFromElements(i,
                                   {v[SemiMajorAxis], v[Eccentricity], v[Inclination], v[ArgPeriapsis],
                                    v[LonAscNode], v[MeanAnomaly]},
                                   barycentre ? 0.0 : t.objmass[i], barycentre);
        t.objref[i] = reference;
        // Must follow the placement, which is given the mass in Earth masses; scaling it earlier
        // would hand over a different mass whenever the timescale is not 1.
        t.objmass[i] = ts * ts * t.objmass[i];
        ++out.created;
    }
    return out;
}

}  // namespace engine
