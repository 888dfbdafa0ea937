#include <QApplication>
#include <QMenu>
#include <QMenuBar>

#include "form_fixture.h"

namespace {

// A menu closed with Esc: the one-key shortcuts work again at once, because
// the drawing has the keyboard, not the menu bar. A window an entry opened
// keeps the keyboard.
TEST_F(FormTest, ClosingAMenuGivesTheKeyboardBackToTheDrawing) {
    form->show();
    form->activateWindow();
    QApplication::processEvents();
    QMenu* view = form->Menu(MenuEntry::ViewMnu);
    ASSERT_NE(view, nullptr);

    form->menuBar()->setFocus();
    emit view->aboutToHide();
    QApplication::processEvents();
    EXPECT_EQ(form->focusWidget(), form->DrawingSurface());

    QWidget other;
    other.show();
    other.activateWindow();
    other.setFocus();
    QApplication::processEvents();
    QWidget* before = QApplication::focusWidget();
    emit view->aboutToHide();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), before);
}

}  // namespace
