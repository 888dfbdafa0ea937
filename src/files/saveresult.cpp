/*
 * Builds the texts for a save that wrote nothing, from its arguments and the body table, and
 * stores nothing.
 */
#include "files/saveresult.h"

#include "engine/finitecheck.h"
#include "engine/module1.h"
#include "engine/state.h"

namespace files {

std::string NonFiniteSaveRefusal(const std::string& path) {
    std::string which;
    if (const int i = engine::FirstNonFiniteBody(); i != 0)
        which = " (body " + std::to_string(i) + " \"" + Module1::Bodies.objname[i] + "\")";
    return path + " was not saved:\nThe situation holds a number that is no longer finite" + which +
           ", which the file could not hold truly.\nThe file keeps its previous contents.";
}

// A declined save has an empty refusal and would get the plain failure text here, so test declined
// first.
std::string FailedSaveMessage(const std::string& path, const SaveResult& result) {
    return result.refusal.empty() ? path + " could not be saved" : result.refusal;
}

}  // namespace files
