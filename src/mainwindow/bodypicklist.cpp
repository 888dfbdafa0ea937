/*
 * Fills and checks a list of bodies, arranges the window around it and inverts ranges of its rows.
 * Entry builds the row text for both filling and checking, so the two cannot drift apart.
 * RangeToggle filters the events of the list, where keys arrive, and of its viewport, where clicks
 * arrive; its state belongs to the caller and must outlive it.
 */
#include "mainwindow/bodypicklist.h"

#include <QEvent>
#include <QKeyEvent>
#include <QBoxLayout>
#include <QListWidget>
#include <QPushButton>

#include "engine/state.h"
#include "platform/qt/showntext.h"

namespace ui {

namespace {
QString Entry(int i) {
    const auto& t = Module1::Bodies;
    // Name and reference share one shown text.
    constexpr std::size_t half = (platform::kShownChars - 8) / 2;
    return QString::fromStdString(platform::ElideForDisplay(t.objname[i], half) + "  ( " +
                                  platform::ElideForDisplay(t.objref[i], half) + " )");
}
}  // namespace

void FillBodyRefList(QListWidget* list) {
    list->clear();
    for (int i = 1; i <= Module1::Bodies.objects; ++i) list->addItem(Entry(i));
}

bool BodyRefListCurrent(const QListWidget* list) {
    // Equal counts also guarantee that item(i - 1) exists for every i below.
    if (list->count() != Module1::Bodies.objects) return false;
    for (int i = 1; i <= Module1::Bodies.objects; ++i)
        if (list->item(i - 1)->text() != Entry(i)) return false;
    return true;
}

void LayOutPickWindow(QWidget* window, QLayout* left, QWidget* listCaption, QListWidget* list,
                      QPushButton* selectAll, QPushButton* selectNone, QPushButton* ok, QPushButton* cancel) {
    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(selectAll);
    listButtons->addWidget(selectNone);
    auto* right = new QVBoxLayout;
    if (listCaption) right->addWidget(listCaption);
    right->addWidget(list, 1);
    right->addLayout(listButtons);

    auto* okCancel = new QHBoxLayout;
    okCancel->addStretch();
    okCancel->addWidget(ok);
    okCancel->addWidget(cancel);

    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addLayout(right, 1);
    // Installing this layout on the window gives it ownership of the nested layouts, which were
    // created without a parent.
    auto* layout = new QVBoxLayout(window);
    layout->addLayout(top, 1);
    layout->addLayout(okCancel);
}

void SelectAllRows(QListWidget* list, bool selected) {
    for (int r = 0; r < list->count(); ++r) list->item(r)->setSelected(selected);
}

bool RowSelected(const QListWidget* list, int p) {
    const QListWidgetItem* item = list->item(p);
    return item && item->isSelected();
}

// The list is the parent, so the toggle is destroyed along with it.
RangeToggle::RangeToggle(QListWidget* list, RangeState& state)
    : QObject(list), list_(list), viewport_(list->viewport()), state_(state) {
    list->installEventFilter(this);
    list->viewport()->installEventFilter(this);
}

void RangeToggle::MouseUp() {
    const int c = list_->currentRow();
    if (!state_.keyHeld) {
        state_.anchor = c;
        return;
    }
    // Anchor 2 and a click on row 6 invert rows 3, 4 and 5, as do anchor 6 and row 2. Neighbouring
    // rows leave nothing between them. The anchor stays put while the key is held.
    const int lo = state_.anchor < c ? state_.anchor : c;
    const int hi = state_.anchor < c ? c : state_.anchor;
    for (int r = lo + 1; r <= hi - 1; ++r)
        if (QListWidgetItem* item = list_->item(r)) item->setSelected(!item->isSelected());
}

bool RangeToggle::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_) {
        if (event->type() == QEvent::KeyPress) KeyDown();
        // A held key may repeat as release and press pairs; counting those releases would drop
        // keyHeld while the key is still down.
        if (event->type() == QEvent::KeyRelease && !static_cast<QKeyEvent*>(event)->isAutoRepeat()) KeyUp();
    } else if (watched == viewport_ && event->type() == QEvent::MouseButtonRelease) {
        // Runs after the press has toggled the row and made it current.
        MouseUp();
    }
    // The event is only observed, so the list still handles it.
    return QObject::eventFilter(watched, event);
}

}  // namespace ui
