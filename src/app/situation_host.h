#pragma once
// The main window's side of the situation files.
#include <array>
#include <optional>
#include <string>

#include "autopilot/thrustboxes.h"
#include "files/situationhost.h"

class Form1;

// Closes the boxes held in slots, slot by slot: distance, orbit, thrust.
void CloseAllBoxSlots();

class MainSituationHost : public files::SituationHost {
public:
    explicit MainSituationHost(Form1& form) : form_(form) {}

    QWidget* DialogParent() override;
    void MakeMainWindowVisible() override;
    files::WindowSettings GetWindowSettings() override;
    void ResetForOpen() override;
    void SetWindowSettings(const files::WindowSettings& s) override;
    void FinishTaggedLoad() override;
    void SetSituationTitle(const std::string& title) override;
    void SetFloatingFocus(double x, double y, double z) override;
    void SetLastFocusObj(int index) override;
    void TiltChanged() override;
    void SetRecentEntries(const std::array<std::string, 4>& paths) override;
    std::vector<files::BoxRecord> OpenBoxes(files::BoxKind kind) override;
    std::array<files::DashPlacement, files::DashWindowCount> DashWindows() override;
    void PrepareTaggedLoad() override;
    void OpenBox(files::BoxKind kind, int slot, const files::BoxRestore& record) override;
    void OpenDashWindow(files::DashWindow which, std::optional<float> top, std::optional<float> left) override;
    // The four caption labels, read for the writer and set from the reader
    // (their fractions recomputed afterwards).
    files::Captions GetCaptions() override;
    void SetCaptions(const files::Captions& c) override;

    // ---- What the older situation formats set on the reference boxes and
    // the default thrust box (which = 1 or 2).
    // Shows the reference box (loading it when closed) and places it; a
    // value left out keeps the window's own.
    void ShowReferenceBoxAt(int which, std::optional<float> left, std::optional<float> top,
                            std::optional<float> width = std::nullopt, std::optional<float> height = std::nullopt);
    // Selects in its lists the last entries named first and second (each
    // runs the list's click handler); a name no entry bears selects nothing.
    void SelectReferenceBodies(int which, const std::string& first, const std::string& second);
    // rb1a/rb1b (rb2a/rb2b); an index that is no body becomes 0.
    void SetReferenceIndexes(int which, int a, int b);
    // Caption := the first list's text, " - ", the second's.
    void CaptionReferenceBox(int which);
    struct ReferenceBoxState {
        bool Loaded = false;
        float Left = 0, Top = 0, Width = 0, Height = 0;
        int a = 0, b = 0;
    };
    ReferenceBoxState ReadReferenceBox(int which);

    void PlaceDefaultThrustBox(const autopilot::DefaultThrustPlace& place);
    void SetDefaultThrustTexts(const std::string& Text1, const std::string& Text2) override;
    void SetDefaultThrustNames(const std::string& CpObjectName, const std::string& CpReferenceName) override;
    void ShowDefaultThrustPair(int cpObject, int cpReference) override;
    void DefaultThrustCommand24() override;
    void DefaultThrustCommand1() override;
    void ShowDefaultThrustBox() override;
    autopilot::DefaultThrustState ReadDefaultThrustBox();
    // formcontrolcenterloaded and fuelused as the older formats keep them.
    void SetThrustBoxFlag(bool formcontrolcenterloaded) override;
    void SetFuelUsed(float fuelused) override;

    // ---- The older formats' steps (situation_host_older.cpp).
    void PreparePositionalLoad() override;
    void ApplyPositionalCaption(int slot, const files::PositionalCaption& c) override;
    void SetCaptionText(int slot, const std::string& text) override;
    void SetMainBackColor(int32_t colour) override;
    void PlaceMainWindow(const files::WindowPlace& p) override;
    void SetTiltBars(std::optional<int16_t> h, std::optional<int16_t> v) override;
    void ViewMenusChanged() override;
    void AnchorChanged() override;
    void PlaceDashWindow(files::DashWindow which, std::optional<float> top, std::optional<float> left) override;
    std::array<files::DashPlacement, files::DashWindowCount> DashWindowPlaces() override;
    void RestoreReferenceBox(int which, const files::ReferenceBoxRestore& r) override;
    files::ReferenceBoxRecord ReadReferenceBoxRecord(int which) override;
    bool DefaultOrbitBoxOpen() override;
    void CloseDefaultOrbitBox() override;
    void RestoreDefaultOrbitBox(const files::OrbitBoxRestore& r) override;
    files::OrbitBoxRecord ReadDefaultOrbitBox() override;
    bool ThrustBoxFlag() override;
    void PlaceDefaultThrustWindow(const files::WindowPlace& p) override;
    files::ThrustBoxRecord ReadDefaultThrustRecord() override;
    void FinishOlderLoad(int labelsUpTo) override;
    void SetFullScreen(bool on) override;
    // The layout fractions of the four captions as a positional file gave
    // them (font size, top, height, width, left of the caption reference
    // width); the captions' own placing from them belongs to the main window.
    struct CaptionFractions {
        float Font = 0, Top = 0, Height = 0, Width = 0, Left = 0;
    };
    std::array<CaptionFractions, files::CaptionCount> CaptionFracs{};

    double FloatX = 0, FloatY = 0, FloatZ = 0;

private:
    Form1& form_;
};
