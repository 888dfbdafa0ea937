#pragma once
// The "Screen Shots" window: starts a series of screen shots that the loop
// takes at a fixed interval of simulated time, up to a maximum number, and
// shows how many the series has taken. Modeless and without owner; the
// simulation keeps running while it is open, and it stays open after Apply.
// One instance, kept (hidden) between openings.
#include <optional>

#include "instruments/toolwindow.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace autopilot {

class frmScreenShots : public instruments::InstrumentWindow {
public:
    // Its row of platform::Windows(), Win::frmScreenShots: File > "Screen
    // Shots..." loads the window when it is closed, shows it and brings it
    // forward; without an owner, it is deleted when the program quits.
    static platform::WindowKind WindowRow();
    // The loop took a shot: the count label shows it while the window is
    // open.
    static void ShowCount();

    // Apply: starts a series (count 0, first shot on the loop's next pass).
    // A maximum below 1 starts none. A maximum that is no 16-bit whole
    // number, or an interval too large to hold, is refused with a message
    // and nothing changes. Returns whether the settings were taken.
    bool Command1_Click();
    // Close.
    void Command2_Click();

    // Seconds per unit of the selected option; nothing when none is
    // selected.
    std::optional<double> SelectedUnitSeconds() const;

    QGroupBox* Frame1 = nullptr;
    QLineEdit* txtInterval = nullptr;
    QRadioButton* optSeconds = nullptr;
    QRadioButton* optMinutes = nullptr;
    QRadioButton* optHours = nullptr;
    QRadioButton* optDays = nullptr;
    QRadioButton* optYears = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLabel* lblScreenShotCount = nullptr;
    QLineEdit* txtMax = nullptr;
    QPushButton* Command1 = nullptr;  // Apply
    QPushButton* Command2 = nullptr;  // Close

protected:
    // Without an owner; it takes the icon of main.
    explicit frmScreenShots(QWidget& main);
    // Shown flag, count label, maximum, and the unit and interval as last
    // chosen.
    void Form_Load() override;
    // Remembers the unit and clears the shown flag; a series goes on.
    void Form_Unload() override;
};

}  // namespace autopilot
