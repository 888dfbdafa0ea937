#include "engine/savetarget.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string_view>

#include "platform/core/safeopen.h"
#include "platform/core/textfile.h"

namespace engine {

namespace {

// The first lines of the two situation formats.
constexpr std::string_view kTaggedMarkerLine = "<OrVALON>";
constexpr std::string_view kPositionalMarkerLine = "oRVALON";

bool EndsWithOrvl(std::string_view path) {
    static constexpr std::string_view tail = ".orvl";
    if (path.size() < tail.size()) return false;
    const std::string_view end = path.substr(path.size() - tail.size());
    for (std::size_t i = 0; i < tail.size(); ++i) {
        const char c = end[i] >= 'A' && end[i] <= 'Z' ? static_cast<char>(end[i] - 'A' + 'a') : end[i];
        if (c != tail[i]) return false;
    }
    return true;
}

// Longer than the system takes as a path, or one of its names longer than a
// folder entry may be.
bool TooLong(std::string_view path) {
    if (path.size() >= PATH_MAX) return true;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (end - start > NAME_MAX) return true;
        start = end + 1;
    }
    return false;
}

// The first line of a regular file (at most a few bytes more than the
// longest marker); nothing when it cannot be read or is no regular file. A
// pipe put there meanwhile must not make the read wait.
std::optional<std::string> FirstLine(const std::string& path) {
    const platform::RegularFile f = platform::OpenRegular(path, platform::OpenMode::Read, platform::kNoSizeBound);
    if (!f) return std::nullopt;
    char buf[32];
    ssize_t got;
    do {
        got = ::read(f.fd(), buf, sizeof buf);
    } while (got < 0 && errno == EINTR);
    if (got < 0) return std::nullopt;
    std::string_view s(buf, static_cast<std::size_t>(got));
    if (s.substr(0, 3) == "\xEF\xBB\xBF") s.remove_prefix(3);
    const std::size_t end = s.find_first_of("\r\n");
    return std::string(end == std::string_view::npos ? s : s.substr(0, end));
}


}  // namespace

std::optional<std::string> SaveFolderOutside(const std::string& path, const std::string& ownFolder) {
    const std::size_t slash = path.rfind('/');
    const std::string target =
        platform::ResolvedPath(slash == std::string::npos ? std::string() : path.substr(0, slash == 0 ? 1 : slash));
    if (ownFolder.empty()) return target;
    const std::string own = platform::ResolvedPath(ownFolder);
    if (target == own || own == "/" || (target.size() > own.size() && target.compare(0, own.size(), own) == 0 &&
                                        target[own.size()] == '/'))
        return std::nullopt;
    return target;
}

std::string SaveOutsideQuestion(const std::string& folder) {
    return "The situation's autopilot wants to save to " + folder + ". Allow?";
}

std::string SaveOutsideSkipped(const std::string& folder) {
    return "The situation's autopilot did not save to " + folder +
           ".\nYou did not allow it to save outside its folder, so its saves there are skipped from now on.";
}

std::optional<std::string> AutopilotSaveRefusal(const std::string& path) {
    const std::string lead = path + " was not saved:\n";
    if (TooLong(path)) return lead + "The path is longer than the system allows.";
    if (!EndsWithOrvl(path))
        return lead + "The autopilot saves situations only to files whose names end in \".orvl\".";
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        // Nothing there yet: a new situation file.
        if (errno == ENOENT) return std::nullopt;
        return lead + "What stands there could not be checked.";
    }
    if (S_ISDIR(st.st_mode)) return lead + "A folder of that name stands there.";
    // A device or a pipe is never a situation file, and reading one could wait
    // for ever.
    if (!S_ISREG(st.st_mode))
        return lead + "The file there is not a situation file, and the autopilot replaces situation files only.";
    const std::optional<std::string> first = FirstLine(path);
    if (!first || (*first != kTaggedMarkerLine && *first != kPositionalMarkerLine))
        return lead + "The file there is not a situation file, and the autopilot replaces situation files only.";
    return std::nullopt;
}

}  // namespace engine
