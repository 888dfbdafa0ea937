// Reading the older positional situation format: the item splitter, the
// items by name, and the situation they give. Every value is checked before
// it is stored: a number that does not fit its target, or a body index
// outside the table, leaves the value the program holds.
#include "files/positional.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <type_traits>

#include "engine/bodycolumns.h"
#include "engine/module1.h"
#include "files/numberreader.h"
#include "platform/core/guard.h"
#include "platform/core/numtext.h"
#include "platform/core/resumefile.h"
#include "platform/core/textfile.h"

namespace files {

// ---- Items ---------------------------------------------------------------------

std::vector<std::string> SplitPositionalItems(std::string_view text) {
    // Commas and line ends separate items alike, so a record may run over several lines. Two
    // separators in a row give an empty item, which keeps the later items at their positions,
    // while a separator at the very end of the text adds none: "a,,b," gives "a", "" and "b".
    std::vector<std::string> items;
    const std::size_t n = text.size();
    std::size_t i = 0;
    // Consumes one separator at i (a comma, or a line end of one or two
    // characters).
    auto separator = [&] {
        if (i >= n) return;
        if (text[i] == '\r') {
            // A carriage return and the line feed after it are one separator; taken as two they
            // would add an empty item at each line end and shift all that follows.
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
            // A quote that is never closed takes the rest of the text, separators included, as the
            // last item.
            if (close == std::string_view::npos) {
                items.emplace_back(text.substr(i + 1));
                break;
            }
            items.emplace_back(text.substr(i + 1, close - i - 1));
            // Inside quotes, commas, line ends and blanks belong to the item. What stands between
            // the closing quote and the next separator is dropped: the text "a,b"x,2 gives the
            // items a,b and 2.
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
    // Characters are counted in UTF-8: a byte of the form 10xxxxxx continues the character before
    // it and is stepped over with it. In "éa" character 1 therefore starts at byte 2.
    std::size_t i = 0;
    for (std::size_t c = 0; c < k && i < s.size(); ++c) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    }
    return i;
}

// Counts the bytes that do not continue a character, so it agrees with CharOffset on valid UTF-8.
std::size_t CharLength(std::string_view s) {
    std::size_t count = 0;
    for (const char c : s) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

}  // namespace

// Columns a to b count from 1 and include both ends. Columns past the end of the text are simply
// missing: columns 2 to 5 of "abc" give "bc", and columns 4 to 5 give an empty string, because
// CharOffset stops at the size and substr accepts that position.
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

// Counts from the end in characters: the last 2 of "abcdef" start at offset 6 - 2 = 4 and give
// "ef". A text of n characters or fewer comes back whole, so the subtraction cannot wrap below
// zero.
std::string LastChars(std::string_view s, int n) {
    if (n <= 0) return std::string();
    const std::size_t len = CharLength(s);
    if (len <= static_cast<std::size_t>(n)) return std::string(s);
    return std::string(s.substr(CharOffset(s, len - static_cast<std::size_t>(n))));
}

// ---- The items of a file ---------------------------------------------------------

namespace {

using Item = PositionalItem;

// The file's fixed order is 29 header items, 16 caption items (4 slots of 4), one marker, then 100
// extended items if the marker says so, then body records of 18 items and last the commands in
// threes. These counts set where each part starts, so changing one shifts everything read after
// it.
constexpr int kHeaderItems = 29;
constexpr int kCaptionItems = 16;
constexpr int kExtendedItems = 100;
constexpr int kBodyRecordItems = 18;
// A body record's first items hold the body table's stored columns of record
// lines 0..10 (name, mass, reference, colour, size, position, velocity), in
// that order; the rest are not read.
constexpr int kBodyColumnItems = 11;

struct BodyItems {
    int Index = 0;  // the body it fills
    std::array<std::string, kBodyColumnItems> values;
};

// A whole positional file, every item as read.
struct Items {
    std::array<std::string, kHeaderItems> Header;
    std::array<std::string, kCaptionItems> Captions;
    std::string Marker46;
    std::optional<std::array<std::string, kExtendedItems>> Extended;
    int objects = 0;  // item 23, checked
    std::vector<BodyItems> Bodies;
    std::vector<std::array<std::string, 3>> Commands;  // complete records, at most 10000

    // Header or extended item n; "" when absent.
    const std::string& operator[](Item item) const {
        // The empty string is static because the operator returns a reference, which must outlive
        // the call. Callers rely on the empty result: without the extended block, its items
        // compare unequal to "True" and the boxes they describe stay closed.
        static const std::string none;
        const int n = static_cast<int>(item);
        if (n >= 1 && n <= kHeaderItems) return Header[static_cast<std::size_t>(n - 1)];
        if (n == static_cast<int>(Item::ExtendedMarker)) return Marker46;
        const int first = static_cast<int>(Item::OrbitBoxOpen);
        if (Extended && n >= first && n < first + kExtendedItems) return (*Extended)[static_cast<std::size_t>(n - first)];
        return none;
    }
    // Item k (0..3: text, font, attributes, layout) of caption slot 1..4.
    const std::string& Caption(int slot, int k) const { return Captions[static_cast<std::size_t>(4 * (slot - 1) + k)]; }
};

// Walks the items once from front to back and gives nothing as soon as a required part is short,
// so the caller gets either a complete set or none. Only the commands at the end may be absent or
// cut off.
std::optional<Items> ParseItems(std::string_view text) {
    const std::vector<std::string> items = SplitPositionalItems(text);
    std::size_t at = 0;
    // Each advance of at is covered by a check of remaining() beforehand; at thus stays within the
    // size and this unsigned difference cannot wrap.
    auto remaining = [&] { return items.size() - at; };
    if (items.empty() || items[0] != "oRVALON") return std::nullopt;

    Items s;
    const std::size_t fixed = kHeaderItems + kCaptionItems + 1;
    if (remaining() < fixed) return std::nullopt;
    for (auto& h : s.Header) h = items[at++];
    for (auto& c : s.Captions) c = items[at++];
    s.Marker46 = items[at++];
    // Only the exact text "True" announces the extended block. With any other text the body
    // records start at the very next item.
    if (s.Marker46 == "True") {
        if (remaining() < kExtendedItems) return std::nullopt;
        s.Extended.emplace();
        for (auto& e : *s.Extended) e = items[at++];
    }

    // The count steers the loop over the body records below, so one that is negative, too large
    // for 16 bits or above the table's last index refuses the file. An item holding no number
    // reads as 0.
    const auto objects = kPositionalReader.Whole16(s[Item::Objects]);
    if (!objects || *objects < 0 || *objects > engine::MaxBodyIndex) return std::nullopt;
    s.objects = *objects;

    s.Bodies.reserve(static_cast<std::size_t>(s.objects) + 1);
    for (int i = 0; i <= s.objects; ++i) {
        if (remaining() < kBodyRecordItems) return std::nullopt;
        BodyItems b;
        for (std::size_t k = 0; k < b.values.size(); ++k) b.values[k] = items[at + k];
        // Without a record for the floating focus point the first record is
        // body 1, and the loop still ends with body objects.
        const std::string& name = b.values[0];
        // With objects = 3, a first record named "Floating" or unnamed gives records 0, 1, 2 and
        // 3, four in all. Any other name makes that record body 1, and only 2 and 3 follow.
        // Reading four there would take the first commands for a body.
        if (i == 0 && !name.empty() && name != "Floating") i = 1;
        b.Index = i;
        at += kBodyRecordItems;
        s.Bodies.push_back(std::move(b));
    }

    // One or two items left over at the end are no complete command and are passed over, as is
    // whatever follows once the table's limit is reached.
    while (remaining() >= 3 && s.Commands.size() < static_cast<std::size_t>(engine::MaxAutopilotCommands)) {
        s.Commands.push_back({items[at], items[at + 1], items[at + 2]});
        at += 3;
    }
    return s;
}

// ---- Conversions -------------------------------------------------------------------

template <class T>
void SetNum(std::string_view s, T& target) {
    // An item without a number reads as 0 and is stored as 0. The target keeps its value only when
    // the number is not finite or does not fit its type.
    platform::SetIfFinite(target, kPositionalReader.Lenient(s));
}

template <class T>
void SetWhole16(std::string_view s, T& target) {
    if (const auto v = kPositionalReader.Whole16(s)) target = *v;
}

// A body index read from a file: kept only when it names a place of the
// table, 0..objects.
std::optional<int16_t> BodyIndexOf(std::string_view s, int objects) {
    // The upper bound is the file's own body count, not the table's size, so an index can never
    // name a body left over from the situation held before. An empty item gives 0, which is within
    // range.
    const auto v = kPositionalReader.Whole16(s);
    if (!v || *v < 0 || *v > objects) return std::nullopt;
    return *v;
}

// Items starting this way carry no value; CaptionOf then leaves the matching part of the caption
// unset.
bool StartsWithPlaceholder(std::string_view s) { return s.substr(0, 4) == "rffu"; }

// Item 29: up to ten numbers from column 2, each closed by "!": top and left
// of each dash-board window. A number that is negative or missing gives no
// value; a window whose two numbers both do stays closed.
std::array<DashPlacement, DashWindowCount> DashWindowsOf(const std::string& item) {
    // After its first character, "x120!40!-1!-1!" gives 120, 40 and two numbers without a value:
    // the first window is placed at top 120, left 40, and the second stays closed.
    std::array<DashPlacement, DashWindowCount> dash{};
    if (item == "rffu18" || item == "rffu") return dash;
    const std::string rest = ItemFrom(item, 2);
    std::array<std::optional<float>, 2 * DashWindowCount> values{};
    std::size_t start = 0;
    for (auto& v : values) {
        const std::size_t bang = rest.find('!', start);
        // The numbers end at the last "!"; text after it is not read, and the remaining values
        // stay empty.
        if (bang == std::string::npos) break;
        const double x = kPositionalReader.Lenient(std::string_view(rest).substr(start, bang - start));
        float f = 0;
        if (x >= 0 && platform::SetIfFinite(f, x)) v = f;
        start = bang + 1;
    }
    for (std::size_t w = 0; w < dash.size(); ++w) {
        auto& d = dash[w];
        d.Top = values[2 * w];
        d.Left = values[2 * w + 1];
        // This asks whether a value is present, not whether it is nonzero: a window at 0, 0 is
        // shown, and one usable number out of the two is enough.
        d.Shown = d.Top || d.Left;
    }
    return dash;
}

// Each of the slot's four items is judged by itself, so a caption can bring a text and still leave
// its font, attributes or place unset.
ScaledCaption CaptionOf(const Items& s, int slot) {
    const std::string& text = s.Caption(slot, 0);
    const std::string& font = s.Caption(slot, 1);
    const std::string& attr = s.Caption(slot, 2);
    const std::string& layout = s.Caption(slot, 3);
    ScaledCaption c;
    if (!StartsWithPlaceholder(text)) c.Text = Module1::DecodeFileText(text);
    if (!StartsWithPlaceholder(font)) c.FontName = font;
    if (!StartsWithPlaceholder(attr)) {
        ScaledCaption::Style st;
        st.Bold = ItemColumns(attr, 16, 16) == "y";
        st.Italic = ItemColumns(attr, 17, 17) == "y";
        st.Strikethru = ItemColumns(attr, 18, 18) == "y";
        st.Underline = ItemColumns(attr, 19, 19) == "y";
        SetNum(ItemColumns(attr, 1, 15), st.FontFrac);
        // The colour is taken from the end of the item, not from a fixed column; it stays empty
        // when the number does not fit 32 bits.
        st.ForeColor = kPositionalReader.Whole32(LastChars(attr, 10));
        c.Attributes = st;
    }
    if (!StartsWithPlaceholder(layout)) {
        ScaledCaption::Layout l;
        SetNum(ItemColumns(layout, 1, 15), l.TopFrac);
        SetNum(ItemColumns(layout, 16, 30), l.HeightFrac);
        SetNum(ItemColumns(layout, 31, 45), l.WidthFrac);
        // In a 60-character item the last 15 characters are columns 46 to 60, right after the
        // width.
        SetNum(LastChars(layout, 15), l.LeftFrac);
        c.Place = l;
    }
    return c;
}

// Five 15-character columns: state, top, left, width, height.
WindowPlace PlaceOf(const std::string& item) {
    WindowPlace p;
    // Missing columns read as 0, so a blank item gives a place of zeros, not an empty one. The
    // fields stay empty only for numbers that do not fit. The height comes from the end of the
    // item, columns 61 to 75 when it is complete.
    p.WindowState = kPositionalReader.Whole16(ItemColumns(item, 1, 15));
    p.Top = kPositionalReader.Single(ItemColumns(item, 16, 30));
    p.Left = kPositionalReader.Single(ItemColumns(item, 31, 45));
    p.Width = kPositionalReader.Single(ItemColumns(item, 46, 60));
    p.Height = kPositionalReader.Single(LastChars(item, 15));
    return p;
}

void ReadHeader(const Items& s, Situation& out) {
    auto& v = out.view;
    auto& t = out.bodies;
    auto& c = out.clock;
    // These two lines only ever open a box. With any other text, Loaded stays as ReadOldSituation
    // carried it over, and ReadBoxes goes by the result.
    if (s[Item::RefBox1Open] == "true" || s[Item::RefBox1Open] == "True") out.referenceBoxes[0].Loaded = true;
    if (s[Item::RefBox2Open] == "true" || s[Item::RefBox2Open] == "True") out.referenceBoxes[1].Loaded = true;
    // A zoom or time step that is not a positive number would divide by zero
    // everywhere; such an item is passed over.
    if (const double z = kPositionalReader.Lenient(s[Item::ScalePixel]); std::isfinite(z) && z > 0) v.ScalePixel = z;
    SetNum(s[Item::SecondsElapsed], c.SecondsElapsed);
    if (const double step = kPositionalReader.Lenient(s[Item::Timescale]); std::isfinite(step) && step > 0)
        c.timescale = step;
    SetNum(s[Item::OffsetX], v.OffsetX);
    SetNum(s[Item::OffsetY], v.OffsetY);
    if (const auto focus = BodyIndexOf(s[Item::FocusObject], s.objects)) t.focusobj = *focus;
    t.objects = s.objects;
    // A refused focus index leaves the focus of the situation held before, which may lie beyond
    // the new table. With a held focus of 12, a file of 5 objects and a focus item of 9, the 9 is
    // refused and the clamp brings 12 down to 5. The new count must be set first.
    t.focusobj = std::clamp(t.focusobj, 0, t.objects);
    if (const auto b = kPositionalReader.Flag(s[Item::Menus])) v.menus = *b;
    v.llabels = s[Item::Labels] == "True";
    // One item sets both directions, always opposite to each other; a text that is no flag leaves
    // both as they were.
    if (const auto backwards = kPositionalReader.Flag(s[Item::TimeBackwards])) {
        c.TimeForward = !*backwards;
        v.RotateClockwise = *backwards;
    }
    out.files.IsItNameRead = s[Item::SituationPath];
}

void ReadExtended(const Items& s, const std::string& path, Situation& out) {
    auto& v = out.view;
    auto& f = out.files;
    const std::string& rotating = s[Item::RotatingFrame];
    v.RotatingFrame = false;
    // The item is a "y" with the number right behind it: "y24.5" turns the frame on with a period
    // of 24.5. Without the "y" the held period is left alone.
    if (rotating.rfind('y', 0) == 0) {
        v.RotatingFrame = true;
        SetNum(ItemFrom(rotating, 2), v.RotatingPeriod);
    }
    // Replaces the direction the header gave, which is why ReadHeader has to run first.
    // RotateClockwise keeps what the header set.
    out.clock.TimeForward = s[Item::TimeForward] == "True";
    out.main.BackColor = kPositionalReader.Whole32(s[Item::BackColor]);
    const std::string& exaggerate = s[Item::Exaggerate];
    v.ExaggerateSizes = exaggerate.rfind('y', 0) == 0;
    if (v.ExaggerateSizes) SetWhole16(ItemFrom(exaggerate, 2), v.ExaggerationFactor);
    SetWhole16(s[Item::MinObjectSize], v.MinObjectSize);

    out.main.place = PlaceOf(s[Item::MainWindowPlace]);
    // A minimised window is restored maximised.
    auto& state = out.main.place.WindowState;
    if (state && *state == 1) state = 2;

    const std::string& anchor = s[Item::Anchor];
    v.anchor = anchor.rfind('y', 0) == 0;
    // The first and the last character are separate switches: "yn" sets the anchor alone, while a
    // single "y" is both first and last and sets the two.
    f.FileWindowedView = !anchor.empty() && anchor.back() == 'y';

    auto& thrust = out.thrustBox;
    thrust.Loaded = s[Item::ThrustBoxOpen] == "y";
    if (thrust.Loaded) {
        thrust.place = PlaceOf(s[Item::ThrustBoxPlace]);
        std::string names = s[Item::ThrustBoxNames];
        const std::size_t len = CharLength(names);
        // Padding fills the three columns before they are cut. Without it, a 30-character item
        // would give its reference name as the altitude too, since LastChars counts from the end;
        // padded, it gives blanks. The length is in characters, so accented names do not shift the
        // columns.
        if (len < 45) names.append(45 - len, ' ');
        thrust.ObjectName = ItemColumns(names, 1, 15);
        thrust.ReferenceName = ItemColumns(names, 16, 30);
        thrust.Azimuth = ItemColumns(names, 31, 45);
        thrust.Altitude = LastChars(names, 15);
    }

    const std::string& drawing = s[Item::Drawing];
    // Both switches are on unless an "n" turns them off, so an empty item leaves them on.
    v.trails = ItemColumns(drawing, 2, 2) != "n";
    v.pplot = !(!drawing.empty() && drawing.back() == 'n');

    std::string dir = platform::NormalizeSeparators(s[Item::ResumedFromDir]);
    // An empty folder stays empty; adding the slash to it would turn it into the root.
    if (!dir.empty() && dir.back() != '/') dir += '/';
    f.ResumedFromDir = dir;
    f.ResumedFromName = platform::NormalizeSeparators(s[Item::ResumedFromName]);

    const std::string& autosave = s[Item::AutoSave];
    f.AutoSaveOn = false;
    float interval = 0;
    // A resume file never turns autosave on, whatever its item holds. Otherwise the first 20
    // columns must give a nonzero interval that fits, and the interval, count, maximum and next
    // time are taken only then; with autosave off they keep their held values.
    if (!platform::IsResumeFile(path) &&
        platform::SetIfFinite(interval, kPositionalReader.Lenient(ItemColumns(autosave, 1, 20))) && interval != 0) {
        f.AutoSaveInterval = interval;
        SetWhole16(LastChars(autosave, 10), f.AutoSaveCount);
        f.AutoSaveOn = true;
    }
    if (f.AutoSaveOn) {
        SetWhole16(s[Item::AutoSaveMax], f.AutoSaveMax);
        SetNum(s[Item::AutoSaveNextTime], f.AutoSaveNextTime);
    }
}

void ReadBodies(const Items& s, Situation& out) {
    auto& t = out.bodies;
    // 0 or 1, depending on whether the file had a record for index 0. When it had none, row 0
    // keeps what the program holds.
    out.firstRecord = s.Bodies.empty() ? 0 : s.Bodies.front().Index;
    out.lastRecord = s.objects;
    for (const BodyItems& b : s.Bodies) {
        const int i = b.Index;
        // With a count of 0 and a first record bearing an ordinary name, ParseItems numbers that
        // record 1, which is past the table and is skipped here.
        if (i < 0 || i > s.objects) continue;
        // The column table drives the reading: each column's line number picks the record item,
        // and its value type picks the conversion. A column added with a line from 0 to 10 is
        // therefore read here without further code.
        engine::ForEachBodyColumn<BodyRows>([&](const auto& c) {
            if (c.line < 0 || c.line >= kBodyColumnItems) return;
            const std::string& item = b.values[static_cast<std::size_t>(c.line)];
            auto& column = t.*c.member;
            // This is a copy of the held value, written back by Set at the end. A number that does
            // not fit leaves the copy unchanged, and the row then gets its old value again.
            auto target = column[i];
            using T = decltype(target);
            if constexpr (std::is_same_v<T, std::string>) {
                target = item;
            } else if constexpr (std::is_same_v<T, int32_t>) {
                if (const auto colour = kPositionalReader.Whole32(item)) target = *colour;
            } else if constexpr (std::is_floating_point_v<T>) {
                SetNum(item, target);
            }
            column.Set(i, std::move(target));
        });
        // Has to follow the columns, because it derives from the colour just stored for this row.
        t.ObjTrailColor.Set(i, Module1::MakeTrailColor(t.objcolor[i]));
    }
}

void ReadBoxes(const Items& s, Situation& out) {
    const std::string& tilt = s[Item::TiltBars];
    // In a 16-character item these are columns 1 to 8 and 9 to 16.
    out.main.HScroll1 = kPositionalReader.Whole16(FirstChars(tilt, 8));
    out.main.VScroll1 = kPositionalReader.Whole16(LastChars(tilt, 8));

    auto& orbit = out.orbitBox;
    orbit.Loaded = s[Item::OrbitBoxOpen] == "True";
    if (orbit.Loaded) {
        orbit.rbo1a = BodyIndexOf(s[Item::OrbitBoxBody], s.objects);
        orbit.Left = kPositionalReader.Single(s[Item::OrbitBoxLeft]);
        orbit.Top = kPositionalReader.Single(s[Item::OrbitBoxTop]);
    }

    // The second box's items are found by shifting the first box's by this distance, so the
    // enumerators of the two boxes must keep the same order and spacing.
    constexpr int kRefBoxItems = static_cast<int>(Item::RefBox2Open) - static_cast<int>(Item::RefBox1Open);
    for (int which = 0; which < 2; ++which) {
        ReferenceBox& r = out.referenceBoxes[static_cast<std::size_t>(which)];
        // Loaded was settled by ReadHeader, which must therefore run before this.
        if (!r.Loaded) continue;
        auto item = [&](Item first) { return s[static_cast<Item>(static_cast<int>(first) + which * kRefBoxItems)]; };
        r.Left = kPositionalReader.Single(item(Item::RefBox1Left));
        r.Top = kPositionalReader.Single(item(Item::RefBox1Top));
        r.First = item(Item::RefBox1First);
        r.Second = item(Item::RefBox1Second);
        r.a = BodyIndexOf(item(Item::RefBox1A), s.objects);
        r.b = BodyIndexOf(item(Item::RefBox1B), s.objects);
    }
}

}  // namespace

// Reads a text made up of commands alone, with no marker or header before them: line, time and
// comment in turn. A last group of fewer than three items is ignored.
std::vector<Command> ReadPositionalCommandList(std::string_view text) {
    const std::vector<std::string> items = SplitPositionalItems(text);
    std::vector<Command> list;
    for (std::size_t at = 0; at + 3 <= items.size() && list.size() < engine::MaxAutopilotCommands; at += 3) {
        Command c;
        c.Line = items[at];
        SetNum(items[at + 1], c.Time);
        c.Comment = items[at + 2];
        // The two bytes C3 BF, one UTF-8 character, become a comma. The text shrinks by a byte
        // each time, so the search goes on at p + 1, just behind the new comma, and finds a second
        // pair standing directly next to the first.
        for (std::size_t p = c.Comment.find("\xC3\xBF"); p != std::string::npos; p = c.Comment.find("\xC3\xBF", p + 1))
            c.Comment.replace(p, 2, ",");
        list.push_back(std::move(c));
    }
    return list;
}

}  // namespace files

namespace Module1 {

// Starts from the situation passed in and overwrites what the file gives, so values the file lacks
// or gets wrong stay as held. The items are parsed before that situation is touched. The path
// serves only to recognise a resume file.
std::optional<files::Situation> ReadOldSituation(std::string_view text, const std::string& path, files::Situation now) {
    using namespace files;
    const std::optional<Items> items = ParseItems(text);
    if (!items) return std::nullopt;
    std::optional<Situation> read(std::move(now));
    Situation& s = *read;
    s.format = SituationFormat::Positional;
    // The windows' places are the file's alone; what it leaves out keeps the
    // window's own.
    s.main = MainWindow{};
    s.boxes = {};
    s.orbitBox = OrbitBox{};
    s.thrustBox = ThrustBox{};
    for (ReferenceBox& r : s.referenceBoxes) {
        // Only the open state survives the reset, for ReadHeader to build on; position, names and
        // indices come from the file or stay empty.
        const bool loaded = r.Loaded;
        r = ReferenceBox{};
        r.Loaded = loaded;
    }

    // The order counts: the header sets the time direction that the extended items may replace,
    // and the open state of the reference boxes that ReadBoxes tests.
    ReadHeader(*items, s);
    s.dash = DashWindowsOf((*items)[PositionalItem::DashWindows]);
    for (int k = 1; k <= CaptionCount; ++k) s.scaledCaptions[static_cast<std::size_t>(k - 1)] = CaptionOf(*items, k);
    s.held.settings = items->Extended.has_value();
    if (s.held.settings) ReadExtended(*items, path, s);
    ReadBodies(*items, s);
    ReadBoxes(*items, s);
    // The held commands are dropped even when the file has none, so the two lists never mix.
    s.commands.clear();
    for (const auto& c : items->Commands) {
        Command command;
        command.Line = c[0];
        SetNum(c[1], command.Time);
        command.Comment = c[2];
        s.commands.push_back(std::move(command));
    }
    return read;
}

}  // namespace Module1
