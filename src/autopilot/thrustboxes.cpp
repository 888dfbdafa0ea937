/*
 * Creates, restores, closes and reads the thrust boxes, which come in two kinds built from one
 * window class. Slot boxes are made through Make and tracked in Module1::ThrustBoxes, where a
 * slot's flag, not its window pointer, says whether it is open. The default box has its own row in
 * platform::Windows() and is reached through DefaultThrustBox. AddThrustBoxRows has to run before
 * either kind can be made.
 */
#include "autopilot/thrustboxes.h"

#include "autopilot/FormControlCenter.h"
#include "autopilot/thrust_state.h"
#include "engine/state.h"
#include "platform/qt/keyboard.h"
#include "platform/qt/showntext.h"
#include "platform/qt/windowregistry.h"

namespace Module1 {
autopilot::ThrustState Thrust;
SlotTable<autopilot::FormControlCenter> ThrustBoxes;
}  // namespace Module1

namespace autopilot {
namespace {

// A new box of the slot table, made by its row.
FormControlCenter* Make() { return platform::Windows().MakeAnother<FormControlCenter>(platform::Win::ThrustBoxForms); }

}  // namespace

void AddThrustBoxRows() {
    auto& windows = platform::Windows();
    windows.Add(platform::Win::ThrustBoxForms, instruments::ToolWindowRow([](QWidget& main) -> instruments::InstrumentWindow* {
                    return new FormControlCenter(&main);
                }));
    // Slot 0 lies outside the table's 1..100, so the default box can never be taken for a slot's
    // box.
    platform::WindowKind box = instruments::ToolWindowRow([](QWidget& main) -> instruments::InstrumentWindow* {
        auto* b = new FormControlCenter(&main);
        b->AssignSlot(0);
        return b;
    });
    // For the menu, the default box counts as open while it is visible.
    box.loaded = [](const QWidget& w) { return w.isVisible(); };
    windows.Add(platform::Win::FormControlCenter, std::move(box));
}

void ResetThrustState() { Module1::Thrust = ThrustState{}; }
namespace {
// ResetThrustState leaves the slot table alone, so the registered reset empties the table as well.
[[maybe_unused]] const bool registeredThrustBoxReset = engine::AddStateReset([] {
    ResetThrustState();
    Module1::ThrustBoxes = {};
});
}  // namespace

// A box the user adds opens with the keyboard, as any window that opens.
int AddThrustBox() {
    return Module1::ThrustBoxes.AddBox(Make, [](FormControlCenter* box, int k) {
        box->ShowWindow();
        box->AssignSlot(k);
        platform::TakeKeyboard(box);
    });
}

void CloseThrustBox(int k) {
    auto& table = Module1::ThrustBoxes;
    // A free slot is left untouched, which lets RestoreThrustBox call this without asking first
    // whether the slot is open.
    if (!table.Used(k)) return;
    if (FormControlCenter* box = table.Form(k)) box->Unload();
    table.SetUsed(k, false);
}

std::vector<files::Box> ThrustBoxRecords() {
    std::vector<files::Box> out;
    const auto& table = Module1::ThrustBoxes;
    for (int k = 1; k <= files::MaxBoxSlots; ++k) {
        // Closed slots are skipped, so a record's position is not its slot number: with slots 1
        // and 3 open, out[1] describes slot 3.
        if (!table.Used(k)) continue;
        if (const FormControlCenter* box = table.Form(k))
            out.push_back({box->LeftTwips(), box->TopTwips(), platform::WholeText(box->Text1),
                           platform::WholeText(box->Text2), box->cpObject, box->cpReference});
    }
    return out;
}

bool RestoreThrustBox(int slot, const files::Box& record) {
    auto& table = Module1::ThrustBoxes;
    if (!table.Valid(slot)) return false;
    // A box already open in the slot is closed first, so the record replaces it. The window is
    // looked up after that and made only when the slot has none.
    CloseThrustBox(slot);
    FormControlCenter* box = table.Form(slot);
    if (!box) {
        box = Make();
        if (!box) return false;
        table.Forms[static_cast<std::size_t>(slot)] = box;
    }
    // The flag is set only once a window exists, so a failed Make leaves the slot free.
    table.SetUsed(slot, true);
    box->ShowWindow();
    box->AssignSlot(slot);
    // A record without a place leaves the box where showing it put it.
    if (record.Top) box->SetTopTwips(static_cast<double>(*record.Top));
    if (record.Left) box->SetLeftTwips(static_cast<double>(*record.Left));
    platform::SetWholeText(box->Text1, record.Text1);
    platform::SetWholeText(box->Text2, record.Text2);
    // A body index missing from the record counts as 0.
    box->RestorePair(record.A.value_or(0), record.B.value_or(0));
    return true;
}

FormControlCenter* DefaultThrustBox(bool create) {
    auto& windows = platform::Windows();
    return create ? windows.Obtain<FormControlCenter>(platform::Win::FormControlCenter)
                  : windows.Find<FormControlCenter>(platform::Win::FormControlCenter);
}

void ShowDefaultThrustBox() { platform::Windows().Open(platform::Win::FormControlCenter); }

void UnloadDefaultThrustBox() { platform::Windows().Unload(platform::Win::FormControlCenter); }

void PlaceDefaultThrustBox(const DefaultThrustPlace& place) {
    FormControlCenter* box = DefaultThrustBox();
    box->Load();
    if (place.WindowState) {
        const int s = *place.WindowState;
        // 1 minimises and 2 maximises; 0 and other values give the normal state.
        box->setWindowState(s == 1 ? Qt::WindowMinimized : s == 2 ? Qt::WindowMaximized : Qt::WindowNoState);
    }
    if (place.Top) box->SetTopTwips(static_cast<double>(*place.Top));
    if (place.Left) box->SetLeftTwips(static_cast<double>(*place.Left));
    // The window keeps its fixed size: a stored width or height below what
    // its controls need would cut them off.
}

void SetDefaultThrustTexts(const std::string& azimuth, const std::string& altitude) {
    FormControlCenter* box = DefaultThrustBox();
    box->Load();
    platform::SetWholeText(box->Text1, azimuth);
    platform::SetWholeText(box->Text2, altitude);
}

void SetDefaultThrustNames(const std::string& objectName, const std::string& referenceName) {
    Module1::Thrust.CpObjectName = objectName;
    Module1::Thrust.CpReferenceName = referenceName;
}

void ShowDefaultThrustPair(int object, int reference) {
    FormControlCenter* box = DefaultThrustBox();
    box->Load();
    // An index that is neither a body nor 0 gives an empty text, so objname is never read with it.
    auto name = [](int i) {
        return Module1::Bodies.IsBody(i) || i == 0 ? Module1::Bodies.objname[i] : std::string();
    };
    box->Combo1->setEditText(platform::ShownText(name(object)));
    box->Combo2->setEditText(platform::ShownText(name(reference)));
}

DefaultThrustState ReadDefaultThrustBox() {
    DefaultThrustState s;
    // Filled before the lookup, so the fuel figure is reported even when no default box exists.
    // The lookup passes false because reading must not create a window; without one the other
    // fields keep their zero or empty defaults.
    s.fuelused = Module1::Thrust.fuelused;
    const FormControlCenter* box = DefaultThrustBox(false);
    if (!box) return s;
    s.Loaded = box->Loaded();
    s.Left = box->LeftTwips();
    s.Top = box->TopTwips();
    s.Width = box->WidthTwips();
    s.Height = box->HeightTwips();
    s.cpObject = box->cpObject;
    s.cpReference = box->cpReference;
    s.Azimuth = platform::WholeText(box->Text1);
    s.Altitude = platform::WholeText(box->Text2);
    return s;
}

}  // namespace autopilot
