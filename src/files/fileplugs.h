#pragma once
// What is plugged into the situation files' library from outside. Whoever
// installs a plug takes it out again; Module1::ResetAllState leaves them alone.
#include <functional>

namespace files {

class SituationProgram;

struct FilePlugs {
    // The running program the files read and write (Program()); unset, the
    // windowless program stands in.
    SituationProgram* program = nullptr;
    // Ends the program for the screen saver (ScreenSaverQuit); unset, the
    // process ends at once.
    std::function<void()> screenSaverQuit;
};

extern FilePlugs Plugs;

}  // namespace files
