#pragma once
// What an autopilot Save may write. A situation file's command list runs by
// itself once the file is opened, and that file may come from anyone, so its
// Save commands may only write situation files: a name ending in ".orvl",
// and where a file already stands there, a situation file. Saves the user
// starts from the File menu do not pass through here.
#include <optional>
#include <string>

namespace engine {

// Nothing when the autopilot may save to path; otherwise the message to
// show, which names the path.
std::optional<std::string> AutopilotSaveRefusal(const std::string& path);

}  // namespace engine
