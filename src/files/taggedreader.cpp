// Reading a tagged situation: the line splitter and the eight sections made
// into a Situation. Every value is checked before it is stored: a line that
// does not convert, an index outside its table or a line past the end of the
// file leaves the value the program holds.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/bodycolumns.h"
#include "engine/module1.h"
#include "files/numberreader.h"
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

bool IsDocumentEnd(std::string_view s) {
    static constexpr std::string_view end = "</orvalon>";
    if (s.size() != end.size()) return false;
    for (std::size_t i = 0; i < end.size(); ++i) {
        const char c = s[i] >= 'A' && s[i] <= 'Z' ? static_cast<char>(s[i] - 'A' + 'a') : s[i];
        if (c != end[i]) return false;
    }
    return true;
}

namespace {

using Lines = std::vector<std::string>;
constexpr const NumberReader& N = kTaggedReader;

template <class T>
struct Unwrap {
    using type = T;
};
template <class T>
struct Unwrap<std::optional<T>> {
    using type = T;
};

// The text without its first n characters (UTF-8 aware).
std::string DropChars(const std::string& s, int n) {
    std::size_t i = 0;
    for (int k = 0; k < n && i < s.size(); ++k) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    }
    return s.substr(i);
}

// The orientation line of a body record: the mode is one digit 0..4 (a blank
// before it is tolerated; a digit above 4 means none), the rest of the line
// is the orientation text.
std::pair<int16_t, std::string_view> OrientationLine(std::string_view m) {
    if (!m.empty() && m[0] == ' ') m.remove_prefix(1);
    int16_t mode = 0;
    if (!m.empty() && m[0] >= '0' && m[0] <= '9') {
        if (m[0] <= '4') mode = static_cast<int16_t>(m[0] - '0');
        m.remove_prefix(1);
    }
    return {mode, m};
}

// A comment is written between double quotes; the pair is removed.
std::string Unquoted(const std::string& s) {
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
    return s;
}

// One read: the lines, where the sections lie, and what could not be taken
// in. A line is nullptr past the end of the file.
class Reader {
public:
    Reader(const Lines& lines, Situation& s, LoadReport& report)
        : lines_(lines), map_(MapTaggedSections(lines)), s_(s), report_(report) {
        NoteCutShort(lines, map_, report);
    }

    void Bodies();
    void Boxes(BoxKind kind);
    void Settings();
    void DashWindows();
    void CaptionRecords();
    void Commands();

private:
    using LineRef = const std::string*;

    // Line k (1-based) of a section starting at index start.
    LineRef SectionLine(std::size_t start, std::size_t k) const {
        const std::size_t i = start + k - 1;
        return i < lines_.size() ? &lines_[i] : nullptr;
    }
    void NoteUnreadable(LineRef p) {
        report_.unreadableNumberLines.push_back(static_cast<std::size_t>(p - lines_.data()) + 1);
    }

    // A text such as "NaN" or "Inf" still reads as 0, as it always did, but
    // the user is told.
    template <class T>
    void Number(LineRef p, T& target) {
        if (!p) return;
        typename Unwrap<T>::type value{};
        const bool ok = platform::SetIfFinite(value, N.Lenient(*p));
        if (ok) target = value;
        if (!ok || !StartsWithNumber(*p)) NoteUnreadable(p);
    }
    // A whole number: 32 bits for a colour, 16 bits otherwise.
    template <class T>
    void Whole(LineRef p, T& target) {
        if (!p) return;
        using V = typename Unwrap<T>::type;
        std::optional<V> v;
        if constexpr (std::is_same_v<V, int32_t>) {
            v = N.Whole32(*p);
        } else if (const auto w = N.Whole16(*p)) {
            v = static_cast<V>(*w);
        }
        if (v) target = *v;
        if (!v || !StartsWithNumber(*p)) NoteUnreadable(p);
    }
    // A line that must be a number as a whole.
    template <class T>
    void WholeTextNumber(LineRef p, T& target) {
        if (!p) return;
        if (const auto v = N.WholeText(*p)) platform::SetIfFinite(target, *v);
    }
    void WholeTextColour(LineRef p, int32_t& target) {
        if (!p) return;
        if (const auto v = N.WholeText(*p))
            if (const auto w = platform::ToInt32(*v)) target = *w;
    }
    void Flag(LineRef p, bool& target) {
        if (!p) return;
        if (const auto v = N.Flag(*p)) target = *v;
    }

    // A body index read for a box, checked against the table: lo..objects.
    std::optional<int16_t> BodyIndex(std::optional<double> v, int lo) const {
        if (!v) return std::nullopt;
        const auto i = platform::ToInt16(*v);
        if (!i || *i < lo || *i > s_.bodies.objects) return std::nullopt;
        return *i;
    }
    // The highest body index bearing the name of body i, as selecting that
    // name in a box's list finds it.
    std::optional<int16_t> SameNameHighest(std::optional<int16_t> i) const {
        if (!i || *i <= 0) return i;
        return static_cast<int16_t>(LastBodyNamed(s_.bodies, s_.bodies.objname[*i]));
    }

    const Lines& lines_;
    const TaggedLayout map_;
    Situation& s_;
    LoadReport& report_;
};

void Reader::Bodies() {
    const auto start = map_.Start(Section::Objects);
    s_.held.bodies = start.has_value();
    s_.bodies.AnyOrientMode = false;
    if (!start) return;
    auto& t = s_.bodies;
    long long k = -1;
    ForEachRecord(lines_, *start, "</Objects>", engine::BodyRecordLines + 1, [&](std::size_t i) {
        ++k;
        if (k > engine::MaxBodyIndex) {
            ++report_.recordsLeftOut;
            return;
        }
        const int b = static_cast<int>(k);
        engine::ForEachBodyColumn<BodyRows>([&](const auto& c) {
            if (c.line == engine::NotInFile) return;
            const std::string& line = lines_[i + static_cast<std::size_t>(c.line)];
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
                Whole(&line, target);
            } else if constexpr (std::is_floating_point_v<T>) {
                Number(&line, target);
            }
        });
        t.ObjTrailColor[b] = Module1::MakeTrailColor(t.objcolor[b]);
        if (t.ObjOrientMode[b] != 0) t.AnyOrientMode = true;
    });
    s_.firstRecord = 0;
    s_.lastRecord = static_cast<int>(std::min<long long>(k, engine::MaxBodyIndex));
    t.objects = static_cast<int>(std::clamp<long long>(k, 0, engine::MaxBodyIndex));
    // The focus stays on a body of the new table even when no settings
    // section follows to set it.
    t.focusobj = std::clamp(t.focusobj, 0, t.objects);
}

void Reader::Boxes(BoxKind kind) {
    const Section section = kind == BoxKind::Distance ? Section::DistanceBoxes
                            : kind == BoxKind::Orbit  ? Section::OrbitBoxes
                                                      : Section::ThrustBox;
    std::vector<Box>& boxes = s_.BoxesOf(kind);
    boxes.clear();
    const auto start = map_.Start(section);
    if (!start) return;
    ForEachRecord(lines_, *start, TagsOf(section).close, BoxRecordLines, [&](std::size_t i) {
        if (boxes.size() >= static_cast<std::size_t>(MaxBoxSlots)) {
            ++report_.recordsLeftOut;
            return;
        }
        Box r;
        if (kind == BoxKind::Thrust) {
            r.Top = N.Single(lines_[i]);
            r.Left = N.Single(lines_[i + 1]);
            r.Text1 = lines_[i + 2];
            r.Text2 = lines_[i + 3];
            r.A = BodyIndex(N.Lenient(lines_[i + 4]), 0);
            r.B = BodyIndex(N.Lenient(lines_[i + 5]), 0);
        } else {
            float left = 0, top = 0;
            if (const auto v = N.WholeText(lines_[i]); v && platform::SetIfFinite(left, *v)) r.Left = left;
            if (const auto v = N.WholeText(lines_[i + 1]); v && platform::SetIfFinite(top, *v)) r.Top = top;
            r.A = SameNameHighest(BodyIndex(N.WholeText(lines_[i + 4]), 1));
            r.B = SameNameHighest(BodyIndex(N.WholeText(lines_[i + 5]), kind == BoxKind::Orbit ? 0 : 1));
        }
        boxes.push_back(std::move(r));
    });
}

void Reader::Settings() {
    // A tagged load turns autosave off; only the file turns it on again.
    s_.files.AutoSaveOn = false;
    // The open hides the pointer and aims it at body 1 before the file is read.
    s_.view.PointerShown = false;
    s_.view.PointerTarget = 1;
    const auto start = map_.Start(Section::SData);
    s_.held.settings = start.has_value();
    if (!start) return;
    auto L = [&](std::size_t k) { return SectionLine(*start, k); };
    auto& v = s_.view;
    auto& f = s_.files;
    auto& t = s_.bodies;
    auto& m = s_.main;

    // A zoom or time step that is not a positive number would divide by zero
    // everywhere; such a line is passed over.
    if (LineRef p = L(1)) {
        const double z = N.Lenient(*p);
        if (std::isfinite(z) && z > 0) {
            v.ScalePixel = z;
        } else {
            NoteUnreadable(p);
        }
    }
    Number(L(2), s_.clock.SecondsElapsed);
    if (LineRef p = L(3)) {
        const double step = N.Lenient(*p);
        if (std::isfinite(step) && step > 0) {
            s_.clock.timescale = step;
        } else {
            NoteUnreadable(p);
        }
    }
    Number(L(4), v.OffsetX);
    Number(L(5), v.OffsetY);
    if (LineRef p = L(6)) {
        const auto focus = N.Whole16(*p);
        if (focus && *focus >= 0 && *focus <= t.objects) t.focusobj = *focus;
    }
    t.focusobj = std::clamp(t.focusobj, 0, t.objects);
    Flag(L(8), v.menus);
    Flag(L(9), v.llabels);
    Whole(L(10), m.HScroll1);
    Whole(L(11), m.VScroll1);
    if (LineRef p = L(12)) f.IsItNameRead = *p;
    Flag(L(13), v.RotatingFrame);
    Number(L(14), v.RotatingPeriod);
    if (LineRef p = L(15)) {
        if (const auto forward = N.Flag(*p)) {
            s_.clock.TimeForward = *forward;
            v.RotateClockwise = *forward;
        }
    }
    Whole(L(16), m.BackColor);
    Whole(L(17), m.place.WindowState);
    Number(L(18), m.place.Top);
    Number(L(19), m.place.Left);
    Number(L(20), m.place.Width);
    Number(L(21), m.place.Height);
    Flag(L(22), m.Titlebar);
    Flag(L(23), m.ExaggerateChecked);
    Whole(L(24), v.MinObjectSize);
    Whole(L(25), v.ExaggerationFactor);
    Flag(L(26), v.anchor);
    Flag(L(27), v.llabels);
    Flag(L(28), v.trails);
    Flag(L(29), v.pplot);
    Flag(L(32), f.AutoSaveOn);
    Number(L(33), f.AutoSaveInterval);
    Whole(L(34), f.AutoSaveCount);
    Whole(L(35), f.AutoSaveMax);
    Number(L(36), f.AutoSaveNextTime);

    auto& bar = s_.scaleBar;
    LineRef line37 = L(37);
    if (line37 && *line37 == "</SData>") {
        // An older file without scale bar and pointer: the bar hidden at its
        // default place.
        bar.Visible = false;
        bar.Width = 116;
        bar.Top = 408;
        bar.Left = 16;
        return;
    }
    Flag(line37, bar.Visible);
    WholeTextNumber(L(38), bar.Width);
    WholeTextColour(L(39), bar.Color);
    WholeTextNumber(L(40), bar.Left);
    WholeTextNumber(L(41), bar.Top);
    if (LineRef p = L(42)) {
        const auto every = N.Whole16(*p);
        if (every && *every >= 1) v.UpdateGraphicsInterval = *every;
    }
    LineRef line43 = L(43);
    if (!line43 || *line43 == "</SData>") return;
    if (*line43 == "True") v.PointerShown = true;
    auto& pointer = s_.pointer;
    if (LineRef p = L(44)) {
        pointer.Caption = *p;
        v.PointerTarget = LastBodyNamed(t, DropChars(*p, 3));
    }
    Number(L(45), pointer.Left);
    Number(L(46), pointer.Top);
    Whole(L(47), pointer.Color);
}

void Reader::DashWindows() {
    s_.dash = {};
    const auto start = map_.Start(Section::CommandButtons);
    if (!start) return;
    for (int w = 0; w < DashWindowCount; ++w) {
        LineRef first = SectionLine(*start, static_cast<std::size_t>(2 * w + 1));
        if (!first || *first == "-1") continue;
        LineRef second = SectionLine(*start, static_cast<std::size_t>(2 * w + 2));
        DashPlacement& d = s_.dash[static_cast<std::size_t>(w)];
        d.Shown = true;
        d.Top = N.Single(*first);
        if (second) d.Left = N.Single(*second);
    }
}

void Reader::CaptionRecords() {
    const auto start = map_.Start(Section::CaptionRecords);
    s_.held.captions = start.has_value();
    if (!start) return;
    for (std::size_t m = 0; m < s_.captions.size(); ++m) {
        auto L = [&](std::size_t k) { return SectionLine(*start, 12 * m + k); };
        CaptionRecord& c = s_.captions[m];
        // A tagged load narrows every caption before it reads them.
        c.Width = 3;
        if (LineRef p = L(1)) c.Text = Module1::DecodeFileText(*p);
        if (LineRef p = L(2)) c.FontName = *p;
        Number(L(3), c.FontSize);
        Whole(L(4), c.ForeColor);
        Flag(L(5), c.FontBold);
        Flag(L(6), c.FontItalic);
        Flag(L(7), c.FontStrikethru);
        Flag(L(8), c.FontUnderline);
        Number(L(9), c.Top);
        Number(L(10), c.Left);
        Number(L(11), c.Height);
        Number(L(12), c.Width);
    }
}

void Reader::Commands() {
    auto& list = s_.commands;
    list.clear();
    const auto start = map_.Start(Section::AutoPilot);
    if (!start || *start >= lines_.size()) return;
    // The count line; the list holds the records actually read.
    const std::string& countLine = lines_[*start];
    if (countLine == "</Auto Pilot>" || IsDocumentEnd(countLine)) return;
    ForEachRecord(lines_, *start + 1, "</Auto Pilot>", CommandRecordLines, [&](std::size_t i) {
        if (list.size() >= static_cast<std::size_t>(engine::MaxAutopilotCommands)) {
            ++report_.recordsLeftOut;
            return;
        }
        Command c;
        c.Line = lines_[i];
        Number(&lines_[i + 1], c.Time);
        c.Comment = Module1::DecodeFileText(Unquoted(lines_[i + 2]));
        list.push_back(std::move(c));
    });
}

}  // namespace

TaggedRead ReadTaggedSituation(const std::vector<std::string>& lines, Situation now) {
    TaggedRead r{std::move(now), {}};
    r.situation.format = SituationFormat::Tagged;
    Reader read(lines, r.situation, r.report);
    // The order the sections are restored in, which is the order of the
    // report's notes.
    read.Bodies();
    read.Boxes(BoxKind::Distance);
    read.Boxes(BoxKind::Orbit);
    read.Settings();
    read.DashWindows();
    read.CaptionRecords();
    read.Boxes(BoxKind::Thrust);
    read.Commands();
    return r;
}

}  // namespace files
