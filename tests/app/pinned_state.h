/*
 * Collects readings of global module state and live Qt widgets into one string that can be
 * compared with a stored one. Dump creates a StateText and hands it by reference to the Put
 * functions in turn, so the order of those calls is the order of the lines and part of the result.
 * PutBoxes also fills a set with the windows it has looked at, and Dump needs that set complete
 * before it lists the visible windows left over. A caller can take ShownWindows beforehand and
 * pass it to Dump, which then leaves those windows out of that last list.
 */
#pragma once
// The running program's situation as text, one "key = value" line per value,
// for pinning what opening a file does: the module state (the bodies column by
// column), the main window, the captions, scale bar and pointer, and every
// box and dash-board window with its controls. Paths under the test folder
// read "<dir>", so the text does not depend on where the temp folder lies.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "autopilot/FormControlCenter.h"
#include "autopilot/autopilot_editor_state.h"
#include "autopilot/thrust_state.h"
#include "autopilot/thrustboxes.h"
#include "engine/bodycolumns.h"
#include "engine/module1.h"
#include "engine/recording.h"
#include "files/filestate.h"
#include "instruments/RefBox.h"
#include "instruments/RefBoxOrbit1.h"
#include "instruments/RefBoxS.h"
#include "instruments/boxes.h"
#include "instruments/dashboard.h"
#include "instruments/frmDeltaLong.h"
#include "instruments/instruments_state.h"
#include "mainwindow/Form1.h"
#include "overlays/captions.h"
#include "overlays/overlays_state.h"
#include "overlays/pointer.h"
#include "overlays/scalebar.h"

namespace pinned {

// Every occurrence of from in s replaced by to.
inline std::string ReplaceAll(std::string s, const std::string& from, const std::string& to) {
    // An empty search text matches at every position, so without this return the loop below would
    // not end.
    if (from.empty()) return s;
    // The search goes on behind the inserted text, so a replacement that itself contains the
    // searched text is not replaced again. Matches are taken from the left without overlap: "aa"
    // replaced by "b" turns "aaa" into "ba".
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

// Gathers the lines in out_, which grows through Put alone; Text and the Num overloads only turn
// their value into text first. The folder given to the constructor is used by Quoted, so only
// values written through Text have their paths shortened.
class StateText {
public:
    explicit StateText(std::string dir) : dir_(std::move(dir)) {}

    // Key and value go in as they are, with no quoting. A caller must therefore pass a value
    // without a line break, or the rule of one line per value no longer holds; Text meets it
    // because Quoted turns a line break into \x0A.
    void Put(const std::string& key, const std::string& value) { out_ += key + " = " + value + "\n"; }
    void Text(const std::string& key, const std::string& s) { Put(key, Quoted(s)); }
    void Num(const std::string& key, double v) { Put(key, Double(v)); }
    // Kept apart from the double overload so that a float is written with the digits a float
    // needs. Widened to double first, 0.1f would read 0.10000000149011612 instead of 0.100000001.
    void Num(const std::string& key, float v) { Put(key, Single(v)); }
    // A plain function wins over the template below for a bool argument, which is what makes flags
    // read true or false and not 1 or 0.
    void Num(const std::string& key, bool v) { Put(key, v ? "true" : "false"); }
    // Takes the integer types of every width. Without it an int argument would convert equally
    // well to double, float or bool, and the call would be ambiguous. An enum is not integral, so
    // it has to be cast by the caller.
    template <class T>
        requires std::is_integral_v<T>
    void Num(const std::string& key, T v) {
        // The one cast covers all widths and makes character types print as numbers. An unsigned
        // 64-bit value above the signed maximum would come out negative.
        Put(key, std::to_string(static_cast<long long>(v)));
    }

    // The reference is good only as long as this object lives. Dump returns a std::string by
    // value, so its caller receives a copy of its own.
    const std::string& Result() const { return out_; }

    // A text in double quotes, control and non-ASCII bytes as \xNN, paths
    // under the test folder as "<dir>".
    std::string Quoted(const std::string& raw) const {
        // The folder is replaced before any escaping, while the text still has its raw bytes.
        // Afterwards a folder with a backslash or a non-ASCII letter would no longer match its
        // escaped form. The marker itself holds only printable characters and passes the loop
        // unchanged.
        const std::string s = ReplaceAll(raw, dir_, "<dir>");
        std::string q = "\"";
        // The bytes are read as unsigned because plain char may be signed, and a byte such as 0xC3
        // would then be widened to a negative int and printed as FFFFFFC3. As it is, the two UTF-8
        // bytes C3 A9 become \xC3\xA9.
        for (const unsigned char c : s) {
            // Quote and backslash get a backslash in front, so an escape written by this function
            // can be told from the same characters in the text: a real \x41 in the input reads
            // \\x41.
            if (c == '"' || c == '\\') {
                q += '\\';
                q += static_cast<char>(c);
            } else if (c < 32 || c >= 127) {
                // Four characters and the closing zero are needed, so eight bytes are enough.
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\x%02X", c);
                q += buf;
            } else {
                q += static_cast<char>(c);
            }
        }
        return q + "\"";
    }
    // Seventeen significant digits are enough to tell any two different finite doubles apart, so
    // even a change in the last bit shows. The price is that 0.1 reads 0.10000000000000001.
    static std::string Double(double v) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.17g", v);
        return buf;
    }
    // Nine significant digits do for float what seventeen do for double. The cast only spells out
    // the widening that a variadic call performs anyway.
    static std::string Single(float v) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
        return buf;
    }

private:
    std::string dir_;
    std::string out_;
};

inline std::string Str(const QString& s) { return s.toStdString(); }

// A top-level window: shown or not, its frame's place in twips, and while it
// is shown its title and its controls in creation order (lists, text boxes,
// labels, buttons), each under its object name or its class and number.
inline void PutWindow(StateText& t, const std::string& key, const QWidget* w) {
    // This line is written for a null pointer too, so a window that was not created shows up as
    // exists = false and the callers need no test of their own before calling.
    t.Num(key + ".exists", w != nullptr);
    if (!w) return;
    t.Num(key + ".visible", w->isVisible());
    const QRect r = w->frameGeometry();
    // Qt gives pixels, and a twip is 1/1440 inch, so at 96 pixels per inch one pixel is 15 twips:
    // x = 100 is written as 1500.
    t.Num(key + ".left", r.x() * 15);
    t.Num(key + ".top", r.y() * 15);
    // A hidden window ends here with four lines: exists, visible, left and top. Its title and
    // controls stay out of the text, so changes to them do not show while it is hidden.
    if (!w->isVisible()) return;
    t.Text(key + ".title", Str(w->windowTitle()));
    // Counts the unnamed controls of each class, from 0: two unnamed labels become QLabel#0 and
    // QLabel#1. Named controls use up no number. An unnamed control added ahead of others of its
    // class moves their numbers, and so their keys, up by one.
    std::map<std::string, int> counts;
    for (const QWidget* c : w->findChildren<QWidget*>()) {
        // A list's own text box is the list's text.
        if (qobject_cast<const QComboBox*>(c->parentWidget())) continue;
        const std::string cls = c->metaObject()->className();
        const std::string name = c->objectName().isEmpty()
                                     ? cls + "#" + std::to_string(counts[cls]++)
                                     : Str(c->objectName());
        const std::string k = key + "." + name;
        if (const auto* combo = qobject_cast<const QComboBox*>(c)) {
            t.Text(k + ".text", Str(combo->currentText()));
            t.Num(k + ".index", combo->currentIndex());
            t.Num(k + ".count", combo->count());
        } else if (const auto* edit = qobject_cast<const QLineEdit*>(c)) {
            t.Text(k + ".text", Str(edit->text()));
        } else if (const auto* label = qobject_cast<const QLabel*>(c)) {
            t.Text(k + ".text", Str(label->text()));
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(c)) {
            t.Text(k + ".text", Str(button->text()));
            // A plain push button has no checked state worth a line, so only check boxes, radio
            // buttons and other checkable buttons get one.
            if (button->isCheckable()) t.Num(k + ".checked", button->isChecked());
        } else {
            // Frames, scroll bars and other kinds of widget write nothing, not even the shown
            // line. Controls inside a frame are still reached, because findChildren goes down
            // through all levels.
            continue;
        }
        // Asks about visibility relative to the window, which takes in the parents between the
        // two: a label that is not hidden itself reads false when the frame around it is hidden.
        t.Num(k + ".shown", c->isVisibleTo(w));
    }
}

// Writes three single values and then the table row by row, although the data is stored by column,
// so that the values of one body stand together.
inline void PutBodies(StateText& t) {
    const auto& b = Module1::Bodies;
    t.Num("Bodies.objects", b.objects);
    t.Num("Bodies.focusobj", b.focusobj);
    t.Num("Bodies.AnyOrientMode", b.AnyOrientMode);
    // Both ends are included, so row 0 is written as well: with objects = 9 there are ten rows, 0
    // to 9.
    for (int i = 0; i <= b.objects; ++i) {
        // The lambda is generic because the columns differ in element type, and it is compiled
        // once for each of them. Names and members come from the visitor, so a column added there
        // appears in the text with no change here.
        engine::ForEachBodyColumn([&](const auto& col) {
            const std::string key = "Bodies[" + std::to_string(i) + "]." + col.name;
            const auto& v = (b.*col.member)[i];
            // The choice has to be made at compile time, since Text does not accept a number and
            // Num does not accept a string; an ordinary if would fail to compile for either kind
            // of column. The decay removes the const and the reference from the type of v before
            // the comparison.
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
                t.Text(key, v);
            else
                t.Num(key, v);
        });
    }
}

// The fields are named by hand, unlike the body columns, so a new field in one of these structs is
// not in the text until a line is added here. Renaming a key changes the text just as a changed
// value does.
inline void PutEngine(StateText& t) {
    const auto& c = Module1::Clock;
    t.Num("Clock.timescale", c.timescale);
    t.Num("Clock.SecondsElapsed", c.SecondsElapsed);
    t.Num("Clock.TimeForward", c.TimeForward);

    const auto& v = Module1::View;
    t.Num("View.ScalePixel", v.ScalePixel);
    t.Num("View.OffsetX", v.OffsetX);
    t.Num("View.OffsetY", v.OffsetY);
    t.Num("View.OffsetZ", v.OffsetZ);
    t.Num("View.anchor", v.anchor);
    t.Num("View.trails", v.trails);
    t.Num("View.llabels", v.llabels);
    t.Num("View.pplot", v.pplot);
    t.Num("View.UpdateGraphicsInterval", v.UpdateGraphicsInterval);
    t.Num("View.ExaggerateSizes", v.ExaggerateSizes);
    t.Num("View.ExaggerationFactor", v.ExaggerationFactor);
    t.Num("View.MinObjectSize", v.MinObjectSize);
    t.Num("View.RotatingFrame", v.RotatingFrame);
    t.Num("View.RotatingPeriod", v.RotatingPeriod);
    t.Num("View.RotatingAngle", v.RotatingAngle);
    t.Num("View.RotateClockwise", v.RotateClockwise);
    t.Num("View.PointerShown", v.PointerShown);
    t.Num("View.PointerTarget", v.PointerTarget);
    t.Num("View.LastFocusObj", v.LastFocusObj);
    t.Num("View.ScreenWidth", v.ScreenWidth);
    t.Num("View.ScreenHeight", v.ScreenHeight);
    t.Num("View.ScreenCenterX", v.ScreenCenterX);
    t.Num("View.ScreenCenterY", v.ScreenCenterY);
    t.Num("View.scre", v.scre);
    t.Num("View.TiltH", v.TiltH);
    t.Num("View.TiltV", v.TiltV);
    t.Num("View.PercentageXZ", v.PercentageXZ);
    t.Num("View.PercentageYZ", v.PercentageYZ);
    t.Num("View.SystemMemberCount", v.SystemMemberCount);
    // The members are counted from 1, and slots beyond the count are left out, so stale entries
    // there do not matter. The second condition keeps the index within MaxBodyIndex even if the
    // count is larger.
    for (int k = 1; k <= v.SystemMemberCount && k <= engine::MaxBodyIndex; ++k)
        t.Num("View.SystemMembers[" + std::to_string(k) + "]", v.SystemMembers[k]);
    t.Num("View.BaryMass", v.BaryMass);
    t.Num("View.AutoRotatingPeriod", v.AutoRotatingPeriod);
    t.Num("View.RotatingObject", v.RotatingObject);
    t.Num("View.PointerStartX", v.PointerStartX);
    t.Num("View.PointerStartY", v.PointerStartY);
    t.Num("View.menus", v.menus);
    t.Num("View.SaverMouseX", v.SaverMouseX);
    t.Num("View.SaverMouseY", v.SaverMouseY);

    const auto& l = Module1::Loop;
    t.Num("Loop.Paused", l.Paused);
    t.Num("Loop.UserPaused", l.UserPaused);
    t.Num("Loop.Thrusting", l.Thrusting);
    t.Num("Loop.DoEventsInterval", l.DoEventsInterval);
    t.Num("Loop.TimeStepControlOn", l.TimeStepControlOn);
    t.Num("Loop.HalveTimeStepRequest", l.HalveTimeStepRequest);
    t.Num("Loop.DoubleTimeStepRequest", l.DoubleTimeStepRequest);
    t.Num("Loop.ApcPending", l.ApcPending);
    t.Num("Loop.ApcNextTime", l.ApcNextTime);
    t.Num("Loop.refbox1loaded", l.refbox1loaded);
    t.Num("Loop.refbox2loaded", l.refbox2loaded);
    t.Num("Loop.PassesSinceYield", l.PassesSinceYield);

    const auto& k = Module1::Collisions;
    t.Num("Collisions.CollisionCount", k.CollisionCount);
    t.Num("Collisions.CollisionsLogged", k.CollisionsLogged);
    t.Text("Collisions.IsItNameRead", k.IsItNameRead);
    t.Text("Collisions.ReportDateText", k.ReportDateText);

    const auto& a = Module1::Autopilot;
    t.Num("Autopilot.apc", a.apc);
    t.Num("Autopilot.ApcNext", a.ApcNext);
    t.Text("Autopilot.ApcNextLine", a.ApcNextLine);
    // Commands are numbered from 1 up to apc, again with a fixed upper bound. With apc = 0 no
    // command lines are written, and what the arrays still hold stays out of the text.
    for (int i = 1; i <= a.apc && i <= engine::MaxAutopilotCommands; ++i) {
        const std::string key = "Autopilot[" + std::to_string(i) + "]";
        const auto u = static_cast<std::size_t>(i);
        t.Text(key + ".line", a.ApcLine[u]);
        t.Num(key + ".time", a.ApcTime[u]);
        t.Text(key + ".comment", a.ApcComment[u]);
    }

    const auto& r = Module1::Recording;
    t.Num("Recording.OutputOn", r.OutputOn);
    t.Num("Recording.OutputInterval", r.OutputInterval);
    t.Num("Recording.OutputMax", r.OutputMax);
    t.Num("Recording.OutputCount", r.OutputCount);
    t.Num("Recording.OutputNextTime", r.OutputNextTime);
    t.Num("Recording.SystemicOn", r.SystemicOn);
    t.Num("Recording.SpectrumShown", r.SpectrumShown);
    t.Num("Recording.EnergyShown", r.EnergyShown);
}

inline void PutModules(StateText& t) {
    const auto& f = Module1::Files;
    t.Text("Files.isitname", f.isitname);
    t.Text("Files.SituationDir", f.SituationDir);
    t.Text("Files.SituationFile", f.SituationFile);
    t.Text("Files.ResumedFromName", f.ResumedFromName);
    t.Text("Files.ResumedFromDir", f.ResumedFromDir);
    t.Num("Files.FileWindowedView", f.FileWindowedView);
    t.Num("Files.OldCommandsOnly", f.OldCommandsOnly);
    t.Num("Files.FileLoadOk", f.FileLoadOk);
    t.Num("Files.ResumeWithCommands", f.ResumeWithCommands);
    // All slots are written, used or not; an empty one reads "". The number of these lines is
    // therefore the same in every dump.
    for (int i = 1; i <= files::RecentSlots; ++i)
        t.Text("Files.RecentFiles[" + std::to_string(i) + "]", f.RecentFiles[static_cast<std::size_t>(i)]);
    t.Num("Files.ArchiveOnSave", f.ArchiveOnSave);
    t.Num("Files.AutoSaveOn", f.AutoSaveOn);
    t.Num("Files.AutoSaveInterval", f.AutoSaveInterval);
    t.Num("Files.AutoSaveCount", f.AutoSaveCount);
    t.Num("Files.AutoSaveMax", f.AutoSaveMax);
    t.Num("Files.AutoSaveNextTime", f.AutoSaveNextTime);

    const auto& o = Module1::Overlays;
    // The fractions come from module state and are written for every slot, even where no caption
    // label exists. PutMainWindow writes the labels themselves and leaves out the missing ones.
    for (int i = 1; i <= overlays::CaptionSlots; ++i) {
        const std::string key = "Overlays.Caption[" + std::to_string(i) + "]";
        const auto u = static_cast<std::size_t>(i);
        t.Num(key + ".FontFrac", o.CaptionFontFrac[u]);
        t.Num(key + ".LeftFrac", o.CaptionLeftFrac[u]);
        t.Num(key + ".TopFrac", o.CaptionTopFrac[u]);
        t.Num(key + ".WidthFrac", o.CaptionWidthFrac[u]);
        t.Num(key + ".HeightFrac", o.CaptionHeightFrac[u]);
    }
    t.Num("Overlays.LabelPosX", o.LabelPosX);
    t.Num("Overlays.LabelPosY", o.LabelPosY);
    t.Num("Overlays.PointerFormShown", o.PointerFormShown);
    t.Num("Overlays.RotatingFormLoaded", o.RotatingFormLoaded);
    t.Num("Overlays.RelativeViewShown", o.RelativeViewShown);

    const auto& in = Module1::Instruments;
    t.Num("Instruments.ScreenScaleShown", in.ScreenScaleShown);
    t.Num("Instruments.TimeRateShown", in.TimeRateShown);
    t.Num("Instruments.FocusObjectShown", in.FocusObjectShown);
    t.Num("Instruments.DateAndTimeShown", in.DateAndTimeShown);
    t.Num("Instruments.GraphicsOptionsShown", in.GraphicsOptionsShown);
    t.Num("Instruments.FloatingFocusPointMode", in.FloatingFocusPointMode);
    t.Num("Instruments.rbo1a", in.rbo1a);
    t.Num("Instruments.rbo1b", in.rbo1b);
    t.Num("Instruments.refboxorbit1loaded", in.refboxorbit1loaded);
    t.Num("Instruments.rb1a", in.rb1a);
    t.Num("Instruments.rb1b", in.rb1b);
    t.Num("Instruments.rb2a", in.rb2a);
    t.Num("Instruments.rb2b", in.rb2b);
    t.Num("Instruments.OrbitCalculatorLoaded", in.OrbitCalculatorLoaded);

    const auto& th = Module1::Thrust;
    t.Num("Thrust.fuelused", th.fuelused);
    t.Num("Thrust.formcontrolcenterloaded", th.formcontrolcenterloaded);
    t.Text("Thrust.CpObjectName", th.CpObjectName);
    t.Text("Thrust.CpReferenceName", th.CpReferenceName);
    t.Num("AutopilotEditor.ProbeCounter", Module1::AutopilotEditor.ProbeCounter);
}

// Adds the two values of the box to what PutWindow writes. The null test is needed again because
// PutWindow returns quietly on null, and the visibility test keeps the rule that a hidden window
// shows only its place.
inline void PutPairBox(StateText& t, const std::string& key, const instruments::PairBox* b) {
    PutWindow(t, key, b);
    if (b && b->isVisible()) {
        t.Num(key + ".Srb1a", b->Srb1a);
        t.Num(key + ".Srb1b", b->Srb1b);
    }
}

inline void PutThrustBox(StateText& t, const std::string& key, const autopilot::FormControlCenter* b) {
    PutWindow(t, key, b);
    if (b && b->isVisible()) {
        t.Num(key + ".cpObject", b->cpObject);
        t.Num(key + ".cpReference", b->cpReference);
    }
}

// Besides writing the boxes, records each one it finds in seen, so that Dump does not list it a
// second time under OtherWindow. A new kind of box must be both written and marked here.
inline void PutBoxes(StateText& t, std::set<const QWidget*>& seen) {
    // Null pointers are kept out of the set. Hidden boxes do go in, which changes nothing, as Dump
    // looks only at visible windows.
    auto mark = [&](const QWidget* w) {
        if (w) seen.insert(w);
    };
    // One loop serves all four tables with the slot count of the int instance, which fits only as
    // long as Slots does not depend on the element type. The tables are interleaved: everything in
    // slot 1 comes before anything in slot 2.
    for (int k = 1; k <= SlotTable<int>::Slots; ++k) {
        const std::string n = "[" + std::to_string(k) + "]";
        // An unused slot leaves no line at all, while a used slot whose form is null would give
        // exists = false. The two cases can thus be told apart in the text.
        if (Module1::DistBoxes.Used(k)) {
            PutPairBox(t, "DistBoxes" + n, Module1::DistBoxes.Form(k));
            mark(Module1::DistBoxes.Form(k));
        }
        if (Module1::OrbitBoxes.Used(k)) {
            const auto* b = Module1::OrbitBoxes.Form(k);
            PutWindow(t, "OrbitBoxes" + n, b);
            if (b && b->isVisible()) {
                t.Num("OrbitBoxes" + n + ".Srbo1a", b->Srbo1a);
                t.Num("OrbitBoxes" + n + ".Srbo1b", b->Srbo1b);
            }
            mark(b);
        }
        if (Module1::DeltaLongBoxes.Used(k)) {
            PutPairBox(t, "DeltaLongBoxes" + n, Module1::DeltaLongBoxes.Form(k));
            mark(Module1::DeltaLongBoxes.Form(k));
        }
        if (Module1::ThrustBoxes.Used(k)) {
            PutThrustBox(t, "ThrustBoxes" + n, Module1::ThrustBoxes.Form(k));
            mark(Module1::ThrustBoxes.Form(k));
        }
    }
    const auto* orbit = instruments::DefaultOrbitBox();
    PutWindow(t, "DefaultOrbitBox", orbit);
    if (orbit && orbit->isVisible()) {
        t.Num("DefaultOrbitBox.Srbo1a", orbit->Srbo1a);
        t.Num("DefaultOrbitBox.Srbo1b", orbit->Srbo1b);
    }
    mark(orbit);
    PutPairBox(t, "BetaBox", instruments::BetaBox());
    mark(instruments::BetaBox());
    for (int which = 1; which <= 2; ++which) {
        const auto* box = instruments::ReferenceBox(which);
        PutWindow(t, "RefBox" + std::to_string(which), box);
        mark(box);
    }
    const auto* thrust = autopilot::DefaultThrustBox(false);
    PutThrustBox(t, "DefaultThrustBox", thrust);
    mark(thrust);
    using instruments::Dash;
    // The names are spelled out because an enum value has no text of its own in C++. The order of
    // this array sets the order of the lines.
    const std::pair<Dash, const char*> dashes[] = {{Dash::ScreenScale, "ScreenScale"},
                                                   {Dash::TimeRate, "TimeRate"},
                                                   {Dash::FocusObject, "FocusObject"},
                                                   {Dash::DateAndTime, "DateAndTime"},
                                                   {Dash::GraphicsOptions, "GraphicsOptions"}};
    for (const auto& [which, name] : dashes) {
        const QWidget* w = instruments::DashWindowOf(which, false);
        PutWindow(t, std::string("Dash.") + name, w);
        mark(w);
    }
}

// Reads the window through its own accessors, then the menu, captions, scale bar, pointer and
// object labels. Form1 values are written whether or not the window is shown, unlike those of the
// boxes.
inline void PutMainWindow(StateText& t, Form1& form) {
    t.Text("Form1.title", Str(form.windowTitle()));
    t.Text("Form1.SavedCaption", form.SavedCaption());
    t.Num("Form1.Titlebar", form.Titlebar());
    t.Num("Form1.WindowState", form.WindowStateCode());
    t.Num("Form1.Left", form.WindowLeftTwips());
    t.Num("Form1.Top", form.WindowTopTwips());
    t.Num("Form1.Width", form.WindowWidthTwips());
    t.Num("Form1.Height", form.WindowHeightTwips());
    t.Num("Form1.BackColor", form.BackgroundColor());
    t.Num("Form1.HScroll1", form.HorizontalTilt());
    t.Num("Form1.VScroll1", form.VerticalTilt());
    // The bar is looked up by its object name, so renaming it in Form1 calls for the same change
    // here.
    t.Num("Form1.HScroll2", form.findChild<QScrollBar*>("HScroll2")->value());
    // Reads false when there is no menu widget. Being relative to the form, the answer does not
    // depend on whether the form itself is on screen.
    t.Num("Form1.menuBarShown", form.menuWidget() && form.menuWidget()->isVisibleTo(&form));
    for (const QAction* a : form.findChildren<QAction*>()) {
        // Only checkable actions have a state to report, and one without an object name would have
        // no key to stand under.
        if (!a->isCheckable() || a->objectName().isEmpty()) continue;
        t.Num("Form1.menu." + Str(a->objectName()), a->isChecked());
    }
    for (int i = 1; i <= overlays::CaptionSlots; ++i) {
        const overlays::CaptionLabel* c = overlays::labelCaption(i);
        const std::string key = "Caption[" + std::to_string(i) + "]";
        // A caption slot without a label leaves a gap in the numbers; the other captions keep
        // their own slot number.
        if (!c) continue;
        t.Text(key + ".text", c->Text());
        t.Text(key + ".font", c->FontName());
        t.Num(key + ".size", c->FontSize());
        // Four fixed places for bold, italic, strikethrough and underline, with a dash where the
        // style is off: bold and underlined reads b--u. It goes through Put, so it has no quotes.
        t.Put(key + ".style", std::string(c->FontBold() ? "b" : "-") + (c->FontItalic() ? "i" : "-") +
                                  (c->FontStrikethru() ? "s" : "-") + (c->FontUnderline() ? "u" : "-"));
        t.Num(key + ".fore", c->ForeColor());
        t.Num(key + ".back", c->BackColor());
        t.Num(key + ".left", c->Left());
        t.Num(key + ".top", c->Top());
        t.Num(key + ".width", c->Width());
        t.Num(key + ".height", c->Height());
        // Tests the label's own hidden flag, so a caption still counts as shown while the window
        // around it is not on screen.
        t.Num(key + ".shown", !c->isHidden());
    }
    const overlays::ScaleBarControls& bar = overlays::ScaleBar();
    const std::pair<const overlays::OverlayLabel*, const char*> parts[] = {
        {bar.lblBase, "lblBase"}, {bar.lblLeft, "lblLeft"}, {bar.lblRight, "lblRight"}, {bar.lblScale, "lblScale"}};
    for (const auto& [label, name] : parts) {
        if (!label) continue;
        const std::string key = std::string("ScaleBar.") + name;
        t.Num(key + ".shown", label->Visible());
        t.Text(key + ".text", Str(label->text()));
        // The length caption is sized to its text, so its place depends on the font.
        if (label != bar.lblScale)
            t.Put(key + ".rect", std::to_string(label->x()) + "," + std::to_string(label->y()) + "," +
                                     std::to_string(label->width()) + "," + std::to_string(label->height()));
        t.Num(key + ".back", label->BackColor());
        t.Num(key + ".fore", label->ForeColor());
    }
    const PointerLabelControl& p = form.Pointer().labelPointer;
    t.Text("Pointer.caption", p.Caption);
    t.Num("Pointer.visible", p.Visible);
    t.Num("Pointer.left", p.Left);
    t.Num("Pointer.top", p.Top);
    t.Num("Pointer.line.visible", form.Pointer().linePointer.Visible);
    t.Num("Pointer.color", overlays::PointerColor());
    // UBound is the last index and not a count, hence the comparison with <=. Indexes that are not
    // loaded are passed over before the label is fetched, so the keys can have gaps.
    for (int i = 0; i <= form.ObjectLabels().UBound(); ++i) {
        if (!form.ObjectLabels().Loaded(i)) continue;
        const ObjLabel& l = form.ObjectLabels()[i];
        const std::string key = "objLabel[" + std::to_string(i) + "]";
        t.Text(key + ".caption", Str(l.Caption()));
        t.Num(key + ".visible", l.Visible);
        t.Num(key + ".fore", l.ForeColor);
    }
}

// The whole text: module state, main window, boxes, and the class names of
// any other window on screen (but those of before).
inline std::string Dump(Form1& form, const std::string& dir, const std::set<const QWidget*>& before = {}) {
    StateText t(dir);
    PutBodies(t);
    PutEngine(t);
    PutModules(t);
    PutMainWindow(t, form);
    // Has to be filled by PutBoxes before the loop over the top-level windows; otherwise each
    // visible box would turn up again as an OtherWindow.
    std::set<const QWidget*> seen;
    PutBoxes(t, seen);
    std::vector<std::string> others;
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w != &form && w->isVisible() && !seen.count(w) && !before.count(w))
            others.push_back(w->metaObject()->className());
    // Qt promises no order for topLevelWidgets, so the names are sorted to keep the text the same
    // from run to run. Duplicates are kept: two windows of one class give two equal lines.
    std::sort(others.begin(), others.end());
    for (const std::string& o : others) t.Put("OtherWindow", o);
    return t.Result();
}

// The windows on screen now.
inline std::set<const QWidget*> ShownWindows() {
    // The set holds bare addresses that Dump compares but does not follow, so it owns nothing and
    // keeps no window alive. The main window may be in it, as Dump leaves that one out anyway.
    std::set<const QWidget*> shown;
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) shown.insert(w);
    return shown;
}

}  // namespace pinned
