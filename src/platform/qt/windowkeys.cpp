/*
 * Answers Enter and Esc for a window through an event filter that is also the window's child and
 * goes away with it. UseWindowKeys installs the filter and sets the button flags at once; a later
 * Show sets them again, and key presses that reach the window end in a click, a close or nothing.
 * The Esc exemption is a property of the window itself, so it outlasts a change of filter.
 */
#include "platform/qt/windowkeys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QVariant>
#include <QWidget>

namespace platform {
namespace {

constexpr const char* kFilterName = "orvalonWindowKeys";
constexpr const char* kEscapeForwardedProperty = "orvalonEscapeForwarded";

// The window's push buttons, not those of windows it owns.
QList<QPushButton*> ButtonsOf(const QWidget* window) {
    QList<QPushButton*> own;
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->window() == window) own.push_back(b);
    return own;
}

// The window's push button that has the keyboard, if one has it.
QPushButton* FocusedButton(const QWidget* window) { return qobject_cast<QPushButton*>(window->focusWidget()); }

// Presses b when the user could press it.
void Press(QPushButton* b) {
    if (b && b->isVisible() && b->isEnabled()) b->click();
}

class WindowKeyFilter : public QObject {
public:
    WindowKeyFilter(QWidget* window, WindowKeys keys)
        : QObject(window), defaultButton_(keys.defaultButton), cancelButton_(keys.cancelButton) {
        setObjectName(kFilterName);
    }

    QPushButton* DefaultButton() const { return defaultButton_.data(); }

    void SetButtons(QWidget* window) const {
        // One button at most ends up as the default; when none is named, or the named one sits in
        // another window, every button here loses the mark.
        for (QPushButton* b : ButtonsOf(window)) {
            b->setAutoDefault(false);
            b->setDefault(b == defaultButton_);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        auto* window = qobject_cast<QWidget*>(watched);
        if (!window) return false;
        if (e->type() == QEvent::Show) {
            // A dialog makes its first auto-default button the default as it
            // shows; there is none left to make.
            SetButtons(window);
            return false;
        }
        if (e->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(e);
        // Enter on the number pad carries the keypad modifier, so that one is ignored; Shift+Enter
        // or Ctrl+Esc passes on unhandled.
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        switch (key->key()) {
            case Qt::Key_Escape:
                if (EscapeForwarded(window)) return false;
                if (cancelButton_) {
                    // A hidden or disabled cancel button still uses up Esc: nothing is pressed and
                    // the window stays open.
                    Press(cancelButton_);
                } else {
                    window->close();
                }
                key->accept();
                return true;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                // A button that has the keyboard answers Enter as it answers
                // Space; elsewhere Enter is the default button's.
                if (QPushButton* focused = FocusedButton(window))
                    Press(focused);
                else
                    Press(defaultButton_);
                // The key ends here even when nothing was pressed, so a dialog's own Enter
                // handling does not run as well.
                key->accept();
                return true;
            default: return false;
        }
    }

private:
    // Both pointers turn null when their button is deleted: Enter then has no default, and Esc
    // closes the window.
    QPointer<QPushButton> defaultButton_;
    QPointer<QPushButton> cancelButton_;
};

WindowKeyFilter* FilterOf(const QWidget* window) {
    for (QObject* child : window->children()) {
        if (child->objectName() == QLatin1String(kFilterName)) return dynamic_cast<WindowKeyFilter*>(child);
    }
    return nullptr;
}

}  // namespace

void UseWindowKeys(QWidget* window, WindowKeys keys) {
    if (!window) return;
    // A repeated call replaces the earlier filter, so two never answer the same key.
    if (WindowKeyFilter* old = FilterOf(window)) {
        window->removeEventFilter(old);
        delete old;
    }
    auto* filter = new WindowKeyFilter(window, keys);
    window->installEventFilter(filter);
    filter->SetButtons(window);
}

bool HasWindowKeys(const QWidget* window) { return window && FilterOf(window); }

void SetEscapeForwarded(QWidget* window, bool forwarded) {
    if (window) window->setProperty(kEscapeForwardedProperty, forwarded);
}

bool EscapeForwarded(const QWidget* window) {
    return window && window->property(kEscapeForwardedProperty).toBool();
}

std::vector<std::string> AutoDefaultButtons(const QWidget* window) {
    std::vector<std::string> found;
    if (!window) return found;
    const WindowKeyFilter* filter = FilterOf(window);
    const QPushButton* marked = filter ? filter->DefaultButton() : nullptr;
    for (const QPushButton* b : ButtonsOf(window)) {
        // Without a filter nothing is marked, so a plain default button is listed too; the marked
        // one is listed only while auto-default.
        if (b->autoDefault() || (b->isDefault() && b != marked)) found.push_back(b->text().toStdString());
    }
    return found;
}

}  // namespace platform
