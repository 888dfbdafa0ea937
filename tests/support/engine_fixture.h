#pragma once
// A fresh engine for every test: state reset, a temporary program folder,
// hooks that record what the engine asked of the windows, and a slice clock
// that stands still (slices end at the yield points only, however fast the
// machine runs a pass).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/loop.h"
#include "engine/module1.h"
#include "support/bodies.h"
#include "support/temp_folder.h"

struct RecordingHooks : engine::EngineHooks {
    bool timerOn = false;
    int plots = 0, yields = 0, autopilot = 0, services = 0, timeStepChecks = 0;
    int refreshes = 0, labelResets = 0, clears = 0, refBoxShows = 0;
    std::vector<engine::TimeRateText> rateTexts;
    std::vector<int> deleted;
    std::vector<std::string> libraryReports;
    std::function<void()> onYield;

    void StopTimer() override { timerOn = false; }
    void StartTimer() override { timerOn = true; }
    bool TimerEnabled() const override { return timerOn; }
    void ShowReferenceBoxes() override { ++refBoxShows; }
    void Plot() override { ++plots; }
    void RecordingServices() override { ++services; }
    void RunAutoPilotCommand() override { ++autopilot; }
    void DoEvents() override {
        ++yields;
        if (onYield) onYield();
    }
    void AutoTimeStepCheck() override { ++timeStepChecks; }
    void LoopLibraryFailed(const std::string& text) override { libraryReports.push_back(text); }
    void TimeRateChanged(const engine::TimeRateText& t) override { rateTexts.push_back(t); }
    std::vector<std::string> told, stopped;
    void Tell(const std::string& m) override { told.push_back(m); }
    void RunStopped(const std::string& why) override { stopped.push_back(why); }
    void ResetObjectLabels() override { ++labelResets; }
    void RefreshObjectLists() override { ++refreshes; }
    void ClearDrawingArea() override { ++clears; }
    void BodyDeleted(int k) override { deleted.push_back(k); }
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Module1::ResetAllState();
        dir_ = folder_.Make("test");
        engine::SetHooks(&hooks);
        engine::SetSliceClock([] { return 0.0; });
    }
    void TearDown() override {
        engine::SetHooks(nullptr);
        engine::SetSliceClock(nullptr);
    }

    // Adds a body in per-step units; returns its index.
    int AddBody(const std::string& name, double mass, double x, double y, double z, double vx = 0,
                double vy = 0, double vz = 0, double size = 0) {
        const int i = testsupport::AddBody(name, mass, x, y, z, vx, vy, vz);
        Module1::Bodies.objsize[i] = size;
        return i;
    }

    TempProgramFolder folder_;
    std::filesystem::path dir_;
    RecordingHooks hooks;
};
