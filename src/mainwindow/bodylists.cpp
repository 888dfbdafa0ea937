/*
 * Keeps drop-down lists of body names in step with the table in Module1::Bodies. ComboBodyList
 * puts a combo box behind the BodyList interface, and the free functions empty, fill and reselect
 * lists through that interface alone. The Register functions wrap those functions in callbacks
 * filed in ObjectLists() under an owner and a step. The callbacks hold the lists by reference or
 * pointer, so the lists must exist for as long as the callbacks can run. Reselecting compares
 * shown texts, so a list has to be refilled before it is reselected.
 */
#include "mainwindow/bodylists.h"

#include <QComboBox>
#include <QSignalBlocker>

#include <algorithm>

#include "engine/module1.h"
#include "platform/core/guard.h"
#include "platform/qt/showntext.h"

namespace ui {

// ---- ComboBodyList -----------------------------------------------------------

ComboBodyList::ComboBodyList(QComboBox* combo, std::function<void()> click)
    : combo_(combo), click_(std::move(click)) {}

void ComboBodyList::Clear() {
    // Emptying a combo that has a selection changes its current index, which would otherwise reach
    // the connected handlers as if the user had chosen something.
    const QSignalBlocker quiet(combo_);
    combo_->clear();
}

void ComboBodyList::AddItem(const std::string& text) {
    // The first entry added to an empty combo can move the index from -1 to 0; the blocker covers
    // both that and the step back to -1.
    const QSignalBlocker quiet(combo_);
    combo_->addItem(platform::ShownText(text));
    // A combo selects its first entry by itself; a refilled list has none.
    if (combo_->currentIndex() != -1) combo_->setCurrentIndex(-1);
    // Done even when the index was already -1, so text left in the edit field by SetText does not
    // survive a refill.
    if (combo_->isEditable()) combo_->setEditText(QString());
}

int ComboBodyList::ListCount() const { return combo_->count(); }

std::string ComboBodyList::List(int p) const {
    if (p < 0 || p >= combo_->count()) return {};
    // This is the text as ShownText made it, which may be an elided name; the searches below
    // therefore compare through ShowsText and not with ==.
    return combo_->itemText(p).toStdString();
}

void ComboBodyList::SetListIndex(int p) {
    // -1 passes and clears the selection. With 3 entries, -1 to 2 go through, while 3 returns
    // before anything changes or click_ runs.
    if (p < -1 || p >= combo_->count()) return;
    // A combo signals only a change of index, so without click_ selecting the current entry again
    // is silent; with click_ the handler runs even then.
    if (!click_) {
        combo_->setCurrentIndex(p);
        return;
    }
    {
        // The inner scope lifts the blocking before click_ runs, so whatever the handler does to
        // the combo signals as usual.
        const QSignalBlocker quiet(combo_);
        combo_->setCurrentIndex(p);
    }
    click_();
}

int ComboBodyList::ListIndex() const { return combo_->currentIndex(); }

void ComboBodyList::SetText(const std::string& text) {
    const QSignalBlocker quiet(combo_);
    if (combo_->isEditable()) {
        combo_->setEditText(platform::ShownText(text));
    } else {
        // Without an edit field the text can only be that of an entry. findText gives -1 when
        // there is no match, which clears the selection.
        combo_->setCurrentIndex(combo_->findText(platform::ShownText(text), Qt::MatchExactly));
    }
}

std::string ComboBodyList::Text() const { return combo_->currentText().toStdString(); }

// ---- Building blocks ---------------------------------------------------------

namespace {

const auto& Bodies() { return Module1::Bodies; }

// The name of body index, when it is one.
bool BodyName(int index, std::string& name) {
    const auto& t = Bodies();
    // Checked before the table is read. On false, name keeps its old content, so callers must test
    // the result first.
    if (!t.IsBody(index)) return false;
    name = t.objname[index];
    return true;
}

// Whether a list entry begins name: the entry is the start of the name, or
// shows a long name elided.
bool Begins(const std::string& name, const std::string& entry) {
    // Entry "Mars" begins "Mars II", as only its 4 characters are compared. Entry "Ion" fails this
    // comparison with "Io", and an empty entry passes it for every name.
    return name.compare(0, entry.size(), entry) == 0 || platform::ShowsText(entry, name);
}

// Entries 0..objects-1 that exist in the list.
int SearchEnd(const BodyList& list) { return std::min(Bodies().objects, list.ListCount()); }

}  // namespace

void Refill(BodyList& list) { Refill(std::vector<BodyList*>{&list}); }

void Refill(const std::vector<BodyList*>& lists) {
    // All lists are emptied before the first name is added. Null pointers are skipped in both
    // passes; a list given twice would receive each name twice.
    for (BodyList* l : lists) {
        if (l) l->Clear();
    }
    const auto& t = Bodies();
    for (int i = 1; i <= t.objects; ++i) {
        for (BodyList* l : lists) {
            if (l) l->AddItem(t.objname[i]);
        }
    }
}

void ReselectByName(BodyList& list, int index) {
    std::string name;
    if (!BodyName(index, name)) return;
    // Matches are only noted in the loop and selected after it, so the click handler runs at most
    // once even when several bodies share the name.
    int found = -1;
    const int end = SearchEnd(list);
    for (int p = 0; p < end; ++p) {
        if (platform::ShowsText(list.List(p), name)) found = p;
    }
    if (found >= 0) list.SetListIndex(found);
}

void ReselectInTurn(BodyList& first, BodyList& second, const std::function<int()>& firstIndex,
                    const std::function<int()>& secondIndex) {
    const int n = Bodies().objects;
    for (int p = 0; p < n; ++p) {
        std::string name;
        // The function is tested before it is called, since calling an empty std::function throws.
        // Suppose bodies 1 and 3 share a name and firstIndex() gives 3: p = 0 selects entry 0, and
        // if that click stores body 1, the name is still the same, so p = 2 selects entry 2 and
        // body 3 is back.
        if (firstIndex && p < first.ListCount() && BodyName(firstIndex(), name) &&
            platform::ShowsText(first.List(p), name)) {
            first.SetListIndex(p);
        }
        // Evaluated after the first list's click at the same p, so it sees whatever that handler
        // changed.
        if (secondIndex && p < second.ListCount() && BodyName(secondIndex(), name) &&
            platform::ShowsText(second.List(p), name)) {
            second.SetListIndex(p);
        }
    }
}

void MatchByPrefix(BodyList& first, BodyList& second, const std::string& objectName,
                   const std::string& referenceName) {
    const int n = Bodies().objects;
    for (int p = 0; p < n; ++p) {
        if (p < first.ListCount()) {
            const std::string entry = first.List(p);
            // For the stored name "Mars II" and the entries "Mars", "Mars II", both match in turn:
            // the click handler runs twice and entry 1 stays selected.
            if (Begins(objectName, entry)) first.SetListIndex(p);
        }
        if (p < second.ListCount()) {
            const std::string entry = second.List(p);
            if (Begins(referenceName, entry)) second.SetListIndex(p);
        }
    }
}

void ReselectFocusAfterDeletion(BodyList& focusList) {
    std::string name;
    if (!BodyName(Bodies().focusobj, name)) return;
    int found = -1;
    const int end = SearchEnd(focusList);
    for (int p = 0; p < end; ++p) {
        if (platform::ShowsText(focusList.List(p), name)) found = p;
    }
    // Unlike ReselectByName, a name that is not found still ends in a selection, with its click,
    // unless the list is empty.
    if (found >= 0) {
        focusList.SetListIndex(found);
    } else if (focusList.ListCount() > 0) {
        focusList.SetListIndex(0);
    }
}

int IndexAfterDeletion(int index, int k) {
    // With k = 3, index 5 becomes 4, 3 becomes 0 and 2 stays 2.
    if (index == k) return 0;
    return index > k ? index - 1 : index;
}

// ---- Registration ------------------------------------------------------------

void RegisterRefillOnly(const void* owner, ListStep step, std::vector<BodyList*> lists) {
    ObjectLists().Add(owner, step, 0, 0, [lists = std::move(lists)] { Refill(lists); });
}

void RegisterBox(const void* owner, BoxKind kind, int slot, BodyList& first, BodyList& second,
                 std::function<int()> firstIndex, std::function<int()> secondIndex) {
    ObjectLists().Add(owner, StepBoxes, slot, static_cast<int>(kind),
                      [&first, &second, firstIndex = std::move(firstIndex), secondIndex = std::move(secondIndex)] {
                          // Refill and reselection share one callback, so a box is complete before
                          // the next callback runs; the other windows split them over two steps.
                          Refill({&first, &second});
                          ReselectInTurn(first, second, firstIndex, secondIndex);
                      });
}

void RegisterFocusList(const void* owner, BodyList& combo2) {
    ObjectLists().Add(owner, StepFocusRefill, 0, 0, [&combo2] { Refill(combo2); });
    // focusobj is read when the step runs, not at registration.
    ObjectLists().Add(owner, StepFocusReselect, 0, 0,
                      [&combo2] { ReselectByName(combo2, Module1::Bodies.focusobj); });
    ObjectLists().SetFocusReselect(owner, [&combo2] { ReselectFocusAfterDeletion(combo2); });
}

void RegisterRefBox(const void* owner, int which, BodyList& first, BodyList& second,
                    std::function<int()> firstIndex, std::function<int()> secondIndex,
                    std::function<void(const std::string&)> setCaption) {
    // Every value other than 1 is treated as box 2.
    const bool one = which == 1;
    ObjectLists().Add(owner, one ? StepRefBox1Refill : StepRefBox2Refill, 0, 0,
                      [&first, &second] { Refill({&first, &second}); });
    ObjectLists().Add(owner, one ? StepRefBox1Reselect : StepRefBox2Reselect, 0, 0,
                      [&first, &second, firstIndex = std::move(firstIndex), secondIndex = std::move(secondIndex),
                       setCaption = std::move(setCaption)] {
                          if (firstIndex) ReselectByName(first, firstIndex());
                          if (secondIndex) ReselectByName(second, secondIndex());
                          // Comes last because it reads the texts that the two selections have
                          // just set.
                          if (setCaption) setCaption(platform::PairCaption(first.Text(), second.Text()));
                      });
}

namespace {
// objname(index), or nothing for an index outside the table.
std::string NameAt(int index) {
    // The limit here is the table's size, not the number of bodies as in BodyName.
    if (!platform::InRange(index, 0, engine::MaxBodyIndex)) return {};
    return Module1::Bodies.objname[index];
}
}  // namespace

void RegisterDefaultOrbitBox(const void* owner, BodyList& first, BodyList& second, std::function<int()> rbo1a,
                             std::function<int()> rbo1b, std::function<void(const std::string&)> setCaption) {
    ObjectLists().Add(owner, StepRefBoxOrbitRefill, 0, 0, [&first, &second] {
        Refill(first);
        // The extra first entry shifts this list: entry p is body p here, not p + 1, so Refill
        // cannot fill it.
        second.Clear();
        second.AddItem("Reference Object");
        const auto& t = Module1::Bodies;
        for (int i = 1; i <= t.objects; ++i) second.AddItem(t.objname[i]);
    });
    ObjectLists().Add(owner, StepRefBoxOrbitReselect, 0, 0,
                      [&first, &second, rbo1a = std::move(rbo1a), rbo1b = std::move(rbo1b),
                       setCaption = std::move(setCaption)] {
                          const int a = rbo1a ? rbo1a() : 0;
                          const int b = rbo1b ? rbo1b() : 0;
                          // SetText keeps the click handlers from running, so showing the stored
                          // bodies does not count as choosing them.
                          first.SetText(NameAt(a));
                          second.SetText(b == 0 ? std::string("Reference Object") : NameAt(b));
                          if (setCaption) setCaption(platform::PairCaption(NameAt(a), NameAt(b)));
                      });
}

void RegisterDefaultThrustBox(const void* owner, BodyList& first, BodyList& second,
                              std::function<std::string()> objectName, std::function<std::string()> referenceName) {
    ObjectLists().Add(owner, StepControlCenterRefill, 0, 0, [&first, &second] { Refill({&first, &second}); });
    ObjectLists().Add(owner, StepControlCenterReselect, 0, 0,
                      [&first, &second, objectName = std::move(objectName),
                       referenceName = std::move(referenceName)] {
                          // Both names are fetched once, before any entry is selected, so clicks
                          // during the matching cannot alter what is being matched.
                          MatchByPrefix(first, second, objectName ? objectName() : std::string(),
                                        referenceName ? referenceName() : std::string());
                      });
}

}  // namespace ui
