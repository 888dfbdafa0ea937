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
#include "files/taggedsettings.h"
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
    Reader(const Lines& lines, const TaggedLayout& map, Situation& s, LoadReport& report)
        : lines_(lines), map_(map), s_(s), report_(report) {
        NoteCutShort(lines, map_, report);
        NoteMissingSections(map_, report);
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
        typename SettingValue<T>::type value{};
        const bool ok = platform::SetIfFinite(value, kTaggedReader.Lenient(*p));
        if (ok) target = value;
        if (!ok || !StartsWithNumber(*p)) NoteUnreadable(p);
    }
    // A whole number: 32 bits for a colour, 16 bits otherwise.
    template <class T>
    void Whole(LineRef p, T& target) {
        if (!p) return;
        using V = typename SettingValue<T>::type;
        std::optional<V> v;
        if constexpr (std::is_same_v<V, int32_t>) {
            v = kTaggedReader.Whole32(*p);
        } else if (const auto w = kTaggedReader.Whole16(*p)) {
            v = static_cast<V>(*w);
        }
        if (v) target = *v;
        if (!v || !StartsWithNumber(*p)) NoteUnreadable(p);
    }
    // A line that must be a number as a whole.
    template <class T>
    void WholeTextNumber(LineRef p, T& target) {
        if (!p) return;
        if (const auto v = kTaggedReader.WholeText(*p)) platform::SetIfFinite(target, *v);
    }
    void WholeTextColour(LineRef p, int32_t& target) {
        if (!p) return;
        if (const auto v = kTaggedReader.WholeText(*p))
            if (const auto w = platform::ToInt32(*v)) target = *w;
    }
    void Flag(LineRef p, bool& target) {
        if (!p) return;
        if (const auto v = kTaggedReader.Flag(*p)) target = *v;
    }
    // A line of the settings section or of a caption record, into its value.
    template <class Item, class T>
    void ReadValue(const Item& item, LineRef p, T& target);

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
    const TaggedLayout& map_;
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
    ForEachRecord(lines_, *start, Section::Objects, [&](std::size_t i) {
        ++k;
        if (k > engine::MaxBodyIndex) {
            ++report_.recordsLeftOut;
            return;
        }
        const int b = static_cast<int>(k);
        engine::ForEachBodyColumn<BodyRows>([&](const auto& c) {
            if (c.line == engine::NotInFile) return;
            const std::string& line = lines_[i + static_cast<std::size_t>(c.line)];
            auto& column = t.*c.member;
            auto target = column[b];
            using T = decltype(target);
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
            column.Set(b, std::move(target));
        });
        t.ObjTrailColor.Set(b, Module1::MakeTrailColor(t.objcolor[b]));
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
    ForEachRecord(lines_, *start, section, [&](std::size_t i) {
        if (boxes.size() >= static_cast<std::size_t>(MaxBoxSlots)) {
            ++report_.recordsLeftOut;
            return;
        }
        Box r;
        if (kind == BoxKind::Thrust) {
            r.Top = kTaggedReader.Single(lines_[i]);
            r.Left = kTaggedReader.Single(lines_[i + 1]);
            r.Text1 = lines_[i + 2];
            r.Text2 = lines_[i + 3];
            r.A = BodyIndex(kTaggedReader.Lenient(lines_[i + 4]), 0);
            r.B = BodyIndex(kTaggedReader.Lenient(lines_[i + 5]), 0);
        } else {
            float left = 0, top = 0;
            if (const auto v = kTaggedReader.WholeText(lines_[i]); v && platform::SetIfFinite(left, *v)) r.Left = left;
            if (const auto v = kTaggedReader.WholeText(lines_[i + 1]); v && platform::SetIfFinite(top, *v)) r.Top = top;
            r.A = SameNameHighest(BodyIndex(kTaggedReader.WholeText(lines_[i + 4]), 1));
            r.B = SameNameHighest(BodyIndex(kTaggedReader.WholeText(lines_[i + 5]), kind == BoxKind::Orbit ? 0 : 1));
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
    const std::size_t length = SettingsLength(lines_, *start);
    ForEachSetting([&](const auto& item) {
        if (item.use == SettingUse::WriteOnly || static_cast<std::size_t>(item.line) > length) return;
        if (LineRef p = SectionLine(*start, static_cast<std::size_t>(item.line))) ReadValue(item, p, item.at(s_));
    });
    s_.bodies.focusobj = std::clamp(s_.bodies.focusobj, 0, s_.bodies.objects);
    if (length == kSettingsLinesAutosave) {
        // An older file without scale bar and pointer: the bar hidden at its
        // default place.
        auto& bar = s_.scaleBar;
        bar.Visible = false;
        bar.Width = 116;
        bar.Top = 408;
        bar.Left = 16;
    }
}

template <class Item, class T>
void Reader::ReadValue(const Item&, LineRef p, T& target) {
    using K = SettingKind;
    constexpr K kind = Item::kind;
    if constexpr (kind == K::Number || kind == K::Single) {
        Number(p, target);
    } else if constexpr (kind == K::Positive) {
        // A zoom or time step that is not a positive number would divide by
        // zero everywhere; such a line is passed over.
        const double v = kTaggedReader.Lenient(*p);
        if (std::isfinite(v) && v > 0) {
            target = v;
        } else {
            NoteUnreadable(p);
        }
    } else if constexpr (kind == K::Whole) {
        Whole(p, target);
    } else if constexpr (kind == K::Flag) {
        Flag(p, target);
    } else if constexpr (kind == K::Text) {
        target = *p;
    } else if constexpr (kind == K::Escaped) {
        target = Module1::DecodeFileText(*p);
    } else if constexpr (kind == K::Focus) {
        const auto focus = kTaggedReader.Whole16(*p);
        if (focus && *focus >= 0 && *focus <= s_.bodies.objects) target = *focus;
    } else if constexpr (kind == K::TimeForward) {
        if (const auto forward = kTaggedReader.Flag(*p)) {
            target = *forward;
            s_.view.RotateClockwise = *forward;
        }
    } else if constexpr (kind == K::WholeSingle) {
        WholeTextNumber(p, target);
    } else if constexpr (kind == K::WholeColour) {
        WholeTextColour(p, target);
    } else if constexpr (kind == K::Interval) {
        const auto every = kTaggedReader.Whole16(*p);
        if (every && *every >= 1) target = *every;
    } else if constexpr (kind == K::ShownFlag) {
        if (*p == "True") target = true;
    } else if constexpr (kind == K::Pointer) {
        target = *p;
        s_.view.PointerTarget = LastBodyNamed(s_.bodies, DropChars(*p, 3));
    }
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
        d.Top = kTaggedReader.Single(*first);
        if (second) d.Left = kTaggedReader.Single(*second);
    }
}

void Reader::CaptionRecords() {
    const auto start = map_.Start(Section::CaptionRecords);
    s_.held.captions = start.has_value();
    if (!start) return;
    for (std::size_t m = 0; m < s_.captions.size(); ++m) {
        CaptionRecord& c = s_.captions[m];
        // A tagged load narrows every caption before it reads them.
        c.Width = 3;
        ForEachCaptionLine([&](const auto& item) {
            const std::size_t line = kCaptionRecordLines * m + static_cast<std::size_t>(item.line);
            if (LineRef p = SectionLine(*start, line)) ReadValue(item, p, item.at(c));
        });
    }
}

void Reader::Commands() {
    auto& list = s_.commands;
    list.clear();
    const auto start = map_.Start(Section::AutoPilot);
    if (!start || *start >= lines_.size()) return;
    // The count line; the list holds the records actually read.
    const std::string& countLine = lines_[*start];
    if (IsTagLine(countLine, TagsOf(Section::AutoPilot).close) || IsDocumentEnd(countLine)) return;
    ForEachRecord(lines_, *start + 1, Section::AutoPilot, [&](std::size_t i) {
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
    const TaggedLayout map = MapTaggedSections(lines);
    if (map.misaligned) {
        // Read by count past that line, every later value would land in its
        // neighbour's place: nothing is read.
        NoteMisaligned(map, r.report);
        return r;
    }
    r.situation.format = SituationFormat::Tagged;
    Reader read(lines, map, r.situation, r.report);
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
