#include "platform/core/resumefile.h"

#include <filesystem>
#include <system_error>

#include "platform/core/progfolder.h"
#include "platform/core/textfile.h"

namespace platform {

namespace {

// Nothing when the path cannot be made absolute; a path that does not exist
// yet keeps its missing tail as written.
std::string Canonical(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path absolute = fs::absolute(fs::path(path), ec);
    if (ec) return {};
    const fs::path resolved = fs::weakly_canonical(absolute, ec);
    return (ec ? absolute : resolved).lexically_normal().generic_string();
}

}  // namespace

std::string ResumeFilePath() { return ProgramFolder() + "/resume.orvl"; }

bool IsResumeFile(const std::string& pathIn) {
    const std::string path = NormalizeSeparators(pathIn);
    if (path.empty()) return false;
    const std::string own = Canonical(ResumeFilePath());
    return !own.empty() && Canonical(path) == own;
}

}  // namespace platform
