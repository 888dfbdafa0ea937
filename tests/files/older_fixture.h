#pragma once
// The older situation formats' tests: a host that records the window steps
// those readers take, and a small positional file to edit.
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "files/positional.h"
#include "files/positional_sample.h"
#include "files_fixture.h"

// Records every window step of the older formats as one line of text.
struct OlderHost : FakeHost {
    std::vector<std::string> log;
    bool thrustFlag = false;
    bool orbitOpen = false;
    files::Captions& Caps() { return captions_; }

    static std::string O(const std::optional<float>& v) {
        if (!v) return "-";
        std::ostringstream s;
        s << *v;
        return s.str();
    }
    static std::string O(const std::optional<int16_t>& v) { return v ? std::to_string(*v) : "-"; }
    void Log(const std::string& s) { log.push_back(s); }
    bool Has(const std::string& s) const {
        for (const auto& l : log)
            if (l == s) return true;
        return false;
    }

    void PreparePositionalLoad() override { Log("prepare"); }
    void ApplyPositionalCaption(int slot, const files::PositionalCaption& c) override {
        std::ostringstream s;
        s << "caption " << slot << " [" << c.Text << "] " << (c.FontName ? *c.FontName : "-");
        if (c.Attributes) {
            const auto& a = *c.Attributes;
            s << " " << a.Bold << a.Italic << a.Strikethru << a.Underline << " " << a.FontFrac << " "
              << (a.ForeColor ? std::to_string(*a.ForeColor) : "-");
        } else {
            s << " -";
        }
        if (c.Place) {
            const auto& p = *c.Place;
            s << " " << p.TopFrac << "/" << p.HeightFrac << "/" << p.WidthFrac << "/" << p.LeftFrac;
        } else {
            s << " -";
        }
        Log(s.str());
    }
    void SetCaptionText(int slot, const std::string& t) override {
        Log("caption text " + std::to_string(slot) + " " + t);
        captions_[static_cast<std::size_t>(slot - 1)].Text = t;
    }
    void SetMainBackColor(int32_t c) override { Log("backcolor " + std::to_string(c)); }
    void PlaceMainWindow(const files::WindowPlace& p) override {
        Log("main " + O(p.WindowState) + " " + O(p.Top) + " " + O(p.Left) + " " + O(p.Width) + " " + O(p.Height));
    }
    void SetTiltBars(std::optional<int16_t> h, std::optional<int16_t> v) override { Log("tilt " + O(h) + " " + O(v)); }
    void OpenDashWindow(files::DashWindow w, std::optional<float> top, std::optional<float> left) override {
        FakeHost::OpenDashWindow(w, top, left);
        Log("dash " + std::to_string(static_cast<int>(w)) + " " + O(top) + " " + O(left));
    }
    void PlaceDashWindow(files::DashWindow w, std::optional<float> top, std::optional<float> left) override {
        Log("place dash " + std::to_string(static_cast<int>(w)) + " " + O(top) + " " + O(left));
    }
    void RestoreReferenceBox(int which, const files::ReferenceBoxRestore& r) override {
        Log("refbox " + std::to_string(which) + " " + O(r.Left) + " " + O(r.Top) + " " + r.First.value_or("-") + " " +
            r.Second.value_or("-") + " " + O(r.a) + " " + O(r.b));
    }
    bool DefaultOrbitBoxOpen() override { return orbitOpen; }
    void CloseDefaultOrbitBox() override { Log("orbit closed"); }
    void RestoreDefaultOrbitBox(const files::OrbitBoxRestore& r) override {
        Log("orbit " + O(r.rbo1a) + " " + O(r.Left) + " " + O(r.Top));
    }
    bool ThrustBoxFlag() override { return thrustFlag; }
    void SetThrustBoxFlag(bool b) override {
        thrustFlag = b;
        Log(std::string("thrust flag ") + (b ? "1" : "0"));
    }
    void PlaceDefaultThrustWindow(const files::WindowPlace& p) override {
        Log("thrust place " + O(p.WindowState) + " " + O(p.Top) + " " + O(p.Left) + " " + O(p.Width) + " " +
            O(p.Height));
    }
    void SetDefaultThrustNames(const std::string& a, const std::string& b) override {
        Log("thrust names [" + a + "] [" + b + "]");
    }
    void SetDefaultThrustTexts(const std::string& a, const std::string& b) override {
        Log("thrust texts [" + a + "] [" + b + "]");
    }
    void DefaultThrustCommand24() override { Log("thrust 24"); }
    void DefaultThrustCommand1() override { Log("thrust 1"); }
    void ShowDefaultThrustBox() override { Log("thrust shown"); }
    void ShowDefaultThrustPair(int a, int b) override { Log("thrust pair " + std::to_string(a) + " " + std::to_string(b)); }
    void SetFuelUsed(float f) override { Log("fuel " + O(std::optional<float>(f))); }
    void FinishOlderLoad(int upTo) override { Log("finish " + std::to_string(upTo)); }
    void SetFullScreen(bool on) override { Log(std::string("full screen ") + (on ? "1" : "0")); }
};

class OlderTest : public FilesTest {
protected:
    void SetUp() override {
        FilesTest::SetUp();
        files::SetSituationHost(&older);
        files::SetOldSituationReader(files::PositionalReader);
    }

    static std::string Q(const std::string& v) { return sample::Q(v); }
    static std::string Pad(const std::string& v, std::size_t n) { return sample::Pad(v, n); }
    static std::string PadL(const std::string& v, std::size_t n) { return sample::PadL(v, n); }
    static std::vector<std::string> SmallFile() { return sample::SmallFile(); }
    static std::string Text(const std::vector<std::string>& items) { return sample::Text(items); }

    Module1::OpenResult OpenItems(const std::vector<std::string>& items, const std::string& name = "old.orvl") {
        WriteAll(Path(name), Text(items));
        return Module1::OpenSituation(Path(name));
    }

    OlderHost older;
};
