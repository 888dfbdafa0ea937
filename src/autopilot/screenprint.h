#pragma once
// Screen shots: numbered bitmaps of the main window's drawing area beside
// the current situation file, taken one at a time by the autopilot's
// "Screen Print" command and as a timed series by the loop.
#include <cstdint>
#include <optional>
#include <string>

class Form1;

namespace autopilot {

// The situation path less its last five characters (its ".orvl"); nothing
// when no more than that is left ("New" after File New, empty before
// anything was loaded), since then no bitmap name can be formed.
std::optional<std::string> ScreenShotStem(const std::string& isitname);

// stem, the number in decimal with leading zeros to at least four digits,
// ".bmp": "earth0001.bmp", "earth12345.bmp".
std::string ScreenShotFileName(const std::string& stem, int32_t number);

// The highest number among the bitmaps already beside stem (stem, digits
// only, ".bmp"); 0 when there are none or the folder cannot be read.
int64_t HighestScreenShotNumber(const std::string& stem);

// Form1.ScreenPrint. Takes the next number of the run, and never one at or
// below a bitmap already present for the current situation, so a new run
// continues an earlier run's numbers instead of overwriting its pictures.
// The number is used up whether or not a file is written. The drawing area
// is saved only while ScreenShotCount does not exceed ScreenShotMax and a
// name can be formed. Changes neither the count, the series switch nor the
// drawing. Returns whether a file was written.
bool ScreenPrint(Form1& form);

// The loop's screen-shot step of a pass: when a series is on and the clock
// has passed its due time, the next due time is set, a screen print taken
// (a failing one costs only its picture), the drawing cleared, the shot
// counted and shown in the window's count label while it is open; the
// series switches itself off once the count reaches its maximum.
void ScreenShotService(Form1& form);

}  // namespace autopilot
