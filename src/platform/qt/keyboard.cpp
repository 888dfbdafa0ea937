#include "platform/qt/keyboard.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTextEdit>
#include <QToolButton>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdlib>
#include <map>
#include <optional>
#include <utility>

#include "platform/qt/modalbox.h"
#include "platform/qt/windowkeys.h"

namespace platform {
namespace {

constexpr const char* kReadingOrderProperty = "orvalonReadingOrder";

bool InReadingOrder(const QWidget* window) {
    return window && window->property(kReadingOrderProperty).toBool();
}

// The options that go together with option (its button group, or the
// auto-exclusive options beside it), in the order they were made; empty for
// an option that stands alone.
QList<QAbstractButton*> GroupOf(const QRadioButton* option) {
    QList<QAbstractButton*> out;
    if (const QButtonGroup* group = option->group()) {
        if (group->exclusive()) out = group->buttons();
    } else if (option->autoExclusive() && option->parentWidget()) {
        for (QRadioButton* other : option->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
            if (other->autoExclusive() && !other->group()) out.push_back(other);
    }
    if (out.size() < 2) out.clear();
    return out;
}

// Qt takes Tab from the options of a group as the arrow keys leave them (and
// from those of a group inside it): an option counts as able to have the
// keyboard while it takes the focus at all.
bool CanHaveTab(const QAbstractButton* option) {
    return option->focusPolicy() != Qt::NoFocus && option->isEnabled() && option->isVisibleTo(option->window());
}

// Tab reaches a group of options once, at its chosen option (at the first
// that can have the keyboard when that one cannot), and the arrow keys reach
// the others.
const QAbstractButton* GroupStop(const QList<QAbstractButton*>& group) {
    for (const QAbstractButton* b : group)
        if (b->isChecked() && CanHaveTab(b)) return b;
    for (const QAbstractButton* b : group)
        if (CanHaveTab(b)) return b;
    return nullptr;
}

// An empty list shows no focus and takes nothing typed: no stop until it
// holds an entry.
bool EmptyList(const QWidget* w) {
    const auto* view = qobject_cast<const QAbstractItemView*>(w);
    return view && view->model() && view->model()->rowCount(view->rootIndex()) == 0;
}

bool TakesTab(const QWidget* w) {
    if (const auto* option = qobject_cast<const QRadioButton*>(w)) {
        const QList<QAbstractButton*> group = GroupOf(option);
        if (!group.isEmpty()) return GroupStop(group) == option;
    }
    return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isEnabled() && !EmptyList(w);
}

// The control of the reading order that stands for w: the group's stop for
// any option of the group.
const QWidget* StopFor(const QWidget* w) {
    if (const auto* option = qobject_cast<const QRadioButton*>(w)) {
        const QList<QAbstractButton*> group = GroupOf(option);
        if (const QAbstractButton* stop = group.isEmpty() ? nullptr : GroupStop(group)) return stop;
    }
    return w;
}

// The control a focused widget belongs to: a list's or spin box's own edit
// box stands for its owner.
const QWidget* ControlOf(const QWidget* w) {
    const QWidget* owner = w->parentWidget();
    if (qobject_cast<const QComboBox*>(owner) || qobject_cast<const QAbstractSpinBox*>(owner)) return owner;
    return w;
}

bool TakesText(const QWidget* w) {
    if (const auto* line = qobject_cast<const QLineEdit*>(w)) return !line->isReadOnly();
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(w)) return !text->isReadOnly();
    if (const auto* text = qobject_cast<const QTextEdit*>(w)) return !text->isReadOnly();
    if (const auto* combo = qobject_cast<const QComboBox*>(w)) return combo->isEditable();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(w)) return !spin->isReadOnly();
    return false;
}

// What an item is, for telling a column of like items: a column of frames or
// of boxes is read through, a box above a button is not its column.
enum class Kind { Frame, TextBox, Button, Check, Options, Other };

Kind KindOf(const QWidget* control) {
    if (TakesText(control) || qobject_cast<const QComboBox*>(control) || qobject_cast<const QAbstractSpinBox*>(control))
        return Kind::TextBox;
    if (qobject_cast<const QPushButton*>(control) || qobject_cast<const QToolButton*>(control)) return Kind::Button;
    if (qobject_cast<const QCheckBox*>(control)) return Kind::Check;
    if (qobject_cast<const QRadioButton*>(control)) return Kind::Options;
    return Kind::Other;
}

// A run of controls that lie together: one control, the controls of a frame
// in their own order, or a group of options (its place the whole group's, its
// control the one Tab stops at).
struct Item {
    QRect place;
    std::vector<QWidget*> controls;
    Kind kind = Kind::Other;
};

// Places (in a parent's coordinates) where something opaque lies over the
// parent's controls: what lies wholly under one is out of sight.
using Covers = std::vector<QRect>;

bool Covered(const QRect& place, const Covers& covers) {
    return std::any_of(covers.begin(), covers.end(), [&](const QRect& c) { return c.contains(place); });
}

// What a parent holds for the reading: its stops in reading order, and
// whether it shows any control at all. A control Tab does not stop at (one
// that is disabled, an empty list) still shapes the reading: what is shown
// is read the same whether or not it is enabled.
struct Held {
    std::vector<QWidget*> stops;
    bool controls = false;
};

// from: a control Tab does not stop at that has the keyboard (an empty list
// clicked into), read as a stop so that Tab goes on from its place.
Held OrderWithin(const QWidget* parent, const Covers& covers, const QWidget* from);

// A widget the user works rather than a frame of them: it takes the focus
// by Tab (an option, the focus at all, since Qt takes Tab from the options
// of a group).
bool IsControl(const QWidget* w) {
    if (qobject_cast<const QRadioButton*>(w)) return w->focusPolicy() != Qt::NoFocus;
    return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

// The item child makes in its parent's reading; nothing when it shows no
// control. A scrolling area is never a stop of its own: it shows where its
// controls are.
std::optional<Item> ItemOf(QWidget* child, const Covers& covers, const QWidget* from) {
    if (IsControl(child) && !qobject_cast<QScrollArea*>(child)) {
        Item item{child->geometry(), {}, KindOf(child)};
        if (TakesTab(child) || child == from) item.controls.push_back(child);
        return item;
    }
    Covers inside;
    for (const QRect& c : covers) inside.push_back(c.translated(-child->pos()));
    Held held = OrderWithin(child, inside, from);
    if (!held.controls) return std::nullopt;
    return Item{child->geometry(), std::move(held.stops), Kind::Frame};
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

// Lower stands straight under upper, of its kind and width, with nothing
// shown between them (shown: the places of everything shown beside them, a
// caption too): the two make one column.
bool SameColumn(const Item& upper, const Item& lower, const std::vector<QRect>& shown) {
    const QRect& a = upper.place;
    const QRect& b = lower.place;
    const int slack = std::max(4, std::min(a.width(), b.width()) / 10);
    if (upper.kind != lower.kind || b.top() <= a.bottom() || std::abs(a.left() - b.left()) > slack ||
        std::abs(a.right() - b.right()) > slack)
        return false;
    const int left = std::min(a.left(), b.left());
    const int right = std::max(a.right(), b.right());
    for (const QRect& r : shown) {
        if (a.contains(r) || b.contains(r)) continue;
        if (r.bottom() > a.bottom() && r.top() < b.top() && r.left() <= right && r.right() >= left) return false;
    }
    return true;
}

// Items side by side: none above another.
bool OneLine(const std::vector<Item>& run) { return Runs(run, false).size() == run.size(); }

// Whether lower, the row under upper, continues a column of upper's: any
// column of frames; a column of controls only where the two rows are not a
// grid of controls, each with its match in the other row (a grid of buttons
// is read row by row).
bool ContinuesColumn(const std::vector<Item>& upper, const std::vector<Item>& lower, const std::vector<QRect>& shown) {
    std::size_t links = 0;
    bool frames = false;
    for (const Item& a : upper) {
        for (const Item& b : lower) {
            if (!SameColumn(a, b, shown)) continue;
            ++links;
            frames = frames || a.kind == Kind::Frame;
        }
    }
    if (links == 0) return false;
    const bool grid = OneLine(upper) && OneLine(lower) && links == upper.size() && links == lower.size();
    return frames || !grid;
}

// Rows that a column runs through are read as one, so that the column is
// read through.
std::vector<std::vector<Item>> KeepColumnsWhole(std::vector<std::vector<Item>> rows, const std::vector<QRect>& shown) {
    std::vector<std::vector<Item>> out;
    for (std::vector<Item>& row : rows) {
        if (!out.empty()) {
            std::vector<Item>& above = out.back();
            if (ContinuesColumn(above, row, shown)) {
                for (Item& i : row) above.push_back(std::move(i));
                continue;
            }
        }
        out.push_back(std::move(row));
    }
    return out;
}

// Reading order: rows top to bottom where rows can be told apart (a column
// is never cut across), else columns left to right, each again in reading
// order.
void Read(std::vector<Item> items, const std::vector<QRect>& shown, std::vector<QWidget*>& out) {
    if (items.size() > 1) {
        std::vector<std::vector<Item>> rows = Runs(items, true);
        if (rows.size() > 1) {
            std::vector<std::vector<Item>> joined = KeepColumnsWhole(rows, shown);
            // Rows joined for a column that no line then separates stay rows.
            if (joined.size() == 1 && Runs(joined.front(), false).size() < 2) joined = std::move(rows);
            if (joined.size() > 1) {
                for (std::vector<Item>& run : joined) Read(std::move(run), shown, out);
                return;
            }
            items = std::move(joined.front());
        }
        std::vector<std::vector<Item>> columns = Runs(items, false);
        if (columns.size() > 1) {
            for (std::vector<Item>& column : columns) Read(std::move(column), shown, out);
            return;
        }
        // Items that overlap both ways: in lines by their middles, each line
        // left to right.
        std::stable_sort(items.begin(), items.end(),
                         [](const Item& a, const Item& b) { return a.place.center().y() < b.place.center().y(); });
        for (auto line = items.begin(); line != items.end();) {
            const QRect& first = line->place;
            auto end = std::find_if(line, items.end(), [&](const Item& i) { return i.place.center().y() > first.bottom(); });
            std::stable_sort(line, end, [](const Item& a, const Item& b) { return a.place.left() < b.place.left(); });
            line = end;
        }
    }
    for (const Item& i : items) out.insert(out.end(), i.controls.begin(), i.controls.end());
}

bool Opaque(const QWidget* w) { return w->autoFillBackground() || w->testAttribute(Qt::WA_OpaquePaintEvent); }

Held OrderWithin(const QWidget* parent, const Covers& covers, const QWidget* from) {
    std::vector<QWidget*> children;
    for (QObject* o : parent->children()) {
        auto* child = qobject_cast<QWidget*>(o);
        if (child && !child->isWindow() && !child->isHidden()) children.push_back(child);
    }
    std::vector<Item> items;
    std::vector<QRect> shown;
    // A group of options lies where all its options lie, so the one Tab
    // stops at does not move the others' place in the reading.
    std::map<const QObject*, std::size_t> groups;
    for (std::size_t k = 0; k < children.size(); ++k) {
        QWidget* child = children[k];
        shown.push_back(child->geometry());
        // Children come in their stacking order: an opaque one lies over
        // those before it.
        Covers over = covers;
        for (std::size_t j = k + 1; j < children.size(); ++j)
            if (Opaque(children[j])) over.push_back(children[j]->geometry());
        if (Covered(child->geometry(), over)) continue;
        if (auto* option = qobject_cast<QRadioButton*>(child); option && !GroupOf(option).isEmpty()) {
            const QObject* key = option->group() ? static_cast<const QObject*>(option->group()) : parent;
            const auto [at, added] = groups.emplace(key, items.size());
            if (added) items.push_back(Item{child->geometry(), {}, Kind::Options});
            Item& group = items[at->second];
            group.place |= child->geometry();
            if (TakesTab(child)) group.controls.push_back(child);
            continue;
        }
        if (std::optional<Item> item = ItemOf(child, over, from)) items.push_back(std::move(*item));
    }
    Held held;
    held.controls = !items.empty();
    Read(std::move(items), shown, held.stops);
    return held;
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

// A window with no keyboard place yet gets its first input box. A tool
// window kept beside the main window that passes its keys to the
// program-wide shortcuts keeps the keyboard itself, where they work: in a
// box they would be typed as text. A dialog that passes them on still opens
// with its first box ready.
void PlaceKeyboard(QWidget* window) {
    const QWidget* now = window->focusWidget();
    if (now && now->isVisibleTo(window) && now->isEnabled()) return;
    if (window->windowType() == Qt::Tool && EscapeForwarded(window)) {
        // Qt would hand an active window without a keyboard place to its
        // first control.
        window->setFocus(Qt::ActiveWindowFocusReason);
        return;
    }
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
            auto* w = qobject_cast<QWidget*>(watched);
            if (!w || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) || !InReadingOrder(w->window()))
                return false;
            switch (key->key()) {
                case Qt::Key_Tab:
                case Qt::Key_Backtab:
                    return MoveOn(w->window(), key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
                case Qt::Key_Up:
                case Qt::Key_Left:
                    return MoveInGroup(w, false);
                case Qt::Key_Down:
                case Qt::Key_Right:
                    return MoveInGroup(w, true);
                default: return false;
            }
        }
        return false;
    }

private:
    // Tab moves to the next control of the reading order as the window
    // stands now (Shift+Tab to the one before), round at the ends; the
    // window's own chain is only a fallback, since Qt's chain splits a
    // compound control from its edit box when it is reordered.
    static bool MoveOn(QWidget* window, bool forward) {
        const QWidget* focus = QApplication::focusWidget();
        if (focus) focus = StopFor(ControlOf(focus));
        const std::vector<QWidget*> order = OrderWithin(window, {}, focus).stops;
        if (order.empty()) return false;
        const auto n = static_cast<std::ptrdiff_t>(order.size());
        std::ptrdiff_t at = -1;
        for (std::ptrdiff_t k = 0; k < n && focus; ++k) {
            const QWidget* c = order[static_cast<std::size_t>(k)];
            if (c == focus || c->isAncestorOf(focus)) at = k;
        }
        std::ptrdiff_t next = forward ? 0 : n - 1;
        if (at >= 0) next = ((forward ? at + 1 : at - 1) + n) % n;
        if (order[static_cast<std::size_t>(next)] == focus) return true;
        QWidget* to = order[static_cast<std::size_t>(next)];
        to->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        // Qt scrolls a control into sight only when its own chain moves.
        for (QWidget* p = to->parentWidget(); p && p != window; p = p->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(p)) area->ensureWidgetVisible(to);
        return true;
    }

    // The arrow keys move among the options of w's group, round at the ends,
    // and choose the one they reach when the one they leave was chosen. Qt's
    // own arrows run on into a group of options inside the same frame.
    static bool MoveInGroup(QWidget* w, bool forward) {
        auto* option = qobject_cast<QRadioButton*>(w);
        const QList<QAbstractButton*> group = option ? GroupOf(option) : QList<QAbstractButton*>{};
        if (group.isEmpty()) return false;
        const auto n = group.size();
        const auto at = group.indexOf(option);
        for (qsizetype step = 1; step < n; ++step) {
            QAbstractButton* next = group[((forward ? at + step : at - step) % n + n) % n];
            if (!CanHaveTab(next)) continue;
            const bool choose = option->isChecked();
            next->setFocus(Qt::OtherFocusReason);
            if (choose) next->click();
            break;
        }
        return true;
    }
};

}  // namespace

std::vector<QWidget*> ReadingOrder(const QWidget* window) {
    if (!window) return {};
    return OrderWithin(window, {}, nullptr).stops;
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
