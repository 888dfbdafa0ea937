// Fuzz target: autopilot command lines, as a situation file from anyone may
// hold them. Each input line is parsed, every field read, the line composed
// again and then carried out by the executor without windows; after every
// line the state must still be one the loop can run: a positive finite time
// step and zoom, finite masses, velocities, directions and positions, body
// and orientation indexes inside their tables and the cursor inside the list.
//
// An input line whose first byte is '#' is taken as it stands; any other
// first byte picks the command word, and the rest of the line becomes the
// fields from column 45, so the fuzzer reaches every command at once.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/autopilot.h"
#include "engine/autopilot_exec.h"
#include "engine/module1.h"
#include "support/fuzz_state.h"

namespace {

void Require(bool ok) {
    if (!ok) std::abort();
}

constexpr double kNow = 63e9;
constexpr int kBodies = 3;
constexpr std::size_t kMaxLines = 32;

// Sun, Earth and a ship near the Earth, in per-step units of a 1 s step.
void StartState() {
    static const engine::ViewState view0;
    fuzzsupport::ResetBodySlots(Module1::Bodies, kBodies + 1);
    fuzzsupport::ResetAutopilotEntries(Module1::Autopilot, 2);
    Module1::View = view0;
    Module1::Clock = engine::SimClock{};
    Module1::Loop = engine::LoopState{};
    Module1::Clock.SecondsElapsed = kNow;
    Module1::View.ScreenWidth = 800;
    auto& t = Module1::Bodies;
    const auto add = [](const char* name, double mass, double x, double vy, double size) {
        auto& t = Module1::Bodies;
        const int i = ++t.objects;
        t.objname[i] = name;
        t.objmass[i] = mass;
        t.objx[i] = x;
        t.objvy[i] = vy;
        t.objsize[i] = size;
    };
    add("Sun", 332946.050894784, 0, 0, 1392000000);
    add("Earth", 1, 1.496e11, 29780, 12742000);
    add("Ship", 1e-20, 1.496e11 + 7e6, 29780 + 7500, 10);
    t.focusobj = 1;
}

bool Finite(double v) { return std::isfinite(v); }

void CheckState() {
    const auto& t = Module1::Bodies;
    Require(Finite(Module1::Clock.timescale) && Module1::Clock.timescale > 0);
    Require(Finite(Module1::View.ScalePixel) && Module1::View.ScalePixel > 0);
    Require(Finite(Module1::View.OffsetX) && Finite(Module1::View.OffsetY) && Finite(Module1::View.scre));
    Require(Finite(Module1::View.RotatingPeriod));
    Require(t.objects == kBodies);
    Require(t.focusobj >= 0 && t.focusobj <= t.objects);
    for (int i = 0; i <= t.objects; ++i) {
        Require(Finite(t.objmass[i]) && Finite(t.objvx[i]) && Finite(t.objvy[i]) && Finite(t.objvz[i]));
        Require(Finite(t.objx[i]) && Finite(t.objy[i]) && Finite(t.objz[i]));
        Require(std::isfinite(t.objdirx[i]) && std::isfinite(t.objdiry[i]) && std::isfinite(t.objdirz[i]));
        Require(std::isfinite(t.ObjThrust[i]));
        Require(t.ObjOrientMode[i] >= 0 && t.ObjOrientMode[i] <= 4);
        Require(t.ObjOrientRef[i] >= 0 && t.ObjOrientRef[i] <= t.objects);
    }
    const auto& a = Module1::Autopilot;
    Require(a.apc >= 0 && a.apc <= engine::MaxAutopilotCommands);
    Require(a.ApcNext >= 1 && a.ApcNext <= engine::MaxAutopilotCommands + 1);
}

std::string LineOf(std::string_view input) {
    if (!input.empty() && input[0] == '#') return std::string(input.substr(1));
    const auto table = engine::AutopilotCommandTable();
    const std::size_t pick = input.empty() ? 0 : static_cast<unsigned char>(input[0]) % (table.size() + 1);
    const engine::ApCommand c = pick < table.size() ? table[pick].command : engine::ApCommand::None;
    std::string line = engine::ComposeCommandLine(Module1::MakeDateText(kNow), c, {});
    line.resize(engine::FirstFieldColumn - 1, ' ');
    if (input.size() > 1) line += input.substr(1);
    return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    StartState();
    engine::AutopilotHost host;  // every window-side step does nothing
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    for (std::size_t n = 0; n < kMaxLines && start <= input.size(); ++n) {
        std::size_t end = input.find('\n', start);
        if (end == std::string_view::npos) end = input.size();
        const std::string line = LineOf(input.substr(start, end - start));
        start = end + 1;

        // Parse, read every field, compose again: the command survives.
        const engine::ParsedCommandLine parsed = engine::ParseCommandLine(line);
        if (const engine::ApCommandSpec* entry = engine::CommandSpec(parsed.command)) {
            Require(static_cast<int>(parsed.fields.size()) == entry->FieldCount());
            for (int f = 0; f < entry->FieldCount(); ++f)
                (void)engine::ReadCommandField(line, parsed.command, entry->fields[static_cast<std::size_t>(f)].key);
            const std::string again = engine::ComposeCommandLine(
                Module1::MakeDateText(kNow), parsed.command, std::span<const std::string>(parsed.fields));
            Require(engine::CommandOfLine(again) == parsed.command);
        }

        // Carry it out as the next command of a list of two.
        auto& a = Module1::Autopilot;
        fuzzsupport::ResetAutopilotEntries(a, 2);
        a.ApcLine[1] = line;
        a.ApcTime[1] = kNow;
        a.ApcLine[2] = engine::ComposeCommandLine(Module1::MakeDateText(kNow + 10), engine::ApCommand::Pause, {});
        a.ApcTime[2] = kNow + 10;
        a.apc = 2;
        a.ApcNext = 1;
        a.ApcNextLine = line;
        Module1::Loop.ApcPending = true;
        Module1::Loop.ApcNextTime = kNow;
        engine::RunAutoPilotCommand(host);
        CheckState();
        Require(a.ApcNext == 2);
    }
    return 0;
}
