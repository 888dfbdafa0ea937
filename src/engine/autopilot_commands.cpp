#include "engine/autopilot_commands.h"

#include "engine/autopilot_edit.h"
#include "engine/autopilot_steps.h"

namespace engine {

namespace {

using E = ApEditorFields;

using ap_window::At;
using ap_window::Last;
using ap_window::ToEnd;

constexpr ApValue V(ApKind kind, std::string E::* text = nullptr) { return {kind, text, nullptr, 0}; }
constexpr ApValue Body(std::string E::* text) { return V(ApKind::Body, text); }
constexpr ApValue Num(std::string E::* text) { return V(ApKind::Number, text); }
constexpr ApValue Slot(std::array<std::string, 4> E::* perFrame, int k) { return {ApKind::Body, nullptr, perFrame, k}; }
constexpr ApValue CaptionPart() { return V(ApKind::Caption); }

// F(name, column the writer puts it at (0: right after the previous field),
// length the writer then pads the line to (0: no padding), window readers
// take it from, the editor's name for it, the editor field, text written
// right after it, what the editor checks besides its length).
constexpr ApField F(std::string_view name, int column, int padTo, ApWindow read, std::string_view label, ApValue value,
                    std::string_view suffix = {}, ApCheck check = ApCheck::None) {
    return {name, column, padTo, suffix, read, label, value, check};
}

// A read window differs from the written space where a field has no fixed
// column (the Zoom and Time Scale units are the end of the line), where
// readers start in the blanks before a number (Focus offsets), and for body
// names, read over their whole written space so that a name that fills it is
// still found exactly.
constexpr ApField kBody = F("body", 45, 66, At(45, 22), "Object", {});

constexpr ApField Object(ApValue v) {
    ApField f = kBody;
    f.value = v;
    return f;
}
constexpr ApField Reference(ApValue v) { return F("reference", 67, 86, At(67, 20), "Reference Object", v); }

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
                               std::array<std::string_view, 4> numbers, ApStep run) {
    return {.command = c,
            .word = word,
            .fields = {Object(Body(&E::thrustObject)),
                       F("rate", 67, 86, At(67, 20), "Meters / Second / Second", Num(&E::thrustRate))},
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
     .fields = {F("period", 45, 64, At(45, 20), "Period", Num(&E::rotatePeriod)),
                F("clockwise", 65, 0, At(65, 20), "Clockwise", V(ApKind::Clockwise))},
     .choice = "Rotating Frame", .frame = ApFrame::RotatingFrame, .prefill = ApPrefill::BodyList,
     .numbers = {"period"}, .run = steps::RotatingFrame},
    {.command = ApCommand::Caption, .word = "Caption",
     .fields = {F("slot", 45, 50, At(45, 5), "Caption number", CaptionPart()),
                F("font", 51, 90, At(51, 36), "Font", CaptionPart()),
                F("size", 91, 120, At(91, 29), "Font size", CaptionPart()),
                F("color", 121, 150, At(121, 29), "Colour", CaptionPart()),
                F("left", 151, 180, At(151, 29), "Left", CaptionPart()),
                F("top", 181, 210, At(181, 29), "Top", CaptionPart()),
                F("width", 211, 240, At(211, 29), "Width", CaptionPart()),
                F("height", 241, 270, At(241, 29), "Height", CaptionPart()),
                F("bold", 271, 0, At(271, 1), "Bold", CaptionPart()),
                F("italic", 272, 0, At(272, 1), "Italic", CaptionPart()),
                F("underline", 273, 0, At(273, 1), "Underline", CaptionPart()),
                F("strikethrough", 274, 0, At(274, 1), "Strikethrough", CaptionPart()),
                F("spare", 275, 0, At(275, 1), "Spare", CaptionPart()),
                F("text", 276, 0, ToEnd(276), "Caption text", CaptionPart(), {}, ApCheck::OneLine)},
     .choice = "Caption", .prefill = ApPrefill::CaptionDialog, .run = steps::Caption},
    {.command = ApCommand::ClearScreen, .word = "Clear Screen", .choice = "Clear Screen", .run = steps::ClearScreen},
    {.command = ApCommand::Save, .word = "Save",
     .fields = {F("path", 45, 0, ToEnd(45), "File Name", V(ApKind::Text, &E::savePath))},
     .choice = "Save", .frame = ApFrame::Save, .run = steps::Save},
    {.command = ApCommand::Open, .word = "Open",
     .fields = {F("path", 45, 0, ToEnd(45), "File", V(ApKind::Text, &E::openPath))},
     .choice = "Open", .frame = ApFrame::Open, .run = steps::Open},
    Thrust(ApCommand::ThrustInitiate, "Thrust Initiate", ApVariant::ThrustInitiate, {"rate"}, steps::ThrustInitiate),
    Thrust(ApCommand::ThrustCutOff, "Thrust Cut Off", ApVariant::ThrustCutOff, {}, steps::ThrustCutOff),
    {.command = ApCommand::Pause, .word = "Pause", .choice = "Pause", .run = steps::Pause},
    {.command = ApCommand::OrientCustom, .word = "Orient Custom",
     .fields = {Object(Body(&E::customObject)), F("azimuth", 67, 86, At(67, 20), "Azimuth", V(ApKind::Text, &E::azimuth)),
                F("altitude", 87, 106, At(87, 20), "Altitude", V(ApKind::Text, &E::altitude))},
     .choice = "Orient Custom", .frame = ApFrame::OrientCustom, .numbers = {"azimuth", "altitude"},
     .run = steps::OrientCustom},
    Orient(ApCommand::OrientRetrograde, "Orient Retrograde", 1, ApFrame::OrientRetrograde, ApPrefill::FocusReference),
    Orient(ApCommand::OrientToward, "Orient Toward", 2, ApFrame::OrientToward, ApPrefill::None),
    Orient(ApCommand::OrientAway, "Orient Away", 3, ApFrame::OrientAway, ApPrefill::None),
    Orient(ApCommand::OrientPrograde, "Orient Prograde", 0, ApFrame::OrientPrograde, ApPrefill::FocusReference),
    {.command = ApCommand::ContOrientation, .word = "Cont Orientation",
     .fields = {Object(Body(&E::contObject)), Reference(Body(&E::contReference)),
                F("mode", 87, 0, At(87, 1), "Orientation", V(ApKind::OrientMode))},
     .choice = "Continuous Orientation", .frame = ApFrame::ContinuousOrientation, .run = steps::ContOrientation},
    {.command = ApCommand::Zoom2x, .word = "Zoom 2x", .choice = "Zoom", .variant = ApVariant::ZoomIn,
     .frame = ApFrame::Zoom, .prefill = ApPrefill::ViewWidth, .run = steps::ZoomIn},
    {.command = ApCommand::ZoomHalf, .word = "Zoom .5x", .wordWidth = 22, .choice = "Zoom",
     .variant = ApVariant::ZoomOut, .frame = ApFrame::Zoom, .prefill = ApPrefill::ViewWidth, .run = steps::ZoomOut},
    {.command = ApCommand::Zoom, .word = "Zoom",
     .fields = {F("width", 45, 0, Last(15), "Specify Zoom", Num(&E::zoomValue)),
                F("unit", 0, 0, Last(2), "Unit", V(ApKind::ZoomUnit))},
     .choice = "Zoom", .variant = ApVariant::ZoomSpecify, .frame = ApFrame::Zoom, .prefill = ApPrefill::ViewWidth,
     .numbers = {"width"}, .run = steps::Zoom},
    {.command = ApCommand::Graphics, .word = "Graphics",
     .fields = {F("options", 45, 0, ToEnd(45), "Graphics", V(ApKind::Graphics))},
     .choice = "Graphics", .frame = ApFrame::Graphics, .run = steps::Graphics},
    {.command = ApCommand::Focus, .word = "Focus",
     .fields = {F("mode", 45, 53, At(45, 8), "Perspective", V(ApKind::Perspective)),
                F("body", 54, 74, At(54, 21), "Focus Object", Body(&E::focusObject), " "),
                F("x", 75, 94, At(74, 19), "X", Num(&E::offsetX)),
                F("y", 95, 114, At(94, 19), "Y", Num(&E::offsetY), " "),
                F("z", 115, 134, At(114, 19), "Z", Num(&E::offsetZ), " "),
                F("unit", 135, 0, Last(2), "Unit", V(ApKind::OffsetUnit))},
     .choice = "Focus", .frame = ApFrame::Focus, .prefill = ApPrefill::FocusView, .numbers = {"x", "y", "z"},
     .run = steps::Focus},
    {.command = ApCommand::TimeScale, .word = "Time Scale",
     .fields = {F("value", 45, 0, At(45, 20), "Time Scale", Num(&E::timeScale), " "),
                F("unit", 0, 0, Last(7), "Unit", V(ApKind::TimeUnit))},
     .choice = "Time Scale", .frame = ApFrame::TimeScale, .prefill = ApPrefill::TimeStep, .numbers = {"value"},
     .run = steps::TimeScale},
    {.command = ApCommand::ReleaseProbe, .word = "Release Probe",
     .fields = {F("body", 45, 66, At(45, 22), "Release From", Body(&E::probeFrom)),
                F("name", 67, 86, At(67, 20), "Probe Name", V(ApKind::Name, &E::probeName)),
                F("color", 87, 106, At(87, 20), "Color", V(ApKind::ProbeColor)),
                F("mass", 107, 136, At(107, 30), "Mass", V(ApKind::ProbeMass, &E::probeMass)),
                F("deduct", 137, 156, At(137, 20), "Deduct mass from releasing body", V(ApKind::Deduct)),
                F("azimuth", 157, 176, At(157, 20), "Az", Num(&E::probeAzimuth)),
                F("altitude", 177, 196, At(177, 20), "Alt", Num(&E::probeAltitude)),
                F("size", 197, 216, At(197, 20), "Size (meters)", Num(&E::probeSize))},
     .choice = "Release Probe", .frame = ApFrame::ReleaseProbe, .prefill = ApPrefill::ProbeName,
     .numbers = {"size", "mass", "azimuth", "altitude"}, .afterAdd = ApAfterAdd::CountProbe,
     .run = steps::ReleaseProbe},
    {.command = ApCommand::CreateObjects, .word = "Create Objects",
     .fields = {F("block", 45, 0, ToEnd(45), "Create Objects", V(ApKind::Text, &E::createBlock), {},
                  ApCheck::FromDialog)},
     .choice = "Create Objects", .prefill = ApPrefill::CreateDialog, .run = steps::CreateObjects},
};
// clang-format on

}  // namespace

int ApCommandSpec::FieldCount() const {
    int n = 0;
    while (n < MaxApFields && !fields[static_cast<std::size_t>(n)].name.empty()) ++n;
    return n;
}

const ApField* ApCommandSpec::Field(std::string_view name) const {
    for (int k = 0; k < FieldCount(); ++k) {
        if (fields[static_cast<std::size_t>(k)].name == name) return &fields[static_cast<std::size_t>(k)];
    }
    return nullptr;
}

std::span<const ApCommandSpec> AutopilotCommandTable() { return kTable; }

const ApCommandSpec* CommandSpec(ApCommand c) {
    for (const auto& row : kTable) {
        if (row.command == c) return &row;
    }
    return nullptr;
}

const ApCommandSpec* ChoiceSpec(std::string_view choice) {
    if (choice.empty()) return nullptr;
    for (const auto& row : kTable) {
        if (row.choice == choice) return &row;
    }
    return nullptr;
}

std::string_view FrameCaption(ApFrame frame) {
    for (const auto& row : kTable) {
        if (row.frame == frame && frame != ApFrame::None) return row.choice;
    }
    return {};
}

}  // namespace engine
