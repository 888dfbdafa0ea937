#include "platform/core/resumefile.h"

#include "platform/core/progfolder.h"
#include "platform/core/textfile.h"

namespace platform {

std::string ResumeFilePath() { return ProgramFolder() + "/" + kResumeFileName; }

bool IsResumeFile(const std::string& pathIn) {
    const std::string path = NormalizeSeparators(pathIn);
    // A path ending in "/" names a folder, whatever it is called.
    if (path.empty() || path.back() == '/') return false;
    return ResolvedPath(path) == ResolvedPath(ResumeFilePath());
}

}  // namespace platform
