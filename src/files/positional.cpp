// Reading the older positional situation format: the item splitter, the
// parse into a PositionalSituation, and its apply. Every value is checked
// before it is stored: a number that does not fit its target, or a body index
// outside the table, leaves the target as it was.
#include "files/positional.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/autopilot.h"
#include "engine/module1.h"
#include "files/filestate.h"
#include "files/situation.h"
#include "files/situationhost.h"
#include "platform/core/guard.h"
#include "platform/core/numtext.h"
#include "platform/core/textfile.h"

namespace files {

// ---- Items ---------------------------------------------------------------------

std::vector<std::string> SplitPositionalItems(std::string_view text) {
    std::vector<std::string> items;
    const std::size_t n = text.size();
    std::size_t i = 0;
    // Consumes one separator at i (a comma, or a line end of one or two
    // characters).
    auto separator = [&] {
        if (i >= n) return;
        if (text[i] == '\r') {
            ++i;
            if (i < n && text[i] == '\n') ++i;
        } else {
            ++i;
        }
    };
    auto isSep = [](char c) { return c == ',' || c == '\r' || c == '\n'; };
    while (i < n) {
        while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
        if (i < n && text[i] == '"') {
            const std::size_t close = text.find('"', i + 1);
            if (close == std::string_view::npos) {
                items.emplace_back(text.substr(i + 1));
                break;
            }
            items.emplace_back(text.substr(i + 1, close - i - 1));
            i = close + 1;
            while (i < n && !isSep(text[i])) ++i;
            separator();
            continue;
        }
        std::size_t end = i;
        while (end < n && !isSep(text[end])) ++end;
        std::size_t last = end;
        while (last > i && (text[last - 1] == ' ' || text[last - 1] == '\t')) --last;
        items.emplace_back(text.substr(i, last - i));
        i = end;
        separator();
    }
    return items;
}

namespace {

// Byte offset of character k (0-based) from the start; the size when the
// text is shorter.
std::size_t CharOffset(std::string_view s, std::size_t k) {
    std::size_t i = 0;
    for (std::size_t c = 0; c < k && i < s.size(); ++c) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    }
    return i;
}

std::size_t CharLength(std::string_view s) {
    std::size_t count = 0;
    for (const char c : s) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

}  // namespace

std::string ItemColumns(std::string_view s, int a, int b) {
    if (a < 1 || b < a) return std::string();
    const std::size_t from = CharOffset(s, static_cast<std::size_t>(a - 1));
    const std::size_t to = CharOffset(s, static_cast<std::size_t>(b));
    return std::string(s.substr(from, to - from));
}

std::string ItemFrom(std::string_view s, int a) {
    if (a < 1) a = 1;
    return std::string(s.substr(CharOffset(s, static_cast<std::size_t>(a - 1))));
}

std::string FirstChars(std::string_view s, int n) {
    if (n <= 0) return std::string();
    return std::string(s.substr(0, CharOffset(s, static_cast<std::size_t>(n))));
}

std::string LastChars(std::string_view s, int n) {
    if (n <= 0) return std::string();
    const std::size_t len = CharLength(s);
    if (len <= static_cast<std::size_t>(n)) return std::string(s);
    return std::string(s.substr(CharOffset(s, len - static_cast<std::size_t>(n))));
}

// ---- Parse -----------------------------------------------------------------------

const std::string& PositionalSituation::Item(int n) const {
    static const std::string none;
    if (n >= 1 && n <= kPositionalHeaderItems) return Header[static_cast<std::size_t>(n - 1)];
    if (n >= 30 && n <= 45) return Captions[static_cast<std::size_t>(n - 30)];
    if (n == 46) return Marker46;
    if (Extended && n >= 47 && n < 47 + kPositionalExtendedItems) return (*Extended)[static_cast<std::size_t>(n - 47)];
    return none;
}

namespace {

std::optional<int16_t> Whole16(std::string_view s) { return platform::ToInt16(platform::Val(s)); }

}  // namespace

std::optional<PositionalSituation> ParsePositional(std::string_view text) {
    const std::vector<std::string> items = SplitPositionalItems(text);
    std::size_t at = 0;
    auto remaining = [&] { return items.size() - at; };
    if (items.empty() || items[0] != "oRVALON") return std::nullopt;

    PositionalSituation s;
    const std::size_t fixed = kPositionalHeaderItems + kPositionalCaptionItems + 1;
    if (remaining() < fixed) return std::nullopt;
    for (auto& h : s.Header) h = items[at++];
    for (auto& c : s.Captions) c = items[at++];
    s.Marker46 = items[at++];
    if (s.Marker46 == "True") {
        if (remaining() < kPositionalExtendedItems) return std::nullopt;
        s.Extended.emplace();
        for (auto& e : *s.Extended) e = items[at++];
    }

    const auto objects = Whole16(s.Header[22]);
    if (!objects || *objects < 0 || *objects > engine::MaxBodyIndex) return std::nullopt;
    s.objects = *objects;

    constexpr std::size_t kRecord = 18;
    s.Bodies.reserve(static_cast<std::size_t>(s.objects) + 1);
    for (int i = 0; i <= s.objects; ++i) {
        if (remaining() < kRecord) return std::nullopt;
        PositionalBody b;
        b.Name = items[at];
        // Without a record for the floating focus point the first record is
        // body 1, and the loop still ends with body objects.
        if (i == 0 && !b.Name.empty() && b.Name != "Floating") i = 1;
        b.Index = i;
        b.Mass = items[at + 1];
        b.Ref = items[at + 2];
        b.Color = items[at + 3];
        b.Size = items[at + 4];
        b.X = items[at + 5];
        b.Y = items[at + 6];
        b.Z = items[at + 7];
        b.Vx = items[at + 8];
        b.Vy = items[at + 9];
        b.Vz = items[at + 10];
        at += kRecord;
        s.Bodies.push_back(std::move(b));
    }

    while (remaining() >= 3 && s.Commands.size() < static_cast<std::size_t>(engine::MaxAutopilotCommands)) {
        s.Commands.push_back({items[at], items[at + 1], items[at + 2]});
        at += 3;
    }
    return s;
}

// ---- Apply -----------------------------------------------------------------------

namespace {

double Num(std::string_view s) { return platform::Val(s); }

template <class T>
void SetNum(std::string_view s, T& target) {
    platform::SetIfFinite(target, Num(s));
}

void SetWhole16(std::string_view s, int16_t& target) {
    if (const auto v = Whole16(s)) target = *v;
}
void SetWhole16(std::string_view s, double& target) {
    if (const auto v = Whole16(s)) target = *v;
}

// A Boolean item: "True"/"False" in any letter case, the "#TRUE#"/"#FALSE#"
// form, or a number (0 False). Anything else is no value.
std::optional<bool> BooleanOf(std::string_view s) {
    std::string t(s);
    for (char& c : t) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    if (t == "TRUE" || t == "#TRUE#") return true;
    if (t == "FALSE" || t == "#FALSE#") return false;
    if (platform::HoldsNumber(s)) return platform::Val(s) != 0;
    return std::nullopt;
}

// A body index read from a file: kept only when it names a place of the
// table, 0..objects.
std::optional<int16_t> BodyIndexOf(std::string_view s, int objects) {
    const auto v = Whole16(s);
    if (!v || *v < 0 || *v > objects) return std::nullopt;
    return *v;
}

std::optional<float> SingleOf(std::string_view s) {
    float f = 0;
    if (!platform::SetIfFinite(f, Num(s))) return std::nullopt;
    return f;
}

bool StartsWithPlaceholder(std::string_view s) { return s.substr(0, 4) == "rffu"; }

// Item 29: up to ten numbers from column 2, each closed by "!": top and left
// of each dash-board window. A number that is negative or missing leaves its
// value; a window whose two numbers both do stays closed.
void ApplyDashWindows(const std::string& item, SituationHost& host) {
    if (item == "rffu18" || item == "rffu") return;
    const std::string rest = ItemFrom(item, 2);
    std::array<std::optional<float>, 10> values{};
    std::size_t start = 0;
    for (auto& v : values) {
        const std::size_t bang = rest.find('!', start);
        if (bang == std::string::npos) break;
        const double x = Num(std::string_view(rest).substr(start, bang - start));
        float f = 0;
        if (x >= 0 && platform::SetIfFinite(f, x)) v = f;
        start = bang + 1;
    }
    static constexpr DashWindow order[] = {DashWindow::ScreenScale, DashWindow::TimeRate, DashWindow::FocusObject,
                                           DashWindow::DateAndTime, DashWindow::GraphicsOptions};
    for (int w = 0; w < DashWindowCount; ++w) {
        const auto& top = values[static_cast<std::size_t>(2 * w)];
        const auto& left = values[static_cast<std::size_t>(2 * w + 1)];
        if (top || left) host.OpenDashWindow(order[w], top, left);
    }
}

PositionalCaption CaptionOf(const PositionalSituation& s, int slot) {
    const std::size_t base = static_cast<std::size_t>(4 * (slot - 1));
    const std::string& text = s.Captions[base];
    const std::string& font = s.Captions[base + 1];
    const std::string& attr = s.Captions[base + 2];
    const std::string& layout = s.Captions[base + 3];
    PositionalCaption c;
    if (!StartsWithPlaceholder(text)) c.Text = Module1::DecodeFileText(text);
    if (!StartsWithPlaceholder(font)) c.FontName = font;
    if (!StartsWithPlaceholder(attr)) {
        PositionalCaption::Style st;
        st.Bold = ItemColumns(attr, 16, 16) == "y";
        st.Italic = ItemColumns(attr, 17, 17) == "y";
        st.Strikethru = ItemColumns(attr, 18, 18) == "y";
        st.Underline = ItemColumns(attr, 19, 19) == "y";
        SetNum(ItemColumns(attr, 1, 15), st.FontFrac);
        if (const auto colour = platform::ToInt32(Num(LastChars(attr, 10)))) st.ForeColor = *colour;
        c.Attributes = st;
    }
    if (!StartsWithPlaceholder(layout)) {
        PositionalCaption::Layout l;
        SetNum(ItemColumns(layout, 1, 15), l.TopFrac);
        SetNum(ItemColumns(layout, 16, 30), l.HeightFrac);
        SetNum(ItemColumns(layout, 31, 45), l.WidthFrac);
        SetNum(LastChars(layout, 15), l.LeftFrac);
        c.Place = l;
    }
    return c;
}

// Five 15-character columns: state, top, left, width, height.
WindowPlace PlaceOf(const std::string& item) {
    WindowPlace p;
    p.WindowState = Whole16(ItemColumns(item, 1, 15));
    p.Top = SingleOf(ItemColumns(item, 16, 30));
    p.Left = SingleOf(ItemColumns(item, 31, 45));
    p.Width = SingleOf(ItemColumns(item, 46, 60));
    p.Height = SingleOf(LastChars(item, 15));
    return p;
}

void ApplyHeader(const PositionalSituation& s) {
    auto& v = Module1::View;
    auto& t = Module1::Bodies;
    auto& c = Module1::Clock;
    if (s.Item(3) == "true" || s.Item(3) == "True") Module1::Loop.refbox1loaded = true;
    if (s.Item(10) == "true" || s.Item(10) == "True") Module1::Loop.refbox2loaded = true;
    // A zoom or time step that is not a positive number would divide by zero
    // everywhere; such an item is passed over.
    if (const double z = Num(s.Item(17)); std::isfinite(z) && z > 0) v.ScalePixel = z;
    SetNum(s.Item(18), c.SecondsElapsed);
    if (const double step = Num(s.Item(19)); std::isfinite(step) && step > 0) c.timescale = step;
    SetNum(s.Item(20), v.OffsetX);
    SetNum(s.Item(21), v.OffsetY);
    if (const auto focus = BodyIndexOf(s.Item(22), s.objects)) t.focusobj = *focus;
    t.objects = s.objects;
    t.focusobj = std::clamp(t.focusobj, 0, t.objects);
    if (const auto b = BooleanOf(s.Item(24))) v.menus = *b;
    v.llabels = s.Item(25) == "True";
    if (const auto backwards = BooleanOf(s.Item(27))) {
        c.TimeForward = !*backwards;
        v.RotateClockwise = *backwards;
    }
    Module1::Collisions.IsItNameRead = s.Item(28);
}

void ApplyExtended(const PositionalSituation& s, const std::string& path, SituationHost& host) {
    auto& v = Module1::View;
    auto& f = Module1::Files;
    const std::string& rotating = s.Item(51);
    v.RotatingFrame = false;
    if (rotating.rfind('y', 0) == 0) {
        v.RotatingFrame = true;
        SetNum(ItemFrom(rotating, 2), v.RotatingPeriod);
    }
    Module1::Clock.TimeForward = s.Item(52) == "True";
    host.ViewMenusChanged();
    if (const auto colour = platform::ToInt32(Num(s.Item(53)))) host.SetMainBackColor(*colour);
    const std::string& exaggerate = s.Item(54);
    if (exaggerate.rfind('y', 0) == 0) {
        v.ExaggerateSizes = true;
        SetWhole16(ItemFrom(exaggerate, 2), v.ExaggerationFactor);
    } else {
        v.ExaggerateSizes = false;
    }
    SetWhole16(s.Item(55), v.MinObjectSize);
    host.ViewMenusChanged();

    WindowPlace main = PlaceOf(s.Item(56));
    // A minimised window is restored maximised.
    if (main.WindowState && *main.WindowState == 1) main.WindowState = 2;
    host.PlaceMainWindow(main);

    const std::string& anchor = s.Item(57);
    v.anchor = anchor.rfind('y', 0) == 0;
    host.AnchorChanged();
    f.FileWindowedView = !anchor.empty() && anchor.back() == 'y';

    const bool thrust = s.Item(58) == "y";
    host.SetThrustBoxFlag(thrust);
    if (thrust) {
        host.PlaceDefaultThrustWindow(PlaceOf(s.Item(59)));
        std::string names = s.Item(60);
        const std::size_t len = CharLength(names);
        if (len < 45) names.append(45 - len, ' ');
        host.SetDefaultThrustNames(ItemColumns(names, 1, 15), ItemColumns(names, 16, 30));
        host.SetDefaultThrustTexts(ItemColumns(names, 31, 45), LastChars(names, 15));
        host.DefaultThrustCommand24();
    }

    const std::string& drawing = s.Item(61);
    v.trails = ItemColumns(drawing, 2, 2) != "n";
    v.pplot = !(!drawing.empty() && drawing.back() == 'n');

    std::string dir = platform::NormalizeSeparators(s.Item(62));
    if (!dir.empty() && dir.back() != '/') dir += '/';
    f.ResumedFromDir = dir;
    f.ResumedFromName = platform::NormalizeSeparators(s.Item(63));

    const std::string& autosave = s.Item(64);
    f.AutoSaveOn = false;
    float interval = 0;
    if (!path.ends_with("resume.orvl") && platform::SetIfFinite(interval, Num(ItemColumns(autosave, 1, 20))) &&
        interval != 0) {
        f.AutoSaveInterval = interval;
        SetWhole16(LastChars(autosave, 10), f.AutoSaveCount);
        f.AutoSaveOn = true;
    }
    if (f.AutoSaveOn) {
        SetWhole16(s.Item(65), f.AutoSaveMax);
        SetNum(s.Item(66), f.AutoSaveNextTime);
    }
}

void ApplyBodies(const PositionalSituation& s) {
    auto& t = Module1::Bodies;
    for (const PositionalBody& b : s.Bodies) {
        const int i = b.Index;
        if (i < 0 || i > t.objects || i > engine::MaxBodyIndex) continue;
        t.objname[i] = b.Name;
        SetNum(b.Mass, t.objmass[i]);
        t.objref[i] = b.Ref;
        if (const auto colour = platform::ToInt32(Num(b.Color))) t.objcolor[i] = *colour;
        t.ObjTrailColor[i] = Module1::MakeTrailColor(t.objcolor[i]);
        SetNum(b.Size, t.objsize[i]);
        SetNum(b.X, t.objx[i]);
        SetNum(b.Y, t.objy[i]);
        SetNum(b.Z, t.objz[i]);
        SetNum(b.Vx, t.objvx[i]);
        SetNum(b.Vy, t.objvy[i]);
        SetNum(b.Vz, t.objvz[i]);
    }
}

void ApplyOrbitBox(const PositionalSituation& s, SituationHost& host) {
    if (s.Item(47) != "True") {
        host.CloseDefaultOrbitBox();
        return;
    }
    OrbitBoxRestore r;
    r.rbo1a = BodyIndexOf(s.Item(48), s.objects);
    r.Left = SingleOf(s.Item(49));
    r.Top = SingleOf(s.Item(50));
    host.RestoreDefaultOrbitBox(r);
}

void ApplyCommands(const PositionalSituation& s) {
    auto& a = Module1::Autopilot;
    auto& f = Module1::Files;
    a.ApcNext = 1;
    if (f.ResumeWithCommands) {
        // The reset before the open emptied every line and time, so the
        // list is empty; a count that remained would name empty commands.
        a.apc = 0;
    } else if (!s.Commands.empty()) {
        int k = 0;
        for (const PositionalCommand& c : s.Commands) {
            ++k;
            a.ApcLine[k] = c.Line;
            SetNum(c.Time, a.ApcTime[k]);
            a.ApcComment[k] = c.Comment;
        }
        a.apc = k;
        Module1::Loop.ApcPending = true;
    }
    Module1::FindNextAutopilotCommand();
    f.ResumeWithCommands = false;
}

void ApplyReferenceBoxes(const PositionalSituation& s, SituationHost& host) {
    const bool loaded[2] = {Module1::Loop.refbox1loaded, Module1::Loop.refbox2loaded};
    for (int which = 1; which <= 2; ++which) {
        if (!loaded[which - 1]) continue;
        const int base = which == 1 ? 4 : 11;
        ReferenceBoxRestore r;
        r.Left = SingleOf(s.Item(base));
        r.Top = SingleOf(s.Item(base + 1));
        r.First = s.Item(base + 2);
        r.Second = s.Item(base + 3);
        r.a = BodyIndexOf(s.Item(base + 4), s.objects);
        r.b = BodyIndexOf(s.Item(base + 5), s.objects);
        host.RestoreReferenceBox(which, r);
    }
}

}  // namespace

void ApplyPositional(const PositionalSituation& s, const std::string& path) {
    SituationHost& host = Host();
    auto& v = Module1::View;
    auto& t = Module1::Bodies;
    v.SaverMouseX = 0;
    v.SaverMouseY = 0;
    host.PreparePositionalLoad();

    ApplyHeader(s);
    host.ViewMenusChanged();
    ApplyDashWindows(s.Item(29), host);
    for (int k = 1; k <= CaptionCount; ++k) host.ApplyPositionalCaption(k, CaptionOf(s, k));
    if (s.Extended) ApplyExtended(s, path, host);

    ApplyBodies(s);
    const std::string& tilt = s.Item(26);
    host.SetTiltBars(Whole16(FirstChars(tilt, 8)), Whole16(LastChars(tilt, 8)));
    ApplyOrbitBox(s, host);
    ApplyCommands(s);
    ApplyReferenceBoxes(s, host);

    for (int i = 1; i <= t.objects; ++i) {
        t.PrevScreenX[i] = -100;
        t.PrevScreenY[i] = -100;
    }
    platform::Divide(800.0 / 1000.0, v.ScalePixel, v.scre);
    Module1::RefreshObjectLists();
    host.FinishOlderLoad(100);

    if (host.ThrustBoxFlag()) host.DefaultThrustCommand1();
    // A box the file marks open is shown, not only placed.
    if (s.Item(58) == "y") host.ShowDefaultThrustBox();
    if (!v.anchor) host.AnchorChanged();
}

std::vector<std::string> ReadPositionalCommandList(std::string_view text) {
    const std::vector<std::string> items = SplitPositionalItems(text);
    auto& a = Module1::Autopilot;
    std::vector<std::string> lines;
    int k = 0;
    for (std::size_t at = 0; at + 3 <= items.size() && k < engine::MaxAutopilotCommands; at += 3) {
        ++k;
        a.ApcLine[k] = items[at];
        SetNum(items[at + 1], a.ApcTime[k]);
        std::string comment = items[at + 2];
        for (std::size_t p = comment.find("\xC3\xBF"); p != std::string::npos; p = comment.find("\xC3\xBF", p + 1))
            comment.replace(p, 2, ",");
        a.ApcComment[k] = comment;
        lines.push_back(items[at]);
    }
    a.apc = k;
    Module1::Files.OldCommandsOnly = false;
    return lines;
}

}  // namespace files

namespace files {

OldSituationApply PositionalReader(const std::string& path, const std::string& text) {
    auto parsed = ParsePositional(text);
    if (!parsed) return {};
    auto situation = std::make_shared<const PositionalSituation>(std::move(*parsed));
    return [situation, path] { ApplyPositional(*situation, path); };
}

}  // namespace files
