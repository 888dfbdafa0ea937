/*
 * Moves a Situation out of and into the running module state. CaptureState copies it out;
 * WindowlessApply puts it back through small steps, in an order that depends on the format. Later
 * steps rely on earlier ones: the reset empties lists that are afterwards only filled, the clock
 * is set before the next command is sought, and scale, offsets and focus are set before body 0 is
 * placed. Commands count from 1 in the modules and from 0 in the Situation.
 */
#include "files/situation_state.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "engine/autopilot.h"
#include "engine/bodycolumns.h"
#include "engine/module1.h"
#include "engine/recording.h"
#include "files/filestate.h"
#include "files/program.h"
#include "files/situation.h"
#include "platform/core/guard.h"
#include "platform/core/textfile.h"

namespace files {

namespace {

// The autosave settings go together between the program and its situation.
template <class From, class To>
void CopyAutoSave(const From& from, To& to) {
    // A template because the two sides have different types with the same field names. Capture and
    // the loads share it, so a setting added here travels both ways.
    to.AutoSaveOn = from.AutoSaveOn;
    to.AutoSaveInterval = from.AutoSaveInterval;
    to.AutoSaveCount = from.AutoSaveCount;
    to.AutoSaveMax = from.AutoSaveMax;
    to.AutoSaveNextTime = from.AutoSaveNextTime;
}

// The trail colour is kept nowhere in a file but goes with the colour it is
// made from.
template <class Column>
bool IsTrailColour(const Column& c) {
    return std::string_view(c.name) == "ObjTrailColor";
}

// What the settings of every format give: the view's scale, offsets, menus
// and labels, the clock, the focus body and the path the file records.
void PutViewAndClock(const Situation& s) {
    // Serves the tagged settings and both older headers, so a field added here is put for all
    // three formats.
    auto& v = Module1::View;
    v.ScalePixel = s.view.ScalePixel;
    v.OffsetX = s.view.OffsetX;
    v.OffsetY = s.view.OffsetY;
    v.menus = s.view.menus;
    v.llabels = s.view.llabels;
    Module1::Clock.SecondsElapsed = s.clock.SecondsElapsed;
    Module1::Clock.timescale = s.clock.timescale;
    Module1::Clock.TimeForward = s.clock.TimeForward;
    Module1::Bodies.focusobj = s.bodies.focusobj;
    Module1::Collisions.IsItNameRead = s.files.IsItNameRead;
}

}  // namespace

void CaptureState(Situation& s) {
    s.bodies = RowsOf(Module1::Bodies);
    const auto& c = Module1::Clock;
    // The braces fill the clock by position, so this order must match the order of its members.
    s.clock = {c.SecondsElapsed, c.timescale, c.TimeForward};
    const auto& v = Module1::View;
    auto& sv = s.view;
    sv.ScalePixel = v.ScalePixel;
    sv.OffsetX = v.OffsetX;
    sv.OffsetY = v.OffsetY;
    sv.menus = v.menus;
    sv.llabels = v.llabels;
    sv.RotatingFrame = v.RotatingFrame;
    sv.RotatingPeriod = v.RotatingPeriod;
    sv.RotateClockwise = v.RotateClockwise;
    sv.ExaggerateSizes = v.ExaggerateSizes;
    sv.ExaggerationFactor = v.ExaggerationFactor;
    sv.MinObjectSize = v.MinObjectSize;
    sv.anchor = v.anchor;
    sv.trails = v.trails;
    sv.pplot = v.pplot;
    sv.UpdateGraphicsInterval = v.UpdateGraphicsInterval;
    sv.PointerShown = v.PointerShown;
    sv.PointerTarget = v.PointerTarget;
    const auto& f = Module1::Files;
    auto& sf = s.files;
    sf.isitname = f.isitname;
    // The folder comes from the process at the moment of capture, not from module state.
    sf.CurrentFolder = platform::CurrentDirectory();
    sf.OwnName = f.OwnSituationName();
    sf.IsItNameRead = Module1::Collisions.IsItNameRead;
    sf.ResumedFromDir = f.ResumedFromDir;
    sf.ResumedFromName = f.ResumedFromName;
    sf.FileWindowedView = f.FileWindowedView;
    CopyAutoSave(f, sf);
    const auto& a = Module1::Autopilot;
    // The clamp keeps a count outside the arrays from sizing the vector or driving the loop. Entry
    // 1 of the module arrays becomes element 0 of the vector.
    const int count = std::clamp(a.apc, 0, engine::MaxAutopilotCommands);
    s.commands.resize(static_cast<std::size_t>(count));
    for (int i = 1; i <= count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        s.commands[k - 1] = {a.ApcLine[k], a.ApcTime[k], a.ApcComment[k]};
    }
    s.referenceBoxes[0].Loaded = Module1::Loop.refbox1loaded;
    s.referenceBoxes[1].Loaded = Module1::Loop.refbox2loaded;
}

// Must run before the rows and commands are put, since it would wipe what they bring. Entry 0 of
// the arrays, the command comments and the count apc are left as they are.
void ResetForOpen() {
    auto& v = Module1::View;
    v.SaverMouseX = 0;
    v.SaverMouseY = 0;
    Module1::Collisions.CollisionsLogged = 0;
    v.PointerTarget = 1;
    v.PointerShown = false;
    Module1::Bodies.AnyOrientMode = false;
    auto& a = Module1::Autopilot;
    for (int k = 1; k <= engine::MaxBodyIndex; ++k) Module1::Bodies.ObjOrientMode[k] = 0;
    // Clears the whole array, not just the used part. After a list of five commands, a new list of
    // two leaves entries 3 to 5 at time 0, where FindNextCommand stops; old times there would be
    // taken for commands.
    for (int k = 1; k <= engine::MaxAutopilotCommands; ++k) {
        a.ApcLine[k].clear();
        a.ApcTime[k] = 0;
    }
    Module1::Recording.OutputOn = false;
}

void StartTaggedLoad(const Situation& s) {
    // Autosave goes off even when the file holds no bodies or settings. PutTaggedSettings turns it
    // on again if the file's settings say so.
    Module1::Files.AutoSaveOn = false;
    if (!s.held.bodies) return;
    auto& t = Module1::Bodies;
    const auto& from = s.bodies;
    // Only rows firstRecord to lastRecord are put, and a column without a line in the file keeps
    // its running values. The trail colour is the exception, so that it does not stay behind when
    // the body's colour changes.
    PutRows(from, t, s.firstRecord, s.lastRecord, [](const auto& c) { return c.line != engine::NotInFile || IsTrailColour(c); });
    t.objects = from.objects;
    t.focusobj = from.focusobj;
    // Only ever raises the flag, because ResetForOpen has already cleared it.
    if (from.AnyOrientMode) t.AnyOrientMode = true;
    // Labels and lists are rebuilt after the rows and the object count are in place, as they are
    // to show the new bodies.
    Module1::ResetObjectLabels();
    Module1::RefreshObjectLists();
}

void PutTaggedSettings(const Situation& s) {
    // Without settings in the file, the running clock, view and focus stay, and the later steps
    // work with those.
    if (!s.held.settings) return;
    PutViewAndClock(s);
    auto& v = Module1::View;
    const auto& sv = s.view;
    v.RotatingFrame = sv.RotatingFrame;
    v.RotatingPeriod = sv.RotatingPeriod;
    v.RotateClockwise = sv.RotateClockwise;
    v.MinObjectSize = sv.MinObjectSize;
    v.ExaggerationFactor = sv.ExaggerationFactor;
    v.anchor = sv.anchor;
    v.trails = sv.trails;
    v.pplot = sv.pplot;
    CopyAutoSave(s.files, Module1::Files);
    v.UpdateGraphicsInterval = sv.UpdateGraphicsInterval;
    v.PointerShown = sv.PointerShown;
    v.PointerTarget = sv.PointerTarget;
}

namespace {

void PutCommandList(const Situation& s) {
    auto& a = Module1::Autopilot;
    // Commands beyond the array's capacity are dropped. Entries after the last one put are not
    // cleared here.
    const std::size_t count = std::min<std::size_t>(s.commands.size(), engine::MaxAutopilotCommands);
    for (std::size_t i = 0; i < count; ++i) {
        const Command& c = s.commands[i];
        a.ApcLine[i + 1] = c.Line;
        a.ApcTime[i + 1] = c.Time;
        a.ApcComment[i + 1] = c.Comment;
    }
    a.apc = static_cast<int>(count);
}

// The first command whose time is not before the simulated time, or the
// entry after the list. The executor runs once even for an empty list.
void FindNextCommand() {
    auto& a = Module1::Autopilot;
    const double now = Module1::Clock.SecondsElapsed;
    Module1::Loop.ApcPending = true;
    a.ApcNext = 1;
    // Equal times are not skipped: with times 10, 20, 30 and now at 20, ApcNext becomes 2. With
    // now at 40 it runs on to entry 4, whose time 0 ends the search. The bound is tested first so
    // that the arrays are not read past their last entry.
    while (a.ApcNext <= engine::MaxAutopilotCommands && a.ApcTime[a.ApcNext] < now && a.ApcTime[a.ApcNext] != 0)
        ++a.ApcNext;
    // A full list that is wholly in the past leaves ApcNext one beyond the arrays, so the next
    // time and line are then set to nothing instead of being read.
    if (a.ApcNext <= engine::MaxAutopilotCommands) {
        Module1::Loop.ApcNextTime = a.ApcTime[a.ApcNext];
        a.ApcNextLine = a.ApcLine[a.ApcNext];
    } else {
        Module1::Loop.ApcNextTime = 0;
        a.ApcNextLine.clear();
    }
}

}  // namespace

void PutTaggedCommands(const Situation& s) {
    // The list goes in first, and the clock was set by PutTaggedSettings; the search compares the
    // two.
    PutCommandList(s);
    FindNextCommand();
    Module1::DivideTimeStep(1);  // refreshes the time-rate window
}

// Runs last among the state steps, since it derives body 0 from the offsets, scale, focus and
// velocities just loaded.
void EndTaggedLoad() {
    auto& t = Module1::Bodies;
    auto& v = Module1::View;
    const double p = v.PercentageYZ;
    double fx = 0, fy = 0, fz = 0;
    // Body 0 moves only if all three divisions succeed, so it never gets a half-changed position.
    // With p at 1 the whole vertical offset goes to y, OffsetY / ScalePixel, and z is 0; with p at
    // 0, y is 0 and z is -OffsetY / ScalePixel.
    if (platform::Divide(v.OffsetX, v.ScalePixel, fx) && platform::Divide(std::fabs(p) * v.OffsetY, v.ScalePixel, fy) &&
        platform::Divide(-std::fabs(1 - p) * v.OffsetY, v.ScalePixel, fz)) {
        t.objx[0] = fx;
        t.objy[0] = fy * std::fabs(p);
        t.objz[0] = fz * (1 - std::fabs(p));
    }
    // Body 0 takes the velocity of the focus body. The check keeps a focus index from outside the
    // table from being used on the arrays.
    if (platform::InRange(t.focusobj, 0, t.objects)) {
        t.objvx[0] = t.objvx[t.focusobj];
        t.objvy[0] = t.objvy[t.focusobj];
        t.objvz[0] = t.objvz[t.focusobj];
    }
    t.objname[0] = "Floating";
    // With focus on body 0, the last real focus body is kept.
    if (t.focusobj != 0) v.LastFocusObj = t.focusobj;

    // Thrust is off after a tagged load, whatever the rows brought.
    for (int k = 1; k <= t.objects; ++k) t.ObjThrustOn[k] = false;
    Module1::Loop.Thrusting = false;
}

void PutOlderBodies(const Situation& s) {
    PutRows(s.bodies, Module1::Bodies, s.firstRecord, s.lastRecord, [](const auto& c) {
        // Orientation columns are held back although they have a line, so the older formats leave
        // the running values in them.
        const bool orientation = c.kind == engine::ColumnKind::OrientDigit || c.kind == engine::ColumnKind::OrientRest;
        return (c.line != engine::NotInFile && !orientation) || IsTrailColour(c);
    });
}

namespace {

// What the two older formats' headers share.
void PutOlderHeader(const Situation& s) {
    Module1::Loop.refbox1loaded = s.referenceBoxes[0].Loaded;
    Module1::Loop.refbox2loaded = s.referenceBoxes[1].Loaded;
    Module1::Bodies.objects = s.bodies.objects;
    PutViewAndClock(s);
}

}  // namespace

void PutPositionalHeader(const Situation& s) {
    PutOlderHeader(s);
    // Put with the header, so it is taken even when held.settings is false and PutPositionalView
    // is skipped.
    Module1::View.RotateClockwise = s.view.RotateClockwise;
}

void PutPositionalView(const Situation& s) {
    auto& v = Module1::View;
    v.RotatingFrame = s.view.RotatingFrame;
    v.RotatingPeriod = s.view.RotatingPeriod;
    v.ExaggerateSizes = s.view.ExaggerateSizes;
    v.ExaggerationFactor = s.view.ExaggerationFactor;
    v.MinObjectSize = s.view.MinObjectSize;
    v.anchor = s.view.anchor;
}

void PutPositionalFiles(const Situation& s) {
    auto& f = Module1::Files;
    f.FileWindowedView = s.files.FileWindowedView;
    Module1::View.trails = s.view.trails;
    Module1::View.pplot = s.view.pplot;
    f.ResumedFromDir = s.files.ResumedFromDir;
    f.ResumedFromName = s.files.ResumedFromName;
    CopyAutoSave(s.files, f);
}

void PutPositionalCommands(const Situation& s) {
    auto& a = Module1::Autopilot;
    auto& f = Module1::Files;
    a.ApcNext = 1;
    // ResumeWithCommands serves one open: it is read here and cleared at the end, so the next open
    // takes its own list.
    if (f.ResumeWithCommands) {
        // The reset before the open emptied every line and time, so the
        // list is empty; a count that remained would name empty commands.
        a.apc = 0;
    } else if (!s.commands.empty()) {
        PutCommandList(s);
        Module1::Loop.ApcPending = true;
    }
    Module1::FindNextAutopilotCommand();
    f.ResumeWithCommands = false;
}

void PutKeyValueView(const Situation& s) { PutOlderHeader(s); }

void PutKeyValueDrawing(const Situation& s) {
    auto& v = Module1::View;
    v.pplot = s.view.pplot;
    v.trails = s.view.trails;
    v.anchor = s.view.anchor;
}

void PutKeyValueCommands(const Situation& s) { PutCommandList(s); }

void EndOlderLoad(const Situation& s) {
    auto& t = Module1::Bodies;
    auto& v = Module1::View;
    if (s.format == SituationFormat::Positional) {
        for (int i = 1; i <= t.objects; ++i) {
            t.PrevScreenX[i] = -100;
            t.PrevScreenY[i] = -100;
        }
        // Uses a fixed 800 where the other branch uses ScreenWidth: at a ScalePixel of 0.5 this is
        // 0.8 / 0.5 = 1.6. The scale must already have been put by the header.
        platform::Divide(800.0 / 1000.0, v.ScalePixel, v.scre);
        Module1::RefreshObjectLists();
    } else {
        Module1::RefreshObjectLists();
        platform::Divide(v.ScreenWidth / 1000.0, v.ScalePixel, v.scre);
    }
}

void WindowlessApply(const Situation& s) {
    switch (s.format) {
        case SituationFormat::Tagged:
            ResetForOpen();
            StartTaggedLoad(s);
            PutTaggedSettings(s);
            PutTaggedCommands(s);
            EndTaggedLoad();
            Module1::RaiseReferenceLabels();
            return;
        case SituationFormat::Positional:
            ResetForOpen();
            PutPositionalHeader(s);
            // A positional situation without settings still gets its header, bodies and commands.
            if (s.held.settings) {
                PutPositionalView(s);
                PutPositionalFiles(s);
            }
            PutOlderBodies(s);
            PutPositionalCommands(s);
            EndOlderLoad(s);
            return;
        case SituationFormat::KeyValue:
            // No reset comes first here, so what these steps do not put keeps its running value.
            PutKeyValueView(s);
            PutKeyValueDrawing(s);
            PutOlderBodies(s);
            PutKeyValueCommands(s);
            EndOlderLoad(s);
            Module1::DivideTimeStep(1);
            return;
    }
}

}  // namespace files

namespace Module1 {

void RaiseReferenceLabels() {
    const auto& t = Bodies;
    const int n = std::clamp(t.objects, 0, engine::MaxBodyIndex);
    std::unordered_map<std::string_view, int> highest;
    highest.reserve(static_cast<std::size_t>(n));
    // Of several bodies with one name the last wins, since each assignment replaces the index
    // before it. The keys are views into objname, so the names must not change while the map is in
    // use.
    for (int i = 1; i <= n; ++i) highest[t.objname[i]] = i;
    // Raising each label once, in the order of its last raise, stacks them as
    // raising one per body would.
    std::vector<int> order;
    std::vector<char> seen(static_cast<std::size_t>(n) + 1, 0);
    // Going backwards meets each label's last raise first. If bodies 1 to 3 refer to A, B and A,
    // order becomes A, B.
    for (int i = n; i >= 1; --i) {
        const auto it = highest.find(t.objref[i]);
        const int j = it == highest.end() ? 0 : it->second;
        if (!seen[static_cast<std::size_t>(j)]) {
            seen[static_cast<std::size_t>(j)] = 1;
            order.push_back(j);
        }
    }
    files::SituationProgram& program = files::Program();
    // Reversed, B is raised and then A, which leaves A in front, as raising A, B, A would.
    for (auto it = order.rbegin(); it != order.rend(); ++it) program.RaiseBodyLabel(*it);
}

}  // namespace Module1
