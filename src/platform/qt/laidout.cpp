#include "platform/qt/laidout.h"

#include <QEvent>
#include <QLayout>
#include <QObject>
#include <QWidget>

#include <vector>

namespace platform {

namespace {

constexpr char kLayOutWatchName[] = "orvalonLayOutWhenShown";

// The window's own layout first, then those of its controls, outer before
// inner: an outer layout sizes the controls whose layouts then fill them.
void LayOutAnew(QWidget* window) {
    std::vector<QLayout*> layouts;
    if (window->layout()) layouts.push_back(window->layout());
    for (QWidget* c : window->findChildren<QWidget*>())
        if (!c->isWindow() && c->layout()) layouts.push_back(c->layout());
    for (QLayout* l : layouts) l->invalidate();
    for (QLayout* l : layouts) l->activate();
}

// The show event reaches the window after Qt has shown its controls and
// before the system maps it.
class LayOutWatch : public QObject {
public:
    explicit LayOutWatch(QWidget* window) : QObject(window) {
        setObjectName(kLayOutWatchName);
        window->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched == parent() && !event->spontaneous())
            LayOutAnew(static_cast<QWidget*>(watched));
        return false;
    }
};

}  // namespace

void LayOutWhenShown(QWidget* window) {
    if (!window || window->findChild<LayOutWatch*>(kLayOutWatchName, Qt::FindDirectChildrenOnly)) return;
    new LayOutWatch(window);
}

}  // namespace platform
