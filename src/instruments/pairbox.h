#pragma once
// The skeleton shared by the distance-and-velocity box and the
// delta-longitude box: two body lists for bodies A and B, the slot the box
// sits in, its loading picks (the focus body against the next one), the
// choosing of bodies by name and its part in the body-list refresh.
#include <cstdint>

#include "instruments/toolwindow.h"
#include "mainwindow/bodylists.h"

namespace instruments {

class PairBox : public InstrumentWindow {
public:
    ~PairBox() override;

    int16_t Srb1a = 0;  // body A
    int16_t Srb1b = 0;  // body B
    int16_t distID = 0; // slot (1..100), 0 outside the slot table

    BodyCombo* Combo1 = nullptr;
    BodyCombo* Combo2 = nullptr;

    // A (or B) becomes the last body whose name equals the list's text (kept
    // when none does); the caption follows the two texts.
    void Combo1_Click();
    void Combo2_Click();
    // Selecting an entry from code runs the list's click handler.
    void SelectCombo1(int entry);
    void SelectCombo2(int entry);
    // Tells the box its slot. A box in a slot takes part in the body-list
    // refresh while it is open: both lists refilled, then the entries named
    // after A and B selected in turn.
    void AssignSlot(int slot);

    // The refresh the drawing runs on every drawn frame.
    virtual void refStep() = 0;

protected:
    PairBox(QWidget* owner, bool editableLists, ui::BoxKind kind);
    // Loading steps shared by both kinds: both lists filled, A the focus
    // body, B the next one (body 1 when the focus body is the last), caption.
    void LoadPair();
    // What the box registers while it is loaded: its list refresh (in a slot)
    // and its body indexes following a deletion.
    void RegisterLists();
    void UnregisterLists();
    virtual void AfterChoose() {}

private:
    void Choose(const BodyCombo* list, int16_t& index);
    void RebuildCaption();

    ui::BoxKind kind_;
    ui::ComboBodyList list1_;
    ui::ComboBodyList list2_;
};

}  // namespace instruments
