#pragma once
// Module-level state of the screen shots: the series the loop takes and the
// number sequence every screen print draws from. One instance,
// Module1::ScreenShots. None of it is stored in situation files; File New
// and opening a situation leave it alone, so a series runs on across them.
#include <cstdint>
#include <string>

namespace autopilot {

struct ScreenShotState {
    bool ScreenShotsOn = false;       // a series is running
    double ScreenShotInterval = 0;    // simulated seconds between two shots
    double ScreenShotNextTime = 0;    // the next shot is due once SecondsElapsed is above this
    int16_t ScreenShotMax = 0;        // largest number of shots in the series
    int16_t ScreenShotCount = 0;      // shots the loop has taken since the last Apply
    bool ScreenShotsShown = false;    // the Screen Shots window is open
    // The interval's unit word, remembered from one opening of the window to
    // the next: "seconds", "minutes", "hours", "days" or "years".
    std::string ScreenShotUnit;
    // The number of the last screen print of this run; every print takes
    // the next one, whether or not it writes a file.
    int32_t ScreenPrintNumber = 0;
};

}  // namespace autopilot

namespace Module1 {
extern autopilot::ScreenShotState ScreenShots;
// Puts the screen-shot state back to its start-up value.
void ResetScreenShotState();
}  // namespace Module1
