#include "platform/qt/popups.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QToolTip>
#include <QWidget>

#include <vector>

#include "platform/qt/modalbox.h"

namespace platform {

bool IsPopup(const QWidget& w) {
    return w.isWindow() && (w.windowType() == Qt::Popup || w.windowType() == Qt::ToolTip);
}

namespace {

class PopupsFollowTheirWindows : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Hide) return false;
        const auto* w = qobject_cast<QWidget*>(watched);
        if (w && w->isWindow() && !IsPopup(*w)) ClosePopupsOf(*w);
        return false;
    }
};

}  // namespace

void DismissPopup(QWidget& popup) {
    const QPointer<QWidget> alive(&popup);
    popup.close();
    if (QWidget* left = alive.data(); left && left->isVisible()) left->hide();
}

const QWidget* PopupOwner(const QWidget& w) {
    if (!IsPopup(w)) return nullptr;
    // A completion list has no parent: it stands in for the box it
    // completes, which it hands the keyboard to.
    const QWidget* opener = w.parentWidget() ? w.parentWidget() : w.focusProxy();
    return opener ? opener->window() : nullptr;
}

const QWidget* OwningWindow(const QWidget& w) {
    const QWidget* window = w.window();
    // Bounded, like every walk up a chain of popups.
    for (int depth = 0; depth < 16; ++depth) {
        const QWidget* owner = PopupOwner(*window);
        if (!owner || owner == window) break;
        window = owner;
    }
    return window;
}

void CloseOpenPopups() {
    QToolTip::hideText();
    // From the innermost out; each one closed leaves the next in front.
    for (int left = 64; left > 0; --left) {
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup) break;
        DismissPopup(*popup);
    }
}

void ClosePopupsOf(const QWidget& window) {
    std::vector<QPointer<QWidget>> due;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && IsPopup(*w) && OwningWindow(*w) == &window) due.emplace_back(w);
    }
    for (const QPointer<QWidget>& popup : due)
        if (QWidget* p = popup.data(); p && p->isVisible()) DismissPopup(*p);
}

void KeepPopupsWithTheirWindows() {
    QPointer<QObject>& watch = ModalBoxes.popupWatch;
    if (watch || !qApp) return;
    watch = new PopupsFollowTheirWindows(qApp);
    qApp->installEventFilter(watch);
}

}  // namespace platform
