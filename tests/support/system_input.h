#pragma once
// Keys, clicks and closes as the window system hands them to the program: to
// a window, not to a widget, so that they pass every filter the program
// installs and reach the popup that holds the keyboard when one does.
#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QString>
#include <QWidget>
#include <QWindow>
#include <QtTest/QTest>

namespace testsupport {

// The window a key typed at w goes to: the popup that holds the keyboard, if
// one does, else w's window.
inline QWindow* KeyboardWindow(QWidget* w) {
    if (QWidget* popup = QApplication::activePopupWidget()) return popup->windowHandle();
    return w->window()->windowHandle();
}

inline void TypeKey(QWidget* at, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(KeyboardWindow(at), key, mods);
}

// Each character typed on its own, so that a list opened by one takes the next.
inline void TypeText(QWidget* at, const QString& text) {
    for (const QChar c : text) QTest::keyClick(KeyboardWindow(at), c.toLatin1());
}

// A click on a button, as the mouse gives it to the button's window.
inline void ClickOn(QAbstractButton& button) {
    QWidget* window = button.window();
    const QPoint at = button.mapTo(window, button.rect().center());
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
}

// The window manager's close (the title bar's close button) reaches a window
// through its handle.
inline void CloseAsTheSystemDoes(QWidget& w) {
    QCloseEvent close;
    QApplication::sendEvent(w.windowHandle(), &close);
}

}  // namespace testsupport
