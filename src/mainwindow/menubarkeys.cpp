#include "mainwindow/menubarkeys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

namespace ui {
namespace {

// The platform's look, with the menu bar answering Alt and the arrow keys
// whatever the style's own habit, and showing which title the keys are on
// (some styles mark a title only while its menu is open).
class AltKeyStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == QStyle::SH_MenuBar_AltKeyNavigation) return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element == CE_MenuBarItem && widget && widget->hasFocus() && (option->state & State_Selected)) {
            if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
                QStyleOptionMenuItem marked = *item;
                marked.state |= State_Sunken;
                QProxyStyle::drawControl(element, &marked, painter, widget);
                return;
            }
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

// The titles a user can move to, in bar order.
QList<QAction*> Titles(const QMenuBar* bar) {
    QList<QAction*> titles;
    for (QAction* a : bar->actions())
        if (a->isVisible() && a->isEnabled() && !a->isSeparator()) titles.push_back(a);
    return titles;
}

// Moving on from a menu with an arrow key leaves a command on the bar
// highlighted while the keyboard went back to the window below: the bar no
// longer hears the keys. Until the highlight goes, the keys meant for the
// bar are taken here, before the window's own shortcuts see them.
class CommandOnBarKeys : public QObject {
public:
    explicit CommandOnBarKeys(QMenuBar* bar) : QObject(bar), bar_(bar) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        QMenuBar* bar = bar_.data();
        if (!bar || !bar->isVisible()) return false;
        auto* target = qobject_cast<QWidget*>(watched);
        // The bar in its own keyboard mode handles its keys itself.
        if (!target || target == bar || target->window() != bar->window()) return false;
        if (QApplication::activePopupWidget()) return false;
        QAction* current = bar->activeAction();
        if (!current || current->menu()) return false;
        auto* key = static_cast<QKeyEvent*>(e);
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        switch (key->key()) {
            case Qt::Key_Left:
            case Qt::Key_Right: {
                const QList<QAction*> titles = Titles(bar);
                const auto at = titles.indexOf(current);
                if (at < 0) return false;
                const auto n = titles.size();
                const auto step = (key->key() == Qt::Key_Right) != bar->isRightToLeft() ? 1 : n - 1;
                // A menu title opens its menu, which then has the keyboard.
                bar->setActiveAction(titles.at((at + step) % n));
                return true;
            }
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Space:
            case Qt::Key_Down:
                bar->setActiveAction(nullptr);
                current->trigger();
                return true;
            case Qt::Key_Escape:
                bar->setActiveAction(nullptr);
                return true;
            default: return false;
        }
    }

private:
    QPointer<QMenuBar> bar_;
};

}  // namespace

void UseMenuBarKeys(QMenuBar* bar) {
    if (!bar) return;
    auto* style = new AltKeyStyle;
    style->setParent(bar);
    bar->setStyle(style);
    qApp->installEventFilter(new CommandOnBarKeys(bar));
}

}  // namespace ui
