// Reading a tagged situation back: the line splitter and the restore of the
// eight sections. Every value is checked before it is stored: a line that does
// not convert, an index outside its table or a line past the end of the file
// leaves its target as it was.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>


#include "engine/bodycolumns.h"
#include "engine/module1.h"
#include "files/filestate.h"
#include "files/loadreport.h"
#include "files/situation.h"
#include "files/situationhost.h"
#include "files/tagged.h"
#include "files/taggedlayout.h"
#include "platform/core/guard.h"
#include "platform/core/numtext.h"

namespace files {

namespace {

void SplitAt(std::string_view text, char sep, bool crlf, std::vector<std::string>& out) {
    out.reserve(out.size() + static_cast<std::size_t>(std::count(text.begin(), text.end(), sep)) + 1);
    std::size_t start = 0;
    const std::size_t n = text.size();
    while (start < n) {
        const std::size_t end = text.find(sep, start);
        if (end == std::string_view::npos) {
            out.emplace_back(text.substr(start));
            return;
        }
        out.emplace_back(text.substr(start, end - start));
        start = end + 1;
        if (crlf && start < n && text[start] == '\n') ++start;
    }
}

}  // namespace

std::vector<std::string> SplitSituationText(std::string_view text) {
    std::vector<std::string> lines;
    SplitAt(text, '\r', true, lines);
    if (lines.size() == 1 && lines[0].find('\n') != std::string::npos) {
        // One line: a file whose lines end with line feeds alone.
        const std::string only = std::move(lines[0]);
        lines.clear();
        SplitAt(only, '\n', false, lines);
    }
    return lines;
}

namespace {

using Lines = std::vector<std::string>;

// ---- Conversions of one line.

// Numbers are read with "." as the decimal point; a "," of the file counts as
// one (files written where the locale used it).
std::string Dotted(std::string_view s) {
    std::string out(s);
    std::replace(out.begin(), out.end(), ',', '.');
    return out;
}

// The number the line starts with (0 when it starts with none).
double Num(std::string_view s) {
    return s.find(',') == std::string_view::npos ? platform::Val(s) : platform::Val(Dotted(s));
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// True when the whole line is one number (blanks around it allowed).
bool IsNumberText(std::string_view s) {
    std::size_t i = 0;
    const std::size_t n = s.size();
    while (i < n && IsBlank(s[i])) ++i;
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    bool digits = false;
    while (i < n && IsDigit(s[i])) {
        ++i;
        digits = true;
    }
    if (i < n && (s[i] == '.' || s[i] == ',')) {
        ++i;
        while (i < n && IsDigit(s[i])) {
            ++i;
            digits = true;
        }
    }
    if (!digits) return false;
    if (i < n && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
        bool expDigits = false;
        while (i < n && IsDigit(s[i])) {
            ++i;
            expDigits = true;
        }
        if (!expDigits) return false;
    }
    while (i < n && IsBlank(s[i])) ++i;
    return i == n;
}

// A line that must be a number as a whole; nullopt when it is not.
std::optional<double> StrictNum(std::string_view s) {
    if (!IsNumberText(s)) return std::nullopt;
    return Num(s);
}

std::optional<bool> FlagOf(std::string_view s) {
    std::string t(s);
    while (!t.empty() && IsBlank(t.back())) t.pop_back();
    std::size_t i = 0;
    while (i < t.size() && IsBlank(t[i])) ++i;
    t.erase(0, i);
    std::string lower = t;
    for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (lower == "true") return true;
    if (lower == "false") return false;
    if (const auto v = StrictNum(t)) return *v != 0;
    return std::nullopt;
}

// The text without its first n characters (UTF-8 aware).
std::string DropChars(const std::string& s, int n) {
    std::size_t i = 0;
    for (int k = 0; k < n && i < s.size(); ++k) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    }
    return s.substr(i);
}

// ---- Setting a target from a line that may be missing (nullptr).

using LineRef = const std::string*;

// The lines being restored, so a line can be named in the load report.
const Lines* restoring = nullptr;

void NoteUnreadable(LineRef p) {
    if (!restoring || restoring->empty() || p < restoring->data() || p >= restoring->data() + restoring->size())
        return;
    LastLoadReport().unreadableNumberLines.push_back(static_cast<std::size_t>(p - restoring->data()) + 1);
}

// A text such as "NaN" or "Inf" still reads as 0, as it always did, but the
// user is told.
template <class T>
void SetNum(LineRef p, T& target) {
    if (!p) return;
    if (!platform::SetIfFinite(target, Num(*p)) || !StartsWithNumber(*p)) NoteUnreadable(p);
}
template <class T>
void SetStrictNum(LineRef p, T& target) {
    if (!p) return;
    if (const auto v = StrictNum(*p)) platform::SetIfFinite(target, *v);
}
void SetWhole16(LineRef p, int16_t& target) {
    if (!p) return;
    const auto v = platform::ToInt16(Num(*p));
    if (v) target = *v;
    if (!v || !StartsWithNumber(*p)) NoteUnreadable(p);
}
void SetWhole16(LineRef p, double& target) {
    if (!p) return;
    const auto v = platform::ToInt16(Num(*p));
    if (v) target = *v;
    if (!v || !StartsWithNumber(*p)) NoteUnreadable(p);
}
void SetWhole32(LineRef p, int32_t& target) {
    if (!p) return;
    const auto v = platform::ToInt32(Num(*p));
    if (v) target = *v;
    if (!v || !StartsWithNumber(*p)) NoteUnreadable(p);
}
void SetStrictWhole32(LineRef p, int32_t& target) {
    if (!p) return;
    if (const auto v = StrictNum(*p)) {
        if (const auto w = platform::ToInt32(*v)) target = *w;
    }
}
void SetFlag(LineRef p, bool& target) {
    if (!p) return;
    if (const auto v = FlagOf(*p)) target = *v;
}
void SetText(LineRef p, std::string& target) {
    if (p) target = *p;
}

// ---- Sections.

// Line k (1-based) of a section starting at index start; nullptr past the end.
LineRef SectionLine(const Lines& lines, std::size_t start, std::size_t k) {
    const std::size_t i = start + k - 1;
    return i < lines.size() ? &lines[i] : nullptr;
}

// A body index read for a box, checked against the table: lo..objects.
std::optional<int16_t> BodyIndex(std::optional<double> v, int lo) {
    if (!v) return std::nullopt;
    const auto i = platform::ToInt16(*v);
    if (!i || *i < lo || *i > Module1::Bodies.objects) return std::nullopt;
    return *i;
}

// The highest body index bearing the name of body i, as selecting that name
// in a box's list finds it.
std::optional<int16_t> SameNameHighest(std::optional<int16_t> i) {
    if (!i || *i <= 0) return i;
    return static_cast<int16_t>(Module1::FindObjectByName(Module1::Bodies.objname[*i]));
}

// The orientation line of a body record: the mode is one digit 0..4 (a blank
// before it is tolerated; a digit above 4 means none), the rest of the line
// is the orientation text.
std::pair<int16_t, std::string_view> OrientationLine(std::string_view m) {
    if (!m.empty() && m[0] == ' ') m.remove_prefix(1);
    int16_t mode = 0;
    if (!m.empty() && IsDigit(m[0])) {
        if (m[0] <= '4') mode = static_cast<int16_t>(m[0] - '0');
        m.remove_prefix(1);
    }
    return {mode, m};
}

void RestoreBodies(const Lines& lines, const TaggedLayout& map) {
    const auto start = map.Start(Section::Objects);
    if (!start) return;
    auto& t = Module1::Bodies;
    long long k = -1;
    bool anyOrient = false;
    ForEachRecord(lines, *start, "</Objects>", engine::BodyRecordLines + 1, [&](std::size_t i) {
        ++k;
        if (k > engine::MaxBodyIndex) {
            ++LastLoadReport().recordsLeftOut;
            return;
        }
        const int b = static_cast<int>(k);
        engine::ForEachBodyColumn([&](const auto& c) {
            if (c.line == engine::NotInFile) return;
            const std::string& line = lines[i + static_cast<std::size_t>(c.line)];
            auto& target = (t.*c.member)[b];
            using T = std::decay_t<decltype(target)>;
            if constexpr (std::is_same_v<T, std::string>) {
                if (c.kind == engine::ColumnKind::OrientRest) {
                    target = std::string(OrientationLine(line).second);
                } else {
                    target = line;
                }
            } else if constexpr (std::is_same_v<T, int16_t>) {
                target = OrientationLine(line).first;
            } else if constexpr (std::is_same_v<T, int32_t>) {
                SetWhole32(&line, target);
            } else if constexpr (std::is_floating_point_v<T>) {
                SetNum(&line, target);
            }
        });
        t.ObjTrailColor[b] = Module1::MakeTrailColor(t.objcolor[b]);
        const int16_t mode = t.ObjOrientMode[b];
        if (mode != 0) anyOrient = true;
    });
    t.objects = static_cast<int>(std::clamp<long long>(k, 0, engine::MaxBodyIndex));
    // The focus stays on a body of the new table even when no settings
    // section follows to set it.
    t.focusobj = std::clamp(t.focusobj, 0, t.objects);
    if (anyOrient) t.AnyOrientMode = true;
    Module1::ResetObjectLabels();
    Module1::RefreshObjectLists();
}

void RestoreBoxes(const Lines& lines, const TaggedLayout& map, BoxKind kind) {
    const Section section = kind == BoxKind::Distance ? Section::DistanceBoxes
                            : kind == BoxKind::Orbit  ? Section::OrbitBoxes
                                                      : Section::ThrustBox;
    const auto start = map.Start(section);
    if (!start) return;
    SituationHost& host = Host();
    int slot = 0;
    ForEachRecord(lines, *start, TagsOf(section).close, BoxRecordLines, [&](std::size_t i) {
        if (++slot > MaxBoxSlots) {
            ++LastLoadReport().recordsLeftOut;
            return;
        }
        BoxRestore r;
        if (kind == BoxKind::Thrust) {
            float top = 0, left = 0;
            if (platform::SetIfFinite(top, Num(lines[i]))) r.Top = top;
            if (platform::SetIfFinite(left, Num(lines[i + 1]))) r.Left = left;
            r.Text1 = lines[i + 2];
            r.Text2 = lines[i + 3];
            r.A = BodyIndex(Num(lines[i + 4]), 0);
            r.B = BodyIndex(Num(lines[i + 5]), 0);
        } else {
            float left = 0, top = 0;
            if (const auto v = StrictNum(lines[i]); v && platform::SetIfFinite(left, *v)) r.Left = left;
            if (const auto v = StrictNum(lines[i + 1]); v && platform::SetIfFinite(top, *v)) r.Top = top;
            r.A = SameNameHighest(BodyIndex(StrictNum(lines[i + 4]), 1));
            r.B = SameNameHighest(BodyIndex(StrictNum(lines[i + 5]), kind == BoxKind::Orbit ? 0 : 1));
        }
        host.OpenBox(kind, slot, r);
    });
}

void RestoreSData(const Lines& lines, const TaggedLayout& map) {
    const auto start = map.Start(Section::SData);
    if (!start) return;
    auto L = [&](std::size_t k) { return SectionLine(lines, *start, k); };
    auto& v = Module1::View;
    auto& f = Module1::Files;
    auto& t = Module1::Bodies;
    SituationHost& host = Host();
    WindowSettings s = host.GetWindowSettings();

    // A zoom or time step that is not a positive number would divide by zero
    // everywhere; such a line is passed over.
    if (LineRef p = L(1)) {
        const double z = Num(*p);
        if (std::isfinite(z) && z > 0) {
            v.ScalePixel = z;
        } else {
            NoteUnreadable(p);
        }
    }
    SetNum(L(2), Module1::Clock.SecondsElapsed);
    if (LineRef p = L(3)) {
        const double step = Num(*p);
        if (std::isfinite(step) && step > 0) {
            Module1::Clock.timescale = step;
        } else {
            NoteUnreadable(p);
        }
    }
    SetNum(L(4), v.OffsetX);
    SetNum(L(5), v.OffsetY);
    if (LineRef p = L(6)) {
        const auto focus = platform::ToInt16(Num(*p));
        if (focus && *focus >= 0 && *focus <= t.objects) t.focusobj = *focus;
    }
    t.focusobj = std::clamp(t.focusobj, 0, t.objects);
    SetFlag(L(8), v.menus);
    SetFlag(L(9), v.llabels);
    SetWhole16(L(10), s.HScroll1);
    SetWhole16(L(11), s.VScroll1);
    SetText(L(12), Module1::Collisions.IsItNameRead);
    SetFlag(L(13), v.RotatingFrame);
    SetNum(L(14), v.RotatingPeriod);
    if (LineRef p = L(15)) {
        if (const auto forward = FlagOf(*p)) {
            Module1::Clock.TimeForward = *forward;
            v.RotateClockwise = *forward;
        }
    }
    SetWhole32(L(16), s.BackColor);
    SetWhole16(L(17), s.WindowState);
    SetNum(L(18), s.Top);
    SetNum(L(19), s.Left);
    SetNum(L(20), s.Width);
    SetNum(L(21), s.Height);
    SetFlag(L(22), s.Titlebar);
    SetFlag(L(23), s.ExaggerateChecked);
    SetWhole16(L(24), v.MinObjectSize);
    SetWhole16(L(25), v.ExaggerationFactor);
    SetFlag(L(26), v.anchor);
    SetFlag(L(27), v.llabels);
    SetFlag(L(28), v.trails);
    SetFlag(L(29), v.pplot);
    SetFlag(L(32), f.AutoSaveOn);
    SetNum(L(33), f.AutoSaveInterval);
    SetWhole16(L(34), f.AutoSaveCount);
    SetWhole16(L(35), f.AutoSaveMax);
    SetNum(L(36), f.AutoSaveNextTime);

    LineRef line37 = L(37);
    if (line37 && *line37 == "</SData>") {
        // An older file without scale bar and pointer: the bar hidden at its
        // default place.
        s.ScaleBarVisible = false;
        s.ScaleBarWidth = 116;
        s.ScaleBarTop = 408;
        s.ScaleBarLeft = 16;
    } else {
        SetFlag(line37, s.ScaleBarVisible);
        SetStrictNum(L(38), s.ScaleBarWidth);
        SetStrictWhole32(L(39), s.ScaleBarColor);
        SetStrictNum(L(40), s.ScaleBarLeft);
        SetStrictNum(L(41), s.ScaleBarTop);
        if (LineRef p = L(42)) {
            const auto every = platform::ToInt16(Num(*p));
            if (every && *every >= 1) v.UpdateGraphicsInterval = *every;
        }
        LineRef line43 = L(43);
        if (line43 && *line43 != "</SData>") {
            if (*line43 == "True") v.PointerShown = true;
            if (LineRef p = L(44)) {
                s.PointerCaption = *p;
                v.PointerTarget = Module1::FindObjectByName(DropChars(*p, 3));
            }
            SetNum(L(45), s.PointerLeft);
            SetNum(L(46), s.PointerTop);
            SetWhole32(L(47), s.PointerColor);
        }
    }
    host.SetWindowSettings(s);
}

void RestoreCommandButtons(const Lines& lines, const TaggedLayout& map) {
    const auto start = map.Start(Section::CommandButtons);
    if (!start) return;
    SituationHost& host = Host();
    for (int w = 0; w < DashWindowCount; ++w) {
        LineRef first = SectionLine(lines, *start, static_cast<std::size_t>(2 * w + 1));
        if (!first || *first == "-1") continue;
        LineRef second = SectionLine(lines, *start, static_cast<std::size_t>(2 * w + 2));
        std::optional<float> top, left;
        float value = 0;
        if (platform::SetIfFinite(value, Num(*first))) top = value;
        if (second && platform::SetIfFinite(value, Num(*second))) left = value;
        host.OpenDashWindow(static_cast<DashWindow>(w), top, left);
    }
}

void RestoreCaptions(const Lines& lines, const TaggedLayout& map) {
    const auto start = map.Start(Section::CaptionRecords);
    if (!start) return;
    SituationHost& host = Host();
    Captions captions = host.GetCaptions();
    for (std::size_t m = 0; m < captions.size(); ++m) {
        auto L = [&](std::size_t k) { return SectionLine(lines, *start, 12 * m + k); };
        CaptionRecord& c = captions[m];
        if (LineRef p = L(1)) c.Text = Module1::DecodeFileText(*p);
        SetText(L(2), c.FontName);
        SetNum(L(3), c.FontSize);
        SetWhole32(L(4), c.ForeColor);
        SetFlag(L(5), c.FontBold);
        SetFlag(L(6), c.FontItalic);
        SetFlag(L(7), c.FontStrikethru);
        SetFlag(L(8), c.FontUnderline);
        SetNum(L(9), c.Top);
        SetNum(L(10), c.Left);
        SetNum(L(11), c.Height);
        SetNum(L(12), c.Width);
    }
    host.SetCaptions(captions);
}

// A comment is written between double quotes; the pair is removed.
std::string Unquoted(const std::string& s) {
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
    return s;
}

void RestoreCommands(const Lines& lines, const TaggedLayout& map) {
    auto& a = Module1::Autopilot;
    a.apc = 0;
    const auto start = map.Start(Section::AutoPilot);
    if (!start || *start >= lines.size()) return;
    // The count line; the list holds the records actually read.
    const std::string& countLine = lines[*start];
    if (countLine == "</Auto Pilot>" || IsDocumentEnd(countLine)) return;
    long long k = 0;
    ForEachRecord(lines, *start + 1, "</Auto Pilot>", CommandRecordLines, [&](std::size_t i) {
        ++k;
        if (k > engine::MaxAutopilotCommands) {
            ++LastLoadReport().recordsLeftOut;
            return;
        }
        const int c = static_cast<int>(k);
        Module1::Loop.ApcPending = true;
        a.ApcLine[c] = lines[i];
        SetNum(&lines[i + 1], a.ApcTime[c]);
        a.ApcComment[c] = Module1::DecodeFileText(Unquoted(lines[i + 2]));
    });
    a.apc = static_cast<int>(std::min<long long>(k, engine::MaxAutopilotCommands));
}

// The first command whose time is not before the simulated time, or the
// entry after the list. The executor runs once even for an empty list.
void FindNextCommand() {
    auto& a = Module1::Autopilot;
    const double now = Module1::Clock.SecondsElapsed;
    Module1::Loop.ApcPending = true;
    a.ApcNext = 1;
    while (a.ApcNext <= engine::MaxAutopilotCommands && a.ApcTime[a.ApcNext] < now && a.ApcTime[a.ApcNext] != 0)
        ++a.ApcNext;
    if (a.ApcNext <= engine::MaxAutopilotCommands) {
        Module1::Loop.ApcNextTime = a.ApcTime[a.ApcNext];
        a.ApcNextLine = a.ApcLine[a.ApcNext];
    } else {
        Module1::Loop.ApcNextTime = 0;
        a.ApcNextLine.clear();
    }
}

// Body 0 goes to the view centre with the focus body's velocity.
void PlaceFloatingFocus() {
    auto& t = Module1::Bodies;
    const auto& v = Module1::View;
    const double p = v.PercentageYZ;
    double fx = 0, fy = 0, fz = 0;
    if (platform::Divide(v.OffsetX, v.ScalePixel, fx) && platform::Divide(std::fabs(p) * v.OffsetY, v.ScalePixel, fy) &&
        platform::Divide(-std::fabs(1 - p) * v.OffsetY, v.ScalePixel, fz)) {
        t.objx[0] = fx;
        t.objy[0] = fy * std::fabs(p);
        t.objz[0] = fz * (1 - std::fabs(p));
        Host().SetFloatingFocus(fx, fy, fz);
    }
    if (platform::InRange(t.focusobj, 0, t.objects)) {
        t.objvx[0] = t.objvx[t.focusobj];
        t.objvy[0] = t.objvy[t.focusobj];
        t.objvz[0] = t.objvz[t.focusobj];
    }
    t.objname[0] = "Floating";
    if (t.focusobj != 0) Host().SetLastFocusObj(t.focusobj);
}

}  // namespace

void ResetBeforeOpen() {
    auto& v = Module1::View;
    v.SaverMouseX = 0;
    v.SaverMouseY = 0;
    Module1::Collisions.CollisionsLogged = 0;
    v.PointerTarget = 1;
    v.PointerShown = false;
    Module1::Bodies.AnyOrientMode = false;
    auto& a = Module1::Autopilot;
    for (int k = 1; k <= engine::MaxBodyIndex; ++k) Module1::Bodies.ObjOrientMode[k] = 0;
    for (int k = 1; k <= engine::MaxAutopilotCommands; ++k) {
        a.ApcLine[k].clear();
        a.ApcTime[k] = 0;
    }
    Host().ResetForOpen();
}

void RestoreTaggedSituation(const std::vector<std::string>& lines) {
    LastLoadReport() = LoadReport{};
    const TaggedLayout map = MapTaggedSections(lines);
    NoteCutShort(lines, map, LastLoadReport());
    restoring = &lines;
    SituationHost& host = Host();
    host.PrepareTaggedLoad();
    Module1::Files.AutoSaveOn = false;

    RestoreBodies(lines, map);
    RestoreBoxes(lines, map, BoxKind::Distance);
    RestoreBoxes(lines, map, BoxKind::Orbit);
    RestoreSData(lines, map);
    RestoreCommandButtons(lines, map);
    RestoreCaptions(lines, map);
    RestoreBoxes(lines, map, BoxKind::Thrust);
    RestoreCommands(lines, map);

    FindNextCommand();
    Module1::DivideTimeStep(1);  // refreshes the time-rate window
    host.FinishTaggedLoad();
    PlaceFloatingFocus();

    auto& t = Module1::Bodies;
    for (int k = 1; k <= t.objects; ++k) t.ObjThrustOn[k] = false;
    Module1::Loop.Thrusting = false;
    Module1::RaiseReferenceLabels();
    restoring = nullptr;
}

bool IsDocumentEnd(std::string_view s) {
    static constexpr std::string_view end = "</orvalon>";
    if (s.size() != end.size()) return false;
    for (std::size_t i = 0; i < end.size(); ++i) {
        const char c = s[i] >= 'A' && s[i] <= 'Z' ? static_cast<char>(s[i] - 'A' + 'a') : s[i];
        if (c != end[i]) return false;
    }
    return true;
}

}  // namespace files

namespace Module1 {

void RaiseReferenceLabels() {
    const auto& t = Bodies;
    const int n = std::clamp(t.objects, 0, engine::MaxBodyIndex);
    std::unordered_map<std::string_view, int> highest;
    highest.reserve(static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i) highest[t.objname[i]] = i;
    // The label raised last ends on top, so raising each label once, in the
    // order of its last raise, stacks them as raising one per body would.
    std::vector<int> order;
    std::vector<char> seen(static_cast<std::size_t>(n) + 1, 0);
    for (int i = n; i >= 1; --i) {
        const auto it = highest.find(t.objref[i]);
        const int j = it == highest.end() ? 0 : it->second;
        if (!seen[static_cast<std::size_t>(j)]) {
            seen[static_cast<std::size_t>(j)] = 1;
            order.push_back(j);
        }
    }
    files::SituationHost& host = files::Host();
    for (auto it = order.rbegin(); it != order.rend(); ++it) host.RaiseBodyLabel(*it);
}

}  // namespace Module1
