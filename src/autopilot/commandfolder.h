#pragma once
// The folder relative autopilot paths are joined to: the current situation's,
// or while the current file is the resume file, the folder of the situation
// the resume file stands for (the resume file's own when it names none). The
// executor's Open and Save and the editor's Open browse share it.
#include <string>

namespace autopilot {

// The folder of the situation a resume file stands for, ending in "/".
std::string ResumedSituationFolder();
// The folder relative Open and Save paths start from.
std::string CommandBaseFolder();

}  // namespace autopilot
