#include "mainwindow/keyforward.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QWidget>

#include "mainwindow/Form1.h"
#include "mainwindow/windowside.h"
#include "platform/qt/modalbox.h"
#include "platform/qt/windowkeys.h"

namespace ui {
namespace {

constexpr const char* kRoutesProperty = "orvalonKeyRoutes";

// The control a widget belongs to: the inner editor of a combo box or spin
// box, and the viewport of a text edit, stand for their control.
QWidget* OwningControl(QWidget* w) {
    for (QWidget* p = w->parentWidget(); p && !w->isWindow(); p = p->parentWidget()) {
        if (qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p)) return p;
        if (p->isWindow()) break;
    }
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w->parentWidget()); area && area->viewport() == w) {
        return area;
    }
    return w;
}

// Where a key of w's window was typed: its focus control, or the window
// itself when no control has the focus. A key that a control leaves unused
// travels up to its parents; only this widget forwards it.
QWidget* KeyOrigin(QWidget* w) {
    QWidget* window = w->window();
    QWidget* focus = window->focusWidget();
    return focus ? OwningControl(focus) : window;
}

bool IsPlainEscape(const QKeyEvent& key) {
    return key.key() == Qt::Key_Escape && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

class KeyForwarder : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        const QEvent::Type type = e->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w) return false;
        const unsigned routes = w->property(kRoutesProperty).toUInt();
        if (routes == 0) return false;
        const auto* key = static_cast<const QKeyEvent*>(e);
        if (KeyOrigin(w) != w) {
            // Esc has reached a window that forwards its keys from one of its
            // controls, which has passed it on already or keeps it: the
            // window itself does nothing more with it (a dialog would close).
            if (type == QEvent::KeyPress && w->isWindow() && (routes & ForwardPresses) && IsPlainEscape(*key)) {
                e->accept();
                return true;
            }
            return false;
        }
        Form1* form = MainForm();
        // While a box is open the keys act only in it.
        if (!form || platform::OpenModalBox()) return false;

        const QPointer<QWidget> alive(w);
        if (type == QEvent::KeyPress) {
            if (!(routes & ForwardPresses)) return false;
            const int code = KeyAsciiOf(*key);
            if (code < 0) return false;
            if (code >= 32 && IsEditableTextField(w)) return false;
            form->KeyPresses(code);
            // The shortcut is Esc's one action in a window that forwards it.
            if (alive && w->isWindow() && IsPlainEscape(*key)) {
                e->accept();
                return true;
            }
        } else {
            if (!(routes & ForwardAlignKeys) || key->isAutoRepeat()) return false;
            if (key->key() == Qt::Key_F8) {
                form->mnuAlignVertically_Click();
            } else if (key->key() == Qt::Key_F9) {
                form->mnuAlignHorizontal_Click();
            } else {
                return false;
            }
        }
        // A shortcut may close the very window the key was typed into; the
        // key then goes nowhere further.
        if (!alive) {
            e->accept();
            return true;
        }
        return false;
    }
};

QObject& Forwarder() {
    QPointer<QObject>& forwarder = WindowSide.keyForwarder;
    if (!forwarder) forwarder = new KeyForwarder(QCoreApplication::instance());
    return *forwarder;
}

}  // namespace

void ForwardKeys(QWidget* widget, unsigned routes) {
    if (!widget) return;
    widget->setProperty(kRoutesProperty, routes);
    if (widget->isWindow()) platform::SetEscapeForwarded(widget, (routes & ForwardPresses) != 0);
    QObject& f = Forwarder();
    widget->removeEventFilter(&f);
    if (routes != 0) widget->installEventFilter(&f);
}

void ForwardKeys(std::initializer_list<QWidget*> widgets, unsigned routes) {
    for (QWidget* w : widgets) ForwardKeys(w, routes);
}

int KeyAsciiOf(const QKeyEvent& e) {
    const Qt::KeyboardModifiers mods = e.modifiers();
    if (mods.testFlag(Qt::AltModifier)) return -1;
    const int key = e.key();
    if (mods.testFlag(Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z) return key - Qt::Key_A + 1;
    switch (key) {
        case Qt::Key_Escape: return 27;
        case Qt::Key_Return:
        case Qt::Key_Enter: return 13;
        case Qt::Key_Backspace: return 8;
        default: break;
    }
    const QString text = e.text();
    if (text.isEmpty()) return -1;
    const QChar c = text.at(0);
    if (c.isSurrogate()) return -1;
    return c.unicode();
}

bool IsEditableTextField(const QWidget* w) {
    if (!w) return false;
    const QWidget* c = OwningControl(const_cast<QWidget*>(w));
    if (const auto* line = qobject_cast<const QLineEdit*>(c)) return !line->isReadOnly();
    if (const auto* combo = qobject_cast<const QComboBox*>(c)) return combo->isEditable();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(c)) return !spin->isReadOnly();
    if (const auto* text = qobject_cast<const QTextEdit*>(c)) return !text->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(c)) return !plain->isReadOnly();
    return false;
}

}  // namespace ui
