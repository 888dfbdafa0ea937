#pragma once
// The rotating-frame adjustment dialog ("Rotating Frame Adjustment"): the
// frame on or off, its sense, its period typed, stepped, locked to a body's
// orbit or calibrated by two clicks on the moving picture.
#include <QDialog>

#include <array>
#include <cstdint>
#include <memory>
#include "platform/qt/windowregistry.h"

class Form1;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace ui {
class ComboBodyList;
}

namespace overlays {

class frmRotatingPeriod : public QDialog {
public:
    // Its row of platform::Windows(), Win::frmRotatingPeriod: View > "Rotating
    // Frame Adjustment..." reopens it, so an open dialog is unloaded and the
    // dialog loaded afresh, modeless and owned by the main window.
    static platform::WindowKind WindowRow();
    // While open, the options show the frame's state again (the View menu's
    // "Rotating Frame", the Time menu's direction entries).
    static void Follow();
    // The autopilot's Rotating Frame command: the commanded period goes into
    // the text first, so the option keeps it.
    static void FollowCommand();
    ~frmRotatingPeriod() override;

    void optRotatingFrame_Click();
    void optStationary_Click();
    void optClockwise_Click();
    void optCounterClockwise_Click();
    void ckRotatingLock_Click();
    void ComboRotatingObject_Click();
    void TextRotatePeriod_Change();
    void Step_Click(double factor);
    void btn1st_Click();
    void Command9_Click();   // OK
    void Command10_Click();  // Cancel
    // A release over the drawing area in calibration mode.
    void CalibrationClick(double x, double y);

    // The calibration clicks: the latest (1) and the one before (2).
    int16_t rfX1 = 0, rfY1 = 0, rfX2 = 0, rfY2 = 0;
    double rfTime1 = 0, rfTime2 = 0;
    // The main window's mouse pointer to put back when the dialog goes.
    int16_t f1MP = 0;

    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QRadioButton* optStationary = nullptr;
    QRadioButton* optRotatingFrame = nullptr;
    QRadioButton* optClockwise = nullptr;
    QRadioButton* optCounterClockwise = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* ComboRotatingObject = nullptr;
    QCheckBox* ckRotatingLock = nullptr;
    QLabel* Label9 = nullptr;
    QLineEdit* TextRotatePeriod = nullptr;
    std::array<QPushButton*, 13> Command{};  // 1..12
    QPushButton* btn1st = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    explicit frmRotatingPeriod(Form1& form);
    void Form_Load();
    void Form_Unload();
    // Selects an option from the program, running its handler as a click.
    void Select(QRadioButton* option);
    void SetPeriodText(double v);
    // The stationary or rotating frame, with the period as typed.
    void SetRotating(bool on);

    Form1& form_;
    std::unique_ptr<ui::ComboBodyList> list_;
    bool unloaded_ = false;
};

// The main window's release over its drawing area: a calibration click in
// calibration mode (the crosshair), otherwise, in floating-focus-point mode,
// the floating focus point placed at the click and made the focus.
void Form_MouseUp(Form1& form, double x, double y, bool floatingFocusPointMode);

}  // namespace overlays
