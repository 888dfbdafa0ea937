/*
 * Holds the autopilot's command lines as one constexpr table and answers lookups in it by command,
 * by editor choice and by frame. Small helpers build the values, fields and rows that several
 * commands share, so a column changed there moves for all of them. A check run by the compiler
 * then makes sure that a key names one field of a row. The lookups scan in table order and return
 * the first match, so row order matters where rows share a choice or frame. Results point into
 * static storage and stay valid for the whole run.
 */
#include "engine/autopilot_commands.h"

#include "engine/autopilot_edit.h"
#include "engine/autopilot_steps.h"

namespace engine {

namespace {

using E = ApEditorFields;
using K = ApKey;

using ap_window::At;
using ap_window::Last;
using ap_window::ToEnd;

constexpr ApValue V(ApKind kind, std::string E::* text = nullptr) { return {kind, text, nullptr, 0}; }
constexpr ApValue Body(std::string E::* text) { return V(ApKind::Body, text); }
constexpr ApValue Num(std::string E::* text) { return V(ApKind::Number, text); }
// The plain text pointer must stay null here, because the editor tries it first and turns to the
// per-frame array only when it is null.
constexpr ApValue Slot(std::array<std::string, 4> E::* perFrame, int k) { return {ApKind::Body, nullptr, perFrame, k}; }
// No member is named because the text comes from the caption record, matched to the field by its
// position in the row.
constexpr ApValue CaptionPart() { return V(ApKind::Caption); }

// F(name, column the writer puts it at (0: right after the previous field),
// length the writer then pads the line to (0: no padding), window readers
// take it from, the editor's name for it, the editor field, text written
// right after it, what the editor checks besides its length).
constexpr ApField F(ApKey key, int column, int padTo, ApWindow read, std::string_view label, ApValue value,
                    std::string_view suffix = {}, ApCheck check = ApCheck::None) {
    // ApField declares suffix before read, so this list is not in F's parameter order. Padding and
    // window together set the room: Focus X is written from column 75 and padded to 94, 20
    // characters, but read as 19 from column 74, which ends at 92 and leaves 18 for the number.
    return {key, column, padTo, suffix, read, label, value, check};
}

// A read window differs from the written space where a field has no fixed
// column (the Zoom and Time Scale units are the end of the line), where
// readers start in the blanks before a number (Focus offsets), and for body
// names, read over their whole written space so that a name that fills it is
// still found exactly.
constexpr ApField kBody = F(K::Body, 45, 66, At(45, 22), "Object", {});

// Changes only the value of kBody, so moving the object's column there moves it for the thrust,
// orient and Cont Orientation rows at once.
constexpr ApField Object(ApValue v) {
    ApField f = kBody;
    f.value = v;
    return f;
}
// Starts at 67, right after kBody's padding ends at 66, so the two must move together.
constexpr ApField Reference(ApValue v) { return F(K::Reference, 67, 86, At(67, 20), "Reference Object", v); }

// The four rows built here share one step, which is handed the row and can tell them apart by it.
// Each needs a slot of its own, 0 to 3, or two frames would share their object and reference
// texts.
constexpr ApCommandSpec Orient(ApCommand c, std::string_view word, int slot, ApFrame frame, ApPrefill prefill) {
    return {.command = c,
            .word = word,
            .fields = {Object(Slot(&E::orientObject, slot)), Reference(Slot(&E::orientReference, slot))},
            .choice = word,
            .frame = frame,
            .prefill = prefill,
            .run = steps::OrientAlong};
}

// Both thrust words share the Thrust choice and frame; only Initiate checks
// its rate, since a cut-off ignores it.
constexpr ApCommandSpec Thrust(ApCommand c, std::string_view word, ApVariant variant,
                               std::array<ApKey, 4> numbers, ApStep run) {
    // Both rows name the same choice, frame and text members, so the object and rate typed serve
    // either word. Only the variant tells the editor which of the two to write.
    return {.command = c,
            .word = word,
            .fields = {Object(Body(&E::thrustObject)),
                       F(K::Rate, 67, 86, At(67, 20), "Meters / Second / Second", Num(&E::thrustRate))},
            .choice = "Thrust",
            .variant = variant,
            .frame = ApFrame::Thrust,
            .numbers = numbers,
            .afterAdd = ApAfterAdd::OppositeThrust,
            .run = run};
}

// clang-format off
constexpr ApCommandSpec kTable[] = {
    {.command = ApCommand::ScreenPrint, .word = "Screen Print", .choice = "Screen Print", .run = steps::ScreenPrint},
    {.command = ApCommand::RotatingFrame, .word = "Rotating Frame",
     .fields = {F(K::Period, 45, 64, At(45, 20), "Period", Num(&E::rotatePeriod)),
                F(K::Clockwise, 65, 0, At(65, 20), "Clockwise", V(ApKind::Clockwise))},
     .choice = "Rotating Frame", .frame = ApFrame::RotatingFrame, .prefill = ApPrefill::BodyList,
     .numbers = {K::Period}, .run = steps::RotatingFrame},
    {.command = ApCommand::Caption, .word = "Caption",
     .fields = {F(K::Slot, 45, 50, At(45, 5), "Caption number", CaptionPart()),
                F(K::Font, 51, 90, At(51, 36), "Font", CaptionPart()),
                F(K::Size, 91, 120, At(91, 29), "Font size", CaptionPart()),
                F(K::Color, 121, 150, At(121, 29), "Colour", CaptionPart()),
                F(K::Left, 151, 180, At(151, 29), "Left", CaptionPart()),
                F(K::Top, 181, 210, At(181, 29), "Top", CaptionPart()),
                F(K::Width, 211, 240, At(211, 29), "Width", CaptionPart()),
                F(K::Height, 241, 270, At(241, 29), "Height", CaptionPart()),
                F(K::Bold, 271, 0, At(271, 1), "Bold", CaptionPart()),
                F(K::Italic, 272, 0, At(272, 1), "Italic", CaptionPart()),
                F(K::Underline, 273, 0, At(273, 1), "Underline", CaptionPart()),
                F(K::Strikethrough, 274, 0, At(274, 1), "Strikethrough", CaptionPart()),
                F(K::Spare, 275, 0, At(275, 1), "Spare", CaptionPart()),
                F(K::Text, 276, 0, ToEnd(276), "Caption text", CaptionPart(), {}, ApCheck::OneLine)},
     .choice = "Caption", .prefill = ApPrefill::CaptionDialog, .run = steps::Caption},
    {.command = ApCommand::ClearScreen, .word = "Clear Screen", .choice = "Clear Screen", .run = steps::ClearScreen},
    {.command = ApCommand::Save, .word = "Save",
     .fields = {F(K::Path, 45, 0, ToEnd(45), "File Name", V(ApKind::Text, &E::savePath))},
     .choice = "Save", .frame = ApFrame::Save, .run = steps::Save},
    {.command = ApCommand::Open, .word = "Open",
     .fields = {F(K::Path, 45, 0, ToEnd(45), "File", V(ApKind::Text, &E::openPath))},
     .choice = "Open", .frame = ApFrame::Open, .run = steps::Open},
    Thrust(ApCommand::ThrustInitiate, "Thrust Initiate", ApVariant::ThrustInitiate, {K::Rate}, steps::ThrustInitiate),
    Thrust(ApCommand::ThrustCutOff, "Thrust Cut Off", ApVariant::ThrustCutOff, {}, steps::ThrustCutOff),
    {.command = ApCommand::Pause, .word = "Pause", .choice = "Pause", .run = steps::Pause},
    {.command = ApCommand::OrientCustom, .word = "Orient Custom",
     .fields = {Object(Body(&E::customObject)),
                F(K::Azimuth, 67, 86, At(67, 20), "Azimuth", V(ApKind::Text, &E::azimuth)),
                F(K::Altitude, 87, 106, At(87, 20), "Altitude", V(ApKind::Text, &E::altitude))},
     .choice = "Orient Custom", .frame = ApFrame::OrientCustom, .numbers = {K::Azimuth, K::Altitude},
     .run = steps::OrientCustom},
    Orient(ApCommand::OrientRetrograde, "Orient Retrograde", 1, ApFrame::OrientRetrograde, ApPrefill::FocusReference),
    Orient(ApCommand::OrientToward, "Orient Toward", 2, ApFrame::OrientToward, ApPrefill::None),
    Orient(ApCommand::OrientAway, "Orient Away", 3, ApFrame::OrientAway, ApPrefill::None),
    Orient(ApCommand::OrientPrograde, "Orient Prograde", 0, ApFrame::OrientPrograde, ApPrefill::FocusReference),
    {.command = ApCommand::ContOrientation, .word = "Cont Orientation",
     .fields = {Object(Body(&E::contObject)), Reference(Body(&E::contReference)),
                F(K::Mode, 87, 0, At(87, 1), "Orientation", V(ApKind::OrientMode))},
     .choice = "Continuous Orientation", .frame = ApFrame::ContinuousOrientation, .run = steps::ContOrientation},
    {.command = ApCommand::Zoom2x, .word = "Zoom 2x", .choice = "Zoom", .variant = ApVariant::ZoomIn,
     .frame = ApFrame::Zoom, .prefill = ApPrefill::ViewWidth, .run = steps::ZoomIn},
    {.command = ApCommand::ZoomHalf, .word = "Zoom .5x", .wordWidth = 22, .choice = "Zoom",
     .variant = ApVariant::ZoomOut, .frame = ApFrame::Zoom, .prefill = ApPrefill::ViewWidth, .run = steps::ZoomOut},
    {.command = ApCommand::Zoom, .word = "Zoom",
     .fields = {F(K::Width, 45, 0, Last(15), "Specify Zoom", Num(&E::zoomValue)),
                F(K::Unit, 0, 0, Last(2), "Unit", V(ApKind::ZoomUnit))},
     .choice = "Zoom", .variant = ApVariant::ZoomSpecify, .frame = ApFrame::Zoom, .prefill = ApPrefill::ViewWidth,
     .numbers = {K::Width}, .run = steps::Zoom},
    {.command = ApCommand::Graphics, .word = "Graphics",
     .fields = {F(K::Options, 45, 0, ToEnd(45), "Graphics", V(ApKind::Graphics))},
     .choice = "Graphics", .frame = ApFrame::Graphics, .run = steps::Graphics},
    {.command = ApCommand::Focus, .word = "Focus",
     .fields = {F(K::Mode, 45, 53, At(45, 8), "Perspective", V(ApKind::Perspective)),
                F(K::Body, 54, 74, At(54, 21), "Focus Object", Body(&E::focusObject), " "),
                F(K::X, 75, 94, At(74, 19), "X", Num(&E::offsetX)),
                F(K::Y, 95, 114, At(94, 19), "Y", Num(&E::offsetY), " "),
                F(K::Z, 115, 134, At(114, 19), "Z", Num(&E::offsetZ), " "),
                F(K::Unit, 135, 0, Last(2), "Unit", V(ApKind::OffsetUnit))},
     .choice = "Focus", .frame = ApFrame::Focus, .prefill = ApPrefill::FocusView, .numbers = {K::X, K::Y, K::Z},
     .run = steps::Focus},
    {.command = ApCommand::TimeScale, .word = "Time Scale",
     .fields = {F(K::Value, 45, 0, At(45, 20), "Time Scale", Num(&E::timeScale), " "),
                F(K::Unit, 0, 0, Last(7), "Unit", V(ApKind::TimeUnit))},
     .choice = "Time Scale", .frame = ApFrame::TimeScale, .prefill = ApPrefill::TimeStep, .numbers = {K::Value},
     .run = steps::TimeScale},
    {.command = ApCommand::ReleaseProbe, .word = "Release Probe",
     .fields = {F(K::Body, 45, 66, At(45, 22), "Release From", Body(&E::probeFrom)),
                F(K::Name, 67, 86, At(67, 20), "Probe Name", V(ApKind::Name, &E::probeName)),
                F(K::Color, 87, 106, At(87, 20), "Color", V(ApKind::ProbeColor)),
                F(K::Mass, 107, 136, At(107, 30), "Mass", V(ApKind::ProbeMass, &E::probeMass)),
                F(K::Deduct, 137, 156, At(137, 20), "Deduct mass from releasing body", V(ApKind::Deduct)),
                F(K::Azimuth, 157, 176, At(157, 20), "Az", Num(&E::probeAzimuth)),
                F(K::Altitude, 177, 196, At(177, 20), "Alt", Num(&E::probeAltitude)),
                F(K::Size, 197, 216, At(197, 20), "Size (meters)", Num(&E::probeSize))},
     .choice = "Release Probe", .frame = ApFrame::ReleaseProbe, .prefill = ApPrefill::ProbeName,
     .numbers = {K::Size, K::Mass, K::Azimuth, K::Altitude}, .afterAdd = ApAfterAdd::CountProbe,
     .run = steps::ReleaseProbe},
    {.command = ApCommand::CreateObjects, .word = "Create Objects",
     .fields = {F(K::Block, 45, 0, ToEnd(45), "Create Objects", V(ApKind::Text, &E::createBlock), {},
                  ApCheck::FromDialog)},
     .choice = "Create Objects", .prefill = ApPrefill::CreateDialog, .run = steps::CreateObjects},
};
// clang-format on

// A key names one field of a row, and the editor checks numbers only in
// fields its row has.
constexpr bool KeysNameOneFieldEach() {
    for (const ApCommandSpec& row : kTable) {
        for (int a = 0; a < row.FieldCount(); ++a) {
            // Field returns the first field with the key. When a key occurs twice, the later field
            // gets back the earlier one's address, the two differ and the row fails.
            if (row.Field(row.fields[static_cast<std::size_t>(a)].key) != &row.fields[static_cast<std::size_t>(a)])
                return false;
        }
        // Unused entries of numbers stay None and are skipped, since Field can never find None: a
        // row's field list ends before it.
        for (ApKey key : row.numbers) {
            if (key != ApKey::None && !row.Field(key)) return false;
        }
    }
    return true;
}
// A bad row stops the build. Adding Rate to the numbers of Pause, for instance, makes Field return
// nullptr, because Pause has no fields, and the check gives false.
static_assert(KeysNameOneFieldEach(), "a row names a field twice, or checks a number it has no field for");

}  // namespace

// The span covers the table itself, not a copy, so callers may keep pointers to its rows and
// fields.
std::span<const ApCommandSpec> AutopilotCommandTable() { return kTable; }

const ApCommandSpec* CommandSpec(ApCommand c) {
    // Each command but None has a row, so only None runs through to nullptr. A caller that takes
    // its command from a line must test for that.
    for (const auto& row : kTable) {
        if (row.command == c) return &row;
    }
    return nullptr;
}

const ApCommandSpec* ChoiceSpec(std::string_view choice) {
    // Without this test an empty choice would match a row that leaves its choice empty to stay out
    // of the editor.
    if (choice.empty()) return nullptr;
    for (const auto& row : kTable) {
        // Rows sharing a choice must agree on frame and pre-fill, as only the first is returned:
        // "Zoom" gives the Zoom 2x row, "Thrust" the Thrust Initiate row. EditorCommand is what
        // settles the word, by the variant.
        if (row.choice == choice) return &row;
    }
    return nullptr;
}

std::string_view FrameCaption(ApFrame frame) {
    for (const auto& row : kTable) {
        // Rows such as Screen Print and Pause carry ApFrame::None, so None is ruled out or it
        // would be captioned "Screen Print". The caption is the choice, not the word: "Continuous
        // Orientation", where the line says "Cont Orientation".
        if (row.frame == frame && frame != ApFrame::None) return row.choice;
    }
    return {};
}

}  // namespace engine
