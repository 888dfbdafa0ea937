/*
 * Keeps the distance, orbit and delta-longitude boxes in three slot tables and runs the operations
 * that go across them. A box comes from a factory row in the window registry, is stored in a slot,
 * and from then on is reached through its table by slot number. Two more boxes live outside the
 * tables and are looked up in the registry itself. The rows must be added before a box can be
 * made. A slot's window pointer and its in-use flag are separate, so the loops check both before
 * they touch a box.
 */
#include "instruments/boxes.h"

#include <string>

#include "engine/state.h"
#include "instruments/RefBoxOrbit1.h"
#include "instruments/RefBoxS.h"
#include "instruments/dashboard.h"
#include "instruments/frmDeltaLong.h"
#include "instruments/instruments_state.h"
#include "instruments/wiring.h"
#include "platform/core/guard.h"
#include "platform/qt/keyboard.h"
#include "platform/qt/showntext.h"
#include "platform/qt/windowregistry.h"

namespace Module1 {
SlotTable<instruments::RefBoxS> DistBoxes;
SlotTable<instruments::RefBoxOrbit1> OrbitBoxes;
SlotTable<instruments::frmDeltaLong> DeltaLongBoxes;
}  // namespace Module1

namespace {
// Runs during static initialisation, so the reset is registered without a call from elsewhere. The
// reset replaces whole tables, pointers and flags together; it calls no Unload on the boxes they
// held.
[[maybe_unused]] const bool registeredBoxReset = engine::AddStateReset([] {
    Module1::DistBoxes = {};
    Module1::OrbitBoxes = {};
    Module1::DeltaLongBoxes = {};
});
}  // namespace

namespace instruments {
namespace {

using platform::Contained;

// A new box for a slot table, made by the table's row.
template <class W>
W* NewBox(platform::Win table) {
    return platform::Windows().MakeAnother<W>(table);
}

// A box the user adds opens with the keyboard, as any window that opens.
template <class W>
int AddToSlot(SlotTable<W>& table, platform::Win kind) {
    // The first callback makes a window for a slot that has none; the second runs for new and
    // reused windows. Showing comes first because it runs the box's load, and the slot number is
    // assigned to the loaded box.
    return table.AddBox([kind] { return NewBox<W>(kind); },
                        [](W* box, int k) {
                            box->ShowWindow();
                            box->AssignSlot(k);
                            platform::TakeKeyboard(box);
                        });
}

// Compares addresses only and never calls into the box. Pointer and flag go together: a flag left
// set would keep the slot taken with no window in it.
template <class W>
void ClearFrom(SlotTable<W>& table, const QWidget* box) {
    for (std::size_t k = 0; k < table.Forms.size(); ++k) {
        if (table.Forms[k] == box) {
            table.Forms[k] = nullptr;
            table.InUse[k] = false;
        }
    }
}

}  // namespace

void AddBoxRows() {
    auto& windows = platform::Windows();
    windows.Add(platform::Win::DistBoxForms,
                ToolWindowRow([](QWidget& main) -> InstrumentWindow* { return new RefBoxS(&main); }));
    windows.Add(platform::Win::OrbitBoxForms,
                ToolWindowRow([](QWidget& main) -> InstrumentWindow* { return new RefBoxOrbit1(&main, false); }));
    windows.Add(platform::Win::DeltaLongBoxForms,
                ToolWindowRow([](QWidget& main) -> InstrumentWindow* { return new frmDeltaLong(&main); }));

    platform::WindowKind orbit =
        ToolWindowRow([](QWidget& main) -> InstrumentWindow* { return new RefBoxOrbit1(&main, true); });
    // The default orbit box counts as loaded by its own flag, the same one RefreshInstruments
    // tests. It has to be set before the row is moved into the registry.
    orbit.loaded = [](const QWidget&) { return Module1::Instruments.refboxorbit1loaded; };
    windows.Add(platform::Win::RefBoxOrbit1, std::move(orbit));
    windows.Add(platform::Win::RefBoxS, ToolWindowRow([](QWidget& main) -> InstrumentWindow* { return new RefBoxS(&main); }));
}

int AddDistanceBox() { return AddToSlot(Module1::DistBoxes, platform::Win::DistBoxForms); }
int AddOrbitBox() { return AddToSlot(Module1::OrbitBoxes, platform::Win::OrbitBoxForms); }
int AddDeltaLongBox() { return AddToSlot(Module1::DeltaLongBoxes, platform::Win::DeltaLongBoxForms); }

// Takes no slot: the caller stores the window in Forms and sets the flag, as OpenInSlot does.
RefBoxS* NewDistanceBox() { return NewBox<RefBoxS>(platform::Win::DistBoxForms); }
RefBoxOrbit1* NewOrbitBox() { return NewBox<RefBoxOrbit1>(platform::Win::OrbitBoxForms); }

void PresetOrbitBox(int slot, const std::string& body, const std::string& reference) {
    RefBoxOrbit1* box = Module1::OrbitBoxes.Form(slot);
    if (!box || !Module1::OrbitBoxes.Used(slot)) return;
    if (!body.empty()) box->Combo1->setEditText(platform::ShownText(body));
    if (reference.empty()) {
        // A body without a reference shows none: what the list held before
        // (another box's choice) must not become this body's reference.
        box->Combo2->setCurrentIndex(-1);
        box->Combo2->setEditText(QString());
    } else {
        box->Combo2->setEditText(platform::ShownText(reference));
    }
    // Comes last because the box adopts the pair from the texts set above.
    box->Combo1_Click();
}

RefBoxOrbit1* DefaultOrbitBox() { return platform::Windows().Find<RefBoxOrbit1>(platform::Win::RefBoxOrbit1); }
RefBoxS* BetaBox() { return platform::Windows().Find<RefBoxS>(platform::Win::RefBoxS); }

RefBoxOrbit1* ShowDefaultOrbitBox() { return platform::Windows().Open<RefBoxOrbit1>(platform::Win::RefBoxOrbit1); }
RefBoxS* ShowBetaBox() { return platform::Windows().Open<RefBoxS>(platform::Win::RefBoxS); }

void RefreshInstruments() {
    const auto& s = Module1::Instruments;
    if (RefBoxOrbit1* orbit = DefaultOrbitBox(); s.refboxorbit1loaded && orbit)
        Contained([orbit] { orbit->RefreshDefault(); });
    if (Wires().energyTick) Contained(Wires().energyTick);
    // One bound serves all three tables. The order is by slot, then by kind: all boxes of slot 1
    // are refreshed before the distance box of slot 2.
    for (int k = 1; k <= SlotTable<RefBoxS>::Slots; ++k) {
        // A closed box leaves its window in the slot, so a pointer alone doesn't mean the box is
        // open.
        if (Module1::DistBoxes.Used(k))
            if (RefBoxS* box = Module1::DistBoxes.Form(k)) Contained([box] { box->refStep(); });
        if (Module1::OrbitBoxes.Used(k))
            if (RefBoxOrbit1* box = Module1::OrbitBoxes.Form(k)) Contained([box] { box->refStep(); });
        if (Module1::DeltaLongBoxes.Used(k))
            if (frmDeltaLong* box = Module1::DeltaLongBoxes.Form(k)) Contained([box] { box->refStep(); });
    }
    if (Wires().referenceBoxes) Contained(Wires().referenceBoxes);
    if (s.DateAndTimeShown)
        if (frmDateAndTime* w = DateAndTimeWindow(false)) Contained([w] { w->tick(); });
}

void CloseSlotBoxes(int k) {
    if (Module1::DistBoxes.Used(k)) {
        if (RefBoxS* box = Module1::DistBoxes.Form(k)) box->Unload();
        // Only the flag is cleared here, also when the slot has no window; the pointer isn't
        // touched.
        Module1::DistBoxes.SetUsed(k, false);
    }
    if (Module1::OrbitBoxes.Used(k)) {
        if (RefBoxOrbit1* box = Module1::OrbitBoxes.Form(k)) box->Unload();
        Module1::OrbitBoxes.SetUsed(k, false);
    }
}

void CloseAllSlotBoxes() {
    for (int k = 1; k <= SlotTable<RefBoxS>::Slots; ++k) CloseSlotBoxes(k);
}

// The caller passes a plain widget without its kind, so all three tables are searched; a widget
// found in none changes nothing.
void ForgetBox(const QWidget* box) {
    ClearFrom(Module1::DistBoxes, box);
    ClearFrom(Module1::OrbitBoxes, box);
    ClearFrom(Module1::DeltaLongBoxes, box);
}

}  // namespace instruments
