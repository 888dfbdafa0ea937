#pragma once
// What a running simulation records and how it keeps its own pace: the
// velocity file and the orbital-elements table beside the situation file, the
// spectrum samples, the system's energy and the automatic time-step control.
// The settings windows write these settings, the loop reads them; none of
// them is stored in situation files.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/state.h"
#include "platform/core/append.h"

namespace engine {

inline constexpr int OutputColumnCount = 15;
inline constexpr int WatchedBodyCount = 10;  // bodies 2..11

struct RecordingSettings {
    // Orbital-elements output table.
    bool OutputOn = false;
    float OutputInterval = 0;
    int32_t OutputMax = 0;
    int32_t OutputCount = 0;
    double OutputNextTime = 0;
    bool OutputCopy = false;
    bool OutSMA = false, OutEcc = false, OutInc = false, OutArgPeri = false, OutLAN = false,
         OutMeanAnomaly = false, OutTrueAnomaly = false, OutTrueLongitude = false, OutPeriod = false,
         OutRx = false, OutRy = false, OutRz = false, OutVx = false, OutVy = false, OutVz = false;
    bool OutputRetry = false;
    bool OutputCancel = false;
    bool OutputFailureTold = false;  // a failure since the last OK was reported

    // Velocity file.
    bool SystemicOn = false;
    float SystemicInterval = 0;
    int32_t SystemicMax = 0;
    int32_t SystemicCount = 0;
    double SystemicNextTime = 0;
    int16_t SystemicObserver = 0;
    double SystemicError = 0;
    bool SystemicFailureTold = false;

    // Spectrum.
    bool SpectrumShown = false;
    int16_t SpectrumObjA = 1, SpectrumObjB = 2;
    int16_t SpectrumPeriodDays = 1;
    int16_t SpectrumAmplitude = 1;
    float SpectrumOffset = 0;
    int16_t SpectrumSampleX = 0;
    double SpectrumNextTime = 0;

    // Energy window.
    bool EnergyShown = false;

    // Automatic time-step control (its switch is Loop.TimeStepControlOn).
    double TimeStepFast = 0, TimeStepMedium = 0, TimeStepSlow = 0;
    bool TimeStepReportOn = false;
    double TimeStepCutoffKm = 0;
    std::array<double, WatchedBodyCount> ApproachThreshold{};  // bodies 2..11, metres
    int ApproachCount = 0;
    std::string ReportDateText;

    // The last header line of the elements table, as last read or written, so
    // a long table is not read again at every row. A cache: when empty, or
    // for another file, the file is read afresh.
    struct HeaderMemo {
        std::string path, header;
    } OutputHeaderSeen;
};

// The column flags in table order, with their header titles.
struct OutputColumn {
    bool RecordingSettings::*flag;
    const char* title;
};
const std::array<OutputColumn, OutputColumnCount>& OutputColumns();

// The approach distances the program starts with (bodies 2..11, metres).
const std::array<double, WatchedBodyCount>& DefaultApproachThresholds();

// The periodic service rule: acts when on, below its maximum and strictly
// past its due time.
bool ServiceDue(bool on, long long count, long long max, double now, double nextDue);

// File names beside the situation: the path less its extension (five
// characters) and a suffix. Nothing while the path is no situation path
// (fewer than six characters, as "New").
std::optional<std::string> BesideSituation(const std::string& isitname, const std::string& suffix);

// One line of the velocity file, without its line end.
std::string VelocityLine(double secondsElapsed, double velocity, double error);
// The table's header line for the current selection, and one row for the
// given date text (the elements are computed afresh). Without line ends.
std::string OutputHeader(const BodyTable& t, const RecordingSettings& s);
std::string OutputRow(const std::string& fileDate, const RecordingSettings& s);
// The element reference of body i: the last body bearing its objref name,
// else body 0.
int ElementReference(const BodyTable& t, int i);

// How a denied access to the table was answered.
enum class DeniedAnswer { Retry, Cancel };
struct RecordingPrompts {
    // The "Output File Error" prompt for a file the user may not write.
    std::function<DeniedAnswer(const std::string& path)> denied;
    // A short message naming a file that could not be written.
    std::function<void(const std::string& text)> failed;
    // The append the services write with; unset, platform::AppendRecord.
    // Tests put a file that refuses access in its place.
    std::function<platform::AppendResult(const std::string& path, const std::string& text)> append;
};

// The loop's velocity-file and output-table steps. True when a line or row
// was written (and counted).
bool VelocityFileService(const std::string& isitname, const RecordingPrompts& prompts);
bool OutputTableService(const std::string& isitname, const RecordingPrompts& prompts);

// The spectrum's next point, when a sample is due: the loop advances the due
// time and x; the point is absent (drawn as nothing) when the value is not
// finite, as with amplitude 0.
struct SpectrumPoint {
    int x = 0;
    std::optional<double> y;  // twips, downwards
};
std::optional<SpectrumPoint> SpectrumSample();
// The speed of A relative to B in m/s.
double RelativeSpeed(const BodyTable& t, double timescale, int a, int b);

// The system's energy (joules) and its two texts.
double SystemEnergy(const BodyTable& t, double timescale);
struct EnergyTexts {
    std::string mantissa, exponent;
};
std::optional<EnergyTexts> EnergyText(double e);

// Automatic time-step control.
struct ApproachResult {
    int count = 0;
    int p = 0, q = 0;  // the first counted pair (watched body first), 0 when none
};
ApproachResult CountApproaches(const BodyTable& t, const std::array<double, WatchedBodyCount>& threshold);
// The change the count calls for: a factor to divide or multiply the step by
// and the step it leads to; nothing when the step stays (or the target is not
// positive).
struct StepChange {
    bool divide = false;
    double factor = 1;
    double target = 0;
};
std::optional<StepChange> ChooseStep(int count, double dt, const RecordingSettings& s);
std::string TimeStepReportLine(double secondsElapsed, const std::string& dateText, const std::string& nameP,
                               const std::string& nameQ);
// Appends one line to the time-step report, TimeStepReport.dat in the
// program folder: the time, its date text and the names of bodies p and q
// (empty for 0). False when it could not be written; nothing is retried.
bool AppendTimeStepReport(double secondsElapsed, const std::string& dateText, int p, int q);
// The check at a yield; true when the step changed. A change lands the step
// exactly on the chosen target, so the next check finds nothing to do. The
// report (when on) goes through EngineHooks::WriteTimeStepReport; a failure
// skips it.
bool AutoTimeStepCheck();

}  // namespace engine

namespace Module1 {
inline engine::RecordingSettings Recording;
}  // namespace Module1
