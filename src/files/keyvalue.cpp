// The key/value situation format: its writer's text, the parse into a table
// of keys, and the apply. Keys are indexed in one pass, so a read stays
// linear in the size of the file.
#include "files/keyvalue.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/autopilot.h"
#include "engine/module1.h"
#include "files/filestate.h"
#include "files/situationhost.h"
#include "files/tagged.h"
#include "platform/core/guard.h"
#include "platform/core/numtext.h"

namespace files {

namespace {

constexpr const char* kDashKeys[DashWindowCount][2] = {{"screenscaletop", "screenscaleleft"},
                                                       {"timeratetop", "timerateleft"},
                                                       {"focusobjecttop", "focusobjectleft"},
                                                       {"dateandtimetop", "dateandtimeleft"},
                                                       {"graphicsoptionstop", "graphicsoptionsleft"}};

// Words whose values are numbers converted strictly (all but the name and
// the reference).
bool IsNumberWord(int w) { return w != 0 && w != 2; }

// ---- Writer

class KvWriter {
public:
    explicit KvWriter(std::string& out) : out_(out) {}
    // A value line; a carriage return would end it early and shift every
    // later line, so one inside the text is written as a blank.
    void Line(const std::string& s) {
        if (s.find('\r') == std::string::npos) {
            out_ += s;
        } else {
            for (const char c : s) out_ += c == '\r' ? ' ' : c;
        }
        out_ += "\r\n";
    }
    void Text(const char* key, const std::string& v) {
        Line(key);
        Line(v);
    }
    void Flag(const char* key, bool b) { Text(key, platform::BoolText(b)); }
    void Double(const char* key, double v) { Text(key, DoubleText(v)); }
    void Single(const char* key, float v) { Text(key, SingleText(v)); }
    void Whole(const char* key, long long v) { Text(key, WholeText(v)); }

private:
    std::string& out_;
};

}  // namespace

std::string BodyKey(int w, int j) {
    const BodyWord& bw = kBodyWords[static_cast<std::size_t>(w)];
    std::string key = bw.word;
    if (static_cast<int>(key.size()) < bw.width) key.append(static_cast<std::size_t>(bw.width) - key.size(), ' ');
    return key + platform::StrInt(j);
}

std::optional<int> BodyOfKey(std::string_view key, int w) {
    const std::string_view word = kBodyWords[static_cast<std::size_t>(w)].word;
    if (key.substr(0, word.size()) != word) return std::nullopt;
    // The last four characters (a key is plain ASCII when it matches a word).
    const std::string_view tail = key.size() > 4 ? key.substr(key.size() - 4) : key;
    const double j = platform::Val(tail);
    if (j != std::floor(j) || j < 1 || j > engine::MaxBodyIndex) return std::nullopt;
    return static_cast<int>(j);
}

std::string BuildKeyValueText() {
    SituationHost& host = Host();
    const auto& t = Module1::Bodies;
    const auto& v = Module1::View;
    const auto& a = Module1::Autopilot;
    std::string out;
    out.reserve(4096 + static_cast<std::size_t>(std::max(t.objects, 0)) * 560 +
                static_cast<std::size_t>(std::max(a.apc, 0)) * 120);
    KvWriter w(out);
    w.Text("intro", "oRVALON");

    const bool refLoaded[2] = {Module1::Loop.refbox1loaded, Module1::Loop.refbox2loaded};
    for (int which = 1; which <= 2; ++which) {
        const std::string k = "refbox" + std::to_string(which);
        const std::string rb = "rb" + std::to_string(which);
        w.Flag((k + "loaded").c_str(), refLoaded[which - 1]);
        if (!refLoaded[which - 1]) continue;
        const ReferenceBoxRecord r = host.ReadReferenceBoxRecord(which);
        w.Single((k + "left").c_str(), r.Left);
        w.Single((k + "top").c_str(), r.Top);
        w.Whole((rb + "a").c_str(), r.a);
        w.Whole((rb + "b").c_str(), r.b);
        w.Single((k + "width").c_str(), r.Width);
        w.Single((k + "height").c_str(), r.Height);
    }
    const OrbitBoxRecord orbit = host.ReadDefaultOrbitBox();
    w.Flag("refboxorbit1loaded", orbit.Loaded);
    if (orbit.Loaded) {
        w.Single("refboxorbit1left", orbit.Left);
        w.Single("refboxorbit1top", orbit.Top);
        w.Whole("rbo1a", orbit.rbo1a);
        w.Whole("rbo1b", orbit.rbo1b);
        w.Single("refboxorbit1width", orbit.Width);
        w.Single("refboxorbit1height", orbit.Height);
    }
    w.Flag("refboxorbit1loaded", orbit.Loaded);
    const ThrustBoxRecord thrust = host.ReadDefaultThrustRecord();
    w.Flag("formcontrolcenterloaded", thrust.Loaded);
    if (thrust.Loaded) {
        w.Single("formcontrolcenterleft", thrust.Left);
        w.Single("formcontrolcentertop", thrust.Top);
        w.Whole("cpobject", thrust.cpObject);
        w.Whole("cpreference", thrust.cpReference);
        w.Single("fuelused", thrust.fuelused);
        w.Text("altitude", thrust.Altitude);
        w.Text("azimuth", thrust.Azimuth);
        w.Single("formcontrolcenterwidth", thrust.Width);
        w.Single("formcontrolcenterheight", thrust.Height);
    }

    const WindowSettings s = host.GetWindowSettings();
    w.Double(" ScalePixel", v.ScalePixel);
    w.Double("SecondsElapsed", Module1::Clock.SecondsElapsed);
    w.Double("timescale", Module1::Clock.timescale);
    w.Double("OffsetX", v.OffsetX);
    w.Double("OffsetY", v.OffsetY);
    w.Whole("focusobj", t.focusobj);
    w.Whole("objects", t.objects);
    w.Flag("menus", v.menus);
    w.Flag("llabels", v.llabels);
    w.Whole("hscrollbarvalue1", s.HScroll1);
    w.Whole("vscrollbarvalue1", s.VScroll1);
    w.Flag("timedirection", !Module1::Clock.TimeForward);
    w.Text("isitname", Module1::Files.isitname);
    const auto dash = host.DashWindowPlaces();
    for (int k = 0; k < DashWindowCount; ++k) {
        w.Single(kDashKeys[k][0], dash[static_cast<std::size_t>(k)].Top);
        w.Single(kDashKeys[k][1], dash[static_cast<std::size_t>(k)].Left);
    }
    w.Flag("pplot", v.pplot);
    w.Flag("trails", v.trails);
    w.Flag("anchor", v.anchor);
    w.Whole("windowstate", s.WindowState);
    w.Single("form1top", s.Top);
    w.Single("form1left", s.Left);
    w.Single("form1width", s.Width);
    w.Single("form1height", s.Height);
    w.Text("caption", host.GetCaptions()[0].Text);

    const int last = std::clamp(t.objects, 0, engine::MaxBodyIndex);
    for (int j = 1; j <= last; ++j) {
        auto key = [&](int word) { return BodyKey(word, j); };
        w.Text(key(0).c_str(), t.objname[j]);
        w.Double(key(1).c_str(), t.objmass[j]);
        w.Text(key(2).c_str(), t.objref[j]);
        w.Whole(key(3).c_str(), t.objcolor[j]);
        w.Double(key(4).c_str(), t.objsize[j]);
        w.Double(key(5).c_str(), t.objx[j]);
        w.Double(key(6).c_str(), t.objy[j]);
        w.Double(key(7).c_str(), t.objz[j]);
        w.Double(key(8).c_str(), t.objvx[j]);
        w.Double(key(9).c_str(), t.objvy[j]);
        w.Double(key(10).c_str(), t.objvz[j]);
        w.Single(key(11).c_str(), t.objdirx[j]);
        w.Single(key(12).c_str(), t.objdiry[j]);
        w.Single(key(13).c_str(), t.objdirz[j]);
    }
    const int count = std::clamp(a.apc, 0, engine::MaxAutopilotCommands);
    w.Line("apc");
    w.Line(WholeText(count));
    for (int k = 1; k <= count; ++k) {
        w.Line(a.ApcLine[k]);
        w.Line(DoubleText(a.ApcTime[k]));
        w.Line(a.ApcComment[k]);
    }
    return out;
}

// ---- Reader

namespace {

std::string Dotted(std::string_view s) {
    std::string out(s);
    std::replace(out.begin(), out.end(), ',', '.');
    return out;
}

double Lenient(std::string_view s) { return platform::Val(Dotted(s)); }

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The whole text is one number (blanks around it allowed; "," or "." as the
// decimal point).
std::optional<double> Strict(std::string_view s) {
    std::size_t i = 0;
    const std::size_t n = s.size();
    while (i < n && IsBlank(s[i])) ++i;
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    bool digits = false;
    while (i < n && IsDigit(s[i])) ++i, digits = true;
    if (i < n && (s[i] == '.' || s[i] == ',')) {
        ++i;
        while (i < n && IsDigit(s[i])) ++i, digits = true;
    }
    if (!digits) return std::nullopt;
    if (i < n && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
        bool exp = false;
        while (i < n && IsDigit(s[i])) ++i, exp = true;
        if (!exp) return std::nullopt;
    }
    while (i < n && IsBlank(s[i])) ++i;
    if (i != n) return std::nullopt;
    const double v = Lenient(s);
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<bool> FlagOf(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    std::string lower(s);
    for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (lower == "true") return true;
    if (lower == "false") return false;
    if (const auto v = Strict(s)) return *v != 0;
    return std::nullopt;
}

std::optional<int16_t> Integer(const std::string* s) {
    if (!s) return std::nullopt;
    return platform::ToInt16(Lenient(*s));
}

std::string_view KeyOf(std::string_view line) {
    while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
    return line;
}

}  // namespace

const std::string* KeyValueSituation::Find(const std::string& key) const {
    const auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
}

std::optional<KeyValueSituation> ParseKeyValue(std::string_view text, int objectsNow) {
    const std::vector<std::string> lines = SplitSituationText(text);
    if (lines.size() < 2 || KeyOf(lines[0]) != "intro" || lines[1] != "oRVALON") return std::nullopt;

    KeyValueSituation s;
    // Body keys in file order, to be sorted out once the count is known.
    std::vector<std::pair<std::size_t, std::size_t>> bodyLines;  // (key line, word)
    std::size_t i = 0;
    for (; i + 1 < lines.size(); i += 2) {
        const std::string_view key = KeyOf(lines[i]);
        if (key == "apc") break;
        bool body = false;
        if (key.size() >= 4 && key.substr(0, 3) == "obj") {
            for (int w = 0; w < kBodyWordCount; ++w) {
                if (BodyOfKey(key, w)) {
                    bodyLines.emplace_back(i, static_cast<std::size_t>(w));
                    body = true;
                    break;
                }
            }
        }
        if (!body) s.values[std::string(key)] = lines[i + 1];
    }

    s.objects = objectsNow;
    if (const std::string* o = s.Find("objects")) {
        const auto n = platform::ToInt16(Lenient(*o));
        if (!n || *n < 0 || *n > engine::MaxBodyIndex) return std::nullopt;
        s.objects = *n;
    }
    s.objects = std::clamp(s.objects, 0, engine::MaxBodyIndex);
    for (auto& column : s.bodies) column.assign(static_cast<std::size_t>(s.objects) + 1, std::nullopt);
    for (const auto& [line, w] : bodyLines) {
        const int j = *BodyOfKey(KeyOf(lines[line]), static_cast<int>(w));
        if (j > s.objects) continue;
        const std::string& value = lines[line + 1];
        if (IsNumberWord(static_cast<int>(w)) && !Strict(value)) return std::nullopt;
        s.bodies[w][static_cast<std::size_t>(j)] = value;
    }

    for (const auto& keys : kDashKeys)
        for (const char* k : keys)
            if (const std::string* v = s.Find(k); v && !Strict(*v)) return std::nullopt;
    for (const char* k : {"form1width", "form1height"})
        if (const std::string* v = s.Find(k); v && !Strict(*v)) return std::nullopt;

    if (i + 1 < lines.size() && KeyOf(lines[i]) == "apc") {
        s.hasCommands = true;
        const double wanted = Lenient(lines[i + 1]);
        std::size_t at = i + 2;
        for (double k = 1; k <= wanted && k <= engine::MaxAutopilotCommands && at + 3 <= lines.size(); ++k) {
            const auto time = Strict(lines[at + 1]);
            if (!time) return std::nullopt;
            s.commands.push_back({lines[at], *time, lines[at + 2]});
            at += 3;
        }
    }
    return s;
}

namespace {

std::optional<float> LenientSingle(const std::string* s) {
    float f = 0;
    if (!s || !platform::SetIfFinite(f, Lenient(*s))) return std::nullopt;
    return f;
}

std::optional<float> StrictSingle(const std::string* s) {
    float f = 0;
    if (!s) return std::nullopt;
    const auto v = Strict(*s);
    if (!v || !platform::SetIfFinite(f, *v)) return std::nullopt;
    return f;
}

std::optional<int16_t> BodyIndex(const std::string* s, int objects) {
    const auto v = Integer(s);
    if (!v || *v < 0 || *v > objects) return std::nullopt;
    return *v;
}

void SetFlag(const std::string* s, bool& target) {
    if (!s) return;
    if (const auto f = FlagOf(*s)) target = *f;
}

template <class T>
void SetLenient(const std::string* s, T& target) {
    if (s) platform::SetIfFinite(target, Lenient(*s));
}

void ApplyBodies(const KeyValueSituation& s) {
    auto& t = Module1::Bodies;
    for (int j = 1; j <= s.objects; ++j) {
        auto value = [&](int w) -> const std::string* {
            const auto& v = s.bodies[static_cast<std::size_t>(w)][static_cast<std::size_t>(j)];
            return v ? &*v : nullptr;
        };
        auto number = [&](int w, auto& target) {
            if (const std::string* v = value(w))
                if (const auto x = Strict(*v)) platform::SetIfFinite(target, *x);
        };
        if (const std::string* v = value(0)) t.objname[j] = *v;
        number(1, t.objmass[j]);
        if (const std::string* v = value(2)) t.objref[j] = *v;
        if (const std::string* v = value(3)) {
            if (const auto x = Strict(*v))
                if (const auto c = platform::ToInt32(*x)) {
                    t.objcolor[j] = *c;
                    t.ObjTrailColor[j] = Module1::MakeTrailColor(*c);
                }
        }
        number(4, t.objsize[j]);
        number(5, t.objx[j]);
        number(6, t.objy[j]);
        number(7, t.objz[j]);
        number(8, t.objvx[j]);
        number(9, t.objvy[j]);
        number(10, t.objvz[j]);
        number(11, t.objdirx[j]);
        number(12, t.objdiry[j]);
        number(13, t.objdirz[j]);
    }
}

}  // namespace

void ApplyKeyValue(const KeyValueSituation& s) {
    SituationHost& host = Host();
    auto& v = Module1::View;
    auto& t = Module1::Bodies;
    auto& c = Module1::Clock;
    auto F = [&](const char* key) { return s.Find(key); };

    SetFlag(F("refbox1loaded"), Module1::Loop.refbox1loaded);
    SetFlag(F("refbox2loaded"), Module1::Loop.refbox2loaded);
    if (const std::string* p = F("formcontrolcenterloaded"))
        if (const auto f = FlagOf(*p)) host.SetThrustBoxFlag(*f);

    if (const std::string* p = F("ScalePixel")) {
        const double z = Lenient(*p);
        if (std::isfinite(z) && z > 0) v.ScalePixel = z;
    }
    SetLenient(F("SecondsElapsed"), c.SecondsElapsed);
    if (const std::string* p = F("timescale")) {
        const double step = Lenient(*p);
        if (std::isfinite(step) && step > 0) c.timescale = step;
    }
    SetLenient(F("OffsetX"), v.OffsetX);
    SetLenient(F("OffsetY"), v.OffsetY);
    const auto focus = BodyIndex(F("focusobj"), s.objects);
    t.objects = s.objects;
    if (focus) t.focusobj = *focus;
    t.focusobj = std::clamp(t.focusobj, 0, t.objects);
    SetFlag(F("menus"), v.menus);
    SetFlag(F("llabels"), v.llabels);

    const std::string* direction = F("timedirection");
    c.TimeForward = !(direction && *direction == "True");
    host.ViewMenusChanged();
    if (const std::string* p = F("isitname")) Module1::Collisions.IsItNameRead = *p;

    for (int k = 0; k < DashWindowCount; ++k) {
        const auto top = StrictSingle(F(kDashKeys[k][0]));
        const auto left = StrictSingle(F(kDashKeys[k][1]));
        if (top || left) host.PlaceDashWindow(static_cast<DashWindow>(k), top, left);
    }

    SetFlag(F("pplot"), v.pplot);
    SetFlag(F("trails"), v.trails);
    SetFlag(F("anchor"), v.anchor);
    host.AnchorChanged();

    WindowPlace main;
    main.WindowState = Integer(F("windowstate"));
    main.Top = LenientSingle(F("form1top"));
    main.Left = LenientSingle(F("form1left"));
    main.Width = StrictSingle(F("form1width"));
    main.Height = StrictSingle(F("form1height"));
    host.PlaceMainWindow(main);
    if (const std::string* p = F("caption")) host.SetCaptionText(1, *p);

    ApplyBodies(s);

    const bool refLoaded[2] = {Module1::Loop.refbox1loaded, Module1::Loop.refbox2loaded};
    for (int which = 1; which <= 2; ++which) {
        if (!refLoaded[which - 1]) continue;
        const std::string k = "refbox" + std::to_string(which);
        const std::string rb = "rb" + std::to_string(which);
        ReferenceBoxRestore r;
        r.Left = LenientSingle(F((k + "left").c_str()));
        r.Top = LenientSingle(F((k + "top").c_str()));
        r.Width = LenientSingle(F((k + "width").c_str()));
        r.Height = LenientSingle(F((k + "height").c_str()));
        r.a = BodyIndex(F((rb + "a").c_str()), t.objects);
        r.b = BodyIndex(F((rb + "b").c_str()), t.objects);
        const ReferenceBoxRecord now = host.ReadReferenceBoxRecord(which);
        r.First = t.objname[r.a.value_or(now.a)];
        r.Second = t.objname[r.b.value_or(now.b)];
        host.RestoreReferenceBox(which, r);
    }

    if (host.DefaultOrbitBoxOpen()) {
        OrbitBoxRestore r;
        r.Left = LenientSingle(F("refboxorbit1left"));
        r.Top = LenientSingle(F("refboxorbit1top"));
        r.Width = LenientSingle(F("refboxorbit1width"));
        r.Height = LenientSingle(F("refboxorbit1height"));
        r.rbo1a = BodyIndex(F("rbo1a"), t.objects);
        r.rbo1b = BodyIndex(F("rbo1b"), t.objects);
        host.RestoreDefaultOrbitBox(r);
    }

    if (host.ThrustBoxFlag()) {
        WindowPlace p;
        p.Left = LenientSingle(F("formcontrolcenterleft"));
        p.Top = LenientSingle(F("formcontrolcentertop"));
        p.Width = LenientSingle(F("formcontrolcenterwidth"));
        p.Height = LenientSingle(F("formcontrolcenterheight"));
        host.PlaceDefaultThrustWindow(p);
        const int object = BodyIndex(F("cpobject"), t.objects).value_or(0);
        const int reference = BodyIndex(F("cpreference"), t.objects).value_or(0);
        const ThrustBoxRecord now = host.ReadDefaultThrustRecord();
        const std::string* azimuth = F("azimuth");
        const std::string* altitude = F("altitude");
        if (azimuth || altitude)
            host.SetDefaultThrustTexts(azimuth ? *azimuth : now.Azimuth, altitude ? *altitude : now.Altitude);
        if (const auto fuel = LenientSingle(F("fuelused"))) host.SetFuelUsed(*fuel);
        host.ShowDefaultThrustPair(object, reference);
        host.ShowDefaultThrustBox();
    }

    auto& a = Module1::Autopilot;
    a.apc = 0;
    if (s.hasCommands) {
        int k = 0;
        for (const auto& cmd : s.commands) {
            ++k;
            a.ApcLine[k] = cmd.Line;
            a.ApcTime[k] = cmd.Time;
            a.ApcComment[k] = cmd.Comment;
        }
        a.apc = k;
    }

    Module1::RefreshObjectLists();
    platform::Divide(v.ScreenWidth / 1000.0, v.ScalePixel, v.scre);
    host.FinishOlderLoad(t.objects);
    Module1::DivideTimeStep(1);  // the time-step window shows the step read
}

}  // namespace files
