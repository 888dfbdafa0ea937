#pragma once
// The older situation formats' tests: a host that records the window steps
// those readers take, and a small positional file to edit.
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "files/positional.h"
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

    static std::string Q(const std::string& s) { return "\"" + s + "\""; }
    static std::string Pad(const std::string& s, std::size_t n) { return s + std::string(n > s.size() ? n - s.size() : 0, ' '); }
    static std::string PadL(const std::string& s, std::size_t n) { return std::string(n > s.size() ? n - s.size() : 0, ' ') + s; }

    // Item n of the small file (1-based, as the format counts them) is
    // items[n - 1] up to item 146; the body records and commands follow.
    static std::vector<std::string> SmallFile() {
        std::vector<std::string> v = {
            "oRVALON", "2.3", "True", "1200", "3000", Q("Earth"), Q("Moon"), "2", "3",  // 1-9
            "False", "0", "0", Q(""), Q(""), "0", "0",                                // 10-16
            "1E-09", "63000000000", "60", "10", "-20", "2", "3", "#TRUE#", Q("True"),  // 17-25
            Q("    1500   -9000"), "#FALSE#", Q("C:\\sims\\old.orvl"),                 // 26-28
            Q("x100!200!-1!-1!300!400!-1!500!-1!-1!"),                                // 29
            Q("Hello`world"), Q("Arial"), Q(Pad(" .001", 15) + "ynyn" + PadL("65280", 10)),
            Q(Pad(" .1", 15) + Pad(" .02", 15) + Pad(" .3", 15) + Pad(" .05", 15)),  // 30-33
        };
        for (int k = 0; k < 12; ++k) v.push_back("rffu" + std::to_string(k));  // 34-45
        v.push_back("True");                                                   // 46
        const std::vector<std::string> ext = {
            "True", "1", "500", "600", Q("y86400"), "False", "255", Q("y5"), "3",  // 47-55
            Q(Pad("1", 15) + Pad("100", 15) + Pad("200", 15) + Pad("9000", 15) + Pad("7000", 15)),  // 56
            Q("y  y"), Q("y"),                                                                       // 57-58
            Q(Pad("0", 15) + Pad("1500", 15) + Pad("3000", 15) + Pad("4000", 15) + Pad("5000", 15)),  // 59
            Q(Pad("Moon", 15) + Pad("Earth", 15) + Pad("90", 15) + Pad("45", 15)),                  // 60
            Q("yny"), Q("C:\\sims"), Q("C:\\sims\\old.orvl"), Q(Pad("3600", 20) + PadL("2", 10)),   // 61-64
            "10", "99999"};                                                                          // 65-66
        v.insert(v.end(), ext.begin(), ext.end());
        for (int k = 67; k <= 146; ++k) v.push_back("rffu");
        auto body = [&](const std::string& name, const std::string& mass, const std::string& ref,
                        const std::string& colour, const std::string& x, const std::string& vy) {
            for (const std::string& s : std::initializer_list<std::string>{Q(name), mass, Q(ref), colour, "1000", x, "0", "0", "0", vy, "0", "0", "0",
                                         "0", Q("r"), Q("r"), Q("r"), Q("r")})
                v.push_back(s);
        };
        body("Floating", "0", "", "0", "0", "0");
        body("Sun", "330000", "", "65535", "0", "0");
        body("Earth", "1", "Sun", "16711680", "1.5E+11", "1786800");
        body("Moon", ".0123", "Earth", "12632256", "1.504E+11", "1848240");
        for (const std::string& s : std::initializer_list<std::string>{Q("01 01  2000 00 00 00 Caption, with comma"), "63000000100", Q("first, note"),
                                     Q("01 01  2000 00 00 00 Pause"), "63000000200", Q("")})
            v.push_back(s);
        return v;
    }
    // The marker alone on the first line, then three items a line.
    static std::string Text(const std::vector<std::string>& items) {
        std::string s;
        for (std::size_t i = 0; i < items.size(); ++i) {
            s += items[i];
            s += i + 1 == items.size() || i % 3 == 0 ? "\r\n" : ",";
        }
        return s;
    }

    Module1::OpenResult OpenItems(const std::vector<std::string>& items, const std::string& name = "old.orvl") {
        WriteAll(Path(name), Text(items));
        return Module1::OpenSituation(Path(name));
    }

    OlderHost older;
};
