#pragma once
// A list of bodies whose rows are selected independently ("name  ( ref )",
// entry p is body p + 1), and its range toggling: while a key is held in the
// list, a click inverts every row strictly between the anchor row (the last
// row clicked with no key held) and the clicked one.
#include <QObject>

class QLayout;
class QListWidget;
class QPushButton;
class QWidget;

namespace ui {

// Empties the list and adds one entry per body 1..objects.
void FillBodyRefList(QListWidget* list);
// Whether the list still shows bodies 1..objects as FillBodyRefList would
// fill it now (no body added, deleted or renamed since).
bool BodyRefListCurrent(const QListWidget* list);
// Selects (or clears) every row.
void SelectAllRows(QListWidget* list, bool selected);
// Whether entry p is selected (false beyond the list).
bool RowSelected(const QListWidget* list, int p);

// The arrangement of a settings window around a body pick list: the
// window's own controls (left) beside the list (under its caption, when
// there is one) with Select All and Select None below it, and OK and Cancel
// at the bottom right.
void LayOutPickWindow(QWidget* window, QLayout* left, QWidget* listCaption, QListWidget* list,
                      QPushButton* selectAll, QPushButton* selectNone, QPushButton* ok, QPushButton* cancel);

// The held key and the anchor; the window that owns them decides how long
// they live (they carry over to its next opening).
struct RangeState {
    bool keyHeld = false;
    int anchor = 0;
};

class RangeToggle : public QObject {
public:
    // Watches list's keys and its clicks.
    RangeToggle(QListWidget* list, RangeState& state);
    void KeyDown() { state_.keyHeld = true; }
    void KeyUp() { state_.keyHeld = false; }
    // After the list took a click.
    void MouseUp();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QListWidget* list_;
    // Kept from the start: while the list is being destroyed its viewport
    // still reports events, and asking the half-destroyed list for it is
    // undefined.
    QObject* viewport_;
    RangeState& state_;
};

}  // namespace ui
