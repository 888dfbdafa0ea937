#pragma once
// The body dialogs under test: a fresh engine, an owner window standing in
// for the main window, hooks that run the dialogs' list refreshes the way the
// main window does and record the loop timer, prompts and colour dialogs
// answered by the test, and the random sequence pinned.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bodies/ObjEdit.h"
#include "bodies/bodies_state.h"
#include "bodies/frmCreateMultipleObjects.h"
#include "bodies/frmEditObjectsElements.h"
#include "engine/module1.h"
#include "platform/core/random.h"
#include "platform/qt/colordialog.h"
#include "platform/qt/prompts.h"
#include "support/bodies.h"
#include "support/qt_app.h"
#include "bodies/install.h"
#include "platform/qt/windowregistry.h"

// What a box holds, as the tests compare it.
inline std::string Text(const QLineEdit* e) { return e->text().toStdString(); }

struct DialogHooks : engine::EngineHooks {
    bool timerOn = true;
    int refreshes = 0, labelResets = 0;
    void StopTimer() override { timerOn = false; }
    void StartTimer() override { timerOn = true; }
    bool TimerEnabled() const override { return timerOn; }
    void ResetObjectLabels() override { ++labelResets; }
    // The body-list refresh's steps for these dialogs, in its order.
    void RefreshObjectLists() override {
        ++refreshes;
        frmEditObjectsElements::RefreshIfLoaded();
        ObjEdit::RefreshIfLoaded();
        frmCreateMultipleObjects::RefreshIfLoaded();
    }
};

class BodiesTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestApp();
        Module1::ResetAllState();
        engine::SetHooks(&hooks);
        platform::PinRandomSeed(4242u);
        platform::SetPromptResponder([this](const platform::PromptRequest& r) {
            messages.push_back(r.text);
            return answer;
        });
        platform::SetColorResponder([this](const platform::ColorRequest&) { return chosenColor; });
        owner = std::make_unique<QWidget>();
        // The dialogs' owner stands for the main window.
        platform::Windows().Attach(*owner);
        bodies::AddWindowRows();
    }
    void TearDown() override {
        if (auto* d = platform::Windows().Find<frmCreateMultipleObjects>(platform::Win::frmCreateMultipleObjects)) d->Unload();
        if (auto* d = platform::Windows().Find<ObjEdit>(platform::Win::ObjEdit)) d->Unload();
        if (auto* d = platform::Windows().Find<frmEditObjectsElements>(platform::Win::frmEditObjectsElements)) d->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        platform::Windows().Detach(*owner);
        owner.reset();
        platform::SetPromptResponder({});
        platform::SetColorResponder({});
        platform::PinRandomSeed(std::nullopt);
        engine::SetHooks(nullptr);
    }

    // A body in per-step units; returns its index.
    int AddBody(const std::string& name, double mass, double x, double y, double z, double vx = 0, double vy = 0,
                double vz = 0, double size = 1000, const std::string& ref = "") {
        const int i = testsupport::AddBody(name, mass, x, y, z, vx, vy, vz);
        auto& t = Module1::Bodies;
        t.objref[i] = ref;
        t.objsize[i] = size;
        t.objcolor[i] = 0x808080;
        t.ObjTrailColor[i] = Module1::MakeTrailColor(0x808080);
        return i;
    }

    // The Sun, a planet about it and a moon about the planet.
    void SolarSystem() {
        AddBody("Sun", 332946.050894784, 0, 0, 0, 0, 0, 0, 1.39e9);
        AddBody("Earth", 1, 1.496e11, 2e9, -3e8, -400, 29780, 120, 12742000, "Sun");
        AddBody("Moon", 0.0123, 1.496e11 + 3.84e8, 2e9, -3e8, -400, 29780 + 1022, 180, 3474000, "Earth");
        Module1::Bodies.ElementsRefIndex[2] = 1;
        Module1::Bodies.ElementsRefIndex[3] = 2;
    }

    DialogHooks hooks;
    std::unique_ptr<QWidget> owner;
    std::vector<std::string> messages;
    platform::MsgResult answer = platform::MsgResult::Ok;
    std::optional<int32_t> chosenColor;
};
