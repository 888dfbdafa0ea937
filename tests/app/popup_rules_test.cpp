// A popup (a menu, a drop-down list) holds the program's keyboard and mouse
// while it is open, so none may be left standing when a box needs them or
// after its window has gone. Each rule on its own, in the running program:
// a box that comes by itself closes a menu open in a window that stays
// shown, and takes the first key; a popup a window behind an open box opens
// goes at once; and from start-up on, a window that hides takes its popups
// with it.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QToolTip>

#include <memory>

#include "mainwindow/frmSetTime.h"
#include "platform/qt/modalbox.h"
#include "platform/qt/prompts.h"
#include "platform/qt/windowregistry.h"
#include "program_fixture.h"
#include "support/system_input.h"
#include "support/windows.h"

// Named, not anonymous: the folder's tests are compiled a few files a unit.
namespace popup_rules {

using testsupport::TypeKey;

class PopupRulesTest : public RealBoxesTest {
protected:
    // Raises a box over the main window from the event loop, as a message
    // the program shows by itself; each turn of its wait runs step(box)
    // until step answers it or the patience runs out (the box is then ended
    // unanswered). Whether it was answered by the user.
    bool BoxRaised(const std::function<void(QMessageBox&)>& step) {
        bool answered = false, ended = false;
        int turns = 0;
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(platform::OpenModalBox());
            if (!box || !box->isVisible()) return;
            if (++turns > 200) {
                ended = true;
                box->reject();
                return;
            }
            step(*box);
        });
        user.start(5);
        TestLoop loop;
        QTimer::singleShot(0, form.get(), [&] {
            platform::MsgBox("A message of the program's own", "Orvalon", platform::MsgButtons::YesNo, form.get());
            answered = !ended;
            loop.End();
        });
        EXPECT_FALSE(loop.RunAtMost(20000).gaveUp) << "the box did not end";
        return answered;
    }
};

// Whether a popup or tool tip was still open as a box began to show (it is
// polished on its first showing). Qt itself closes popups while any window
// shows, later in its showing, so only that first moment tells whether the
// box closed them itself.
class PopupAtShowing : public QObject {
public:
    PopupAtShowing() { qApp->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool showing = event->type() == QEvent::Polish || event->type() == QEvent::Show;
        if (showing && qobject_cast<QMessageBox*>(watched))
            found = found || QApplication::activePopupWidget() != nullptr || QToolTip::isVisible();
        return false;
    }
    bool found = false;
};

TEST_F(PopupRulesTest, ABoxThatComesByItselfClosesAnOpenMenuAndTakesTheFirstKey) {
    // The File menu open, as a user leaves it open.
    QMenuBar* bar = form->menuBar();
    ASSERT_FALSE(bar->actions().isEmpty());
    bar->setActiveAction(bar->actions().first());
    QApplication::processEvents();
    const QPointer<QWidget> menu = QApplication::activePopupWidget();
    ASSERT_TRUE(qobject_cast<QMenu*>(menu.data())) << "the File menu did not open";
    bool menuGone = false;
    PopupAtShowing showing;
    const bool answered = BoxRaised([&](QMessageBox& box) {
        menuGone = !testsupport::IsShown(menu);
        TypeKey(&box, Qt::Key_Escape);
    });
    EXPECT_FALSE(showing.found) << "the box began to show with the menu open";
    EXPECT_TRUE(menuGone) << "the menu stayed open under the box";
    EXPECT_TRUE(answered) << "the box did not take the first key";
    EXPECT_TRUE(form->isVisible());
}

TEST_F(PopupRulesTest, APopupThatAWindowBehindTheBoxOpensGoesAtOnce) {
    auto* setTime = testsupport::Opened<frmSetTime>(platform::Win::frmSetTime);
    QPointer<QWidget> list;
    bool listGone = false;
    int turn = 0;
    const bool answered = BoxRaised([&](QMessageBox& box) {
        ++turn;
        if (turn == 1) {
            // As a timer of the window, or a click that reached it, would.
            setTime->ComboMonth->showPopup();
            list = setTime->ComboMonth->view()->window();
            return;
        }
        if (turn < 10) return;  // a few turns of the box's wait
        listGone = !testsupport::IsShown(list);
        TypeKey(&box, Qt::Key_Escape);
    });
    ASSERT_TRUE(list) << "the list did not open";
    EXPECT_TRUE(listGone) << "the list of a window behind the box stayed open";
    EXPECT_TRUE(answered) << "the box did not take the key";
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(PopupRulesTest, FromStartUpOnAWindowThatHidesTakesItsPopupsWithIt) {
    // The watch lives for the whole run: it is taken out first, so that only
    // this start can have put it in.
    form->close();
    form.reset();
    delete platform::ModalBoxes.popupWatch.data();
    ASSERT_FALSE(platform::ModalBoxes.popupWatch);
    form = StartShownWithABody();
    auto* setTime = testsupport::Opened<frmSetTime>(platform::Win::frmSetTime);
    setTime->ComboMonth->showPopup();
    const QPointer<QWidget> list = setTime->ComboMonth->view()->window();
    ASSERT_TRUE(testsupport::IsShown(list)) << "the list did not open";
    setTime->hide();
    QApplication::processEvents();
    EXPECT_FALSE(testsupport::IsShown(list)) << "the list outlived its window's showing";
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

}  // namespace popup_rules
