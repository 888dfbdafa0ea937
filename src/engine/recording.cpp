/*
 * Writes a velocity line and a row of orbital elements to files beside the situation, samples
 * relative speed for a spectrum, sums the system's energy and picks the time step from close
 * approaches. The two file services share one path: a due test, a name derived from the situation
 * path, the text, then an append whose result decides whether the counter moves. Settings,
 * counters, due times and the remembered table header live in Module1::Recording, while bodies and
 * clock are read from Module1. Stored velocities are per step, so code that needs metres per
 * second divides by the timescale. The step check counts approaches first, chooses a target from
 * the count, then rescales and reports.
 */
#include "engine/recording.h"

#include <cmath>
#include <vector>

#include "engine/hooks.h"
#include "engine/module1.h"
#include "engine/orbital.h"
#include "platform/core/append.h"
#include "platform/core/errorrecord.h"
#include "platform/core/numtext.h"
#include "platform/core/progfolder.h"
#include "platform/core/safeopen.h"
#include "platform/core/textfile.h"

namespace engine {

using RS = RecordingSettings;

// The order here is a contract with the values array in OutputRow, which is matched to these
// entries by position alone. Titles carry their own comma. Changing a title also changes the
// header text, so existing tables get a new header line before their next row.
const std::array<OutputColumn, OutputColumnCount>& OutputColumns() {
    static const std::array<OutputColumn, OutputColumnCount> columns{{
        {&RS::OutSMA, "SMA,"},
        {&RS::OutEcc, "Ecc,"},
        {&RS::OutInc, "Inc,"},
        {&RS::OutArgPeri, "Arg ofPeri,"},
        {&RS::OutLAN, "LAN,"},
        {&RS::OutMeanAnomaly, "Mean Anomoly,"},
        {&RS::OutTrueAnomaly, "True Anomoly,"},
        {&RS::OutTrueLongitude, "True Longitude,"},
        {&RS::OutPeriod, "Period,"},
        {&RS::OutRx, "Rx,"},
        {&RS::OutRy, "Ry,"},
        {&RS::OutRz, "Rz,"},
        {&RS::OutVx, "Vx,"},
        {&RS::OutVy, "Vy,"},
        {&RS::OutVz, "Vz,"},
    }};
    return columns;
}

// Entry 0 belongs to body 2 and entry 9 to body 11, the same i - 2 offset that CountApproaches
// uses.
const std::array<double, WatchedBodyCount>& DefaultApproachThresholds() {
    static const std::array<double, WatchedBodyCount> d{175297895.04635,  999856337.488479, 1500581374.02789,
                                                         979715329.08942,  50044230337.6443, 61492549755.8763,
                                                         65742347422.3945, 111914537014.794, 5636541788.70368,
                                                         58098960.3670092};
    return d;
}

// The count is compared before the action, so a maximum of 3 allows counts 0, 1 and 2 to act, and
// a maximum of 0 allows nothing. A time equal to the due time still waits.
bool ServiceDue(bool on, long long count, long long max, double now, double nextDue) {
    return on && count < max && now > nextDue;
}

// The last five characters are cut without checking what they are: "a.orvl" with ".vels" gives
// "a.vels". Six characters is the least that leaves something in front of the suffix.
std::optional<std::string> BesideSituation(const std::string& isitname, const std::string& suffix) {
    if (isitname.size() < 6) return std::nullopt;
    return isitname.substr(0, isitname.size() - 5) + suffix;
}

// Seconds become days on a shifted day count: 86400 seconds gives 1 + 1721059.5 = 1721060.5. A
// blank is added before the error only when its text starts with a minus, so otherwise the
// separation depends on what Str puts in front.
std::string VelocityLine(double secondsElapsed, double velocity, double error) {
    const std::string err = platform::Str(error);
    // A negative error would otherwise run into the velocity.
    return platform::Str(secondsElapsed / 86400 + 1721059.5) + " " + platform::Str(velocity) +
           (err.front() == '-' ? " " : "") + err;
}

int ElementReference(const BodyTable& t, int i) {
    int k = 0;
    // The scan does not stop at a match, so with the name on bodies 2 and 4 the result is 4. It
    // starts at 1, which leaves 0 free to mean no match.
    for (int j = 1; j <= t.objects; ++j)
        if (t.objname[j] == t.objref[i]) k = j;
    return k;
}

// One output body with SMA and Ecc selected gives "Date,Name,SMA,Ecc,,": the extra comma leaves an
// empty column after each body's group. Body names are not part of the header, so swapping one
// output body for another leaves it unchanged.
std::string OutputHeader(const BodyTable& t, const RecordingSettings& s) {
    std::string h = "Date,";
    for (int i = 1; i <= t.objects; ++i) {
        if (!t.OutputBody[i]) continue;
        h += "Name,";
        for (const auto& c : OutputColumns())
            if (s.*c.flag) h += c.title;
        h += ",";
    }
    return h;
}

// Walks the same bodies and flags as OutputHeader, in the same order; a change to one needs the
// same change in the other or the columns shift.
std::string OutputRow(const std::string& fileDate, const RecordingSettings& s) {
    auto& t = Module1::Bodies;
    std::string row = fileDate + ",";
    for (int i = 1; i <= t.objects; ++i) {
        if (!t.OutputBody[i]) continue;
        // Must run before the values are gathered, because the element columns are read back from
        // the shared body table.
        Module1::ComputeOrbitalElements(i, ElementReference(t, i));
        const std::array<double, OutputColumnCount> values{
            t.ElemSemiMajorAxis[i], t.ElemEccentricity[i], t.ElemInclination[i], t.ElemArgPeriapsis[i],
            t.ElemLonAscNode[i],    t.ElemMeanAnomaly[i],  t.ElemTrueAnomaly[i], t.ElemTrueLongitude[i],
            t.ElemPeriod[i],        t.objx[i],             t.objy[i],            t.objz[i],
            t.objvx[i],             t.objvy[i],            t.objvz[i]};
        row += t.objname[i] + ",";
        for (int c = 0; c < OutputColumnCount; ++c)
            if (s.*OutputColumns()[static_cast<std::size_t>(c)].flag)
                row += platform::Str(values[static_cast<std::size_t>(c)]) + ",";
        row += ",";
    }
    return row;
}

namespace {

constexpr const char* kCrLf = "\r\n";

// Only a regular file is appended to; why receives the refusal, which says
// what stands in the file's place.
platform::AppendResult Append(const RecordingPrompts& io, const std::string& path, const std::string& text,
                              std::string* why = nullptr) {
    // Tested before the replaceable append, so a substitute goes through the same check. A refusal
    // is returned as Failed, not Denied, so the table service reports it without offering a retry.
    if (std::string refusal = platform::AppendRefusal(path); !refusal.empty()) {
        if (why) *why = std::move(refusal);
        return platform::AppendResult::Failed;
    }
    return io.append ? io.append(path, text) : platform::AppendRecord(path, text);
}

// The failure message of a service: what failed, then the path, or the
// refusal that names it.
std::string FailureText(const std::string& what, const std::string& path, const std::string& why) {
    return what + "\n" + (why.empty() ? path : why);
}

// The flag is set even when there is no handler to show the message. Nothing here clears it.
void TellOnce(bool& told, const RecordingPrompts& prompts, const std::string& text) {
    if (told) return;
    told = true;
    if (prompts.failed) prompts.failed(text);
}

// The last header line the table file holds; empty when it holds none.
std::string LastHeaderIn(const std::string& path) {
    // Searched from the end, since a table can hold several headers after changes of selection and
    // the newest describes the rows that follow. An unreadable file gives an empty text, which
    // never equals a real header, so the caller writes one.
    std::vector<std::string> lines;
    if (!platform::ReadTextLines(path, lines)) return {};
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (it->rfind("Date,", 0) == 0) return *it;
    return {};
}

}  // namespace

bool VelocityFileService(const std::string& isitname, const RecordingPrompts& prompts) {
    auto& s = Module1::Recording;
    const auto& t = Module1::Bodies;
    const double now = Module1::Clock.SecondsElapsed;
    if (!ServiceDue(s.SystemicOn, s.SystemicCount, s.SystemicMax, now, s.SystemicNextTime)) return false;
    // Set before the steps that can fail, so a failure waits a full interval before the next try.
    // It counts from now and not from the old due time: with interval 100, a line due at 200 but
    // handled at 250 is next due at 350, and missed lines are not made up.
    s.SystemicNextTime = static_cast<double>(s.SystemicInterval) + now;
    const auto name = BesideSituation(isitname, ".vels");
    if (!name) return false;
    const int obs = s.SystemicObserver;
    // Observer 0, the floating focus point, is accepted; the difference below is then zero for
    // finite velocities.
    if (obs < 0 || obs > t.objects) return false;
    // Only the x component, relative to index 0. A difference of 6000 metres per step at 60
    // seconds per step gives 100 m/s.
    const double v = (t.objvx[obs] - t.objvx[0]) / Module1::Clock.timescale;
    const std::string line = VelocityLine(now, v, s.SystemicError) + kCrLf;
    if (std::string why; !platform::AppendTaken(Append(prompts, *name, line, &why))) {
        TellOnce(s.SystemicFailureTold, prompts, FailureText("The velocity file could not be written:", *name, why));
        return false;
    }
    ++s.SystemicCount;
    return true;
}

bool OutputTableService(const std::string& isitname, const RecordingPrompts& prompts) {
    auto& s = Module1::Recording;
    const double now = Module1::Clock.SecondsElapsed;
    if (!ServiceDue(s.OutputOn, s.OutputCount, s.OutputMax, now, s.OutputNextTime)) return false;
    s.OutputNextTime = static_cast<double>(s.OutputInterval) + now;
    const auto name = BesideSituation(isitname, ".txt");
    if (!name) return false;

    // Header and row are built once, ahead of the loop, so a retry writes the same date and values
    // as the first try.
    const std::string header = OutputHeader(Module1::Bodies, s);
    const std::string row =
        OutputRow(Module1::FormatDateForFileName(Module1::MakeDateText(now)), s) + kCrLf;
    auto& memo = s.OutputHeaderSeen;

    s.OutputRetry = true;
    platform::AppendResult result = platform::AppendResult::Failed;
    std::string why;
    while (s.OutputRetry) {
        // Looked at afresh on every try: the user may have moved the file.
        std::string text = row;
        if (!platform::FileExists(*name)) {
            text = header + kCrLf + row;
        } else {
            // The file is read only when the memo belongs to another path; otherwise the
            // remembered header stands in for it.
            if (memo.path != *name) memo = {*name, LastHeaderIn(*name)};
            // A changed selection starts a new section in the same file: the new header goes in
            // just above the first row that uses it.
            if (memo.header != header) text = header + kCrLf + row;
        }
        result = Append(prompts, *name, text, &why);
        // Only a denied access leads to the prompt; success and other failures leave the loop at
        // once.
        if (result != platform::AppendResult::Denied) {
            s.OutputRetry = false;
            break;
        }
        // Without a prompt to ask, a locked table ends.
        const DeniedAnswer answer = prompts.denied ? prompts.denied(*name) : DeniedAnswer::Cancel;
        s.OutputRetry = answer == DeniedAnswer::Retry;
        s.OutputCancel = answer == DeniedAnswer::Cancel;
        // Cancel turns the whole table output off, so later calls end at the due test instead of
        // prompting again.
        if (s.OutputCancel) s.OutputOn = false;
    }
    if (!s.OutputOn) return false;
    // A row kept while another program holds the file counts as written:
    // it is added, in order, once the file is free.
    if (!platform::AppendTaken(result)) {
        // After a failure the file's contents are uncertain, so the memo is dropped and the next
        // try reads the header again.
        memo = {};
        TellOnce(s.OutputFailureTold, prompts, FailureText("The output file could not be written:", *name, why));
        return false;
    }
    memo = {*name, header};
    // The row is already in the table, so a failed copy is only reported and the row still counts.
    // Table and copy share one told flag, so whichever fails first silences the other.
    if (s.OutputCopy) {
        const auto copy = BesideSituation(isitname, "_Copy.txt");
        if (copy && !platform::CopyFileTo(*name, *copy))
            TellOnce(s.OutputFailureTold, prompts, "The output file copy could not be written:\n" + *copy);
    }
    ++s.OutputCount;
    return true;
}

// Takes the length of the velocity difference per step, then converts once: differences of 3, 4
// and 0 at timescale 10 give 5 / 10 = 0.5 m/s.
double RelativeSpeed(const BodyTable& t, double timescale, int a, int b) {
    const double dx = t.objvx[a] - t.objvx[b];
    const double dy = t.objvy[a] - t.objvy[b];
    const double dz = t.objvz[a] - t.objvz[b];
    return std::sqrt(dx * dx + dy * dy + dz * dz) / timescale;
}

std::optional<SpectrumPoint> SpectrumSample() {
    auto& s = Module1::Recording;
    const auto& t = Module1::Bodies;
    const double now = Module1::Clock.SecondsElapsed;
    if (!s.SpectrumShown || !(now > s.SpectrumNextTime)) return std::nullopt;
    SpectrumPoint p;
    p.x = s.SpectrumSampleX;
    const int a = s.SpectrumObjA;
    const int b = s.SpectrumObjB;
    // An index out of range leaves the point without a y, but the due time and x below still
    // advance, so the gap keeps its place on the axis.
    if (a >= 0 && a <= t.objects && b >= 0 && b <= t.objects) {
        const double speed = RelativeSpeed(t, Module1::Clock.timescale, a, b);
        // Speed 500 with offset 100 and amplitude 4 gives 100. Amplitude 0 gives infinity or NaN,
        // which the finite test keeps out of the point.
        const double value =
            std::fabs((speed - static_cast<double>(s.SpectrumOffset)) / static_cast<double>(s.SpectrumAmplitude));
        if (std::isfinite(value)) p.y = value;
    }
    s.SpectrumNextTime = now + static_cast<double>(s.SpectrumPeriodDays) * 86400.0;
    // Stops at 32767, where a 16-bit counter would otherwise wrap to negative; later samples then
    // share that x.
    if (s.SpectrumSampleX < INT16_MAX) ++s.SpectrumSampleX;
    return p;
}

// Sums pairs made of body 1 and one other body; pairs among the others are not included. Kinetic
// energy is measured relative to body 1, so body 1 adds none of its own.
double SystemEnergy(const BodyTable& t, double timescale) {
    constexpr double kEarthMassKg = 5.97369125232006e24;
    // The sign is carried by the constant, so the potential term comes out negative and is simply
    // added.
    constexpr double kG = -6.6725985e-11;
    double e = 0;
    if (t.objects < 2) return 0;
    // Stored masses include timescale squared, hence two divisions: a stored 100 at timescale 10
    // is one Earth mass.
    const double m1 = t.objmass[1] * kEarthMassKg / timescale / timescale;
    for (int i = 2; i <= t.objects; ++i) {
        const double dx = t.objx[1] - t.objx[i], dy = t.objy[1] - t.objy[i], dz = t.objz[1] - t.objz[i];
        const double r = std::sqrt(dy * dy + dx * dx + dz * dz);
        if (r == 0) continue;  // no finite potential: the pair is left out
        const double vx = t.objvx[1] - t.objvx[i], vy = t.objvy[1] - t.objvy[i], vz = t.objvz[1] - t.objvz[i];
        const double v = std::sqrt(vy * vy + vx * vx + vz * vz);
        const double mi = t.objmass[i] * kEarthMassKg / timescale / timescale;
        const double k = (v / timescale) * (v / timescale) * (mi * 0.5);
        const double u = m1 * kG * mi / r;
        e = e + k + u;
    }
    return e;
}

std::optional<EnergyTexts> EnergyText(double e) {
    if (!std::isfinite(e)) return std::nullopt;
    if (e == 0) return EnergyTexts{"0", "0"};
    // Floor, not truncation, keeps the mantissa at 1 or above for small values: 0.05 has a
    // logarithm near -1.3, giving exponent -2 and mantissa 5. For -2500 the texts stand for -2.5
    // and +3.
    int exp = static_cast<int>(std::floor(std::log10(std::fabs(e))));
    // Two steps keep the power of ten finite at both ends of the range.
    auto scaled = [e](int n) { return e / std::pow(10.0, n / 2) / std::pow(10.0, n - n / 2); };
    double m = scaled(exp);
    // log10 and the division may land one off near a power of ten; the
    // mantissa as shown decides.
    const double shown = std::fabs(platform::Val(platform::Str(m)));
    // A mantissa that rounds to 10 when shown is rescaled to about 1 with the exponent raised by
    // one.
    if (shown >= 10) m = scaled(++exp);
    if (shown < 1) m = scaled(--exp);
    return EnergyTexts{platform::Str(m), (exp < 0 ? "-" : "+") + std::to_string(std::abs(exp))};
}

// Counts pairs, not bodies, so one body near two watched ones counts twice. With fewer than 12
// bodies the count is 0.
ApproachResult CountApproaches(const BodyTable& t, const std::array<double, WatchedBodyCount>& threshold) {
    ApproachResult r;
    for (int i = 2; i <= 11; ++i) {
        if (i == 10) continue;  // its distance is held but never compared
        for (int j = 12; j <= t.objects; ++j) {
            const double dx = t.objx[i] - t.objx[j], dy = t.objy[i] - t.objy[j], dz = t.objz[i] - t.objz[j];
            const double d = std::sqrt(dx * dx + dy * dy + dz * dz);
            // Written as a negated test so that a NaN distance is skipped too.
            if (!(d < threshold[static_cast<std::size_t>(i - 2)])) continue;
            // Keeps the first pair in scan order, which need not be the closest.
            if (r.count == 0) {
                r.p = i;
                r.q = j;
            }
            ++r.count;
        }
    }
    return r;
}

std::optional<StepChange> ChooseStep(int count, double dt, const RecordingSettings& s) {
    // One approach aims for Medium, two for Slow, and any other count, 0 included, for Fast.
    const double target = count == 1 ? s.TimeStepMedium : count == 2 ? s.TimeStepSlow : s.TimeStepFast;
    // The negated comparisons also reject NaN, so the factors below never divide by zero or a
    // negative step.
    if (!(target > 0) || !std::isfinite(target) || !(dt > 0)) return std::nullopt;
    // One approach may move the step either way, two may only shorten it, and other counts may
    // only lengthen it. With one approach, a step of 600 and Medium at 60, the result is divide by
    // 10.
    const bool mayDivide = count == 1 || count == 2;
    const bool mayMultiply = count != 2;
    if (mayDivide && dt > target) return StepChange{true, dt / target, target};
    if (mayMultiply && dt < target) return StepChange{false, target / dt, target};
    return std::nullopt;
}

std::string TimeStepReportLine(double secondsElapsed, const std::string& dateText, const std::string& nameP,
                               const std::string& nameQ) {
    return platform::Str(secondsElapsed) + ", " + dateText + ", " + nameP + ", " + nameQ;
}

bool AutoTimeStepCheck() {
    auto& s = Module1::Recording;
    const auto& t = Module1::Bodies;
    const ApproachResult found = CountApproaches(t, s.ApproachThreshold);
    s.ApproachCount = found.count;
    // Kept because an unchanged timescale after the call is also taken as a refusal, and then no
    // report is written.
    const double before = Module1::Clock.timescale;
    const auto change = ChooseStep(found.count, before, s);
    if (!change) return false;
    if (!Module1::RescaleTimeStepTo(change->target) || Module1::Clock.timescale == before)
        return false;  // the rescale was refused
    if (s.TimeStepReportOn) {
        const double now = Module1::Clock.SecondsElapsed;
        s.ReportDateText = Module1::MakeDateText(now);
        // A report that cannot be written is skipped; the change stands.
        Hooks().WriteTimeStepReport(now, s.ReportDateText, found.p, found.q);
    }
    return true;
}

bool AppendTimeStepReport(double secondsElapsed, const std::string& dateText, int p, int q) {
    // Pair indices are 0 when the step changed with no approach; the check turns them into empty
    // names instead of the focus point's.
    auto name = [](int i) { return Module1::Bodies.IsBody(i) ? Module1::Bodies.objname[i] : std::string(); };
    const std::string line = TimeStepReportLine(secondsElapsed, dateText, name(p), name(q)) + kCrLf;
    return platform::AppendTaken(platform::AppendRecord(platform::ProgramFolder() + "/TimeStepReport.dat", line));
}

void EngineHooks::WriteTimeStepReport(double secondsElapsed, const std::string& dateText, int p, int q) {
    // The change of step stands either way; a lost report line is noted so it
    // does not go missing without a trace.
    if (!AppendTimeStepReport(secondsElapsed, dateText, p, q))
        platform::RecordFailureHere(platform::FailureKind::SkippedStatement,
                                    "a line of the time-step report could not be written");
}

}  // namespace engine
