/*
 * Keeps two body lists, the two body indexes behind them and the caption in step. A pick by the
 * user or from code ends in Choose, which looks the body up by its shown name. LoadPair makes the
 * opening picks and then registers callbacks that refill the lists and renumber the indexes when
 * bodies change; these capture the box, so they are removed before it dies.
 */
#include "instruments/pairbox.h"

#include "engine/state.h"
#include "mainwindow/listregistry.h"
#include "platform/core/guard.h"
#include "platform/qt/showntext.h"

namespace instruments {

PairBox::PairBox(QWidget* owner, bool editableLists, ui::BoxKind kind)
    : InstrumentWindow(owner),
      Combo1(new BodyCombo(this, editableLists)),
      Combo2(new BodyCombo(this, editableLists)),
      kind_(kind),
      list1_(Combo1, [this] { Combo1_Click(); }),
      list2_(Combo2, [this] { Combo2_Click(); }) {
    // The activated signal fires for the user's picks only; picks from code reach the same
    // handlers through list1_ and list2_.
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(Combo2, &QComboBox::activated, this, [this] { Combo2_Click(); });
}

PairBox::~PairBox() { UnregisterLists(); }

void PairBox::UnregisterLists() { ui::ObjectLists().Remove(this); }

void PairBox::RegisterLists() {
    // Removing the old entries first lets this run again, after a slot change for instance,
    // without registering the callbacks twice.
    UnregisterLists();
    if (!Loaded()) return;
    if (distID >= 1)
        ui::RegisterBox(this, kind_, distID, list1_, list2_, [this] { return static_cast<int>(Srb1a); },
                        [this] { return static_cast<int>(Srb1b); });
    // Registered without regard to distID, so a box outside the slots also keeps pointing at its
    // bodies after a deletion.
    ui::ObjectLists().AddBodyDeleted(this, [this](int k) {
        Srb1a = static_cast<int16_t>(ui::IndexAfterDeletion(Srb1a, k));
        Srb1b = static_cast<int16_t>(ui::IndexAfterDeletion(Srb1b, k));
    });
}

void PairBox::AssignSlot(int slot) {
    distID = static_cast<int16_t>(platform::InRange(slot, 0, 100) ? slot : 0);
    RegisterLists();
}

void PairBox::Choose(const BodyCombo* list, int16_t& index) {
    const std::string text = ComboText(list);
    const auto& t = Module1::Bodies;
    for (int i = 1; i <= t.objects; ++i)
        if (platform::ShowsText(text, t.objname[i])) index = static_cast<int16_t>(i);
    RebuildCaption();
    AfterChoose();
}

void PairBox::RebuildCaption() { SetCaption(platform::PairCaption(ComboText(Combo1), ComboText(Combo2))); }

void PairBox::Combo1_Click() { Choose(Combo1, Srb1a); }
void PairBox::Combo2_Click() { Choose(Combo2, Srb1b); }

void PairBox::SelectCombo1(int entry) {
    if (entry >= 0 && entry < Combo1->count()) list1_.SetListIndex(entry);
}

void PairBox::SelectCombo2(int entry) {
    if (entry >= 0 && entry < Combo2->count()) list2_.SetListIndex(entry);
}

void PairBox::LoadPair() {
    const auto& t = Module1::Bodies;
    Combo1->clear();
    Combo2->clear();
    FillBodyNames(Combo1);
    FillBodyNames(Combo2);

    const int focus = t.focusobj;
    const std::string focusName = BodyName(focus);
    int p = LastEntryNamed(Combo1, focusName);
    SelectCombo1(p < 0 ? 0 : p);
    // Set after the selection because its click handler has already stored a body found by name,
    // which may be another one when names repeat.
    Srb1a = static_cast<int16_t>(platform::InRange(focus, 0, engine::MaxBodyIndex) ? focus : 0);

    if (focus < t.objects) {
        p = LastEntryNamed(Combo2, focusName);
        // Entries count from 0 and bodies from 1: with focus body 3 of 5 and unique names, p is 2,
        // entry 3 is selected and B is body 4.
        SelectCombo2((p < 0 ? 0 : p) + 1);
        Srb1b = static_cast<int16_t>(platform::InRange(focus + 1, 0, engine::MaxBodyIndex) ? focus + 1 : 0);
    } else {
        p = LastEntryNamed(Combo2, BodyName(1));
        SelectCombo2(p < 0 ? 0 : p);
        Srb1b = 1;
    }
    RebuildCaption();
    RegisterLists();
}

}  // namespace instruments
