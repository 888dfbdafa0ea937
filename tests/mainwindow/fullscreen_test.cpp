#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>

#include "form_fixture.h"

class FullScreenTest : public FormTest {
protected:
    bool MenusShown() const {
        for (QMenu* m : {form->mnuFile, form->Objectsmnu, form->ViewMnu, form->mnuTime, form->Helpmnu})
            if (!m->menuAction()->isVisible()) return false;
        return form->mnuPreferences->isVisible() && form->mnuAutoPilot->isVisible();
    }
};

TEST_F(FullScreenTest, TheMenuEntrySwitchesTitleBarMenusAndTheTiltBar) {
    form->show();
    form->setWindowTitle("Orvalon -- a.orvl");
    form->mnuFullScreen_Click();
    EXPECT_FALSE(form->mclsStyle.Titlebar());
    EXPECT_FALSE(form->menuBar()->isVisible());
    EXPECT_FALSE(form->mnuFile->menuAction()->isVisible());
    EXPECT_FALSE(form->mnuBeta->menuAction()->isVisible());
    EXPECT_FALSE(form->VScroll1->isVisible());
    EXPECT_FALSE(form->CenterBtn->isVisible());
    EXPECT_TRUE(form->HScroll1->isVisible());
    EXPECT_EQ(form->SavedCaption, "Orvalon -- a.orvl");
    // F11 still reaches the entry with the View menu hidden.
    EXPECT_TRUE(form->actions().contains(form->mnuFullScreen));
    EXPECT_EQ(form->mnuFullScreen->shortcut(), QKeySequence(Qt::Key_F11));

    form->SetMainTitle("Orvalon -- b.orvl");  // a save under a new name
    form->mnuFullScreen->trigger();
    EXPECT_TRUE(form->mclsStyle.Titlebar());
    EXPECT_TRUE(MenusShown());
    EXPECT_TRUE(form->menuBar()->isVisible());
    EXPECT_TRUE(form->VScroll1->isVisible());
    EXPECT_EQ(form->windowTitle().toStdString(), "Orvalon -- b.orvl");
}

TEST_F(FullScreenTest, ARunningSimulationKeepsRunning) {
    form->show();
    form->TogglePause();
    ASSERT_FALSE(Module1::Loop.Paused);
    form->EnterFullScreen();
    EXPECT_FALSE(Module1::Loop.Paused);
    EXPECT_TRUE(form->Timer1->isActive());
    form->LeaveFullScreen();
    EXPECT_TRUE(form->Timer1->isActive());
    form->TogglePause();
}

TEST_F(FullScreenTest, EscSwitchesBothWaysAndTheBetaMenuFollowsItsFlag) {
    form->show();
    Module1::View.BetaMenuShown = false;
    form->KeyPresses(27);
    EXPECT_FALSE(form->mclsStyle.Titlebar());
    form->KeyPresses(27);
    EXPECT_TRUE(form->mclsStyle.Titlebar());
    EXPECT_TRUE(MenusShown());
    EXPECT_FALSE(form->mnuBeta->menuAction()->isVisible());
}

TEST_F(FullScreenTest, TheMousePointerSetterKeepsItsCode) {
    form->SetMousePointer(2);
    EXPECT_EQ(form->MousePointer(), 2);
    EXPECT_EQ(form->DrawingSurface()->cursor().shape(), Qt::CrossCursor);
    form->SetMousePointer(99);
    EXPECT_EQ(form->DrawingSurface()->cursor().shape(), Qt::BitmapCursor);
    form->SetMousePointer(7);
    EXPECT_EQ(form->MousePointer(), 0);
    EXPECT_EQ(form->DrawingSurface()->cursor().shape(), Qt::ArrowCursor);
}
