#pragma once
// The main window: owns the loop timer and drives the engine's passes; the
// engine reaches the window-side steps through the EngineHooks it implements.
#include <QMainWindow>

#include "engine/hooks.h"

class QAction;
class QMenu;
class QTimer;

class Form1 : public QMainWindow, public engine::EngineHooks {
    Q_OBJECT
public:
    explicit Form1(QWidget* parent = nullptr);
    ~Form1() override;

    // Start-up of the window (defaults, loop library probe).
    void Form_Load();

    // The loop.
    QTimer* Timer1 = nullptr;
    void Timer1_Timer();
    void HandleCollisions();
    void TogglePause();
    void plot();

    // Time menu.
    QMenu* mnuTime = nullptr;
    QAction* mnuPausePlay = nullptr;
    QAction* mnuTimeForward = nullptr;
    QAction* mnutimebackwards = nullptr;
    void mnuPausePlay_Click();
    void mnuTimeForward_Click();
    void mnutimebackwards_Click();

    // engine::EngineHooks
    void StopTimer() override;
    void StartTimer() override;
    bool TimerEnabled() const override;
    void Plot() override;
    void DoEvents() override;

private:
    void BuildMenus();
};

// The one main window of the program (nullptr before it is created).
Form1* MainForm();
