#pragma once
// The settings section of a tagged situation ("<SData>") and its caption
// records, declared once: each line's place, name, form and where its value
// lives in the situation. The writer writes the lines in this order and the
// reader reads them from it, so a setting cannot be written on one line and
// read from another.
#include <cstddef>
#include <optional>

#include "files/situation_value.h"

namespace files {

// How a setting is written and read back.
enum class SettingKind {
    Number,       // a double; text that is no number reads as 0 and is noted
    Positive,     // a double that must be above 0 (a zoom or a time step):
                  // any other value keeps the program's and is noted
    Single,       // a single-precision number, read as Number
    Whole,        // a whole number (32 bits for a colour, 16 otherwise); a
                  // setting held as a double is rounded when written
    Flag,         // "True" or "False"
    Text,         // the whole line
    Escaped,      // a text stored escaped (Module1::EncodeFileText)
    Focus,        // the focus body: a whole number 0..objects, else kept
    TimeForward,  // the time direction, which also turns the rotating frame
    WholeSingle,  // written as a single, read only when the whole line is a number
    WholeColour,  // written as a whole number, read only when the whole line is one
    Interval,     // a whole number of at least 1, else kept
    ShownFlag,    // written as a flag; only "True" itself shows
    Pointer,      // the pointer's caption: "To " and its target body's name
};

// Whether a line is written, read back, or both. Some lines are written for
// other readers only, and one is read into another place than it is written
// from.
enum class SettingUse { Both, WriteOnly, ReadOnly };

template <SettingKind K, class At>
struct Setting {
    static constexpr SettingKind kind = K;
    int line;  // 1 = the first line of the section or record
    const char* name;
    At at;                           // the value in its Situation or record (const or not)
    SettingUse use = SettingUse::Both;
    long long unset = 0;             // written for an optional value that is unset
};

template <SettingKind K, class At>
constexpr Setting<K, At> SettingAt(int line, const char* name, At at, SettingUse use = SettingUse::Both,
                              long long unset = 0) {
    return {line, name, at, use, unset};
}

// The type a setting's value is read and written as, and whether the
// situation holds it as an optional (unset until a file gives it).
template <class T>
struct SettingValue {
    using type = T;
    static constexpr bool optional = false;
};
template <class T>
struct SettingValue<std::optional<T>> {
    using type = T;
    static constexpr bool optional = true;
};

// What is written for a value: an optional one that is unset writes the
// item's unset.
template <class Item, class T>
typename SettingValue<T>::type WrittenValue(const Item& item, const T& value) {
    if constexpr (SettingValue<T>::optional) {
        return value.value_or(static_cast<typename T::value_type>(item.unset));
    } else {
        return value;
    }
}

// The three lengths the section has had: the older ones end after the
// autosave settings or after the scale bar.
inline constexpr std::size_t kSettingsLinesAutosave = 36;
inline constexpr std::size_t kSettingsLinesScaleBar = 42;
inline constexpr std::size_t kSettingsLines = 47;

// Calls visit(Setting) for every line of the section, in line order.
template <class Visit>
constexpr void ForEachSetting(Visit&& visit) {
    using K = SettingKind;
    using U = SettingUse;
    // clang-format off
    visit(SettingAt<K::Positive>(1, "ScalePixel", [](auto& s) -> auto& { return s.view.ScalePixel; }));
    visit(SettingAt<K::Number>(2, "SecondsElapsed", [](auto& s) -> auto& { return s.clock.SecondsElapsed; }));
    visit(SettingAt<K::Positive>(3, "timescale", [](auto& s) -> auto& { return s.clock.timescale; }));
    visit(SettingAt<K::Number>(4, "OffsetX", [](auto& s) -> auto& { return s.view.OffsetX; }));
    visit(SettingAt<K::Number>(5, "OffsetY", [](auto& s) -> auto& { return s.view.OffsetY; }));
    visit(SettingAt<K::Focus>(6, "focusobj", [](auto& s) -> auto& { return s.bodies.focusobj; }));
    // The body count follows from the records read.
    visit(SettingAt<K::Whole>(7, "objects", [](auto& s) -> auto& { return s.bodies.objects; }, U::WriteOnly));
    visit(SettingAt<K::Flag>(8, "menus", [](auto& s) -> auto& { return s.view.menus; }));
    visit(SettingAt<K::Flag>(9, "llabels", [](auto& s) -> auto& { return s.view.llabels; }));
    visit(SettingAt<K::Whole>(10, "HScroll1", [](auto& s) -> auto& { return s.main.HScroll1; }));
    visit(SettingAt<K::Whole>(11, "VScroll1", [](auto& s) -> auto& { return s.main.VScroll1; }, U::Both, -10000));
    // The path the file was saved as is read as a record of it only.
    visit(SettingAt<K::Text>(12, "isitname", [](auto& s) -> auto& { return s.files.isitname; }, U::WriteOnly));
    visit(SettingAt<K::Text>(12, "IsItNameRead", [](auto& s) -> auto& { return s.files.IsItNameRead; }, U::ReadOnly));
    visit(SettingAt<K::Flag>(13, "RotatingFrame", [](auto& s) -> auto& { return s.view.RotatingFrame; }));
    visit(SettingAt<K::Number>(14, "RotatingPeriod", [](auto& s) -> auto& { return s.view.RotatingPeriod; }));
    visit(SettingAt<K::TimeForward>(15, "TimeForward", [](auto& s) -> auto& { return s.clock.TimeForward; }));
    visit(SettingAt<K::Whole>(16, "BackColor", [](auto& s) -> auto& { return s.main.BackColor; }));
    visit(SettingAt<K::Whole>(17, "WindowState", [](auto& s) -> auto& { return s.main.place.WindowState; }));
    visit(SettingAt<K::Single>(18, "Top", [](auto& s) -> auto& { return s.main.place.Top; }));
    visit(SettingAt<K::Single>(19, "Left", [](auto& s) -> auto& { return s.main.place.Left; }));
    visit(SettingAt<K::Single>(20, "Width", [](auto& s) -> auto& { return s.main.place.Width; }));
    visit(SettingAt<K::Single>(21, "Height", [](auto& s) -> auto& { return s.main.place.Height; }));
    visit(SettingAt<K::Flag>(22, "Titlebar", [](auto& s) -> auto& { return s.main.Titlebar; }));
    visit(SettingAt<K::Flag>(23, "ExaggerateChecked", [](auto& s) -> auto& { return s.main.ExaggerateChecked; }));
    visit(SettingAt<K::Whole>(24, "MinObjectSize", [](auto& s) -> auto& { return s.view.MinObjectSize; }));
    visit(SettingAt<K::Whole>(25, "ExaggerationFactor", [](auto& s) -> auto& { return s.view.ExaggerationFactor; }));
    visit(SettingAt<K::Flag>(26, "anchor", [](auto& s) -> auto& { return s.view.anchor; }));
    // The labels again; read after line 9, this one is the one kept.
    visit(SettingAt<K::Flag>(27, "llabels", [](auto& s) -> auto& { return s.view.llabels; }));
    visit(SettingAt<K::Flag>(28, "trails", [](auto& s) -> auto& { return s.view.trails; }));
    visit(SettingAt<K::Flag>(29, "pplot", [](auto& s) -> auto& { return s.view.pplot; }));
    visit(SettingAt<K::Text>(30, "CurrentFolder", [](auto& s) -> auto& { return s.files.CurrentFolder; }, U::WriteOnly));
    visit(SettingAt<K::Text>(31, "OwnName", [](auto& s) -> auto& { return s.files.OwnName; }, U::WriteOnly));
    visit(SettingAt<K::Flag>(32, "AutoSaveOn", [](auto& s) -> auto& { return s.files.AutoSaveOn; }));
    visit(SettingAt<K::Single>(33, "AutoSaveInterval", [](auto& s) -> auto& { return s.files.AutoSaveInterval; }));
    visit(SettingAt<K::Whole>(34, "AutoSaveCount", [](auto& s) -> auto& { return s.files.AutoSaveCount; }));
    visit(SettingAt<K::Whole>(35, "AutoSaveMax", [](auto& s) -> auto& { return s.files.AutoSaveMax; }));
    visit(SettingAt<K::Number>(36, "AutoSaveNextTime", [](auto& s) -> auto& { return s.files.AutoSaveNextTime; }));
    visit(SettingAt<K::Flag>(37, "ScaleBarVisible", [](auto& s) -> auto& { return s.scaleBar.Visible; }));
    visit(SettingAt<K::WholeSingle>(38, "ScaleBarWidth", [](auto& s) -> auto& { return s.scaleBar.Width; }));
    visit(SettingAt<K::WholeColour>(39, "ScaleBarColor", [](auto& s) -> auto& { return s.scaleBar.Color; }));
    visit(SettingAt<K::WholeSingle>(40, "ScaleBarLeft", [](auto& s) -> auto& { return s.scaleBar.Left; }));
    visit(SettingAt<K::WholeSingle>(41, "ScaleBarTop", [](auto& s) -> auto& { return s.scaleBar.Top; }));
    visit(SettingAt<K::Interval>(42, "UpdateGraphicsInterval", [](auto& s) -> auto& { return s.view.UpdateGraphicsInterval; }));
    visit(SettingAt<K::ShownFlag>(43, "PointerShown", [](auto& s) -> auto& { return s.view.PointerShown; }));
    visit(SettingAt<K::Pointer>(44, "PointerCaption", [](auto& s) -> auto& { return s.pointer.Caption; }));
    visit(SettingAt<K::Single>(45, "PointerLeft", [](auto& s) -> auto& { return s.pointer.Left; }));
    visit(SettingAt<K::Single>(46, "PointerTop", [](auto& s) -> auto& { return s.pointer.Top; }));
    visit(SettingAt<K::Whole>(47, "PointerColor", [](auto& s) -> auto& { return s.pointer.Color; }));
    // clang-format on
}

// The lines of one caption record ("<Captions>" holds CaptionCount of them),
// for visit(Setting) with `at` taking a CaptionRecord, in line order.
inline constexpr std::size_t kCaptionRecordLines = 12;

template <class Visit>
constexpr void ForEachCaptionLine(Visit&& visit) {
    using K = SettingKind;
    // clang-format off
    visit(SettingAt<K::Escaped>(1, "Text", [](auto& c) -> auto& { return c.Text; }));
    visit(SettingAt<K::Text>(2, "FontName", [](auto& c) -> auto& { return c.FontName; }));
    visit(SettingAt<K::Single>(3, "FontSize", [](auto& c) -> auto& { return c.FontSize; }));
    visit(SettingAt<K::Whole>(4, "ForeColor", [](auto& c) -> auto& { return c.ForeColor; }));
    visit(SettingAt<K::Flag>(5, "FontBold", [](auto& c) -> auto& { return c.FontBold; }));
    visit(SettingAt<K::Flag>(6, "FontItalic", [](auto& c) -> auto& { return c.FontItalic; }));
    visit(SettingAt<K::Flag>(7, "FontStrikethru", [](auto& c) -> auto& { return c.FontStrikethru; }));
    visit(SettingAt<K::Flag>(8, "FontUnderline", [](auto& c) -> auto& { return c.FontUnderline; }));
    visit(SettingAt<K::Single>(9, "Top", [](auto& c) -> auto& { return c.Top; }));
    visit(SettingAt<K::Single>(10, "Left", [](auto& c) -> auto& { return c.Left; }));
    visit(SettingAt<K::Single>(11, "Height", [](auto& c) -> auto& { return c.Height; }));
    visit(SettingAt<K::Single>(12, "Width", [](auto& c) -> auto& { return c.Width; }));
    // clang-format on
}

// The written lines run 1, 2, ... without a gap and end where the section or
// record ends; a line read back is a written line.
template <class ForEach>
constexpr bool WrittenInLineOrder(ForEach forEach, std::size_t lines) {
    int next = 1;
    bool ok = true;
    forEach([&](const auto& item) {
        if (item.use == SettingUse::ReadOnly) {
            ok = ok && item.line == next - 1;
            return;
        }
        ok = ok && item.line == next;
        ++next;
    });
    return ok && next == static_cast<int>(lines) + 1;
}
static_assert(WrittenInLineOrder([](auto&& v) { ForEachSetting(v); }, kSettingsLines),
              "the settings lines are not written one after another");
static_assert(WrittenInLineOrder([](auto&& v) { ForEachCaptionLine(v); }, kCaptionRecordLines),
              "the caption lines are not written one after another");

}  // namespace files
