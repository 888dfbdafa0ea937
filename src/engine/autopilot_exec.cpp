#include "engine/autopilot_exec.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <limits>
#include <string_view>

#include "engine/autopilot.h"
#include "engine/autopilot_edit.h"
#include "engine/module1.h"
#include "engine/orbital.h"
#include "engine/autopilot_steps.h"
#include "engine/savetarget.h"
#include "platform/core/guard.h"
#include "platform/core/numtext.h"
#include "platform/core/resumefile.h"
#include "platform/core/textfile.h"

namespace engine {

namespace {

constexpr double kKmPerLightYear = 9385113600000.0;
constexpr double kKmPerAU = 150000000.0;



// The text of a field of the row's line.
std::string Text(const ApCommandSpec& row, const std::string& line, ApKey field) {
    const ApField* f = row.Field(field);
    return f ? ReadWindow(line, f->read) : std::string();
}

// Lines written under a comma locale carry decimal commas.
double Number(const ApCommandSpec& row, const std::string& line, ApKey field) {
    return ReadLineNumber(Text(row, line, field));
}

// The body a field names; 0 when none.
int BodyField(const ApCommandSpec& row, const std::string& line, ApKey field) {
    return FindBodyInField(line, row.command, field);
}

// Stores a thrust direction only when every component is usable.
bool StoreDirection(int j, double x, double y, double z) {
    if (!platform::FitsSingle(x) || !platform::FitsSingle(y) || !platform::FitsSingle(z)) return false;
    auto& t = Module1::Bodies;
    t.objdirx[j] = static_cast<float>(x);
    t.objdiry[j] = static_cast<float>(y);
    t.objdirz[j] = static_cast<float>(z);
    return true;
}

// "True" or "False" in any case, or a number (non-zero is True).
std::optional<bool> ParseFlag(std::string_view text) {
    const std::string_view s = TrimBoth(text);
    std::string lower(s);
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (lower == "true") return true;
    if (lower == "false") return false;
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    bool digits = false;
    bool point = false;
    for (; i < s.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(s[i]))) {
            digits = true;
        } else if (s[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!digits) return std::nullopt;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        const std::size_t expStart = j;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
        if (j == expStart) return std::nullopt;
        i = j;
    }
    if (i != s.size()) return std::nullopt;
    return platform::Val(s) != 0.0;
}

// The file name runs to the end of the line; blanks after it are no part of it.
std::string PathField(const ApCommandSpec& row, const std::string& line) {
    return std::string(TrimRight(Text(row, line, ApKey::Path)));
}

// The folder of the situation's own file (for the resume file, of the
// situation it stands for); empty for a situation never saved. Unlike
// SituationDir it does not follow the saves the commands make.
std::string OwnFolder(const AutopilotHost& host) {
    const std::string current = platform::NormalizeSeparators(host.IsItName());
    if (platform::IsResumeFile(current)) return host.ResumedFromDir();
    const std::size_t slash = current.rfind('/');
    if (current.empty() || current[0] != '/' || slash == std::string::npos) return {};
    return current.substr(0, slash + 1);
}

}  // namespace

// ---- Thrust and orientation ----

namespace steps {

bool ThrustInitiate(const ApCommandSpec& row, const std::string& line, AutopilotHost&) {
    const int j = BodyField(row, line, ApKey::Body);
    const double rate = Number(row, line, ApKey::Rate);
    if (j == 0 || !platform::FitsSingle(rate)) return false;
    Module1::Bodies.ObjThrust[j] = static_cast<float>(rate);
    Module1::Bodies.ObjThrustOn[j] = true;
    Module1::Loop.Thrusting = true;
    return false;
}

bool ThrustCutOff(const ApCommandSpec& row, const std::string& line, AutopilotHost&) {
    const int j = BodyField(row, line, ApKey::Body);
    if (j == 0) return false;
    auto& t = Module1::Bodies;
    t.ObjThrustOn[j] = false;
    bool any = false;
    for (int i = 1; i <= t.objects; ++i) any = any || t.ObjThrustOn[i];
    Module1::Loop.Thrusting = any;
    return false;
}

// Prograde and retrograde point along or against the velocity relative to
// the reference, away and toward along or against the separation.
bool OrientAlong(const ApCommandSpec& row, const std::string& line, AutopilotHost&) {
    const ApCommand c = row.command;
    const int j = BodyField(row, line, ApKey::Body);
    const int k = BodyField(row, line, ApKey::Reference);
    if (j == 0 || k == 0) return false;
    const auto& t = Module1::Bodies;
    const bool byVelocity = c == ApCommand::OrientPrograde || c == ApCommand::OrientRetrograde;
    const double d[3] = {byVelocity ? t.objvx[j] - t.objvx[k] : t.objx[j] - t.objx[k],
                         byVelocity ? t.objvy[j] - t.objvy[k] : t.objy[j] - t.objy[k],
                         byVelocity ? t.objvz[j] - t.objvz[k] : t.objz[j] - t.objz[k]};
    const double len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    // No relative speed or no separation gives no direction.
    if (!(len > 0) || !std::isfinite(len)) return false;
    const double sign = (c == ApCommand::OrientPrograde || c == ApCommand::OrientAway) ? 1.0 : -1.0;
    const double ts = Module1::Clock.timescale;
    StoreDirection(j, sign * (d[0] / len) * ts, sign * (d[1] / len) * ts, sign * (d[2] / len) * ts);
    return false;
}

bool OrientCustom(const ApCommandSpec& row, const std::string& line, AutopilotHost&) {
    const int j = BodyField(row, line, ApKey::Body);
    const double az = Number(row, line, ApKey::Azimuth);
    const double altValue = Number(row, line, ApKey::Altitude);
    if (j == 0 || !std::isfinite(az) || !platform::FitsSingle(altValue)) return false;
    const auto alt = static_cast<float>(altValue);
    const double a = (az - 90) * OrbitPi / 180;
    const auto b = static_cast<double>(static_cast<float>(static_cast<double>(alt) * OrbitPi / 180));
    const double ts = Module1::Clock.timescale;
    StoreDirection(j, ts * std::cos(b) * std::sin(a), ts * std::cos(b) * std::cos(a), ts * std::sin(b));
    return false;
}

bool ContOrientation(const ApCommandSpec& row, const std::string& line, AutopilotHost&) {
    const int j = BodyField(row, line, ApKey::Body);
    const int k = BodyField(row, line, ApKey::Reference);
    const std::string letter = Text(row, line, ApKey::Mode);
    int16_t mode = 0;
    if (letter == "P") mode = 1;
    if (letter == "R") mode = 2;
    if (letter == "T") mode = 3;
    if (letter == "A") mode = 4;
    // Switching off needs no reference; a mode without one cannot run.
    if (j == 0 || (mode != 0 && k == 0)) return false;
    auto& t = Module1::Bodies;
    t.ObjOrientMode[j] = mode;
    if (k != 0) t.ObjOrientRef[j] = static_cast<int16_t>(k);
    bool any = false;
    for (int i = 1; i <= t.objects; ++i) any = any || t.ObjOrientMode[i] != 0;
    t.AnyOrientMode = any;
    return false;
}

// ---- View ----

bool RotatingFrame(const ApCommandSpec& row, const std::string& line, AutopilotHost& host) {
    const double period = Number(row, line, ApKey::Period);
    const std::optional<bool> clockwise = ParseFlag(Text(row, line, ApKey::Clockwise));
    if (!clockwise || !std::isfinite(period)) return false;
    Module1::View.RotatingFrame = true;
    Module1::View.RotatingPeriod = period;
    Module1::View.RotateClockwise = *clockwise;
    host.RotatingFrameOn();
    host.ClearDrawingArea();
    host.ResetScreenPositions();
    return false;
}

bool Focus(const ApCommandSpec& row, const std::string& line, AutopilotHost& host) {
    const int j = BodyField(row, line, ApKey::Body);
    if (j == 0) return false;
    auto& t = Module1::Bodies;
    const double metres = LengthUnitMetres(Text(row, line, ApKey::Unit)).value_or(1.0);
    const double ox = Number(row, line, ApKey::X) * metres;
    const double oy = Number(row, line, ApKey::Y) * metres;
    const double offX = t.objx[j] * Module1::View.ScalePixel;
    const double offY = t.objy[j] * Module1::View.ScalePixel;
    const bool floating = ox != 0 || oy != 0;
    // The floating point sits at the body shifted by the offsets, x and y
    // taking opposite signs.
    const double fx = t.objx[j] - ox;
    const double fy = t.objy[j] + oy;
    if (!std::isfinite(offX) || !std::isfinite(offY) || (floating && (!std::isfinite(fx) || !std::isfinite(fy))))
        return false;

    t.focusobj = j;
    Module1::View.OffsetX = offX;
    Module1::View.OffsetY = offY;
    host.ClearDrawingArea();
    const std::string mode = Text(row, line, ApKey::Mode);
    if (mode == "Floating" || mode == "Absolute") {
        Module1::View.anchor = mode == "Absolute";
        host.AnchorChanged(Module1::View.anchor);
    }
    if (floating) {
        t.objx[0] = fx;
        t.objy[0] = fy;
        t.objvx[0] = t.objvx[j];
        t.objvy[0] = t.objvy[j];
        t.objvz[0] = t.objvz[j];
        t.focusobj = 0;
    }
    host.SelectFocusEntry(j);
    host.ClearDrawingArea();
    host.ResetScreenPositions();
    return false;
}

bool ZoomIn(const ApCommandSpec&, const std::string&, AutopilotHost& host) {
    host.ZoomIn();
    return false;
}

bool ZoomOut(const ApCommandSpec&, const std::string&, AutopilotHost& host) {
    host.ZoomOut();
    return false;
}

bool Zoom(const ApCommandSpec& row, const std::string& line, AutopilotHost& host) {
    const double w = Number(row, line, ApKey::Width);
    if (const auto metres = LengthUnitMetres(Text(row, line, ApKey::Unit))) {
        // A width of 0 or below, or a drawing area of no width, gives no zoom.
        if (!(w > 0)) return false;
        const double scale = Module1::View.ScreenWidth / w / *metres;
        if (!std::isfinite(scale) || !(scale > 0)) return false;
        Module1::View.ScalePixel = scale;
    }
    platform::Divide(Module1::View.ScreenWidth / 1000, Module1::View.ScalePixel, Module1::View.scre);
    host.ResetScreenPositions();
    host.ClearDrawingArea();
    return false;
}

bool Graphics(const ApCommandSpec&, const std::string& line, AutopilotHost& host) {
    const GraphicsOptions o = ReadGraphicsOptions(line);
    Module1::View.ExaggerateSizes = o.exaggerate;
    host.ExaggerateChanged(o.exaggerate);
    Module1::View.trails = o.trails;
    if (o.labels != Module1::View.llabels) host.LabelsOnOff();
    Module1::View.pplot = o.plot;
    return false;
}

bool ClearScreen(const ApCommandSpec&, const std::string&, AutopilotHost& host) {
    host.ClearDrawingArea();
    return false;
}

bool ScreenPrint(const ApCommandSpec&, const std::string&, AutopilotHost& host) {
    host.ScreenPrint();
    return false;
}

// Carried out by the windows.
bool Caption(const ApCommandSpec&, const std::string& line, AutopilotHost& host) {
    host.RunCaptionCommand(line);
    return false;
}

bool ReleaseProbe(const ApCommandSpec&, const std::string& line, AutopilotHost& host) {
    if (host.RunReleaseProbe(line)) host.RefreshObjectLists();
    return false;
}

bool CreateObjects(const ApCommandSpec&, const std::string& line, AutopilotHost& host) {
    if (host.RunCreateObjects(line)) host.RefreshObjectLists();
    return false;
}

// ---- Time and files ----

bool TimeScale(const ApCommandSpec& row, const std::string& line, AutopilotHost&) {
    const double value = Number(row, line, ApKey::Value);
    const double t = value * TimeUnitSeconds(Text(row, line, ApKey::Unit));
    if (!std::isfinite(t) || !(t > 0)) return false;
    // The step becomes exactly the one asked for, not a rounded ratio of it.
    Module1::RescaleTimeStepTo(t);
    return false;
}

bool Pause(const ApCommandSpec&, const std::string&, AutopilotHost& host) {
    host.TogglePause();
    return false;
}

bool Save(const ApCommandSpec& row, const std::string& line, AutopilotHost& host) {
    const auto path = CommandPath(PathField(row, line), host);
    if (!path) return false;
    if (const auto refusal = AutopilotSaveRefusal(*path)) {
        host.SaveRefused(*refusal);
        return false;
    }
    // A situation from someone else must not reach the user's other files
    // unasked. A folder that is not there holds none of them: that save
    // fails as any save does, and nothing is asked.
    if (const auto outside = SaveFolderOutside(*path, OwnFolder(host))) {
        if (!platform::DirectoryExists(*outside)) {
            host.SaveFailed(*path, ENOENT);
            return false;
        }
        if (!host.AllowSaveOutside(*outside)) return false;
    }
    host.SaveSituation(*path);
    return false;
}

// A situation that was loaded brings its own list and cursor.
bool Open(const ApCommandSpec& row, const std::string& line, AutopilotHost& host) {
    const auto path = CommandPath(PathField(row, line), host);
    return path && host.OpenSituation(*path);
}

}  // namespace steps

namespace {

// ---- Cursor ----

void EndSequence(AutopilotHost& host) {
    host.ResetScreenPositions();
    host.SetScreenScaleLabel(ScreenWidthLabel(Module1::View.scre));
    auto& a = Module1::Autopilot;
    // The cursor never runs past the empty slot after the last command.
    const int next = std::min(a.ApcNext, MaxAutopilotCommands) + 1;
    a.ApcNext = next;
    a.ApcNextLine = AutopilotLineAt(a, next);
    Module1::Loop.ApcNextTime = AutopilotTimeAt(a, next);
    if (Module1::Loop.ApcNextTime == 0.0) Module1::Loop.ApcPending = false;
}

bool IsAbsolutePath(const std::string& p) {
    if (!p.empty() && p[0] == '/') return true;
    return p.size() >= 3 && std::isalpha(static_cast<unsigned char>(p[0])) && p[1] == ':' && p[2] == '/';
}

}  // namespace

std::optional<std::string> CommandPath(const std::string& pathIn, const AutopilotHost& host) {
    const std::string path = platform::NormalizeSeparators(pathIn);
    if (path.empty()) return std::nullopt;
    if (IsAbsolutePath(path)) return path;
    const bool resumed = platform::IsResumeFile(host.IsItName());
    const std::string base = resumed ? host.ResumedFromDir() : host.SituationDir();
    if (base.empty()) return path;
    std::string out;
    if (!Module1::CombinePath(base, path, out)) return std::nullopt;
    return out;
}

std::string ScreenWidthLabel(double scre) {
    if (scre > kKmPerLightYear) return platform::FormatMask(scre / kKmPerLightYear, "###,###,###.###") + "  LY";
    if (scre > kKmPerAU) return platform::FormatMask(scre / kKmPerAU, "###,###,###.###") + "  AU";
    return platform::FormatMask(scre, "###,###,###") + "  Km";
}

void RunAutoPilotCommand(AutopilotHost& host) {
    // A copy: the Open command itself replaces the list while it runs.
    const std::string line = Module1::Autopilot.ApcNextLine;
    if (const ApCommandSpec* row = CommandSpec(CommandOfLine(line)); row && row->run && row->run(*row, line, host))
        return;
    EndSequence(host);
}

}  // namespace engine
