#pragma once
// A fresh main window for every test: engine and file state reset, a temporary
// program folder, prompts answered and recorded, the loop timer stopped, and
// a slice clock that stands still (slices end at the yield points only,
// however fast the machine runs a pass; a test of the time bound sets its
// own).
#include <gtest/gtest.h>

#include <QTimer>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/loop.h"
#include "engine/module1.h"
#include "files/filestate.h"
#include "mainwindow/Form1.h"
#include "mainwindow/discs.h"
#include "platform/qt/prompts.h"
#include "support/bodies.h"
#include "support/qt_app.h"
#include "support/temp_folder.h"

class FormTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestApp();
        Module1::ResetAllState();
        startCwd_ = std::filesystem::current_path();
        dir_ = folder_.Make("mw");
        platform::SetPromptResponder([this](const platform::PromptRequest& r) {
            messages.push_back(r.text);
            return platform::MsgResult::Ok;
        });
        form = std::make_unique<Form1>();
        form->Timer1->stop();
        Module1::Loop.Paused = true;
        engine::SetSliceClock([] { return 0.0; });
    }
    void TearDown() override {
        engine::SetSliceClock(nullptr);
        form.reset();
        platform::SetPromptResponder({});
        std::error_code ec;
        std::filesystem::current_path(startCwd_, ec);
    }

    // A drawing area of w x h pixels, laid out as a resize does.
    void SetArea(int w, int h) {
        form->DrawingSurface()->resize(w, h);
        form->Form_Resize();
    }

    // A body in per-step units; returns its index. Its label is loaded and
    // captioned as the readers do.
    int AddBody(const std::string& name, double x, double y, double z, double size = 0,
                int32_t color = 0xFFFFFF, double mass = 1) {
        const int i = testsupport::AddBody(name, mass, x, y, z);
        auto& t = Module1::Bodies;
        t.objsize[i] = size;
        t.objcolor[i] = color;
        t.ObjTrailColor[i] = color;
        form->ResetObjectLabels();
        return i;
    }

    QRgb Pixel(int x, int y) const { return form->Canvas().pixel(x, y); }
    static QRgb Rgb(int32_t bodyColor) { return discs::FromBodyColor(bodyColor); }

    TempProgramFolder folder_;
    std::filesystem::path dir_;
    std::filesystem::path startCwd_;
    std::vector<std::string> messages;
    std::unique_ptr<Form1> form;
};
