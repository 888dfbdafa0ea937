// The text of a tagged situation file, one value per line.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/bodycolumns.h"
#include "engine/module1.h"
#include "files/tagged.h"
#include "files/taggedsettings.h"
#include "platform/core/numtext.h"

namespace files {

// The three helpers fix how each number type looks in the file; WriteBodies uses them as well as
// Writer, so a change here alters body records and settings alike.
std::string DoubleText(double v) { return platform::FileNumber(v); }
std::string SingleText(float v) { return platform::FileSingle(v); }
std::string WholeText(long long v) { return platform::StrInt(v) + ' '; }

// A carriage return inside a value would look like a line end and push the following lines out of
// place, so it becomes a blank: "a\rb" is written as "a b". The line then gets its own "\r\n".
void AppendLine(std::string& out, std::string_view text) {
    if (text.find('\r') == std::string_view::npos) {
        out += text;
    } else {
        for (const char c : text) out += c == '\r' ? ' ' : c;
    }
    out += "\r\n";
}

namespace {

// Appends lines to a string and counts them. Output has to go through Text or End, which each add
// one to lines_; text put into the string directly would make the reported line number wrong.
class Writer {
public:
    explicit Writer(std::string& out) : out_(out) {}

    void Text(std::string_view s) {
        AppendLine(out_, s);
        ++lines_;
    }
    void Raw(const char* s) { Text(s); }
    void Number(double v) {
        Check(std::isfinite(v));
        out_ += DoubleText(v);
        End();
    }
    void Single(float v) {
        Check(std::isfinite(v));
        out_ += SingleText(v);
        End();
    }
    void Whole(long long v) {
        out_ += WholeText(v);
        End();
    }
    // A whole-number setting held as a double: rounded; a value that is not
    // a whole number of the file's range is written as 0.
    void WholeOf(double v) { Whole(platform::ToInt32(v).value_or(0)); }
    void Flag(bool b) { Raw(platform::BoolText(b)); }
    // A line already formed, holding a number that may not be finite.
    void NumberLine(const std::string& s, bool finite) {
        Check(finite);
        Text(s);
    }

    // The line of the first number that is not finite; 0 when none.
    std::size_t FirstNonFiniteLine() const { return nonFinite_; }

private:
    void End() {
        out_ += "\r\n";
        ++lines_;
    }
    // A number that is not finite reads back as something else; the caller
    // refuses to save such a text rather than write a wrong number.
    void Check(bool finite) {
        // Only the first such line is kept. Lines count from 1, which leaves 0 free to mean that
        // none was found.
        if (!finite && nonFinite_ == 0) nonFinite_ = lines_ + 1;
    }
    // The string belongs to the caller and must outlive the writer.
    std::string& out_;
    std::size_t lines_ = 0;
    std::size_t nonFinite_ = 0;
};

// The orientation mode as one digit; a mode outside 0..4 means none.
char ModeDigit(int16_t mode) { return mode >= 0 && mode <= 4 ? static_cast<char>('0' + mode) : '0'; }

// A number with no blank before or after it, every digit kept.
std::string Bare(double v) {
    std::string s = platform::StrExact(v);
    if (!s.empty() && s[0] == ' ') s.erase(0, 1);
    return s;
}

// Each box takes seven lines: a separator holding one blank, two coordinates, two texts and two
// whole numbers. Boxes past MaxBoxSlots are left out, and an unset coordinate or number is written
// as 0 so that the record keeps its length.
void WriteBoxes(Writer& w, const std::vector<Box>& boxes, BoxKind kind) {
    const std::size_t count = boxes.size() < MaxBoxSlots ? boxes.size() : MaxBoxSlots;
    for (std::size_t k = 0; k < count; ++k) {
        const Box& b = boxes[k];
        w.Raw(" ");
        // Thrust boxes store Top before Left, the other kinds Left before Top. Nothing on the line
        // tells them apart, so the order must follow the kind.
        if (kind == BoxKind::Thrust) {
            w.Single(b.Top.value_or(0));
            w.Single(b.Left.value_or(0));
        } else {
            w.Single(b.Left.value_or(0));
            w.Single(b.Top.value_or(0));
        }
        w.Text(b.Text1);
        w.Text(b.Text2);
        w.Whole(b.A.value_or(0));
        w.Whole(b.B.value_or(0));
    }
}

// A line of the settings section or of a caption record.
template <class Item, class T>
void WriteValue(Writer& w, const Item& item, const T& value) {
    using K = SettingKind;
    // The kind is known at compile time, so only the matching branch is compiled for a setting and
    // the others need not accept its type. A new SettingKind needs a branch here: without one no
    // line is written and all later lines of the section move up.
    constexpr K kind = Item::kind;
    if constexpr (kind == K::Number || kind == K::Positive) {
        w.Number(value);
    } else if constexpr (kind == K::Single || kind == K::WholeSingle) {
        w.Single(WrittenValue(item, value));
    } else if constexpr (kind == K::Whole || kind == K::Focus || kind == K::WholeColour || kind == K::Interval) {
        if constexpr (std::is_floating_point_v<T>) {
            w.WholeOf(value);
        } else {
            w.Whole(WrittenValue(item, value));
        }
    } else if constexpr (kind == K::Flag || kind == K::TimeForward || kind == K::ShownFlag) {
        w.Flag(value);
    } else if constexpr (kind == K::Text || kind == K::Pointer) {
        w.Text(value);
    } else if constexpr (kind == K::Escaped) {
        w.Text(Module1::EncodeFileText(value));
    }
}

void WriteSData(Writer& w, const Situation& s) {
    ForEachSetting([&](const auto& item) {
        if (item.use != SettingUse::ReadOnly) WriteValue(w, item, item.at(s));
    });
}

// A placement always takes two lines, Top then Left. A hidden one writes -1 twice instead of being
// left out, so the ones after it keep their positions.
void WriteCommandButtons(Writer& w, const Situation& s) {
    for (const DashPlacement& d : s.dash) {
        if (d.Shown) {
            w.Single(d.Top.value_or(0));
            w.Single(d.Left.value_or(0));
        } else {
            w.Raw("-1");
            w.Raw("-1");
        }
    }
}

// Records follow each other with no separator and no count, 12 lines apiece, so a caption's place
// is known only from its line number. None of the caption items is read-only, hence no test of use
// as in WriteSData.
void WriteCaptions(Writer& w, const Situation& s) {
    for (const CaptionRecord& c : s.captions)
        ForEachCaptionLine([&](const auto& item) { WriteValue(w, item, item.at(c)); });
}

// Body 0 is written too, so objects = 3 gives four records, 0 to 3. A negative count is taken as 0
// and still writes body 0; a count above MaxBodyIndex is cut to it.
void WriteBodies(Writer& w, const BodyRows& t) {
    const int last = t.objects < 0 ? 0 : (t.objects > engine::MaxBodyIndex ? engine::MaxBodyIndex : t.objects);
    std::array<std::string, engine::BodyRecordLines> record;
    std::array<bool, engine::BodyRecordLines> finite{};
    for (int i = 0; i <= last; ++i) {
        // The buffers are shared by all bodies, and text columns append to their line, so without
        // this reset a body would carry over the text of the one before.
        for (std::string& line : record) line.clear();
        finite.fill(true);
        // Columns are placed by their line number, not by visiting order, and several may share a
        // line. Text is appended and the mode digit goes in front, so mode 2 and text "abc" give
        // "2abc" whichever comes first. The other number types replace the whole line.
        engine::ForEachBodyColumn<BodyRows>([&](const auto& c) {
            if (c.line == engine::NotInFile) return;
            const auto& value = (t.*c.member)[i];
            const auto at = static_cast<std::size_t>(c.line);
            std::string& line = record[at];
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::string>) {
                line += value;
            } else if constexpr (std::is_same_v<T, double>) {
                line = DoubleText(value);
                // The line is only text by the time it is written, so the result is kept beside it
                // for NumberLine to report.
                finite[at] = std::isfinite(value);
            } else if constexpr (std::is_same_v<T, float>) {
                line = SingleText(value);
                finite[at] = std::isfinite(value);
            } else if constexpr (std::is_same_v<T, int16_t>) {
                line.insert(line.begin(), ModeDigit(value));
            } else if constexpr (std::is_same_v<T, int32_t>) {
                line = WholeText(value);
            }
        });
        // Runs after the columns and overwrites index 15 onward, so a new column placed there
        // would be lost unless this start moves too.
        for (std::size_t k = 15; k < record.size(); ++k) record[k] = "Reserved for future use";
        w.Raw(" ");
        for (std::size_t k = 0; k < record.size(); ++k) w.NumberLine(record[k], finite[k]);
    }
}

// The count comes first and is already capped, so it matches the number of four-line records that
// follow.
void WriteCommands(Writer& w, const std::vector<Command>& commands) {
    const std::size_t count = std::min<std::size_t>(commands.size(), engine::MaxAutopilotCommands);
    w.Whole(static_cast<long long>(count));
    for (std::size_t i = 0; i < count; ++i) {
        const Command& c = commands[i];
        w.Raw(" ");
        w.Text(c.Line);
        w.Text(Bare(c.Time));
        w.Text("\"" + Module1::EncodeFileText(c.Comment) + "\"");
    }
}

}  // namespace

// The text is returned even when it holds a number that is not finite, so a caller that means to
// save it must pass firstNonFiniteLine and test for 0. The pointer may be null.
std::string WriteTaggedSituation(const Situation& s, std::size_t* firstNonFiniteLine) {
    std::string out;
    // A situation without bodies, boxes or commands takes about 1 KB; then
    // about 25 bytes a line, 19 lines a body.
    out.reserve(2048 + static_cast<std::size_t>(std::max(s.bodies.objects, 0)) * 520 + s.commands.size() * 120);
    Writer w(out);
    w.Raw(kTaggedMarker);
    w.Raw("<Distance Boxes>");
    WriteBoxes(w, s.BoxesOf(BoxKind::Distance), BoxKind::Distance);
    w.Raw("</Distance Boxes>");
    w.Raw("<Orbit Boxes>");
    WriteBoxes(w, s.BoxesOf(BoxKind::Orbit), BoxKind::Orbit);
    w.Raw("</Orbit Boxes>");
    w.Raw("<SData>");
    WriteSData(w, s);
    w.Raw("</SData>");
    w.Raw("<Command Buttons>");
    WriteCommandButtons(w, s);
    w.Raw("</Command Buttons>");
    w.Raw("<Captions>");
    WriteCaptions(w, s);
    w.Raw("</captions>");
    w.Raw("<Thrust Box>");
    WriteBoxes(w, s.BoxesOf(BoxKind::Thrust), BoxKind::Thrust);
    w.Raw("</Thrust Box>");
    w.Raw("<Objects>");
    WriteBodies(w, s.bodies);
    w.Raw("</Objects>");
    w.Raw("<Auto Pilot>");
    WriteCommands(w, s.commands);
    w.Raw("</Auto Pilot>");
    w.Raw("</OrVALON>");
    if (firstNonFiniteLine) *firstNonFiniteLine = w.FirstNonFiniteLine();
    return out;
}

}  // namespace files
