// The key/value situation format: its writer's text and its reader. Keys are
// indexed in one pass, so a read stays linear in the size of the file.
#include "files/keyvalue.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/bodycolumns.h"
#include "engine/module1.h"
#include "files/numberreader.h"
#include "files/tagged.h"
#include "platform/core/guard.h"
#include "platform/core/numtext.h"

namespace files {

namespace {

// Each row holds the top key first and the left key second, and row k belongs to s.dash[k]. Writer
// and reader both index it this way, so reordering rows or columns would swap places between
// windows or coordinates.
constexpr const char* kDashKeys[DashWindowCount][2] = {{"screenscaletop", "screenscaleleft"},
                                                       {"timeratetop", "timerateleft"},
                                                       {"focusobjecttop", "focusobjectleft"},
                                                       {"dateandtimetop", "dateandtimeleft"},
                                                       {"graphicsoptionstop", "graphicsoptionsleft"}};

// Calls visit(column, word) for the body columns the format holds: the
// stored columns but the orientation, word w being the column of record
// line w.
template <class Visit>
constexpr void ForEachBodyWord(Visit&& visit) {
    // Both directions and the key table go through this one filter, so a column is written,
    // recognised and read under the same word number.
    engine::ForEachBodyColumn<BodyRows>([&](const auto& c) {
        if (c.line == engine::NotInFile || c.kind == engine::ColumnKind::OrientDigit ||
            c.kind == engine::ColumnKind::OrientRest)
            return;
        visit(c, c.line);
    });
}

// The key words: the columns' names.
constexpr std::array<std::string_view, kBodyWordCount> kBodyWords = [] {
    std::array<std::string_view, kBodyWordCount> words{};
    // Each name lands at its record line, whatever order the columns are visited in. A line
    // outside the table is ignored here.
    ForEachBodyWord([&](const auto& c, int w) {
        if (w >= 0 && w < kBodyWordCount) words[static_cast<std::size_t>(w)] = c.name;
    });
    return words;
}();

// Checked at compile time because an empty word would be a prefix of any key: BodyOfKey would then
// accept every key that ends in a valid body number.
constexpr bool EveryWordHasAColumn() {
    for (const std::string_view w : kBodyWords)
        if (w.empty()) return false;
    return true;
}
static_assert(EveryWordHasAColumn(), "a body key word without its column");

// There is no range check; w must be 0 to 13.
std::string_view WordOf(int w) { return kBodyWords[static_cast<std::size_t>(w)]; }

// ---- Writer

class KvWriter {
public:
    // Keeps a reference to the caller's string, which must outlive the writer.
    explicit KvWriter(std::string& out) : out_(out) {}
    void Line(const std::string& s) { AppendLine(out_, s); }
    // The typed helpers below all end here, so each value takes exactly two lines. The reader
    // steps through the file two lines at a time and relies on that.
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

// A word of 7 characters with width 10 gets 3 blanks. Body 12 then adds " 12", giving 13
// characters whose last four are "  12", the part BodyOfKey reads. A word already as long as its
// width is not cut.
std::string BodyKey(int w, int j) {
    std::string key(WordOf(w));
    const auto width = static_cast<std::size_t>(kBodyKeyWidths[static_cast<std::size_t>(w)]);
    if (key.size() < width) key.append(width - key.size(), ' ');
    return key + platform::StrInt(j);
}

// Only the start and the tail of the key are examined, so the number of blanks between them does
// not have to match the width table.
std::optional<int> BodyOfKey(std::string_view key, int w) {
    const std::string_view word = WordOf(w);
    if (key.substr(0, word.size()) != word) return std::nullopt;
    // The last four characters (a key is plain ASCII when it matches a word).
    const std::string_view tail = key.size() > 4 ? key.substr(key.size() - 4) : key;
    // The tail must give a whole number from 1 to MaxBodyIndex; 0 or 1.5, for instance, yields no
    // body.
    const double j = platform::Val(tail);
    if (j != std::floor(j) || j < 1 || j > engine::MaxBodyIndex) return std::nullopt;
    return static_cast<int>(j);
}

// Writes the window sections first, then the general values, the bodies and last the commands. The
// commands must stay at the end, because the reader stops collecting pairs at "apc".
std::string WriteKeyValueSituation(const Situation& s) {
    const auto& t = s.bodies;
    const auto& v = s.view;
    std::string out;
    // A size estimate to avoid repeated growth: 10 bodies and 3 commands reserve 4096 + 5600 + 360
    // = 10056 bytes. The max keeps a negative count from turning into a huge unsigned size.
    out.reserve(4096 + static_cast<std::size_t>(std::max(t.objects, 0)) * 560 + s.commands.size() * 120);
    KvWriter w(out);
    w.Text("intro", "oRVALON");

    for (int which = 1; which <= 2; ++which) {
        const ReferenceBox& r = s.referenceBoxes[static_cast<std::size_t>(which - 1)];
        const std::string k = "refbox" + std::to_string(which);
        const std::string rb = "rb" + std::to_string(which);
        w.Flag((k + "loaded").c_str(), r.Loaded);
        // A box that is not loaded leaves only its flag in the file, so its place and bodies come
        // back as absent values.
        if (!r.Loaded) continue;
        w.Single((k + "left").c_str(), r.Left.value_or(0));
        w.Single((k + "top").c_str(), r.Top.value_or(0));
        w.Whole((rb + "a").c_str(), r.a.value_or(0));
        w.Whole((rb + "b").c_str(), r.b.value_or(0));
        w.Single((k + "width").c_str(), r.Width.value_or(0));
        w.Single((k + "height").c_str(), r.Height.value_or(0));
    }
    const OrbitBox& orbit = s.orbitBox;
    w.Flag("refboxorbit1loaded", orbit.Loaded);
    if (orbit.Loaded) {
        w.Single("refboxorbit1left", orbit.Left.value_or(0));
        w.Single("refboxorbit1top", orbit.Top.value_or(0));
        w.Whole("rbo1a", orbit.rbo1a.value_or(0));
        w.Whole("rbo1b", orbit.rbo1b.value_or(0));
        w.Single("refboxorbit1width", orbit.Width.value_or(0));
        w.Single("refboxorbit1height", orbit.Height.value_or(0));
    }
    w.Flag("refboxorbit1loaded", orbit.Loaded);
    const ThrustBox& thrust = s.thrustBox;
    w.Flag("formcontrolcenterloaded", thrust.Loaded);
    if (thrust.Loaded) {
        w.Single("formcontrolcenterleft", thrust.place.Left.value_or(0));
        w.Single("formcontrolcentertop", thrust.place.Top.value_or(0));
        w.Whole("cpobject", thrust.cpObject.value_or(0));
        w.Whole("cpreference", thrust.cpReference.value_or(0));
        w.Single("fuelused", thrust.fuelused.value_or(0));
        w.Text("altitude", thrust.Altitude.value_or(""));
        w.Text("azimuth", thrust.Azimuth.value_or(""));
        w.Single("formcontrolcenterwidth", thrust.place.Width.value_or(0));
        w.Single("formcontrolcenterheight", thrust.place.Height.value_or(0));
    }

    const MainWindow& m = s.main;
    // The leading blank is part of the written key; KeyOf strips it on reading, which is why the
    // reader looks up "ScalePixel" without it.
    w.Double(" ScalePixel", v.ScalePixel);
    w.Double("SecondsElapsed", s.clock.SecondsElapsed);
    w.Double("timescale", s.clock.timescale);
    w.Double("OffsetX", v.OffsetX);
    w.Double("OffsetY", v.OffsetY);
    w.Whole("focusobj", t.focusobj);
    w.Whole("objects", t.objects);
    w.Flag("menus", v.menus);
    w.Flag("llabels", v.llabels);
    w.Whole("hscrollbarvalue1", m.HScroll1.value_or(0));
    w.Whole("vscrollbarvalue1", m.VScroll1.value_or(-10000));
    // Stored inverted: the flag is true while time runs backwards, and the reader turns it round
    // again.
    w.Flag("timedirection", !s.clock.TimeForward);
    w.Text("isitname", s.files.isitname);
    for (int k = 0; k < DashWindowCount; ++k) {
        w.Single(kDashKeys[k][0], s.dash[static_cast<std::size_t>(k)].Top.value_or(0));
        w.Single(kDashKeys[k][1], s.dash[static_cast<std::size_t>(k)].Left.value_or(0));
    }
    w.Flag("pplot", v.pplot);
    w.Flag("trails", v.trails);
    w.Flag("anchor", v.anchor);
    w.Whole("windowstate", m.place.WindowState.value_or(0));
    w.Single("form1top", m.place.Top.value_or(0));
    w.Single("form1left", m.place.Left.value_or(0));
    w.Single("form1width", m.place.Width.value_or(0));
    w.Single("form1height", m.place.Height.value_or(0));
    w.Text("caption", s.captions[0].Text);

    // Keeps the loop inside the body table whatever the count says; a negative count writes no
    // bodies.
    const int last = std::clamp(t.objects, 0, engine::MaxBodyIndex);
    for (int j = 1; j <= last; ++j) {
        // The column's own type picks the number format. ReadKeyValueBodies branches over the same
        // types, so a column of a new type needs a branch in both places.
        ForEachBodyWord([&](const auto& c, int word) {
            const std::string key = BodyKey(word, j);
            const auto& value = (t.*c.member)[j];
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::string>) {
                w.Text(key.c_str(), value);
            } else if constexpr (std::is_same_v<T, double>) {
                w.Double(key.c_str(), value);
            } else if constexpr (std::is_same_v<T, float>) {
                w.Single(key.c_str(), value);
            } else if constexpr (std::is_same_v<T, int32_t>) {
                w.Whole(key.c_str(), value);
            }
        });
    }
    // The limit is applied before the count is written, so the number under "apc" agrees with the
    // records that follow.
    const std::size_t count = std::min<std::size_t>(s.commands.size(), engine::MaxAutopilotCommands);
    w.Line("apc");
    w.Line(WholeText(static_cast<long long>(count)));
    for (std::size_t k = 0; k < count; ++k) {
        w.Line(s.commands[k].Line);
        w.Line(DoubleText(s.commands[k].Time));
        w.Line(s.commands[k].Comment);
    }
    return out;
}

// ---- Reader

namespace {

// Strips blanks and tabs at the front only; trailing ones remain part of the key. The result is a
// view into the line, so the line must stay alive while it is used.
std::string_view KeyOf(std::string_view line) {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    return line;
}

// The pairs of a file: the value of each key as read (the last occurrence
// wins), the body values by word and body, and the command records.
struct Pairs {
    std::unordered_map<std::string, std::string> values;
    // Indexed by word, then by body number. Each column has objects + 1 entries, so that body j
    // sits at index j and entry 0 stays unused.
    std::array<std::vector<std::optional<std::string>>, kBodyWordCount> bodies;
    int objects = 0;
    std::vector<Command> commands;

    // Returns null for a key the file does not have, which lets callers tell an absent value from
    // an empty one. The pointer refers into the map.
    const std::string* operator()(const std::string& key) const {
        const auto it = values.find(key);
        return it == values.end() ? nullptr : &it->second;
    }
    // j must not exceed objects, the size the columns were given.
    const std::string* Body(int w, int j) const {
        const auto& v = bodies[static_cast<std::size_t>(w)][static_cast<std::size_t>(j)];
        return v ? &*v : nullptr;
    }
};

// Splits and checks the whole text before any of it reaches a situation. The first pass sorts
// lines into ordinary keys and body keys, the second places body values once the count is known,
// and the command records come last. objectsNow is the count to use when the file names none.
std::optional<Pairs> ParsePairs(std::string_view text, int objectsNow) {
    const std::vector<std::string> lines = SplitSituationText(text);
    if (lines.size() < 2 || KeyOf(lines[0]) != "intro" || lines[1] != "oRVALON") return std::nullopt;

    Pairs s;
    // Body keys in file order, to be sorted out once the count is known.
    std::vector<std::pair<std::size_t, std::size_t>> bodyLines;  // (key line, word)
    std::size_t i = 0;
    // A last key without a value line is ignored. After the loop, i marks the "apc" line if there
    // was one, and the command part below starts from there.
    for (; i + 1 < lines.size(); i += 2) {
        const std::string_view key = KeyOf(lines[i]);
        if (key == "apc") break;
        bool body = false;
        // A cheap test that spares most other keys the comparison with all 14 words. A key that
        // starts with "obj" but fits no word and body number, such as "objects", is kept as an
        // ordinary key.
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
    if (const std::string* o = s("objects")) {
        const auto n = kKeyValueReader.Whole16(*o);
        if (!n || *n < 0 || *n > engine::MaxBodyIndex) return std::nullopt;
        s.objects = *n;
    }
    s.objects = std::clamp(s.objects, 0, engine::MaxBodyIndex);
    for (auto& column : s.bodies) column.assign(static_cast<std::size_t>(s.objects) + 1, std::nullopt);
    // The key is parsed a second time for its number; the first pass recorded only lines where
    // this succeeds, so the result can be dereferenced. Working in file order makes the last of
    // duplicate keys win.
    for (const auto& [line, w] : bodyLines) {
        const int j = *BodyOfKey(KeyOf(lines[line]), static_cast<int>(w));
        // Skipped before the number check, so a malformed value for a body above the count does
        // not reject the file.
        if (j > s.objects) continue;
        const std::string& value = lines[line + 1];
        // Every word but the name and the reference is a number.
        if (w != 0 && w != 2 && !kKeyValueReader.WholeText(value)) return std::nullopt;
        s.bodies[w][static_cast<std::size_t>(j)] = value;
    }

    // Checked here although the values are converted later, so that a bad one rejects the file as
    // a whole. Absent keys are accepted.
    for (const auto& keys : kDashKeys)
        for (const char* k : keys)
            if (const std::string* v = s(k); v && !kKeyValueReader.WholeText(*v)) return std::nullopt;
    for (const char* k : {"form1width", "form1height"})
        if (const std::string* v = s(k); v && !kKeyValueReader.WholeText(*v)) return std::nullopt;

    if (i + 1 < lines.size() && KeyOf(lines[i]) == "apc") {
        const double wanted = kKeyValueReader.Lenient(lines[i + 1]);
        std::size_t at = i + 2;
        // Reads complete records of three lines only: with a count of 3 but lines for two and a
        // half, two commands are kept. A count below 1 gives none, and the table limit caps a
        // larger one.
        for (double k = 1; k <= wanted && k <= engine::MaxAutopilotCommands && at + 3 <= lines.size(); ++k) {
            // The time is the middle line of a record, between the command line and its comment.
            const auto time = kKeyValueReader.WholeText(lines[at + 1]);
            if (!time) return std::nullopt;
            s.commands.push_back({lines[at], *time, lines[at + 2]});
            at += 3;
        }
    }
    return s;
}

std::optional<float> LenientSingle(const std::string* s) {
    if (!s) return std::nullopt;
    return kKeyValueReader.Single(*s);
}

// For the keys whose text ParsePairs has already checked, nullopt here means an absent key or a
// number that does not fit a finite float.
std::optional<float> StrictSingle(const std::string* s) {
    float f = 0;
    if (!s) return std::nullopt;
    const auto v = kKeyValueReader.WholeText(*s);
    if (!v || !platform::SetIfFinite(f, *v)) return std::nullopt;
    return f;
}

std::optional<int16_t> Integer(const std::string* s) {
    if (!s) return std::nullopt;
    return kKeyValueReader.Whole16(*s);
}

// Accepts 0 to objects. With 5 bodies, "7" gives nullopt like an absent key, and the caller
// decides what takes its place.
std::optional<int16_t> BodyIndex(const std::string* s, int objects) {
    const auto v = Integer(s);
    if (!v || *v < 0 || *v > objects) return std::nullopt;
    return *v;
}

// An absent key or a text not recognised as a flag leaves target as it was.
void SetFlag(const std::string* s, bool& target) {
    if (!s) return;
    if (const auto f = kKeyValueReader.Flag(*s)) target = *f;
}

template <class T>
void SetLenient(const std::string* s, T& target) {
    if (s) platform::SetIfFinite(target, kKeyValueReader.Lenient(*s));
}

// Lays the file's body values over the table. A word the file lacks for a body leaves that
// column's entry untouched.
void ReadKeyValueBodies(const Pairs& p, BodyRows& t) {
    for (int j = 1; j <= p.objects; ++j) {
        ForEachBodyWord([&](const auto& c, int word) {
            const std::string* value = p.Body(word, j);
            if (!value) return;
            auto& column = t.*c.member;
            // Works on a copy and stores it through Set below, so a value that fails to convert
            // puts the old one back.
            auto target = column[j];
            using T = decltype(target);
            if constexpr (std::is_same_v<T, std::string>) {
                target = *value;
            } else if constexpr (std::is_same_v<T, int32_t>) {
                if (const auto x = kKeyValueReader.WholeText(*value))
                    if (const auto colour = platform::ToInt32(*x)) {
                        target = *colour;
                        // The trail colour is derived from the body's colour here, so the two
                        // change together.
                        t.ObjTrailColor.Set(j, Module1::MakeTrailColor(*colour));
                    }
            } else if constexpr (std::is_floating_point_v<T>) {
                if (const auto x = kKeyValueReader.WholeText(*value)) platform::SetIfFinite(target, *x);
            }
            column.Set(j, std::move(target));
        });
    }
}

}  // namespace

// Parsing comes first, and nothing is changed if it fails. The situation held before is then taken
// over and changed key by key, with the bodies read ahead of the boxes that show their names.
std::optional<Situation> ReadKeyValueSituation(std::string_view text, Situation now) {
    std::optional<Pairs> parsed = ParsePairs(text, now.bodies.objects);
    if (!parsed) return std::nullopt;
    const Pairs& F = *parsed;
    // What the program held before, for the values a key/value file leaves to it.
    const std::array<ReferenceBox, 2> referenceBoxesBefore = now.referenceBoxes;
    const std::optional<std::string> azimuthBefore = now.thrustBox.Azimuth, altitudeBefore = now.thrustBox.Altitude;
    // The values from before had to be copied above this line, since now is moved from here.
    std::optional<Situation> read(std::move(now));
    Situation& s = *read;
    s.format = SituationFormat::KeyValue;
    auto& v = s.view;
    auto& t = s.bodies;
    auto& c = s.clock;

    SetFlag(F("refbox1loaded"), s.referenceBoxes[0].Loaded);
    SetFlag(F("refbox2loaded"), s.referenceBoxes[1].Loaded);
    SetFlag(F("formcontrolcenterloaded"), s.thrustBox.Loaded);

    if (const std::string* p = F("ScalePixel")) {
        const double z = kKeyValueReader.Lenient(*p);
        // A scale that is zero, negative or not finite is dropped and the previous one stays;
        // timescale below follows the same rule.
        if (std::isfinite(z) && z > 0) v.ScalePixel = z;
    }
    SetLenient(F("SecondsElapsed"), c.SecondsElapsed);
    if (const std::string* p = F("timescale")) {
        const double step = kKeyValueReader.Lenient(*p);
        if (std::isfinite(step) && step > 0) c.timescale = step;
    }
    SetLenient(F("OffsetX"), v.OffsetX);
    SetLenient(F("OffsetY"), v.OffsetY);
    // An index outside the file's count is dropped, and the old focus is then clamped. If the
    // focus was 8 and the file has 5 bodies and names 9, the focus ends at 5.
    const auto focus = BodyIndex(F("focusobj"), F.objects);
    t.objects = F.objects;
    if (focus) t.focusobj = *focus;
    t.focusobj = std::clamp(t.focusobj, 0, t.objects);
    SetFlag(F("menus"), v.menus);
    SetFlag(F("llabels"), v.llabels);
    const std::string* direction = F("timedirection");
    // Unlike the flags read with SetFlag, an absent key does not keep the old state: anything but
    // exactly "True" means forward.
    c.TimeForward = !(direction && *direction == "True");
    if (const std::string* p = F("isitname")) s.files.IsItNameRead = *p;

    for (int k = 0; k < DashWindowCount; ++k) {
        DashPlacement& d = s.dash[static_cast<std::size_t>(k)];
        // Cleared first, so a window place the file does not name becomes absent and is not
        // carried over from before.
        d = {};
        d.Top = StrictSingle(F(kDashKeys[k][0]));
        d.Left = StrictSingle(F(kDashKeys[k][1]));
    }
    SetFlag(F("pplot"), v.pplot);
    SetFlag(F("trails"), v.trails);
    SetFlag(F("anchor"), v.anchor);

    WindowPlace& main = s.main.place;
    main.WindowState = Integer(F("windowstate"));
    main.Top = LenientSingle(F("form1top"));
    main.Left = LenientSingle(F("form1left"));
    main.Width = StrictSingle(F("form1width"));
    main.Height = StrictSingle(F("form1height"));
    s.captionText.reset();
    if (const std::string* p = F("caption")) s.captionText = *p;

    ReadKeyValueBodies(F, t);
    // The bodies read are records 1 to the count; with no bodies the range is empty, as last is
    // below first.
    s.firstRecord = 1;
    s.lastRecord = F.objects;

    for (int which = 1; which <= 2; ++which) {
        ReferenceBox& r = s.referenceBoxes[static_cast<std::size_t>(which - 1)];
        const ReferenceBox& before = referenceBoxesBefore[static_cast<std::size_t>(which - 1)];
        const std::string k = "refbox" + std::to_string(which);
        const std::string rb = "rb" + std::to_string(which);
        r.Left = LenientSingle(F(k + "left"));
        r.Top = LenientSingle(F(k + "top"));
        r.Width = LenientSingle(F(k + "width"));
        r.Height = LenientSingle(F(k + "height"));
        r.a = BodyIndex(F(rb + "a"), t.objects);
        r.b = BodyIndex(F(rb + "b"), t.objects);
        if (!r.Loaded) continue;
        // The box's lists show the bodies read, or the ones it had.
        auto name = [&](int i) {
            return platform::InRange(i, 0, engine::MaxBodyIndex) ? std::as_const(t).objname[i] : std::string();
        };
        // Uses the index from the file, else the one held before, else 0. The name is looked up in
        // the table just read, so an old index shows the new body's name.
        r.First = name(r.a.value_or(before.a.value_or(0)));
        r.Second = name(r.b.value_or(before.b.value_or(0)));
    }

    OrbitBox& orbit = s.orbitBox;
    orbit.Left = LenientSingle(F("refboxorbit1left"));
    orbit.Top = LenientSingle(F("refboxorbit1top"));
    orbit.Width = LenientSingle(F("refboxorbit1width"));
    orbit.Height = LenientSingle(F("refboxorbit1height"));
    orbit.rbo1a = BodyIndex(F("rbo1a"), t.objects);
    orbit.rbo1b = BodyIndex(F("rbo1b"), t.objects);

    ThrustBox& thrust = s.thrustBox;
    thrust.place = WindowPlace{};
    thrust.place.Left = LenientSingle(F("formcontrolcenterleft"));
    thrust.place.Top = LenientSingle(F("formcontrolcentertop"));
    thrust.place.Width = LenientSingle(F("formcontrolcenterwidth"));
    thrust.place.Height = LenientSingle(F("formcontrolcenterheight"));
    thrust.cpObject = BodyIndex(F("cpobject"), t.objects);
    thrust.cpReference = BodyIndex(F("cpreference"), t.objects);
    const std::string* azimuth = F("azimuth");
    const std::string* altitude = F("altitude");
    thrust.Azimuth.reset();
    thrust.Altitude.reset();
    // The two texts are set or left absent together. If only the azimuth is in the file, the
    // altitude comes from before, or is empty if there was none.
    if (azimuth || altitude) {
        thrust.Azimuth = azimuth ? *azimuth : azimuthBefore.value_or("");
        thrust.Altitude = altitude ? *altitude : altitudeBefore.value_or("");
    }
    thrust.fuelused = LenientSingle(F("fuelused"));

    // Moved out last, because F refers to the same parsed pairs and is used up to this point.
    s.commands = std::move(parsed->commands);
    return read;
}

}  // namespace files
