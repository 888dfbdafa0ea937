#pragma once
// A Tab walk as the user makes it, and what its chain must satisfy by the
// places the controls have on the screen. What is expected is worked out here
// from the window as it shows, never from the program's own reading order, so
// a fault of that order is a fault of the walk:
//
// - Every shown, enabled control that Tab can reach is one stop, a group of
//   options one stop for the whole group; nothing else is a stop (a stop
//   that shows no focus swallows what is typed). A control wholly under an
//   opaque sibling is out of sight.
// - Tab comes round to where it began; Shift+Tab walks the chain back. In a
//   group of options the arrow keys reach another option of the group.
// - The stops of a frame follow one another, and so do those of a group of
//   options.
// - Where two stops part (the children of their nearest common parent that
//   hold them), the later one never stands left of the earlier one in their
//   row, nor above it in their column: the chain never goes back.
// - Frames of one width standing straight one under the other are a column:
//   from the upper one Tab goes into the lower one, the left column before
//   the right.
#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// The control the keyboard is in: the edit box of a list or spin box stands
// for its owner.
inline QWidget* KeyboardControl() {
    QWidget* f = QApplication::focusWidget();
    QWidget* owner = f ? f->parentWidget() : nullptr;
    if (qobject_cast<QComboBox*>(owner) || qobject_cast<QAbstractSpinBox*>(owner)) return owner;
    return f;
}

// A key pressed and let go where the keyboard is; in an editable list, in
// its text, where the user types.
inline void PressAtKeyboard(QWidget* window, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* to = QApplication::focusWidget();
    if (auto* combo = qobject_cast<QComboBox*>(to); combo && combo->lineEdit()) to = combo->lineEdit();
    if (!to) to = window;
    QKeyEvent press(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods);
    QApplication::sendEvent(to, &release);
}

inline std::string DescribeControl(const QWidget* w) {
    if (!w) return "nothing";
    std::string out = w->metaObject()->className();
    if (!w->objectName().isEmpty()) out += " " + w->objectName().toStdString();
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) out += " \"" + b->text().toStdString() + "\"";
    const QRect r(w->mapTo(w->window(), QPoint(0, 0)), w->size());
    out += " at " + std::to_string(r.x()) + "," + std::to_string(r.y());
    return out;
}

namespace tabwalk {

inline bool IsControl(const QWidget* w) {
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QAbstractSlider*>(w);
}

// Part of another control (a list's edit box, a list's own cells).
inline bool PartOfAControl(const QWidget* w, const QWidget* window) {
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
            qobject_cast<const QAbstractItemView*>(p))
            return true;
    return false;
}

// Wholly under a sibling (of w or of a parent of w) that is stacked above it
// and paints all of its place.
inline bool OutOfSight(const QWidget* w, const QWidget* window) {
    for (const QWidget* x = w; x && x != window; x = x->parentWidget()) {
        const QWidget* parent = x->parentWidget();
        if (!parent) break;
        const QRect place(w->mapTo(parent, QPoint(0, 0)), w->size());
        const QObjectList& siblings = parent->children();
        for (auto it = std::find(siblings.begin(), siblings.end(), x); it != siblings.end(); ++it) {
            const auto* s = qobject_cast<const QWidget*>(*it);
            if (!s || s == x || s->isWindow() || !s->isVisible()) continue;
            const bool opaque = s->autoFillBackground() || s->testAttribute(Qt::WA_OpaquePaintEvent);
            if (opaque && s->geometry().contains(place)) return true;
        }
    }
    return false;
}

// What makes options one group: their exclusive button group, or the parent
// of auto-exclusive ones; nullptr for any other control.
inline const QObject* OptionGroup(const QWidget* w) {
    const auto* r = qobject_cast<const QRadioButton*>(w);
    if (!r) return nullptr;
    if (const QButtonGroup* g = r->group()) return g->exclusive() ? g : nullptr;
    return r->autoExclusive() ? r->parentWidget() : nullptr;
}

// A list without entries shows no focus when it has the keyboard.
inline bool EmptyList(const QWidget* w) {
    const auto* view = qobject_cast<const QAbstractItemView*>(w);
    return view && view->model() && view->model()->rowCount() == 0;
}

// The controls the user can reach with Tab, as the window shows now. Qt
// takes Tab from the options of a group that the arrow keys left: they
// count while they take the keyboard at all.
inline std::vector<QWidget*> Reachable(QWidget* window) {
    std::vector<QWidget*> out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->window() != window || !w->isVisible() || !w->isEnabled() || !IsControl(w) || EmptyList(w)) continue;
        const Qt::FocusPolicy needed = OptionGroup(w) ? Qt::ClickFocus : Qt::TabFocus;
        if ((w->focusPolicy() & needed) != needed) continue;
        if (PartOfAControl(w, window) || OutOfSight(w, window)) continue;
        out.push_back(w);
    }
    return out;
}

// The child of ancestor that holds w (w itself when ancestor is its parent).
inline const QWidget* ChildHolding(const QWidget* ancestor, const QWidget* w) {
    while (w && w->parentWidget() != ancestor) w = w->parentWidget();
    return w;
}

inline const QWidget* CommonParent(const QWidget* a, const QWidget* b) {
    std::set<const QWidget*> above;
    for (const QWidget* p = a->parentWidget(); p; p = p->parentWidget()) above.insert(p);
    for (const QWidget* p = b->parentWidget(); p; p = p->parentWidget())
        if (above.count(p)) return p;
    return nullptr;
}

// The place, in parent's coordinates, of what child stands for there: a
// group of options takes the place of all its shown options.
inline QRect PlaceOf(const QWidget* parent, const QWidget* child) {
    QRect place = child->geometry();
    if (const QObject* group = OptionGroup(child))
        for (QWidget* other : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (other->isVisible() && OptionGroup(other) == group) place |= other->geometry();
    return place;
}

inline bool SameKey(const QWidget* a, const QWidget* b) {
    return a == b || (OptionGroup(a) && OptionGroup(a) == OptionGroup(b));
}

inline int Overlap(int a0, int a1, int b0, int b1) { return std::min(a1, b1) - std::max(a0, b0); }

}  // namespace tabwalk

// The faults of chain, one lap of window's Tab chain from its first stop.
inline std::vector<std::string> ChainFaults(QWidget* window, const std::vector<QWidget*>& chain) {
    using namespace tabwalk;
    std::vector<std::string> faults;
    const std::vector<QWidget*> reachable = Reachable(window);
    std::map<const QWidget*, std::size_t> index;
    for (std::size_t k = 0; k < chain.size(); ++k) index.emplace(chain[k], k);

    // Each control once, each group of options once, nothing else.
    std::map<const QObject*, std::vector<const QWidget*>> groups;
    for (const QWidget* w : reachable) {
        if (const QObject* g = OptionGroup(w)) {
            groups[g].push_back(w);
            continue;
        }
        const auto n = std::count(chain.begin(), chain.end(), w);
        if (n != 1) faults.push_back(DescribeControl(w) + " is reached " + std::to_string(n) + " times");
    }
    for (const auto& [group, options] : groups) {
        std::size_t stops = 0;
        for (const QWidget* o : options) stops += static_cast<std::size_t>(std::count(chain.begin(), chain.end(), o));
        if (stops != 1)
            faults.push_back("the options of " + DescribeControl(options.front()) + " give " + std::to_string(stops) +
                             " stops");
    }
    for (const QWidget* w : chain)
        if (std::find(reachable.begin(), reachable.end(), w) == reachable.end())
            faults.push_back("Tab stops at " + DescribeControl(w) + ", which shows no focus");

    // A frame's stops follow one another.
    for (const QGroupBox* frame : window->findChildren<QGroupBox*>()) {
        if (!frame->isVisible() || frame->window() != window) continue;
        std::vector<std::size_t> at;
        for (std::size_t k = 0; k < chain.size(); ++k)
            if (frame->isAncestorOf(chain[k])) at.push_back(k);
        if (!at.empty() && at.back() - at.front() + 1 != at.size())
            faults.push_back("the stops of the frame \"" + frame->title().toStdString() + "\" are split");
    }

    // The chain never goes back in a row or up a column.
    for (std::size_t i = 0; i < chain.size(); ++i) {
        for (std::size_t j = i + 1; j < chain.size(); ++j) {
            const QWidget* parent = CommonParent(chain[i], chain[j]);
            if (!parent) continue;
            const QWidget* a = ChildHolding(parent, chain[i]);
            const QWidget* b = ChildHolding(parent, chain[j]);
            if (!a || !b || SameKey(a, b)) continue;
            const QRect pa = PlaceOf(parent, a), pb = PlaceOf(parent, b);
            if (pb.right() < pa.left() && Overlap(pa.top(), pa.bottom(), pb.top(), pb.bottom()) >= 0)
                faults.push_back(DescribeControl(chain[j]) + " comes after " + DescribeControl(chain[i]) +
                                 " though it stands left of it in their row");
            if (pb.bottom() < pa.top() && Overlap(pa.left(), pa.right(), pb.left(), pb.right()) >= 0)
                faults.push_back("Tab goes back up from " + DescribeControl(chain[i]) + " to " +
                                 DescribeControl(chain[j]));
        }
    }

    // Frames of one width, one straight under the other, are read through.
    std::vector<const QGroupBox*> frames;
    for (const QGroupBox* f : window->findChildren<QGroupBox*>())
        if (f->isVisible() && f->window() == window) frames.push_back(f);
    const auto stopsOf = [&](const QGroupBox* f) {
        std::vector<std::size_t> at;
        for (std::size_t k = 0; k < chain.size(); ++k)
            if (f->isAncestorOf(chain[k])) at.push_back(k);
        return at;
    };
    for (const QGroupBox* upper : frames) {
        for (const QGroupBox* lower : frames) {
            if (upper == lower || upper->parentWidget() != lower->parentWidget()) continue;
            const QRect u = upper->geometry(), l = lower->geometry();
            if (l.top() <= u.bottom() || std::abs(u.left() - l.left()) > 4 || std::abs(u.right() - l.right()) > 4)
                continue;
            bool between = false;
            for (const QWidget* s : upper->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                const QRect r = s->geometry();
                if (s != upper && s != lower && s->isVisible() && r.bottom() > u.bottom() && r.top() < l.top() &&
                    Overlap(r.left(), r.right(), u.left(), u.right()) >= 0)
                    between = true;
            }
            const std::vector<std::size_t> su = stopsOf(upper), sl = stopsOf(lower);
            if (between || su.empty() || sl.empty() || sl.front() == su.back() + 1) continue;
            const std::size_t next = su.back() + 1;
            faults.push_back("the frames \"" + upper->title().toStdString() + "\" and \"" + lower->title().toStdString() +
                             "\" stand in one column, but Tab goes from the one to " +
                             DescribeControl(next < chain.size() ? chain[next] : nullptr));
        }
    }
    return faults;
}

struct TabWalk {
    std::vector<QWidget*> chain;  // one lap, from the window's first stop
    std::vector<std::string> faults;
};

// Walks window's Tab chain as the user does: from the window itself into its
// first stop and round, back with Shift+Tab, and the arrow keys in each group
// of options (which chooses the next option and then the first again).
inline TabWalk WalkTabs(QWidget* window) {
    using namespace tabwalk;
    TabWalk walk;
    window->activateWindow();
    QApplication::processEvents();
    if (QApplication::activeWindow() != window) {
        walk.faults.push_back("the window does not have the keyboard");
        return walk;
    }
    if (QWidget* f = QApplication::focusWidget()) f->clearFocus();
    const std::size_t most = static_cast<std::size_t>(window->findChildren<QWidget*>().size()) + 2;
    PressAtKeyboard(window, Qt::Key_Tab);
    QWidget* first = KeyboardControl();
    if (!first) {
        if (!Reachable(window).empty()) walk.faults.push_back("Tab reaches no control");
        return walk;
    }
    for (QWidget* now = first;;) {
        walk.chain.push_back(now);
        PressAtKeyboard(window, Qt::Key_Tab);
        QWidget* next = KeyboardControl();
        if (!next || next->window() != window) {
            walk.faults.push_back("Tab from " + DescribeControl(now) + " leaves the window's controls");
            break;
        }
        if (next == first) break;
        if (std::find(walk.chain.begin(), walk.chain.end(), next) != walk.chain.end()) {
            walk.faults.push_back("Tab from " + DescribeControl(now) + " goes back to " + DescribeControl(next));
            break;
        }
        if (walk.chain.size() >= most) {
            walk.faults.push_back("Tab never comes round");
            break;
        }
        now = next;
    }
    for (std::size_t k = walk.chain.size(); k-- > 0;) {
        walk.chain[(k + 1) % walk.chain.size()]->setFocus(Qt::TabFocusReason);
        PressAtKeyboard(window, Qt::Key_Backtab, Qt::ShiftModifier);
        if (KeyboardControl() != walk.chain[k])
            walk.faults.push_back("Shift+Tab from " + DescribeControl(walk.chain[(k + 1) % walk.chain.size()]) +
                                  " goes to " + DescribeControl(KeyboardControl()) + ", not " +
                                  DescribeControl(walk.chain[k]));
    }
    const std::vector<std::string> order = ChainFaults(window, walk.chain);
    walk.faults.insert(walk.faults.end(), order.begin(), order.end());
    const std::vector<QWidget*> reachable = Reachable(window);
    for (QWidget* stop : walk.chain) {
        const QObject* group = OptionGroup(stop);
        const auto options = std::count_if(reachable.begin(), reachable.end(),
                                           [&](const QWidget* w) { return group && OptionGroup(w) == group; });
        if (options < 2) continue;
        stop->setFocus(Qt::TabFocusReason);
        // The first arrow that moves (a group may lie across), then its
        // opposite.
        int back = Qt::Key_Up;
        for (const auto& [key, opposite] : {std::pair(Qt::Key_Down, Qt::Key_Up), std::pair(Qt::Key_Right, Qt::Key_Left),
                                            std::pair(Qt::Key_Up, Qt::Key_Down), std::pair(Qt::Key_Left, Qt::Key_Right)}) {
            PressAtKeyboard(window, key);
            back = opposite;
            if (KeyboardControl() != stop) break;
        }
        if (KeyboardControl() == stop || OptionGroup(KeyboardControl()) != group)
            walk.faults.push_back("the arrow keys do not move from " + DescribeControl(stop) + " to another option of it");
        PressAtKeyboard(window, back);
        if (KeyboardControl() != stop)
            walk.faults.push_back("the arrow keys do not come back to " + DescribeControl(stop));
    }
    return walk;
}

}  // namespace testsupport
