/*
 * Keeps the program, user data and executable folders as strings in the shared Platform state and
 * picks the one to write to. The setters turn backslashes into slashes and strip trailing ones, so
 * other code can append "/" and a name. ChooseProgramFolder only returns its pick, which takes
 * effect once it is given to SetProgramFolder.
 */
#include "platform/core/progfolder.h"

#include "platform/core/looplibrary.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/core/platform_state.h"
#include "platform/core/textfile.h"

namespace platform {

namespace {

std::string& Folder() { return Platform.programFolder; }

std::string WithoutTrailingSeparator(std::string dir) {
    dir = NormalizeSeparators(std::move(dir));
    while (!dir.empty() && dir.back() == '/') dir.pop_back();
    return dir;
}

// Permission bits alone do not tell (read-only mounts, ACLs), so a probe file
// is created and removed again.
bool CanCreateFilesIn(const std::string& dir) {
    // The root folder arrives as an empty string because its only slash was stripped. It is tested
    // as "/", and the probe path built below still starts with a single slash.
    if (!DirectoryExists(dir.empty() ? "/" : dir)) return false;
    const std::string probe = dir + "/.orvalon-write-probe-" + std::to_string(::getpid());
    // O_EXCL fails when the name is already taken, so the unlink below can only remove a file made
    // here.
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

}  // namespace

const std::string& ProgramFolder() { return Folder(); }

void SetProgramFolder(const std::string& dir) { Folder() = WithoutTrailingSeparator(dir); }

const std::string& UserDataFolder() { return Platform.userDataFolder; }

void SetUserDataFolder(const std::string& dir) { Platform.userDataFolder = WithoutTrailingSeparator(dir); }

void SetExecutableFolder(const std::string& dir) { Platform.executableFolder = WithoutTrailingSeparator(dir); }

std::string ExecutableFolder() { return Platform.executableFolder.empty() ? ProgramFolder() : Platform.executableFolder; }

std::string RunningExecutableFolder() {
    std::vector<char> buf(4096);
    // readlink writes no terminating null, so the string is built from the returned length.
    const ssize_t len = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (len <= 0) return ".";
    const std::string path(buf.data(), static_cast<std::size_t>(len));
    const std::size_t slash = path.rfind('/');
    // For "/opt/app/prog" the last slash is at 8, which gives "/opt/app".
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

std::string LoopLibraryPath() { return ExecutableFolder() + "/" + kLoopLibraryFileName; }

std::string ChooseProgramFolder(const std::string& exeDir, const std::string& dataDir) {
    const std::string exe = WithoutTrailingSeparator(exeDir);
    if (CanCreateFilesIn(exe)) return exe;
    const std::string data = WithoutTrailingSeparator(dataDir);
    std::error_code ec;
    // A failure lands in ec instead of being thrown; the DirectoryExists test below decides what
    // is returned.
    if (!data.empty()) std::filesystem::create_directories(data, ec);
    // With neither folder usable the executable's folder is kept: reading
    // still works there, and each failed write reports itself.
    return DirectoryExists(data) ? data : exe;
}

}  // namespace platform
