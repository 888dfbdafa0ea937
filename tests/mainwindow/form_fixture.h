#pragma once
// A fresh main window for every test: engine state reset, a temporary
// program folder, prompts answered and recorded, the loop timer stopped.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QTimer>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/module1.h"
#include "mainwindow/Form1.h"
#include "mainwindow/discs.h"
#include "platform/core/progfolder.h"
#include "platform/qt/prompts.h"

inline QApplication& TestApp() {
    static int argc = 1;
    static char name[] = "test_mainwindow";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

class FormTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestApp();
        Module1::ResetEngineState();
        startCwd_ = std::filesystem::current_path();
        dir_ = std::filesystem::temp_directory_path() /
               ("orvalon-mw-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        platform::SetProgramFolder(dir_.string());
        platform::SetPromptResponder([this](const platform::PromptRequest& r) {
            messages.push_back(r.text);
            return platform::MsgResult::Ok;
        });
        form = std::make_unique<Form1>();
        form->Timer1->stop();
        Module1::Loop.Paused = true;
    }
    void TearDown() override {
        form.reset();
        platform::SetPromptResponder({});
        std::error_code ec;
        std::filesystem::current_path(startCwd_, ec);
        std::filesystem::remove_all(dir_, ec);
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
        auto& t = Module1::Bodies;
        const int i = ++t.objects;
        t.objname[i] = name;
        t.objx[i] = x;
        t.objy[i] = y;
        t.objz[i] = z;
        t.objsize[i] = size;
        t.objcolor[i] = color;
        t.ObjTrailColor[i] = color;
        t.objmass[i] = mass;
        form->ResetObjectLabels();
        return i;
    }

    QRgb Pixel(int x, int y) const { return form->Canvas().pixel(x, y); }
    static QRgb Rgb(int32_t bodyColor) { return discs::FromBodyColor(bodyColor); }

    std::filesystem::path dir_;
    std::filesystem::path startCwd_;
    std::vector<std::string> messages;
    std::unique_ptr<Form1> form;
};
