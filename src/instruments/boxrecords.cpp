#include "instruments/boxrecords.h"

#include "engine/module1.h"
#include "instruments/RefBoxOrbit1.h"
#include "instruments/RefBoxS.h"
#include "instruments/boxes.h"
#include "instruments/dashboard.h"
#include "mainwindow/Form1.h"
#include "platform/qt/showntext.h"

namespace instruments {
namespace {

// The window of slot k, shown afresh and marked in use.
template <class W, class Make>
W* OpenInSlot(SlotTable<W>& table, int k, Make make) {
    if (table.Used(k))
        if (W* open = table.Form(k)) open->Unload();
    table.SetUsed(k, true);
    W* box = table.Form(k);
    if (!box) {
        box = make();
        if (!box) {
            table.SetUsed(k, false);
            return nullptr;
        }
        table.Forms[static_cast<std::size_t>(k)] = box;
    }
    // The record places the box.
    box->ShowWindow(true);
    box->AssignSlot(k);
    return box;
}

// The box of slot k opened at the record's place, following the record's
// two bodies (a and b its members for them); nullptr when none opens.
template <class W, class Make, class Member>
W* OpenFromRecord(SlotTable<W>& table, int k, Make make, const files::Box& r, Member a, Member b) {
    W* box = OpenInSlot(table, k, make);
    if (!box) return nullptr;
    if (r.Left) box->SetLeftTwips(static_cast<double>(*r.Left));
    if (r.Top) box->SetTopTwips(static_cast<double>(*r.Top));
    if (r.A) box->*a = *r.A;
    if (r.B) box->*b = *r.B;
    return box;
}

// What a box record keeps of a list's text: the whole name of the body the
// box follows when the list shows that name elided.
std::string RecordedText(const QComboBox* list, int body) {
    std::string text = ComboText(list);
    const std::string name = BodyName(body);
    return text != name && platform::ShowsText(text, name) ? name : text;
}

// The last entry bearing the name of entry `entry`; -1 when there is no
// such entry.
int LastOfSameName(const QComboBox* list, int entry) {
    if (entry < 0 || entry >= list->count()) return -1;
    return LastEntryNamed(list, list->itemText(entry).toStdString());
}

}  // namespace

std::vector<files::Box> OpenBoxRecords(files::BoxKind kind) {
    std::vector<files::Box> out;
    for (int k = 1; k <= files::MaxBoxSlots; ++k) {
        if (kind == files::BoxKind::Distance && Module1::DistBoxes.Used(k)) {
            if (const RefBoxS* box = Module1::DistBoxes.Form(k))
                out.push_back({box->LeftTwips(), box->TopTwips(), RecordedText(box->Combo1, box->Srb1a),
                               RecordedText(box->Combo2, box->Srb1b), box->Srb1a, box->Srb1b});
        } else if (kind == files::BoxKind::Orbit && Module1::OrbitBoxes.Used(k)) {
            if (const RefBoxOrbit1* box = Module1::OrbitBoxes.Form(k))
                out.push_back({box->LeftTwips(), box->TopTwips(), RecordedText(box->Combo1, box->Srbo1a),
                               RecordedText(box->Combo2, box->Srbo1b), box->Srbo1a, box->Srbo1b});
        }
    }
    return out;
}

std::array<files::DashPlacement, files::DashWindowCount> DashPlacements() {
    std::array<files::DashPlacement, files::DashWindowCount> out{};
    for (int k = 0; k < files::DashWindowCount; ++k) {
        const Dash which = static_cast<Dash>(k);
        const DashWindowBase* w = DashWindowOf(which, false);
        if (ShownFlag(which) && w) {
            out[static_cast<std::size_t>(k)] = {true, static_cast<float>(w->TopTwips()),
                                                static_cast<float>(w->LeftTwips())};
            continue;
        }
        const DashPlace place = DashOpenPlace(which);
        out[static_cast<std::size_t>(k)] = {false, static_cast<float>(place.top), static_cast<float>(place.left)};
    }
    return out;
}

bool RestoreBox(files::BoxKind kind, int slot, const files::Box& record) {
    if (slot < 1 || slot > files::MaxBoxSlots) return false;
    if (kind == files::BoxKind::Distance) {
        RefBoxS* box = OpenFromRecord(Module1::DistBoxes, slot, NewDistanceBox, record, &RefBoxS::Srb1a, &RefBoxS::Srb1b);
        if (!box) return false;
        const int a = box->Srb1a;
        const int b = box->Srb1b;
        box->SelectCombo1(LastOfSameName(box->Combo1, a - 1));
        box->SelectCombo2(LastOfSameName(box->Combo2, b - 1));
        return true;
    }
    if (kind == files::BoxKind::Orbit) {
        RefBoxOrbit1* box =
            OpenFromRecord(Module1::OrbitBoxes, slot, NewOrbitBox, record, &RefBoxOrbit1::Srbo1a, &RefBoxOrbit1::Srbo1b);
        if (!box) return false;
        const int a = box->Srbo1a;
        const int b = box->Srbo1b;
        box->SelectCombo1(LastOfSameName(box->Combo1, a - 1));
        // The second list starts with "Reference Object": entry j is body j.
        if (b >= 1) box->SelectCombo2(LastOfSameName(box->Combo2, b));
        if (b == 0) box->SelectCombo2(0);
        return true;
    }
    return false;
}

void OpenDashWindowAt(files::DashWindow which, std::optional<float> top, std::optional<float> left) {
    const int k = static_cast<int>(which);
    if (k < 0 || k >= DashCount) return;
    DashWindowBase* w = DashWindowOf(static_cast<Dash>(k));
    if (!w) return;
    w->ShowWindow();
    w->PutBack(top, left);
    if (static_cast<Dash>(k) == Dash::FocusObject) Module1::RefreshObjectLists();
}

}  // namespace instruments
