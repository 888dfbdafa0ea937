#include "platform/qt/keyboard.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTextEdit>

#include <algorithm>
#include <climits>
#include <utility>

namespace platform {
namespace {

constexpr const char* kReadingOrderProperty = "orvalonReadingOrder";

bool InReadingOrder(const QWidget* window) {
    return window && window->property(kReadingOrderProperty).toBool();
}

bool TakesTab(const QWidget* w) { return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isEnabled(); }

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
                OrderTabs(w->window());
        }
        return false;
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
    OrderTabs(w);
    PlaceKeyboard(w);
    w->raise();
    w->activateWindow();
}

KeyboardReturn::KeyboardReturn(QWidget* parent) {
    QWidget* window = parent ? parent->window() : QApplication::activeWindow();
    if (!window) return;
    window_ = window;
    control_ = window->focusWidget();
}

KeyboardReturn::~KeyboardReturn() {
    QWidget* window = window_.data();
    if (!window || !window->isVisible()) return;
    // Another prompt still open over the window keeps the keyboard.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != window) return;
    if (QWidget* control = control_.data(); control && control->isVisible() && control->isEnabled())
        control->setFocus(Qt::ActiveWindowFocusReason);
    window->activateWindow();
}

}  // namespace platform
