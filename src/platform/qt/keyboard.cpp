#include "platform/qt/keyboard.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QTextEdit>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <utility>

#include "platform/qt/modalbox.h"

namespace platform {
namespace {

constexpr const char* kReadingOrderProperty = "orvalonReadingOrder";

bool InReadingOrder(const QWidget* window) {
    return window && window->property(kReadingOrderProperty).toBool();
}

// The options that go together with option (its button group, or the
// auto-exclusive options beside it), in the order they were made.
QList<QAbstractButton*> GroupOf(const QRadioButton* option) {
    if (const QButtonGroup* group = option->group()) return group->exclusive() ? group->buttons() : QList<QAbstractButton*>{};
    QList<QAbstractButton*> out;
    if (!option->autoExclusive() || !option->parentWidget()) return out;
    for (QRadioButton* other : option->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
        if (other->autoExclusive() && !other->group()) out.push_back(other);
    return out;
}

// Tab reaches a group of options once, at its chosen option (at its first
// when none is chosen), and the arrow keys reach the others; Qt takes Tab
// from the others once the group has had the keyboard, this holds from the
// start.
bool UnchosenOption(const QWidget* w) {
    const auto* option = qobject_cast<const QRadioButton*>(w);
    if (!option || option->isChecked()) return false;
    const QList<QAbstractButton*> group = GroupOf(option);
    if (group.isEmpty()) return false;
    for (const QAbstractButton* other : group)
        if (other->isChecked()) return true;
    return group.front() != option;
}

bool TakesTab(const QWidget* w) {
    return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isEnabled() && !UnchosenOption(w);
}

bool TakesText(const QWidget* w) {
    if (const auto* line = qobject_cast<const QLineEdit*>(w)) return !line->isReadOnly();
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(w)) return !text->isReadOnly();
    if (const auto* text = qobject_cast<const QTextEdit*>(w)) return !text->isReadOnly();
    if (const auto* combo = qobject_cast<const QComboBox*>(w)) return combo->isEditable();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(w)) return !spin->isReadOnly();
    return false;
}

// A run of controls that lie together: one control, or the controls of a
// frame in their own order.
struct Item {
    QRect place;
    std::vector<QWidget*> controls;
};

std::vector<QWidget*> OrderWithin(const QWidget* parent);

// The controls of child, a widget shown in its parent's place.
Item ItemOf(QWidget* child) {
    Item item{child->geometry(), {}};
    // A scrolling area is no stop of its own when it scrolls controls.
    if (TakesTab(child) && !qobject_cast<QScrollArea*>(child)) {
        item.controls.push_back(child);
        return item;
    }
    item.controls = OrderWithin(child);
    if (item.controls.empty() && TakesTab(child)) item.controls.push_back(child);
    return item;
}

// The items split where a line across them (a row boundary when rows is
// true, a column boundary otherwise) crosses none of them.
std::vector<std::vector<Item>> Runs(std::vector<Item> items, bool rows) {
    const auto start = [rows](const Item& i) { return rows ? i.place.top() : i.place.left(); };
    const auto end = [rows](const Item& i) { return rows ? i.place.bottom() : i.place.right(); };
    std::stable_sort(items.begin(), items.end(), [&](const Item& a, const Item& b) { return start(a) < start(b); });
    std::vector<std::vector<Item>> runs;
    int reach = INT_MIN;
    for (Item& i : items) {
        if (runs.empty() || start(i) > reach) runs.emplace_back();
        reach = std::max(reach, end(i));
        runs.back().push_back(std::move(i));
    }
    return runs;
}

// Reading order: rows top to bottom where rows can be told apart, else
// columns left to right, each again in reading order; items that overlap
// both ways by their top, then their left.
void Read(std::vector<Item> items, std::vector<QWidget*>& out) {
    if (items.size() > 1) {
        for (bool rows : {true, false}) {
            std::vector<std::vector<Item>> runs = Runs(items, rows);
            if (runs.size() < 2) continue;
            for (std::vector<Item>& run : runs) Read(std::move(run), out);
            return;
        }
        std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
            return std::pair(a.place.top(), a.place.left()) < std::pair(b.place.top(), b.place.left());
        });
    }
    for (const Item& i : items) out.insert(out.end(), i.controls.begin(), i.controls.end());
}

std::vector<QWidget*> OrderWithin(const QWidget* parent) {
    std::vector<Item> items;
    for (QObject* o : parent->children()) {
        auto* child = qobject_cast<QWidget*>(o);
        if (!child || child->isWindow() || child->isHidden()) continue;
        Item item = ItemOf(child);
        if (!item.controls.empty()) items.push_back(std::move(item));
    }
    std::vector<QWidget*> out;
    Read(std::move(items), out);
    return out;
}

// Tab leaves a multi-line box as it leaves any other; the window's chain
// follows the reading order.
void OrderTabs(QWidget* window) {
    for (auto* text : window->findChildren<QPlainTextEdit*>())
        if (!text->isReadOnly()) text->setTabChangesFocus(true);
    for (auto* text : window->findChildren<QTextEdit*>())
        if (!text->isReadOnly()) text->setTabChangesFocus(true);
    const std::vector<QWidget*> order = ReadingOrder(window);
    for (std::size_t k = 1; k < order.size(); ++k) QWidget::setTabOrder(order[k - 1], order[k]);
}

// A window with no keyboard place yet gets its first input box.
void PlaceKeyboard(QWidget* window) {
    const QWidget* now = window->focusWidget();
    if (now && now->isVisibleTo(window) && now->isEnabled()) return;
    if (QWidget* box = FirstInputBox(window)) box->setFocus(Qt::ActiveWindowFocusReason);
}

// One filter for the whole program: a window in reading order puts its
// chain in order as it shows and before each Tab, since frames may have
// come, gone or moved since.
class ReadingOrderFilter : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Show) {
            auto* w = qobject_cast<QWidget*>(watched);
            if (w && w->isWindow() && InReadingOrder(w)) {
                OrderTabs(w);
                PlaceKeyboard(w);
            }
        } else if (e->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(e);
            const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
            auto* w = qobject_cast<QWidget*>(watched);
            if (tab && w && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && InReadingOrder(w->window()))
                return MoveOn(w->window(), key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
        }
        return false;
    }

private:
    // Tab moves to the next control of the reading order as the window
    // stands now (Shift+Tab to the one before), round at the ends; the
    // window's own chain is only a fallback, since Qt's chain splits a
    // compound control from its edit box when it is reordered.
    static bool MoveOn(QWidget* window, bool forward) {
        const std::vector<QWidget*> order = ReadingOrder(window);
        if (order.empty()) return false;
        const QWidget* focus = QApplication::focusWidget();
        const auto n = static_cast<std::ptrdiff_t>(order.size());
        std::ptrdiff_t at = -1;
        for (std::ptrdiff_t k = 0; k < n && focus; ++k) {
            const QWidget* c = order[static_cast<std::size_t>(k)];
            if (c == focus || c->isAncestorOf(focus)) at = k;
        }
        std::ptrdiff_t next = forward ? 0 : n - 1;
        if (at >= 0) next = ((forward ? at + 1 : at - 1) + n) % n;
        order[static_cast<std::size_t>(next)]->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
};

}  // namespace

std::vector<QWidget*> ReadingOrder(const QWidget* window) {
    if (!window) return {};
    return OrderWithin(window);
}

QWidget* FirstInputBox(const QWidget* window) {
    for (QWidget* w : ReadingOrder(window))
        if (TakesText(w)) return w;
    return nullptr;
}

void UseReadingOrder(QWidget* window) {
    if (!window || InReadingOrder(window)) return;
    static QPointer<ReadingOrderFilter> filter;
    if (!filter && QCoreApplication::instance()) {
        filter = new ReadingOrderFilter;
        filter->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(filter);
    }
    window->setProperty(kReadingOrderProperty, true);
    if (window->isVisible()) OrderTabs(window);
}

void TakeKeyboard(QWidget* w) {
    if (!w) return;
    // Its Tab chain was put in order as it showed, and is again at each Tab.
    PlaceKeyboard(w);
    w->raise();
    w->activateWindow();
}

KeyboardReturn::KeyboardReturn(QWidget* parent) {
    QWidget* window = QApplication::activeWindow();
    if (!window && parent) window = parent->window();
    if (!window) return;
    window_ = window;
    control_ = window->focusWidget();
}

KeyboardReturn::~KeyboardReturn() {
    QWidget* window = window_.data();
    if (!window || !window->isVisible()) return;
    // Another prompt still open over the window keeps the keyboard.
    if (QWidget* modal = OpenModalBox(); modal && modal != window) return;
    if (QWidget* control = control_.data(); control && control->isVisible() && control->isEnabled())
        control->setFocus(Qt::ActiveWindowFocusReason);
    window->activateWindow();
}

}  // namespace platform
