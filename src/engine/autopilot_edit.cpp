/*
 * Turns the editor's fields into fixed-column command lines and back, with the command table
 * deciding columns, windows and checks. To compose, the choice and its variant select a row, each
 * field yields a text, the texts are checked for content and then for length, and only then is the
 * line put together. Reading back finds the row from the line's word, sets the variant and takes
 * each field from its window. Caption lines go through a separate record whose sizes are fractions
 * of the main window. The pre-fills copy the simulation state shared through Module1 into the
 * fields, with numbers shortened until they fit their columns.
 */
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



std::string Last(std::string_view s, int length) { return ReadWindow(s, ApWindow{ApWindow::Last, 0, length}); }

// One character, because each flag has a single column in the Caption line. DecodeCaptionLine
// takes nothing but "y" as set.
std::string FlagText(bool b) { return b ? "y" : "n"; }

// A window without width or height gives 0 instead of a division by zero.
double Fraction(double v, double of) { return of != 0 ? v / of : 0.0; }

// Where a read-back number lands in a 32-bit field; nothing when it cannot.
std::optional<int32_t> Whole32(double v) { return platform::ToInt32(platform::RoundHalfEven(v)); }

// Indexed by the value of LengthChoice, so the order here must follow that enum.
constexpr std::array<std::string_view, 4> kLengthWords = {"", "Km", "AU", "LY"};

std::string_view LengthWord(LengthChoice u) { return kLengthWords[static_cast<std::size_t>(u)]; }

// The match is exact, so digits or blanks standing where a unit would be give None. A Zoom line
// ending in "500" has "00" in its unit window and so has no unit.
LengthChoice LengthOf(std::string_view word) {
    if (word == "Km") return LengthChoice::Km;
    if (word == "AU") return LengthChoice::AU;
    if (word == "LY") return LengthChoice::LY;
    return LengthChoice::None;
}

// Earth masses in one of the given unit. Multiplying by it brings a typed mass to the unit the
// line holds: 2 Jupiter masses become about 628.97.
double ProbeMassFactor(ProbeMassUnit u) {
    switch (u) {
        case ProbeMassUnit::Kg: return 1 / 5.97369125232006e24;
        case ProbeMassUnit::Earth: return 1;
        case ProbeMassUnit::Solar: return 332946.050894784;
        case ProbeMassUnit::Jupiter: return 314.483728404982;
    }
    return 1;
}

}  // namespace

// ---- Numbers ----

namespace {

// The shortest text that reads back to v: plain digits from 1E-05 up to
// 1E+15, the exponent form beyond.
std::string ShortestText(double v) {
    // A line field must hold digits, so infinity and NaN are written as 0.
    if (!std::isfinite(v)) return "0";
    char buf[40];
    const double m = std::fabs(v);
    // Zero is tested by itself since it lies below the lower bound. Within these bounds the plain
    // form fits the 40 characters of buf, which a very large or very small value written out in
    // full would not.
    const bool plain = m == 0 || (m >= 1e-5 && m < 1e15);
    const auto res =
        std::to_chars(buf, buf + sizeof buf, v, plain ? std::chars_format::fixed : std::chars_format::scientific);
    std::string s(buf, res.ptr);
    // Every reader takes an upper-case exponent with its sign.
    for (char& ch : s) {
        if (ch == 'e') ch = 'E';
    }
    // Negative zero would otherwise come out with a sign.
    return s == "-0" ? "0" : s;
}

// Rounds in decimal by printing and parsing again, because scaling by powers of ten would add
// binary errors. The count includes the digit before the point, hence the minus one: 123456 to 3
// digits prints as 1.23e+05 and returns 123000.
double RoundedTo(double v, int significantDigits) {
    if (!std::isfinite(v) || significantDigits < 1) return v;
    char buf[40];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, significantDigits - 1);
    double rounded = v;
    // A value that rounds beyond the double range keeps its own digits.
    if (res.ec == std::errc() && std::from_chars(buf, res.ptr, rounded).ec == std::errc()) return rounded;
    return v;
}

}  // namespace

std::string NumberText(double v) { return ShortestText(RoundedTo(v, CommandNumberDigits)); }

// Callers can ask for fewer digits than CommandNumberDigits but not for more, and 0 or less counts
// as 1. Two thirds to 3 digits gives "0.667".
std::string NumberText(double v, int significantDigits) {
    return ShortestText(RoundedTo(v, std::clamp(significantDigits, 1, CommandNumberDigits)));
}

// The characters a field's text may take, the smallest of the limits that apply; npos when nothing
// limits it or the row has no such field. For Focus X the padding allows 94 - 75 + 1 = 20 and the
// window 74 + 19 - 75 = 18, so the room is 18.
std::size_t FieldRoom(ApCommand c, ApKey key) {
    const ApCommandSpec* row = CommandSpec(c);
    const ApField* field = row ? row->Field(key) : nullptr;
    if (!field) return std::string::npos;
    long long room = -1;  // no limit
    auto limit = [&room](long long n) { room = room < 0 ? n : std::min(room, n); };
    if (field->column > 0 && field->padTo > 0)
        limit(field->padTo - field->column + 1 - static_cast<long long>(field->suffix.size()));
    if (field->column > 0 && field->read.kind == ApWindow::At)
        limit(field->read.column + field->read.length - field->column);
    if (field->read.kind == ApWindow::Last) {
        // A value read from the end of the line shares that window with the
        // fields after it, each as long as its own window.
        long long after = 0;
        // Later fields are counted at their full window, as their texts are not known here. The
        // Zoom width reads the last 15 characters and its unit the last 2, which leaves 13.
        for (const ApField* f = field + 1; f < row->fields.data() + row->FieldCount(); ++f) after += f->read.length;
        limit(field->read.length - after);
    }
    // A negative room is raised to 0 first, since the cast would turn it into a huge size.
    return room < 0 ? std::string::npos : static_cast<std::size_t>(std::max(room, 0LL));
}

// Gives up one significant digit at a time until the text fits: two thirds in a room of 5 ends at
// "0.667". It stops at one digit even if that is still too long, and a field without a limit keeps
// all its digits.
std::string PrefillText(double v, ApCommand c, ApKey field) {
    const std::size_t room = FieldRoom(c, field);
    std::string text = NumberText(v);
    for (int digits = CommandNumberDigits - 1; digits >= 1 && text.size() > room; --digits) text = NumberText(v, digits);
    return text;
}

// A comma counts as the decimal sign, never as a thousands separator, so "1,5" reads as 1.5 and
// "1,234" as 1.234.
double ReadLineNumber(std::string_view text) {
    std::string s(text);
    std::replace(s.begin(), s.end(), ',', '.');
    return platform::Val(s);
}

// ---- Caption record ----

std::array<std::string, 14> CaptionFieldTexts(const CaptionCommandRecord& r, MainWindowTwips w) {
    // The order must be that of the Caption row's fields, because ComposeEditorLine picks a text
    // by field position. StrInt puts a blank before a number that is not negative, and the substr
    // drops it.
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

// Reverses CaptionFieldTexts for the window as it is now, so a caption keeps its share of the
// window. A left of 1200 in a width of 12000 is stored as 0.1 and comes back as 1500 in a width of
// 15000.
std::optional<CaptionCommandRecord> DecodeCaptionLine(std::string_view line, MainWindowTwips w) {
    const auto field = [&](ApKey key) { return ReadCommandField(line, ApCommand::Caption, key); };
    const auto number = [&](ApKey key) { return ReadLineNumber(field(key)); };
    const auto flag = [&](ApKey key) { return field(key) == "y"; };
    CaptionCommandRecord r;
    // Rounds halves to the even number, so 2.5 means slot 2. A number beyond 16 bits rejects the
    // whole line.
    const auto slot = platform::ToInt16(platform::RoundHalfEven(number(ApKey::Slot)));
    if (!slot) return std::nullopt;
    r.CaptionSlot = *slot;
    // The writer pads the font to its column, and those blanks are not part of the name.
    r.CaptionFontName = std::string(TrimRight(field(ApKey::Font)));
    r.CaptionFontSize = number(ApKey::Size) * w.width;
    r.CaptionForeColor = number(ApKey::Color);
    const auto left = Whole32(number(ApKey::Left) * w.width);
    const auto top = Whole32(number(ApKey::Top) * w.height);
    const auto width = Whole32(number(ApKey::Width) * w.width);
    const auto height = Whole32(number(ApKey::Height) * w.height);
    // All four places are checked before one is stored, so the caller gets a complete record or
    // none.
    if (!left || !top || !width || !height || !std::isfinite(r.CaptionFontSize)) return std::nullopt;
    r.CaptionLeft = *left;
    r.CaptionTop = *top;
    r.CaptionWidth = *width;
    r.CaptionHeight = *height;
    r.CaptionBold = flag(ApKey::Bold);
    r.CaptionItalic = flag(ApKey::Italic);
    r.CaptionUnderline = flag(ApKey::Underline);
    r.CaptionStrikethru = flag(ApKey::Strikethrough);
    // Runs to the end of the line and keeps its blanks, which belong to the caption.
    r.CaptionText = field(ApKey::Text);
    return r;
}

// ---- Fields and lines ----

std::span<const std::string_view> EditorCommandChoices() {
    // Each choice once, sorted as the list shows them.
    static const std::vector<std::string_view> choices = [] {
        // Built at the first call and kept, so the returned span stays valid. The views point at
        // the table's own literals.
        std::vector<std::string_view> v;
        for (const ApCommandSpec& row : AutopilotCommandTable()) {
            // Thrust has two rows and Zoom three, yet each is to be listed once.
            if (!row.choice.empty() && std::find(v.begin(), v.end(), row.choice) == v.end()) v.push_back(row.choice);
        }
        std::sort(v.begin(), v.end());
        return v;
    }();
    return choices;
}

// Seconds are rounded to a whole number, halves to even, so 30.5 gives 30. Seconds beyond 16 bits
// count as 0 here; ComposeEditorLine refuses them before it asks for the text.
std::string EditorDateText(const ApEditorFields& f) {
    const double s = platform::RoundHalfEven(ReadLineNumber(f.seconds));
    const auto second = platform::ToInt16(s);
    return Module1::FormatDateText(ReadLineNumber(f.year), ReadLineNumber(f.month), ReadLineNumber(f.day),
                                   ReadLineNumber(f.hour), ReadLineNumber(f.minute), second.value_or(0));
}

// Cuts the date text at fixed positions counted from 1, so it depends on the layout MakeDateText
// produces. A change there has to be matched here.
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

// Gives the position in the row of the first text that does not fit, or nothing when all fit or
// the command has no row. The texts must stand in the order of the row's fields.
std::optional<int> FirstOverlongField(ApCommand c, std::span<const std::string> texts) {
    const ApCommandSpec* row = CommandSpec(c);
    if (!row) return std::nullopt;
    const int n = row->FieldCount();
    for (int k = 0; k < n && static_cast<std::size_t>(k) < texts.size(); ++k) {
        const ApField& f = row->fields[static_cast<std::size_t>(k)];
        const auto len = static_cast<long long>(texts[static_cast<std::size_t>(k)].size());
        long long space = -1;  // no limit
        // The suffix takes part of the padded space: the Focus body has columns 54 to 74, 21
        // characters, less one blank, so 20.
        if (f.column > 0 && f.padTo > 0) space = f.padTo - f.column + 1 - static_cast<long long>(f.suffix.size());
        // Readers must find the text without its trailing blanks.
        const auto kept = static_cast<long long>(TrimRight(texts[static_cast<std::size_t>(k)]).size());
        // Blanks at the end may run past the reader's window but not past the padding. For Focus
        // X, 18 digits and two blanks pass, while 19 digits are refused although the padded space
        // holds 20.
        if (f.column > 0 && f.padTo > 0 && f.read.kind == ApWindow::At &&
            kept > f.read.column + f.read.length - f.column)
            return k;
        if (f.read.kind == ApWindow::Last && k + 1 < n) {
            // A value read from the end of the line shares that window with
            // what follows it.
            long long after = 0;
            for (int j = k + 1; j < n && static_cast<std::size_t>(j) < texts.size(); ++j)
                after += static_cast<long long>(texts[static_cast<std::size_t>(j)].size());
            // Counts the texts as they are, where FieldRoom reserves whole windows. A Zoom width
            // may take 13 characters before "Km", and 15 when no unit is written.
            space = f.read.length - after;
        }
        if (space >= 0 && len > space) return k;
    }
    return std::nullopt;
}

namespace {

// The text an editor value is kept in; nullptr for the kinds that keep their
// own member.
template <class Fields>
auto TextOf(Fields& f, const ApValue& v) -> decltype(&f.comment) {
    // Serves constant and changeable fields alike; the return type follows f. The plain member
    // goes before the per-frame array.
    if (v.text) return &(f.*v.text);
    if (v.perFrame) return &(f.*v.perFrame)[static_cast<std::size_t>(v.index)];
    return nullptr;
}
std::string TextIn(const ApEditorFields& f, const ApValue& v) {
    const std::string* text = TextOf(f, v);
    return text ? *text : std::string();
}
// Does nothing for a value without a text member, so callers need not test the kind first.
void Put(ApEditorFields& f, const ApValue& v, std::string text) {
    if (std::string* to = TextOf(f, v)) *to = std::move(text);
}

// The line's window is one character wide, so the first letters must stay different. "Off" is
// absent on purpose: its letter matches no entry and leaves the mode at 0.
constexpr std::array<std::pair<char, std::string_view>, 4> kOrientModes = {
    {{'P', "Prograde"}, {'R', "Retrograde"}, {'T', "Towards"}, {'A', "Away"}}};

// For one choice no two variants hold at once, so EditorCommand cannot find two rows for the same
// fields.
bool Selects(ApVariant v, const ApEditorFields& f) {
    switch (v) {
        case ApVariant::Only: return true;
        case ApVariant::ThrustInitiate: return f.thrustInitiate;
        case ApVariant::ThrustCutOff: return !f.thrustInitiate;
        case ApVariant::ZoomIn: return f.zoom == ZoomChoice::Double;
        case ApVariant::ZoomOut: return f.zoom == ZoomChoice::Half;
        case ApVariant::ZoomSpecify: return f.zoom == ZoomChoice::Specify;
    }
    return false;
}

// Sets exactly what Selects tests. A line read back and composed again therefore gets the same
// command word.
void Select(ApVariant v, ApEditorFields& f) {
    switch (v) {
        case ApVariant::Only: break;
        case ApVariant::ThrustInitiate: f.thrustInitiate = true; break;
        case ApVariant::ThrustCutOff: f.thrustInitiate = false; break;
        case ApVariant::ZoomIn: f.zoom = ZoomChoice::Double; break;
        case ApVariant::ZoomOut: f.zoom = ZoomChoice::Half; break;
        case ApVariant::ZoomSpecify: f.zoom = ZoomChoice::Specify; break;
    }
}

// What the writer puts into a field's place.
std::string FieldText(const ApField& field, const ApEditorFields& f, const std::string& captionText) {
    const ApValue& v = field.value;
    switch (v.kind) {
        case ApKind::Body:
        case ApKind::Text:
        case ApKind::Name:
        case ApKind::Number: return TextIn(f, v);
        case ApKind::Clockwise: return f.clockwise ? "True" : "False";
        case ApKind::OrientMode:
            for (const auto& [letter, word] : kOrientModes) {
                // A mode that is none of the four letters, 0 included, is written as "Off".
                if (f.contMode == letter) return std::string(word);
            }
            return "Off";
        case ApKind::ZoomUnit: return std::string(LengthWord(f.zoomUnit));
        case ApKind::OffsetUnit: return std::string(LengthWord(f.offsetUnit));
        case ApKind::Perspective: return f.perspective == 'F' ? "Floating " : f.perspective == 'A' ? "Absolute " : "";
        case ApKind::TimeUnit:
            // Units count from 1 in the fields and from 0 in the array; 0 stands for no unit and
            // writes nothing.
            if (f.timeUnit >= 1 && f.timeUnit <= 6)
                return std::string(AutopilotTimeUnits[static_cast<std::size_t>(f.timeUnit - 1)].text);
            return {};
        case ApKind::Graphics: return GraphicsOptionsText(f.graphics);
        case ApKind::ProbeColor: return std::to_string(f.probeColor);
        // The line carries Earth masses whatever unit was chosen, so the unit itself is not
        // stored.
        case ApKind::ProbeMass: return NumberText(ReadLineNumber(f.probeMass) * ProbeMassFactor(f.probeMassUnit));
        case ApKind::Deduct: return f.deduct ? "1" : "0";
        case ApKind::Caption: return captionText;
        case ApKind::None: break;
    }
    return {};
}

// What the editor takes back from a field of a listed line.
void ReadField(const ApField& field, std::string_view line, ApEditorFields& f) {
    const ApValue& v = field.value;
    const std::string window = ReadWindow(line, field.read);
    switch (v.kind) {
        // A body that starts the parameters is read over the whole space its
        // command gives it, the window the executor finds the body by, so a
        // line read back and stored again still names the same body.
        case ApKind::Body:
            Put(f, v, field.column == FirstFieldColumn ? window : Mid(line, field.column, 20));
            break;
        case ApKind::Text: Put(f, v, window); break;
        case ApKind::Name: Put(f, v, std::string(TrimRight(window))); break;
        case ApKind::Number: Put(f, v, NumberText(ReadLineNumber(window))); break;
        // Only a written "False" means counterclockwise.
        case ApKind::Clockwise: f.clockwise = TrimBoth(window) != "False"; break;
        case ApKind::OrientMode:
            f.contMode = 0;
            for (const auto& mode : kOrientModes) {
                // The size is tested first because a line that ends before the column gives an
                // empty window.
                if (window.size() == 1 && window[0] == mode.first) f.contMode = mode.first;
            }
            break;
        case ApKind::ZoomUnit: f.zoomUnit = LengthOf(window); break;
        case ApKind::OffsetUnit:
            if (const LengthChoice u = LengthOf(window); u != LengthChoice::None) f.offsetUnit = u;
            break;
        // The window is 8 characters wide, so the blank that FieldText writes after the word is
        // not in it.
        case ApKind::Perspective: f.perspective = window == "Floating" ? 'F' : window == "Absolute" ? 'A' : 0; break;
        case ApKind::TimeUnit:
            f.timeUnit = 0;
            for (std::size_t k = 0; k < AutopilotTimeUnits.size(); ++k) {
                if (AutopilotTimeUnits[k].text == window) f.timeUnit = static_cast<int>(k) + 1;
            }
            break;
        // Gets the whole line instead of the window, since the option words do not start at one
        // fixed column.
        case ApKind::Graphics: f.graphics = ReadGraphicsOptions(line); break;
        case ApKind::ProbeColor: f.probeColor = platform::ToInt32(ReadLineNumber(window)).value_or(0); break;
        case ApKind::ProbeMass:
            Put(f, v, NumberText(ReadLineNumber(window)));
            // The number just read is in Earth masses. With another unit left chosen, storing the
            // line again would multiply it a second time.
            f.probeMassUnit = ProbeMassUnit::Earth;
            break;
        case ApKind::Deduct: f.deduct = ReadLineNumber(window) == 1; break;
        // The caption dialog takes a Caption line's record.
        case ApKind::Caption:
        case ApKind::None: break;
    }
}

// Why a field's text cannot be written; "" when it can.
std::string CheckRefusal(const ApCommandSpec& row, const ApField& field, const std::string& text) {
    switch (field.check) {
        case ApCheck::None: break;
        // A command line is one line of its file.
        case ApCheck::OneLine:
            if (text.find_first_of("\r\n") != std::string::npos)
                return std::string(field.label) +
                       ": a caption command holds one line of text. Please remove the line breaks.";
            break;
        case ApCheck::FromDialog:
            // The block is emptied when the command is chosen, so an empty one means the dialog
            // has not delivered.
            if (text.empty())
                return std::string(row.choice) + ": the objects to create have not been given. Choose \"" +
                       std::string(row.choice) + "\" again and press Create in its window.";
            break;
    }
    return {};
}

}  // namespace

const std::string* EditorText(const ApEditorFields& f, const ApValue& v) { return TextOf(f, v); }

// Needs both the choice and the variant to match: "Zoom" with Half chosen finds the "Zoom .5x"
// row. Nothing chosen, or an unknown choice, gives nullptr.
const ApCommandSpec* EditorCommand(const ApEditorFields& f) {
    for (const ApCommandSpec& row : AutopilotCommandTable()) {
        if (!row.choice.empty() && row.choice == f.command && Selects(row.variant, f)) return &row;
    }
    return nullptr;
}

// The result follows the order of the row's numbers, not of its columns. The pointers lead into
// the static table and need no release.
std::vector<const ApField*> NumberChecks(const ApEditorFields& f) {
    std::vector<const ApField*> fields;
    if (const ApCommandSpec* row = EditorCommand(f)) {
        for (ApKey key : row->numbers) {
            if (const ApField* field = key == ApKey::None ? nullptr : row->Field(key)) fields.push_back(field);
        }
    }
    return fields;
}

ComposedLine ComposeEditorLine(const ApEditorFields& f, const CaptionCommandRecord& caption, MainWindowTwips w) {
    ComposedLine out;
    const auto second = platform::ToInt16(platform::RoundHalfEven(ReadLineNumber(f.seconds)));
    // Must come before EditorDateText, which would quietly write such seconds as 0.
    if (!second) {
        out.refusal = "Seconds: the number is too large for a date.";
        return out;
    }
    const std::string date = EditorDateText(f);
    const ApCommandSpec* row = EditorCommand(f);
    if (!row) {
        out.line = ComposeCommandLine(date, ApCommand::None, {});
        return out;
    }
    const auto captionTexts = CaptionFieldTexts(caption, w);
    std::vector<std::string> texts;
    for (int k = 0; k < row->FieldCount(); ++k) {
        const ApField& field = row->fields[static_cast<std::size_t>(k)];
        // The index is in range for any row, as a row has at most MaxApFields fields and there are
        // 14 caption texts. Only Caption fields use the text passed.
        texts.push_back(FieldText(field, f, captionTexts[static_cast<std::size_t>(k)]));
        out.refusal = CheckRefusal(*row, field, texts.back());
        if (!out.refusal.empty()) return out;
    }
    // Waits until all texts are known, because the room of a value read from the end of the line
    // depends on the texts after it.
    if (const auto k = FirstOverlongField(row->command, texts)) {
        out.refusal = std::string(row->fields[static_cast<std::size_t>(*k)].label) +
                      ": the text is too long for its place in the command (at most the characters that fit its "
                      "column).";
        return out;
    }
    out.line = ComposeCommandLine(date, row->command, texts);
    return out;
}

// Returns the editor choice, or "" with the fields untouched when the word is unknown. The date
// and f.command are not set here, nor is a caption's record; fields the row does not have keep
// their former values.
std::string ReadBackLine(std::string_view line, ApEditorFields& f) {
    const ApCommandSpec* row = CommandSpec(CommandOfLine(line));
    if (!row) return {};
    Select(row->variant, f);
    for (int k = 0; k < row->FieldCount(); ++k) ReadField(row->fields[static_cast<std::size_t>(k)], line, f);
    return std::string(row->choice);
}

void PrefillChoice(const ApCommandSpec& row, ApEditorFields& f, int& probeCounter) {
    const auto& t = Module1::Bodies;
    switch (row.prefill) {
        case ApPrefill::FocusReference:
            if (const ApField* reference = row.Field(ApKey::Reference)) {
                const int i = t.focusobj;
                // Slot 0 is accepted beside real bodies, so its name can serve as the reference.
                // Any other index that is no body empties the box.
                Put(f, reference->value, t.IsBody(i) || i == 0 ? t.objname[i] : std::string());
            }
            break;
        case ApPrefill::FocusView: {
            const int last = Module1::View.LastFocusObj;
            PrefillFocusOffsets(f, last);
            f.focusObject = t.IsBody(last) ? t.objname[last] : std::string();
            break;
        }
        case ApPrefill::ViewWidth: {
            // The view's width as it stands now, in km.
            auto& view = Module1::View;
            // A zero scale or a result that is not finite keeps the last width in view.scre. The
            // new width is stored in the shared view, not just in the field.
            if (view.ScalePixel != 0 && std::isfinite(view.ScreenWidth / view.ScalePixel / 1000))
                view.scre = view.ScreenWidth / view.ScalePixel / 1000;
            PrefillZoom(f, view.scre);
            break;
        }
        case ApPrefill::TimeStep: PrefillTimeScale(f, Module1::Clock.timescale); break;
        case ApPrefill::ProbeName:
            // The counter may move forward here past names already in use.
            f.probeName = NextProbeName(probeCounter);
            f.probeColor = DefaultProbeColor;
            break;
        // A new command starts without a block: one comes only from Create.
        case ApPrefill::CreateDialog: f.createBlock.clear(); break;
        case ApPrefill::None:
        case ApPrefill::BodyList:
        case ApPrefill::CaptionDialog: break;
    }
}

// ---- Pre-fills ----

void PrefillFocusOffsets(ApEditorFields& f, int last) {
    const auto& t = Module1::Bodies;
    // Keeps the index inside the body table before the positions are read.
    if (last < 0 || last > MaxBodyIndex) return;
    // Offsets are measured from slot 0, which holds the point the view floats at.
    const double dx = t.objx[last] - t.objx[0];
    const double dy = t.objy[last] - t.objy[0];
    const double m = std::max(dx, dy);
    if (!std::isfinite(m)) return;
    // Metres in one of the chosen unit. It has to change together with offsetUnit, or number and
    // unit would disagree.
    double unit = 1000;
    f.offsetUnit = LengthChoice::Km;
    if (m > kMetresPerLY) {
        unit = kMetresPerLY;
        f.offsetUnit = LengthChoice::LY;
    } else if (m >= 150000000) {
        unit = kMetresPerAU;
        f.offsetUnit = LengthChoice::AU;
    }
    f.offsetX = PrefillText(dx / unit, ApCommand::Focus, ApKey::X);
    // The command places the floating point at the body plus the Y offset,
    // so the offset is the way back from the body to the point.
    f.offsetY = PrefillText(-dy / unit, ApCommand::Focus, ApKey::Y);
}

// Takes kilometres and picks the unit by size. 300000000 gives "2" with AU, and exactly 150000000
// gives "1" with AU. A width that is not finite leaves both fields alone.
void PrefillZoom(ApEditorFields& f, double scre) {
    if (!std::isfinite(scre)) return;
    if (scre > 9385113600000.0) {
        f.zoomValue = PrefillText(scre / 9385113600000.0, ApCommand::Zoom, ApKey::Width);
        f.zoomUnit = LengthChoice::LY;
    } else if (scre >= 150000000) {
        f.zoomValue = PrefillText(scre / 150000000, ApCommand::Zoom, ApKey::Width);
        f.zoomUnit = LengthChoice::AU;
    } else {
        f.zoomValue = PrefillText(scre, ApCommand::Zoom, ApKey::Width);
        f.zoomUnit = LengthChoice::Km;
    }
}

void PrefillTimeScale(ApEditorFields& f, double ts) {
    if (!std::isfinite(ts) || ts < 0) return;
    // The smallest step in seconds for each unit, in the order of AutopilotTimeUnits. With 7200
    // the search passes 60 and 3600, stops below 86400 at k = 2, and so timeUnit becomes 3.
    constexpr std::array<double, 6> lower = {0, 60, 3600, 86400, 2592000, 31536000};
    int k = 0;
    while (k + 1 < 6 && ts >= lower[static_cast<std::size_t>(k + 1)]) ++k;
    const double per = AutopilotTimeUnits[static_cast<std::size_t>(k)].seconds;
    f.timeScale = PrefillText(ts / per, ApCommand::TimeScale, ApKey::Value);
    f.timeUnit = k + 1;
}

// Tries "Probe" and a number from counter + 1 on. With Probe 1 and Probe 2 in the table and the
// counter at 0, it returns "Probe 3" and leaves the counter at 2. The name returned is not counted
// yet; that belongs to the Add.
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
    // A command still ahead pushes the default one second past it: at 100 with the next at 250 the
    // result is 251. If that time has gone by, or ApcNext is 0, it is 101.
    if (a.ApcNext != 0 && now < next) return next + 1;
    return now + 1;
}

double AfterLastTime() {
    const auto& a = Module1::Autopilot;
    // The clock plays no part here, so the result can lie in the past.
    return AutopilotTimeAt(a, a.apc) + 1;
}

// Expects forward slashes and a situationDir that ends in one. From "C:/sim/b/" the file
// "C:/sim/a/x.txt" becomes "../a/x.txt": the shared part is "C:/sim/", one folder remains to climb
// out of, and "a/" leads down again.
std::string RelativeBrowsePath(const std::string& chosen, const std::string& situationDir) {
    const std::size_t slash = chosen.find_last_of('/');
    const std::string D = slash == std::string::npos ? std::string() : chosen.substr(0, slash + 1);
    const std::string F = slash == std::string::npos ? chosen : chosen.substr(slash + 1);
    const std::string& S = situationDir;
    if (S.empty()) return chosen;
    if (D == S) return F;
    // The slash at the end of S keeps a folder whose name merely begins the same from passing as a
    // subfolder.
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
    // Each slash left in S after the shared part is one folder to climb.
    const auto up = std::count(S.begin() + static_cast<std::ptrdiff_t>(p), S.end(), '/');
    std::string r;
    for (long i = 0; i < up; ++i) r += "../";
    return r + D.substr(p) + F;
}

}  // namespace engine
