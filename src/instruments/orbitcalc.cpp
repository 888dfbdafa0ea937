/*
 * Works out orbit figures and converts numbers to and from text, without touching a window.
 * ComputeFromApsides chains guarded divisions and roots whose failures travel as empty optionals,
 * and overwrites a field only when its step succeeded. ApsidesFromState goes the other way, from
 * one velocity state through a scanned angle, the energy and the angular momentum to the two
 * distances.
 */
#include "instruments/orbitcalc.h"

#include <charconv>
#include <cmath>

#include "platform/core/numtext.h"

namespace instruments {
namespace {

constexpr double CalcPi = 3.14159265358979;

// One step of the apsides computation: a finite result or nothing.
std::optional<double> Finite(double v) {
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}
std::optional<double> Div(double a, double b) { return b == 0 ? std::nullopt : Finite(a / b); }
std::optional<double> Root(double a) { return a < 0 ? std::nullopt : Finite(std::sqrt(a)); }
double Or0(const std::optional<double>& v) { return v.value_or(0.0); }
void Keep(std::optional<double>& target, const std::optional<double>& v) {
    if (v) target = v;
}

}  // namespace

void ComputeFromApsides(ApsisFields& f, double ra, double rp, double centralMass, double timescale) {
    f.ra = ra;
    f.rp = rp;
    std::optional<double> mass;
    // The stored mass is per step, so it is divided by the step length twice; a timescale of 0
    // leaves mass empty and m then reads as 0.
    if (const auto m1 = Div(centralMass, timescale))
        if (const auto m2 = Div(*m1, timescale)) mass = Finite(*m2 * 6e24);
    const double m = Or0(mass);
    auto circular = [&](double r) -> std::optional<double> {
        const auto q = Div(m, r);
        if (!q) return std::nullopt;
        const auto s = Root(*q);
        return s ? Div(*s, 3883769368.0) : std::nullopt;
    };
    Keep(f.vca, circular(ra));
    Keep(f.vcp, circular(rp));
    // The speed at r1 relative to the circular speed vc there: with ra = 3 rp the apogee factor is
    // sqrt(2 / 4) = 0.707 and the perigee factor sqrt(2 / 1.333) = 1.225.
    auto apsisSpeed = [](double vc, double r1, double r2) -> std::optional<double> {
        const auto ratio = Div(r1, r2);
        if (!ratio) return std::nullopt;
        const auto inner = Div(2, 1 + *ratio);
        if (!inner) return std::nullopt;
        const auto s = Root(*inner);
        return s ? Finite(vc * *s) : std::nullopt;
    };
    Keep(f.va, apsisSpeed(Or0(f.vca), ra, rp));
    Keep(f.vp, apsisSpeed(Or0(f.vcp), rp, ra));
    Keep(f.a, Finite((ra + rp) / 2));
    // s, Tc and K belong to this run only.
    const std::optional<double> s = Root(ra * ra * ra);
    const std::optional<double> tc = Div(2 * CalcPi * ra, Or0(f.vca));
    // Kepler's third law: k is the circular period at ra over ra^1.5, so an a of 2/3 ra gives T =
    // 0.544 tc.
    const std::optional<double> k = Div(Or0(tc), Or0(s));
    const double a = Or0(f.a);
    if (const auto root = Root(a * a * a)) Keep(f.T, Finite(Or0(k) * *root));
}

std::optional<double> ScanAngle(double q) {
    double best = 9999;
    std::optional<double> kept;
    for (double theta = 0; theta <= 6.283186; theta += 0.0001) {
        const double diff = std::fabs(std::tan(theta) - q);
        if (diff < best) {
            best = diff;
            kept = theta;
        }
    }
    return kept;
}

std::optional<StateApsides> ApsidesFromState(double r, double vt, double vr, double centralMass, double timescale) {
    if (r == 0 || centralMass == 0 || timescale == 0) return std::nullopt;
    // Keeps the division below defined. With vt = 1 the ratio becomes 1e7, farther than 9999 from
    // every scanned tangent, so gamma stays 0.
    if (vr == 0) vr = 0.0000001;
    const double v = std::sqrt(vt * vt + vr * vr);
    const double q = vt / vr;
    double gamma = 0;  // no angle found: purely tangential
    if (auto theta = ScanAngle(q)) {
        // The tangent repeats every pi, so a match in the second half turn is brought back to the
        // first: for q = 1, 3.927 becomes 0.785 and gamma is about 0.785 too.
        if (*theta > CalcPi) *theta -= CalcPi;
        gamma = 1.570797 - *theta;
    }
    const double mass = centralMass * 5.97369125232006e24 / (timescale * timescale);
    const double mu = mass / 1.5023e19;
    if (!(mu != 0) || !std::isfinite(mu)) return std::nullopt;
    const double energy = v * v / 2 - mu / r;
    const double h = r * v * std::cos(gamma);
    const double p = h * h / mu;
    const double under = 1 + 2 * energy * h * h / (mu * mu);
    // Written this way round so that NaN is refused along with negative values.
    if (!(under >= 0)) return std::nullopt;
    const double e = std::sqrt(under);
    if (e == 1) return std::nullopt;
    const StateApsides out{p / (1 - e), p / (1 + e)};
    if (!std::isfinite(out.apogee) || !std::isfinite(out.perigee)) return std::nullopt;
    return out;
}

std::optional<double> LocaleNumber(const std::string& text) {
    const auto& marks = platform::GetDisplayMarks();
    std::string t;
    for (std::size_t i = 0; i < text.size();) {
        // Group marks are tried first and dropped: with "." for groups and "," for decimals,
        // "1.234,5" becomes "1234.5".
        if (!marks.group.empty() && text.compare(i, marks.group.size(), marks.group) == 0) {
            i += marks.group.size();
        } else if (!marks.decimal.empty() && text.compare(i, marks.decimal.size(), marks.decimal) == 0) {
            t += '.';
            i += marks.decimal.size();
        } else {
            t += text[i++];
        }
    }
    const auto first = t.find_first_not_of(" \t");
    if (first == std::string::npos) return std::nullopt;
    t = t.substr(first, t.find_last_not_of(" \t") - first + 1);
    // from_chars takes a minus sign but no plus sign.
    if (!t.empty() && t[0] == '+') t.erase(0, 1);
    double v = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // Characters left unread refuse the whole text, so "12 km" gives nothing; the finite test is
    // needed because from_chars also accepts "inf" and "nan".
    if (ec != std::errc() || end != t.data() + t.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::string PlainNumber(double v) {
    if (!std::isfinite(v)) return {};
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
    if (ec != std::errc()) return {};
    std::string s(buf, end);
    for (char& c : s)
        if (c == 'e') c = 'E';
    return s;
}

}  // namespace instruments
