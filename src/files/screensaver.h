#pragma once
// The screen saver's settings file "orvlss.ini" in the program folder: the
// start situation's path and whether the screen saver always starts from it
// ("True") or continues where it last stopped ("False"), then 20 filler
// lines. The continue mode starts from "resumess.orvl" beside that file.
#include <functional>
#include <string>
#include <vector>

namespace files {

struct ScreenSaverSettings {
    std::string path;
    bool always = true;  // "True": always start from path
};

// The 22 lines of the file (no line ends).
std::vector<std::string> ScreenSaverIniLines(const ScreenSaverSettings& s);
// The settings from the file's lines, one item per line, so a path holding
// a comma comes back whole. Nothing when there is no first line.
bool ReadScreenSaverIniLines(const std::vector<std::string>& lines, ScreenSaverSettings& s);

std::string ScreenSaverIniPath();  // "orvlss.ini" in the program folder
bool ReadScreenSaverIni(ScreenSaverSettings& s);
bool WriteScreenSaverIni(const ScreenSaverSettings& s);

// "resumess.orvl" in the folder of a situation path ("\" counting as "/").
std::string ScreenSaverResumePath(const std::string& situationPath);
// Copies the chosen file to its resume copy, replacing an older one; a
// chosen file that is the resume copy itself needs no copy.
bool CopyToScreenSaverResume(const std::string& situationPath);

// Ends the program at once, without the shut-down writes (no resume file,
// no application data file). Tests install their own.
void ScreenSaverQuit();
void SetScreenSaverQuit(std::function<void()> quit);

}  // namespace files
