#pragma once
// The instrument windows under test: a fresh engine and main window for
// every test with the instruments installed, the step-change hook routed to
// them the way the program wires it, the mouse pointer recorded, prompts
// answered.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextDocument>
#include <QTimer>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/module1.h"
#include "instruments/RefBoxOrbit1.h"
#include "instruments/RefBoxS.h"
#include "instruments/arrange.h"
#include "instruments/dashboard.h"
#include "instruments/frmDeltaLong.h"
#include "instruments/install.h"
#include "instruments/instruments_state.h"
#include "mainwindow/Form1.h"
#include "platform/core/numtext.h"
#include "platform/qt/framegeometry.h"
#include "platform/qt/prompts.h"
#include "support/bodies.h"
#include "support/mainform.h"
#include "support/qt_app.h"
#include "support/temp_folder.h"

// The main window with the change of the time step passed on.
class WiredForm : public Form1 {
public:
    void TimeRateChanged(const engine::TimeRateText& t) override { instruments::OnTimeRateChanged(t); }
};

class InstrumentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestApp();
        Module1::ResetAllState();
        dir_ = folder_.Make("in");
        platform::SetPromptResponder([this](const platform::PromptRequest& r) {
            messages.push_back(r.text);
            return platform::MsgResult::Ok;
        });
        auto& w = instruments::Wires();
        w = instruments::Wiring{};
        w.mousePointer = [this](int code) { pointers.push_back(code); };
        form = std::make_unique<WiredForm>();
        form->StopTimer();
        Module1::Loop.Paused = true;
        testsupport::ChangeHooks(*form, [](ui::MainFormHooks& h) { instruments::InstallInstruments(h); });
    }
    void TearDown() override {
        form.reset();
        instruments::Wires() = instruments::Wiring{};
        Module1::ResetAllState();
        platform::SetPromptResponder({});
        platform::SetScreenAreasForTesting({});
    }

    // A body in per-step units; returns its index.
    int AddBody(const std::string& name, double x, double y, double z, double vx = 0, double vy = 0,
                double vz = 0, double mass = 0, const std::string& ref = "") {
        const int i = testsupport::AddBody(name, mass, x, y, z, vx, vy, vz);
        Module1::Bodies.objref[i] = ref;
        form->ResetObjectLabels();
        return i;
    }

    static std::string Text(const QLabel* l) { return l->text().toStdString(); }
    // The text of a label's tool tip as the user reads it, its lines joined.
    static QString TipText(const QLabel* l) {
        QTextDocument tip;
        tip.setHtml(l->toolTip());
        return tip.toPlainText().remove(QLatin1Char('\n'));
    }
    static std::string Text(const QComboBox* c) { return c->currentText().toStdString(); }

    // A user's pick of entry p in a list (the list's click runs).
    static void Pick(QComboBox* c, int p) {
        c->setCurrentIndex(p);
        emit c->activated(p);
    }

    // A key typed into w, which has its window's keyboard focus (a window:
    // none of its controls has it).
    static void Press(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {}) {
        TakeFocus(w);
        QKeyEvent e(QEvent::KeyPress, key, mods, text);
        QApplication::sendEvent(w, &e);
    }
    static void Release(QWidget* w, int key) {
        TakeFocus(w);
        QKeyEvent e(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    static void TakeFocus(QWidget* w) {
        if (w->isWindow()) {
            if (QWidget* f = w->focusWidget()) f->clearFocus();
        } else {
            w->setFocus();
        }
    }
    QAction* MenuEntry(instruments::Dash d) const {
        switch (d) {
            case instruments::Dash::ScreenScale: return form->MenuItem(MenuEntry::mnuShowScreenScale);
            case instruments::Dash::TimeRate: return form->MenuItem(MenuEntry::mnuShowTimeRate);
            case instruments::Dash::FocusObject: return form->MenuItem(MenuEntry::mnuFocusObject);
            case instruments::Dash::DateAndTime: return form->MenuItem(MenuEntry::mnuDateAndTime);
            case instruments::Dash::GraphicsOptions: return form->MenuItem(MenuEntry::mnuGraphicsOptions);
        }
        return nullptr;
    }
    static void Click(QWidget* w) {
        const QPointF p(2, 2);
        QMouseEvent e(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }

    TempProgramFolder folder_;
    std::filesystem::path dir_;
    std::vector<std::string> messages;
    std::vector<int> pointers;
    std::unique_ptr<WiredForm> form;
};
