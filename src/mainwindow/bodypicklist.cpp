#include "mainwindow/bodypicklist.h"

#include <QEvent>
#include <QKeyEvent>
#include <QListWidget>

#include "engine/state.h"

namespace ui {

namespace {
QString Entry(int i) {
    const auto& t = Module1::Bodies;
    return QString::fromStdString(t.objname[i] + "  ( " + t.objref[i] + " )");
}
}  // namespace

void FillBodyRefList(QListWidget* list) {
    list->clear();
    for (int i = 1; i <= Module1::Bodies.objects; ++i) list->addItem(Entry(i));
}

bool BodyRefListCurrent(const QListWidget* list) {
    if (list->count() != Module1::Bodies.objects) return false;
    for (int i = 1; i <= Module1::Bodies.objects; ++i)
        if (list->item(i - 1)->text() != Entry(i)) return false;
    return true;
}

void SelectAllRows(QListWidget* list, bool selected) {
    for (int r = 0; r < list->count(); ++r) list->item(r)->setSelected(selected);
}

bool RowSelected(const QListWidget* list, int p) {
    const QListWidgetItem* item = list->item(p);
    return item && item->isSelected();
}

RangeToggle::RangeToggle(QListWidget* list, RangeState& state) : QObject(list), list_(list), state_(state) {
    list->installEventFilter(this);
    list->viewport()->installEventFilter(this);
}

void RangeToggle::MouseUp() {
    const int c = list_->currentRow();
    if (!state_.keyHeld) {
        state_.anchor = c;
        return;
    }
    const int lo = state_.anchor < c ? state_.anchor : c;
    const int hi = state_.anchor < c ? c : state_.anchor;
    for (int r = lo + 1; r <= hi - 1; ++r)
        if (QListWidgetItem* item = list_->item(r)) item->setSelected(!item->isSelected());
}

bool RangeToggle::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_) {
        if (event->type() == QEvent::KeyPress) KeyDown();
        if (event->type() == QEvent::KeyRelease && !static_cast<QKeyEvent*>(event)->isAutoRepeat()) KeyUp();
    } else if (watched == list_->viewport() && event->type() == QEvent::MouseButtonRelease) {
        // Runs after the press has toggled the row and made it current.
        MouseUp();
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace ui
