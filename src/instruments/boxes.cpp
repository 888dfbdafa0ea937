#include "instruments/boxes.h"

#include <string>

#include "engine/state.h"
#include "instruments/RefBoxOrbit1.h"
#include "instruments/RefBoxS.h"
#include "instruments/dashboard.h"
#include "instruments/frmDeltaLong.h"
#include "instruments/instruments_state.h"
#include "instruments/wiring.h"
#include "mainwindow/Form1.h"
#include "platform/core/guard.h"
#include "platform/qt/showntext.h"

namespace Module1 {
SlotTable<instruments::RefBoxS> DistBoxes;
SlotTable<instruments::RefBoxOrbit1> OrbitBoxes;
SlotTable<instruments::frmDeltaLong> DeltaLongBoxes;
}  // namespace Module1

namespace {
[[maybe_unused]] const bool registered = engine::AddStateReset([] {
    Module1::DistBoxes = {};
    Module1::OrbitBoxes = {};
    Module1::DeltaLongBoxes = {};
});
}  // namespace

namespace instruments {
namespace {

RefBoxOrbit1* defaultOrbitBox = nullptr;
RefBoxS* betaBox = nullptr;

using platform::Contained;

template <class W, class Make>
int AddToSlot(SlotTable<W>& table, Make make) {
    return table.AddBox(make, [](W* box, int k) {
        box->ShowWindow();
        box->AssignSlot(k);
    });
}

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

int AddDistanceBox() {
    return AddToSlot(Module1::DistBoxes, [] { return new RefBoxS(MainForm()); });
}

int AddOrbitBox() {
    return AddToSlot(Module1::OrbitBoxes, [] { return new RefBoxOrbit1(MainForm(), false); });
}

int AddDeltaLongBox() {
    return AddToSlot(Module1::DeltaLongBoxes, [] { return new frmDeltaLong(MainForm()); });
}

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
    box->Combo1_Click();
}

RefBoxOrbit1* DefaultOrbitBox() { return defaultOrbitBox; }
RefBoxS* BetaBox() { return betaBox; }

RefBoxOrbit1* ShowDefaultOrbitBox() {
    if (!defaultOrbitBox) defaultOrbitBox = new RefBoxOrbit1(MainForm(), true);
    defaultOrbitBox->ShowWindow();
    return defaultOrbitBox;
}

RefBoxS* ShowBetaBox() {
    if (!betaBox) betaBox = new RefBoxS(MainForm());
    betaBox->ShowWindow();
    return betaBox;
}

void RefreshInstruments() {
    const auto& s = Module1::Instruments;
    if (s.refboxorbit1loaded && defaultOrbitBox) Contained([] { defaultOrbitBox->RefreshDefault(); });
    if (Wires().energyTick) Contained(Wires().energyTick);
    for (int k = 1; k <= SlotTable<RefBoxS>::Slots; ++k) {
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

void ForgetBox(const QWidget* box) {
    ClearFrom(Module1::DistBoxes, box);
    ClearFrom(Module1::OrbitBoxes, box);
    ClearFrom(Module1::DeltaLongBoxes, box);
    if (defaultOrbitBox == box) defaultOrbitBox = nullptr;
    if (betaBox == box) betaBox = nullptr;
}

}  // namespace instruments
