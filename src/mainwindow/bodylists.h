#pragma once
// Body lists of the windows and their part in Module1::RefreshObjectLists.
//
// A window that offers bodies in drop-down lists registers them when it
// loads, with the call below that matches its kind, and removes them with
// ui::ObjectLists().Remove(window) when it unloads. The refresh then empties
// and refills every registered list with the names of bodies 1..objects (in
// body order, entry p is body p + 1) and reselects the bodies the window
// remembers, in the fixed order of the ListStep numbers.
//
// Selecting an entry from code runs the list's click handler exactly as a
// user's choice does; setting a list's text selects nothing and runs nothing.
#include <functional>
#include <string>
#include <vector>

#include "mainwindow/listregistry.h"

class QComboBox;

namespace ui {

// A drop-down list of body names as the refresh sees it.
class BodyList {
public:
    virtual ~BodyList() = default;
    virtual void Clear() = 0;
    virtual void AddItem(const std::string& text) = 0;
    virtual int ListCount() const = 0;
    // Entry p (from 0); empty text outside the list.
    virtual std::string List(int p) const = 0;
    // Selects entry p and runs the list's click handler.
    virtual void SetListIndex(int p) = 0;
    // The selected entry, -1 for none.
    virtual int ListIndex() const = 0;
    // Sets the list's text without selecting anything or running a handler.
    virtual void SetText(const std::string& text) = 0;
    virtual std::string Text() const = 0;
};

// A QComboBox as a body list. The refill leaves it without a selection and
// an empty text. When click is given, a selection from code sets the index
// with the combo's signals blocked and then runs click once; without one it
// sets the index and the combo's own signals do the rest.
class ComboBodyList : public BodyList {
public:
    explicit ComboBodyList(QComboBox* combo, std::function<void()> click = {});
    void Clear() override;
    void AddItem(const std::string& text) override;
    int ListCount() const override;
    std::string List(int p) const override;
    void SetListIndex(int p) override;
    int ListIndex() const override;
    void SetText(const std::string& text) override;
    std::string Text() const override;
    QComboBox* Combo() const { return combo_; }

private:
    QComboBox* combo_;
    std::function<void()> click_;
};

// ---- Building blocks -------------------------------------------------------

// The list emptied, then objname(1..objects) added.
void Refill(BodyList& list);
// Refills every list of a window in one pass over the bodies.
void Refill(const std::vector<BodyList*>& lists);
// Selects the last entry among 0..objects-1 whose text equals the name of
// body index (case included); leaves the list alone when none does or the
// index is no body (0, or above objects).
void ReselectByName(BodyList& list, int index);
// The boxes' reselection: for every entry p, the first list's entry p is
// selected when it names body first(), then the second's when it names body
// second(); the indexes are read afresh for every p, since a selection runs
// the box's click handler, which stores the chosen body again.
void ReselectInTurn(BodyList& first, BodyList& second, const std::function<int()>& firstIndex,
                    const std::function<int()>& secondIndex);
// The default thrust box: entry p of each list is selected when it equals
// the first n characters of the stored name, n being the entry's length;
// every match selects, so the last one stays selected.
void MatchByPrefix(BodyList& first, BodyList& second, const std::string& objectName,
                   const std::string& referenceName);
// The focus list after a deletion: the last entry among 0..objects-1 that
// names the focus body is selected, or entry 0 when none does. While the
// floating focus point is the focus (focusobj 0, or no body left) the list
// is left without a selection, so the focus stays where it is.
void ReselectFocusAfterDeletion(BodyList& focusList);

// A stored body index after body k left the table: an index above k moves
// down with its body, one that pointed at k points nowhere (0).
int IndexAfterDeletion(int index, int k);

// ---- Registration, one call per kind of window ------------------------------

// Lists that are only refilled, left without a selection: steps 1, 3, 4, 6
// and 8 to 12 (StepEditElements, StepPointer, StepRotating, StepObjectClass,
// StepAutoPilot, StepSpectrum, StepObjEdit, StepOrbitCalculator,
// StepCreateObjects).
void RegisterRefillOnly(const void* owner, ListStep step, std::vector<BodyList*> lists);

// The box kinds held in slot tables, in the order each slot visits them.
enum class BoxKind : int { DeltaLong = 0, Distance = 1, Orbit = 2, Thrust = 3 };
// A box in slot 1..100 (step 2): both lists refilled, then reselected in turn
// by the box's two stored bodies (Srb1a/Srb1b, Srbo1a/Srbo1b or
// cpObject/cpReference).
void RegisterBox(const void* owner, BoxKind kind, int slot, BodyList& first, BodyList& second,
                 std::function<int()> firstIndex, std::function<int()> secondIndex);
// The focus window's Combo2 (steps 5 and 16, reselected by focusobj) and its
// reselection at the end of a deletion.
void RegisterFocusList(const void* owner, BodyList& combo2);
// Reference box 1 or 2 (steps 13/17 or 14/18): both lists refilled, later
// reselected by rb1a/rb1b (rb2a/rb2b), then the window captioned with the
// two texts joined by " - ".
void RegisterRefBox(const void* owner, int which, BodyList& first, BodyList& second,
                    std::function<int()> firstIndex, std::function<int()> secondIndex,
                    std::function<void(const std::string&)> setCaption);
// The default orbital-elements box (steps 15 and 19): the second list starts
// with "Reference Object"; later the texts (not selections) are set from
// rbo1a and rbo1b (0: "Reference Object") and the window is captioned.
void RegisterDefaultOrbitBox(const void* owner, BodyList& first, BodyList& second, std::function<int()> rbo1a,
                             std::function<int()> rbo1b, std::function<void(const std::string&)> setCaption);
// The default thrust box (steps 7 and 20): reselected by the names the older
// situation reader left (CpObjectName, CpReferenceName).
void RegisterDefaultThrustBox(const void* owner, BodyList& first, BodyList& second,
                              std::function<std::string()> objectName, std::function<std::string()> referenceName);

}  // namespace ui
