#pragma once
// The windows of platform::Windows() as tests reach them: the window of a
// kind opened, made or found. A window that should be there and is not ends
// the test with an exception naming the kind.
#include <QApplication>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <stdexcept>
#include <string>

#include "platform/qt/windowregistry.h"

namespace testsupport {

template <class W>
W* Present(W* w, platform::Win kind) {
    if (!w) throw std::runtime_error("no window of the kind " + std::string(platform::KindName(kind)));
    return w;
}

// Opened as its menu entry opens it.
template <class W>
W* Opened(platform::Win kind) {
    return Present(platform::Windows().Open<W>(kind), kind);
}
// Made (and loaded) when there is none, not shown.
template <class W>
W* Obtained(platform::Win kind) {
    return Present(platform::Windows().Obtain<W>(kind), kind);
}
// The one that is there.
template <class W>
W* Found(platform::Win kind) {
    return Present(platform::Windows().Find<W>(kind), kind);
}

// The last shown top-level window of its class, or none: for windows that
// are not in the registry, or to ask whether one is on the screen.
template <class W>
W* Shown() {
    W* found = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = dynamic_cast<W*>(w); d && w->isVisible()) found = d;
    return found;
}

// The button of a window that shows this caption, or none.
inline QPushButton* ButtonCaptioned(QWidget* window, const QString& caption) {
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->text() == caption) return b;
    return nullptr;
}

}  // namespace testsupport
