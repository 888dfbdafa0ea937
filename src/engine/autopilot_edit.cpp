#include "engine/autopilot_edit.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "engine/module1.h"
#include "platform/core/numtext.h"

namespace engine {

namespace {

constexpr double kMetresPerAU = 149597870691.0;
constexpr double kMetresPerLY = 9385113600000000.0;



std::string From(std::string_view s, int column) { return ReadWindow(s, ApWindow{ApWindow::ToEnd, column, 0}); }
std::string Last(std::string_view s, int length) { return ReadWindow(s, ApWindow{ApWindow::Last, 0, length}); }

std::string FlagText(bool b) { return b ? "y" : "n"; }

double Fraction(double v, double of) { return of != 0 ? v / of : 0.0; }

// Where a read-back number lands in a 32-bit field; nothing when it cannot.
std::optional<int32_t> Whole32(double v) { return platform::ToInt32(platform::RoundHalfEven(v)); }

// Display names of each command's parameters, in table order.
struct FieldNames {
    ApCommand command;
    std::array<std::string_view, MaxApFields> names;
};
constexpr FieldNames kFieldNames[] = {
    {ApCommand::RotatingFrame, {"Period", "Clockwise"}},
    {ApCommand::Caption,
     {"Caption number", "Font", "Font size", "Colour", "Left", "Top", "Width", "Height", "Bold", "Italic",
      "Underline", "Strikethrough", "Spare", "Caption text"}},
    {ApCommand::ThrustInitiate, {"Object", "Meters / Second / Second"}},
    {ApCommand::ThrustCutOff, {"Object", "Meters / Second / Second"}},
    {ApCommand::OrientCustom, {"Object", "Azimuth", "Altitude"}},
    {ApCommand::OrientRetrograde, {"Object", "Reference Object"}},
    {ApCommand::OrientToward, {"Object", "Reference Object"}},
    {ApCommand::OrientAway, {"Object", "Reference Object"}},
    {ApCommand::OrientPrograde, {"Object", "Reference Object"}},
    {ApCommand::ContOrientation, {"Object", "Reference Object", "Orientation"}},
    {ApCommand::Zoom, {"Specify Zoom", "Unit"}},
    {ApCommand::Focus, {"Perspective", "Focus Object", "X", "Y", "Z", "Unit"}},
    {ApCommand::TimeScale, {"Time Scale", "Unit"}},
    {ApCommand::ReleaseProbe,
     {"Release From:", "Probe Name:", "Color", "Mass", "Deduct mass from releasing body", "Az", "Alt",
      "Size (meters):"}},
};

std::string_view FieldDisplayName(ApCommand c, int k) {
    for (const auto& row : kFieldNames) {
        if (row.command == c && k >= 0 && k < MaxApFields) return row.names[static_cast<std::size_t>(k)];
    }
    return "A field";
}

constexpr std::array<std::string_view, 4> kLengthWords = {"", "Km", "AU", "LY"};

std::string_view LengthWord(LengthChoice u) { return kLengthWords[static_cast<std::size_t>(u)]; }

LengthChoice LengthOf(std::string_view word) {
    if (word == "Km") return LengthChoice::Km;
    if (word == "AU") return LengthChoice::AU;
    if (word == "LY") return LengthChoice::LY;
    return LengthChoice::None;
}

double ProbeMassFactor(ProbeMassUnit u) {
    switch (u) {
        case ProbeMassUnit::Kg: return 1 / 5.97369125232006e24;
        case ProbeMassUnit::Earth: return 1;
        case ProbeMassUnit::Solar: return 332946.050894784;
        case ProbeMassUnit::Jupiter: return 314.483728404982;
    }
    return 1;
}

constexpr std::array<ApCommand, 4> kOrientCommands = {ApCommand::OrientPrograde, ApCommand::OrientRetrograde,
                                                     ApCommand::OrientToward, ApCommand::OrientAway};
constexpr std::array<std::string_view, 4> kOrientChoices = {"Orient Prograde", "Orient Retrograde",
                                                           "Orient Toward", "Orient Away"};

}  // namespace

// ---- Numbers ----

std::string NumberText(double v) {
    if (!std::isfinite(v)) return "0";
    char buf[40];
    const double m = std::fabs(v);
    const bool plain = m == 0 || (m >= 1e-5 && m < 1e15);
    const auto res =
        std::to_chars(buf, buf + sizeof buf, v, plain ? std::chars_format::fixed : std::chars_format::scientific);
    std::string s(buf, res.ptr);
    // Every reader takes an upper-case exponent with its sign.
    for (char& ch : s) {
        if (ch == 'e') ch = 'E';
    }
    return s == "-0" ? "0" : s;
}

std::string NumberText(double v, int significantDigits) {
    if (std::isfinite(v) && significantDigits >= 1 && significantDigits < 17) {
        char buf[40];
        const auto res =
            std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, significantDigits - 1);
        double rounded = v;
        // A value that rounds beyond the double range keeps its own digits.
        if (res.ec == std::errc() && std::from_chars(buf, res.ptr, rounded).ec == std::errc()) v = rounded;
    }
    return NumberText(v);
}

std::string PrefillText(double v) { return NumberText(v, PrefillDigits); }

double ReadLineNumber(std::string_view text) {
    std::string s(text);
    std::replace(s.begin(), s.end(), ',', '.');
    return platform::Val(s);
}

// ---- Caption record ----

std::array<std::string, 14> CaptionFieldTexts(const CaptionCommandRecord& r, MainWindowTwips w) {
    return {platform::StrInt(r.CaptionSlot).substr(r.CaptionSlot < 0 ? 0 : 1),
            r.CaptionFontName,
            NumberText(Fraction(r.CaptionFontSize, w.width)),
            NumberText(r.CaptionForeColor),
            NumberText(Fraction(r.CaptionLeft, w.width)),
            NumberText(Fraction(r.CaptionTop, w.height)),
            NumberText(Fraction(r.CaptionWidth, w.width)),
            NumberText(Fraction(r.CaptionHeight, w.height)),
            FlagText(r.CaptionBold),
            FlagText(r.CaptionItalic),
            FlagText(r.CaptionUnderline),
            FlagText(r.CaptionStrikethru),
            FlagText(r.CaptionSpareFlag),
            r.CaptionText};
}

std::optional<CaptionCommandRecord> DecodeCaptionLine(std::string_view line, MainWindowTwips w) {
    CaptionCommandRecord r;
    const auto slot = platform::ToInt16(platform::RoundHalfEven(ReadLineNumber(Mid(line, 45, 5))));
    if (!slot) return std::nullopt;
    r.CaptionSlot = *slot;
    r.CaptionFontName = std::string(TrimRight(Mid(line, 51, 36)));
    r.CaptionFontSize = ReadLineNumber(Mid(line, 91, 29)) * w.width;
    r.CaptionForeColor = ReadLineNumber(Mid(line, 121, 29));
    const auto left = Whole32(ReadLineNumber(Mid(line, 151, 29)) * w.width);
    const auto top = Whole32(ReadLineNumber(Mid(line, 181, 29)) * w.height);
    const auto width = Whole32(ReadLineNumber(Mid(line, 211, 29)) * w.width);
    const auto height = Whole32(ReadLineNumber(Mid(line, 241, 29)) * w.height);
    if (!left || !top || !width || !height || !std::isfinite(r.CaptionFontSize)) return std::nullopt;
    r.CaptionLeft = *left;
    r.CaptionTop = *top;
    r.CaptionWidth = *width;
    r.CaptionHeight = *height;
    r.CaptionBold = Mid(line, 271, 1) == "y";
    r.CaptionItalic = Mid(line, 272, 1) == "y";
    r.CaptionUnderline = Mid(line, 273, 1) == "y";
    r.CaptionStrikethru = Mid(line, 274, 1) == "y";
    r.CaptionText = From(line, 276);
    return r;
}

// ---- Fields and lines ----

const std::array<std::string_view, 20>& EditorCommandChoices() {
    static const std::array<std::string_view, 20> choices = {
        "Caption",       "Clear Screen",      "Continuous Orientation", "Create Objects", "Focus",
        "Graphics",      "Open",              "Orient Away",            "Orient Custom",  "Orient Prograde",
        "Orient Retrograde", "Orient Toward", "Pause",                  "Release Probe",  "Rotating Frame",
        "Save",          "Screen Print",      "Thrust",                 "Time Scale",     "Zoom"};
    return choices;
}

std::string EditorDateText(const ApEditorFields& f) {
    const double s = platform::RoundHalfEven(ReadLineNumber(f.seconds));
    const auto second = platform::ToInt16(s);
    return Module1::FormatDateText(ReadLineNumber(f.year), ReadLineNumber(f.month), ReadLineNumber(f.day),
                                   ReadLineNumber(f.hour), ReadLineNumber(f.minute), second.value_or(0));
}

void SetEditorDate(ApEditorFields& f, double t) {
    const std::string d = Module1::MakeDateText(t);
    f.month = Mid(d, 1, 2);
    f.day = Mid(d, 4, 2);
    // The sign column comes with the digits, so a year before 0 stays one.
    f.year = std::string(TrimBoth(Mid(d, 6, 10)));
    f.hour = Mid(d, 16, 2);
    f.minute = Mid(d, 19, 2);
    f.seconds = Last(d, 2);
}

std::optional<int> FirstOverlongField(ApCommand c, std::span<const std::string> texts) {
    const ApCommandSpec* row = CommandSpec(c);
    if (!row) return std::nullopt;
    const int n = row->FieldCount();
    for (int k = 0; k < n && static_cast<std::size_t>(k) < texts.size(); ++k) {
        const ApField& f = row->fields[static_cast<std::size_t>(k)];
        const auto len = static_cast<long long>(texts[static_cast<std::size_t>(k)].size());
        long long space = -1;  // no limit
        if (f.column > 0 && f.padTo > 0) space = f.padTo - f.column + 1 - static_cast<long long>(f.suffix.size());
        // Readers must find the text without its trailing blanks.
        const auto kept = static_cast<long long>(TrimRight(texts[static_cast<std::size_t>(k)]).size());
        if (f.column > 0 && f.padTo > 0 && f.read.kind == ApWindow::At &&
            kept > f.read.column + f.read.length - f.column)
            return k;
        if (f.read.kind == ApWindow::Last && k + 1 < n) {
            // A value read from the end of the line shares that window with
            // what follows it.
            long long after = 0;
            for (int j = k + 1; j < n && static_cast<std::size_t>(j) < texts.size(); ++j)
                after += static_cast<long long>(texts[static_cast<std::size_t>(j)].size());
            space = f.read.length - after;
        }
        if (space >= 0 && len > space) return k;
    }
    return std::nullopt;
}

ComposedLine ComposeEditorLine(const ApEditorFields& f, const CaptionCommandRecord& caption, MainWindowTwips w) {
    ComposedLine out;
    const auto second = platform::ToInt16(platform::RoundHalfEven(ReadLineNumber(f.seconds)));
    if (!second) {
        out.refusal = "Seconds: the number is too large for a date.";
        return out;
    }
    const std::string date = EditorDateText(f);
    ApCommand c = ApCommand::None;
    std::vector<std::string> texts;
    const std::string& choice = f.command;
    if (choice == "Thrust") {
        c = f.thrustInitiate ? ApCommand::ThrustInitiate : ApCommand::ThrustCutOff;
        texts = {f.thrustObject, f.thrustRate};
    } else if (choice == "Rotating Frame") {
        c = ApCommand::RotatingFrame;
        texts = {f.rotatePeriod, f.clockwise ? "True" : "False"};
    } else if (choice == "Caption") {
        c = ApCommand::Caption;
        // A command line is one line of its file.
        if (caption.CaptionText.find_first_of("\r\n") != std::string::npos) {
            out.refusal = "Caption text: a caption command holds one line of text. Please remove the line breaks.";
            return out;
        }
        const auto t = CaptionFieldTexts(caption, w);
        texts.assign(t.begin(), t.end());
    } else if (choice == "Save") {
        c = ApCommand::Save;
        texts = {f.savePath};
    } else if (choice == "Open") {
        c = ApCommand::Open;
        texts = {f.openPath};
    } else if (choice == "Pause") {
        c = ApCommand::Pause;
    } else if (choice == "Clear Screen") {
        c = ApCommand::ClearScreen;
    } else if (choice == "Screen Print") {
        c = ApCommand::ScreenPrint;
    } else if (choice == "Orient Custom") {
        c = ApCommand::OrientCustom;
        texts = {f.customObject, f.azimuth, f.altitude};
    } else if (choice == "Continuous Orientation") {
        c = ApCommand::ContOrientation;
        std::string mode = "Off";
        if (f.contMode == 'P') mode = "Prograde";
        if (f.contMode == 'R') mode = "Retrograde";
        if (f.contMode == 'T') mode = "Towards";
        if (f.contMode == 'A') mode = "Away";
        texts = {f.contObject, f.contReference, mode};
    } else if (choice == "Zoom") {
        if (f.zoom == ZoomChoice::Double) {
            c = ApCommand::Zoom2x;
        } else if (f.zoom == ZoomChoice::Half) {
            c = ApCommand::ZoomHalf;
        } else {
            c = ApCommand::Zoom;
            texts = {f.zoomValue, std::string(LengthWord(f.zoomUnit))};
        }
    } else if (choice == "Graphics") {
        c = ApCommand::Graphics;
        texts = {GraphicsOptionsText(f.graphics)};
    } else if (choice == "Focus") {
        c = ApCommand::Focus;
        const std::string mode = f.perspective == 'F' ? "Floating " : f.perspective == 'A' ? "Absolute " : "";
        texts = {mode, f.focusObject, f.offsetX, f.offsetY, f.offsetZ, std::string(LengthWord(f.offsetUnit))};
    } else if (choice == "Time Scale") {
        c = ApCommand::TimeScale;
        std::string unit;
        if (f.timeUnit >= 1 && f.timeUnit <= 6)
            unit = std::string(AutopilotTimeUnits[static_cast<std::size_t>(f.timeUnit - 1)].text);
        texts = {f.timeScale, unit};
    } else if (choice == "Release Probe") {
        c = ApCommand::ReleaseProbe;
        const double mass = ReadLineNumber(f.probeMass) * ProbeMassFactor(f.probeMassUnit);
        texts = {f.probeFrom,    f.probeName,     std::to_string(f.probeColor), NumberText(mass), f.deduct ? "1" : "0",
                 f.probeAzimuth, f.probeAltitude, f.probeSize};
    } else if (choice == "Create Objects") {
        if (f.createBlock.empty()) {
            out.refusal = "Create Objects: the objects to create have not been given. Choose \"Create Objects\" "
                          "again and press Create in its window.";
            return out;
        }
        c = ApCommand::CreateObjects;
        texts = {f.createBlock};
    } else {
        for (std::size_t k = 0; k < kOrientChoices.size(); ++k) {
            if (choice == kOrientChoices[k]) {
                c = kOrientCommands[k];
                texts = {f.orientObject[k], f.orientReference[k]};
            }
        }
    }
    if (const auto k = FirstOverlongField(c, texts)) {
        out.refusal = std::string(FieldDisplayName(c, *k)) + ": the text is too long for its place in the command (" +
                      "at most the characters that fit its column).";
        return out;
    }
    out.line = ComposeCommandLine(date, c, texts);
    return out;
}

std::string ReadBackLine(std::string_view line, ApEditorFields& f) {
    const ApCommand c = CommandOfLine(line);
    // A body at column 45 is read over the whole space its command gives it
    // (22 characters), the window the executor finds the body by, so a line
    // read back and stored again still names the same body.
    auto body = [&](int column) {
        const ApCommandSpec* spec = CommandSpec(c);
        const ApField* field = spec ? spec->Field("body") : nullptr;
        if (column == FirstFieldColumn && field && field->read.column == column) return ReadWindow(line, field->read);
        return Mid(line, column, 20);
    };
    auto number = [&](std::string_view window) { return NumberText(ReadLineNumber(window)); };
    switch (c) {
        case ApCommand::ThrustInitiate:
        case ApCommand::ThrustCutOff:
            f.thrustObject = body(45);
            // Both words carry the rate where it was written.
            f.thrustRate = number(Mid(line, 67, 20));
            f.thrustInitiate = c == ApCommand::ThrustInitiate;
            return "Thrust";
        case ApCommand::ClearScreen: return "Clear Screen";
        case ApCommand::Pause: return "Pause";
        case ApCommand::ScreenPrint: return "Screen Print";
        case ApCommand::OrientCustom:
            f.customObject = body(45);
            f.azimuth = Mid(line, 67, 20);
            f.altitude = Mid(line, 87, 20);
            return "Orient Custom";
        case ApCommand::OrientPrograde:
        case ApCommand::OrientRetrograde:
        case ApCommand::OrientToward:
        case ApCommand::OrientAway: {
            const auto k = static_cast<std::size_t>(
                std::find(kOrientCommands.begin(), kOrientCommands.end(), c) - kOrientCommands.begin());
            f.orientObject[k] = body(45);
            f.orientReference[k] = body(67);
            return std::string(kOrientChoices[k]);
        }
        case ApCommand::ContOrientation: {
            f.contObject = body(45);
            f.contReference = body(67);
            const std::string m = Mid(line, 87, 1);
            f.contMode = (m == "P" || m == "R" || m == "T" || m == "A") ? m[0] : 0;
            return "Continuous Orientation";
        }
        case ApCommand::RotatingFrame: {
            f.rotatePeriod = number(Mid(line, 45, 20));
            // Only a written "False" means counterclockwise.
            f.clockwise = TrimBoth(Mid(line, 65, 20)) != "False";
            return "Rotating Frame";
        }
        case ApCommand::Zoom2x:
            f.zoom = ZoomChoice::Double;
            return "Zoom";
        case ApCommand::ZoomHalf:
            f.zoom = ZoomChoice::Half;
            return "Zoom";
        case ApCommand::Zoom:
            f.zoom = ZoomChoice::Specify;
            f.zoomValue = number(Last(line, 15));
            f.zoomUnit = LengthOf(Last(line, 2));
            return "Zoom";
        case ApCommand::Graphics:
            f.graphics = ReadGraphicsOptions(line);
            return "Graphics";
        case ApCommand::Focus: {
            f.focusObject = body(54);
            const std::string mode = Mid(line, 45, 8);
            f.perspective = mode == "Floating" ? 'F' : mode == "Absolute" ? 'A' : 0;
            f.offsetX = number(Mid(line, 74, 19));
            f.offsetY = number(Mid(line, 94, 19));
            f.offsetZ = number(Mid(line, 114, 19));
            if (const LengthChoice u = LengthOf(Last(line, 2)); u != LengthChoice::None) f.offsetUnit = u;
            return "Focus";
        }
        case ApCommand::TimeScale: {
            f.timeScale = number(Mid(line, 45, 20));
            const std::string unit = Last(line, 7);
            f.timeUnit = 0;
            for (std::size_t k = 0; k < AutopilotTimeUnits.size(); ++k) {
                if (AutopilotTimeUnits[k].text == unit) f.timeUnit = static_cast<int>(k) + 1;
            }
            return "Time Scale";
        }
        case ApCommand::ReleaseProbe: {
            const std::string padded = std::string(line) + std::string(255, ' ');
            f.probeFrom = body(45);
            f.probeName = std::string(TrimRight(Mid(padded, 67, 20)));
            const auto color = platform::ToInt32(ReadLineNumber(Mid(padded, 87, 20)));
            f.probeColor = color.value_or(0);
            f.probeMass = number(Mid(padded, 107, 30));
            f.probeMassUnit = ProbeMassUnit::Earth;
            f.deduct = ReadLineNumber(Mid(padded, 137, 20)) == 1;
            f.probeAzimuth = number(Mid(padded, 157, 20));
            f.probeAltitude = number(Mid(padded, 177, 20));
            f.probeSize = number(Mid(padded, 197, 20));
            return "Release Probe";
        }
        case ApCommand::Open:
            f.openPath = From(line, 45);
            return "Open";
        case ApCommand::Save:
            f.savePath = From(line, 45);
            return "Save";
        case ApCommand::CreateObjects:
            f.createBlock = From(line, 45);
            return "Create Objects";
        case ApCommand::Caption: return "Caption";
        case ApCommand::None: break;
    }
    return {};
}

// ---- Pre-fills ----

void PrefillFocusOffsets(ApEditorFields& f, int last) {
    const auto& t = Module1::Bodies;
    if (last < 0 || last > MaxBodyIndex) return;
    const double dx = t.objx[last] - t.objx[0];
    const double dy = t.objy[last] - t.objy[0];
    const double m = std::max(dx, dy);
    if (!std::isfinite(m)) return;
    double unit = 1000;
    f.offsetUnit = LengthChoice::Km;
    if (m > kMetresPerLY) {
        unit = kMetresPerLY;
        f.offsetUnit = LengthChoice::LY;
    } else if (m >= 150000000) {
        unit = kMetresPerAU;
        f.offsetUnit = LengthChoice::AU;
    }
    f.offsetX = NumberText(dx / unit);
    // The command places the floating point at the body plus the Y offset,
    // so the offset is the way back from the body to the point.
    f.offsetY = NumberText(-dy / unit);
}

namespace {
// The zoom value shares the last 15 characters of its line with the
// two-letter unit; its pre-fill keeps to the digits that fit there, so the
// command is never refused as too long.
std::string ZoomPrefillText(double v) {
    const ApCommandSpec* spec = CommandSpec(ApCommand::Zoom);
    const ApField* width = spec ? spec->Field("width") : nullptr;
    const ApField* unit = spec ? spec->Field("unit") : nullptr;
    const std::size_t room =
        width && unit ? static_cast<std::size_t>(width->read.length - unit->read.length) : std::string::npos;
    std::string text = PrefillText(v);
    for (int digits = PrefillDigits - 1; digits >= 1 && text.size() > room; --digits) text = NumberText(v, digits);
    return text;
}
}  // namespace

void PrefillZoom(ApEditorFields& f, double scre) {
    if (!std::isfinite(scre)) return;
    if (scre > 9385113600000.0) {
        f.zoomValue = ZoomPrefillText(scre / 9385113600000.0);
        f.zoomUnit = LengthChoice::LY;
    } else if (scre >= 150000000) {
        f.zoomValue = ZoomPrefillText(scre / 150000000);
        f.zoomUnit = LengthChoice::AU;
    } else {
        f.zoomValue = ZoomPrefillText(scre);
        f.zoomUnit = LengthChoice::Km;
    }
}

void PrefillTimeScale(ApEditorFields& f, double ts) {
    if (!std::isfinite(ts) || ts < 0) return;
    constexpr std::array<double, 6> lower = {0, 60, 3600, 86400, 2592000, 31536000};
    int k = 0;
    while (k + 1 < 6 && ts >= lower[static_cast<std::size_t>(k + 1)]) ++k;
    const double per = AutopilotTimeUnits[static_cast<std::size_t>(k)].seconds;
    f.timeScale = PrefillText(ts / per);
    f.timeUnit = k + 1;
}

std::string NextProbeName(int& counter) {
    for (int n = counter + 1;; ++n) {
        const std::string name = "Probe" + platform::StrInt(n);
        bool taken = false;
        const auto& t = Module1::Bodies;
        for (int i = 1; i <= t.objects; ++i) {
            if (t.objname[i] == name) {
                taken = true;
                ++counter;
            }
        }
        if (!taken) return name;
    }
}

double DefaultCommandTime() {
    const auto& a = Module1::Autopilot;
    const double now = Module1::Clock.SecondsElapsed;
    const double next = AutopilotTimeAt(a, a.ApcNext);
    if (a.ApcNext != 0 && now < next) return next + 1;
    return now + 1;
}

double AfterLastTime() {
    const auto& a = Module1::Autopilot;
    return AutopilotTimeAt(a, a.apc) + 1;
}

std::string RelativeBrowsePath(const std::string& chosen, const std::string& situationDir) {
    const std::size_t slash = chosen.find_last_of('/');
    const std::string D = slash == std::string::npos ? std::string() : chosen.substr(0, slash + 1);
    const std::string F = slash == std::string::npos ? chosen : chosen.substr(slash + 1);
    const std::string& S = situationDir;
    if (S.empty()) return chosen;
    if (D == S) return F;
    if (D.compare(0, S.size(), S) == 0) return D.substr(S.size()) + F;
    // A path on another drive shares no folder with the situation's: kept
    // whole, it still names the file.
    const auto drive = [](const std::string& p) { return p.size() >= 2 && p[1] == ':' ? p.substr(0, 2) : ""; };
    if (drive(D) != drive(S)) return chosen;
    std::size_t k = 0;
    while (k < D.size() && k < S.size() && D[k] == S[k]) ++k;
    // Back to the last folder both share.
    std::size_t p = k;
    while (p > 0 && D[p - 1] != '/') --p;
    const auto up = std::count(S.begin() + static_cast<std::ptrdiff_t>(p), S.end(), '/');
    std::string r;
    for (long i = 0; i < up; ++i) r += "../";
    return r + D.substr(p) + F;
}

}  // namespace engine
