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

// A situation's commands write beside it: the folder path would be written
// in (absolute, links resolved, no trailing "/") when it lies outside
// ownFolder and its subfolders, which the user must allow first; nothing
// when it lies inside. Without an own folder (a situation never saved)
// every folder is outside. A relative path counts from the current folder.
std::optional<std::string> SaveFolderOutside(const std::string& path, const std::string& ownFolder);

// The question put to the user before the autopilot saves into folder.
std::string SaveOutsideQuestion(const std::string& folder);
// Told once, at the first save outside skipped after the user said No.
std::string SaveOutsideSkipped(const std::string& folder);

}  // namespace engine
