#pragma once
// A fresh main window for every test: engine and file state reset, a temporary
// program folder, prompts answered and recorded, the loop timer stopped, and
// a slice clock that stands still (slices end at the yield points only,
// however fast the machine runs a pass; a test of the time bound sets its
// own).
#include <gtest/gtest.h>

#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/loop.h"
#include "engine/module1.h"
#include "files/filestate.h"
#include "mainwindow/Form1.h"
#include "mainwindow/discs.h"
#include "platform/qt/prompts.h"
#include "platform/qt/windowregistry.h"
#include "support/bodies.h"
#include "support/mainform.h"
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
        form->StopTimer();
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

    // A row of platform::Windows() in place of a window of another library:
    // its window exists from the start (it is made here), opening it runs
    // open, unloading it runs unload, and it is loaded while loaded says so
    // (while it exists when loaded is empty).
    static void FakeWindow(platform::Win kind, std::function<void()> open, std::function<void()> unload = {},
                           std::function<bool()> loaded = {}) {
        platform::WindowKind row;
        row.make = [](QWidget& main) -> QWidget* { return new QWidget(&main); };
        row.open = [open](QWidget&) {
            if (open) open();
        };
        row.unload = [unload](QWidget&) {
            if (unload) unload();
        };
        if (loaded) row.loaded = [loaded](const QWidget&) { return loaded(); };
        platform::Windows().Add(kind, std::move(row));
        platform::Windows().Obtain(kind);
    }

    QRgb Pixel(int x, int y) const { return form->Canvas().pixel(x, y); }
    // The view controls, by their names ("VScroll1", "HScroll1", "HScroll2").
    QScrollBar* Bar(const char* name) const { return form->findChild<QScrollBar*>(name); }
    QPushButton* CenterButton() const { return form->findChild<QPushButton*>("CenterBtn"); }
    static QRgb Rgb(int32_t bodyColor) { return discs::FromBodyColor(bodyColor); }

    TempProgramFolder folder_;
    std::filesystem::path dir_;
    std::filesystem::path startCwd_;
    std::vector<std::string> messages;
    std::unique_ptr<Form1> form;
};
