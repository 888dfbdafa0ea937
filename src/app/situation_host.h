#pragma once
// The main window's side of the situation files.
#include "files/situationhost.h"

class Form1;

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

    double FloatX = 0, FloatY = 0, FloatZ = 0;
    int LastFocusObj = 0;

private:
    Form1& form_;
};
