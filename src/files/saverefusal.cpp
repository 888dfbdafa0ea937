/*
 * Holds the outcome of the last save as three separate shared values: refusal text, declined flag
 * and failure reason. No setter touches another's value, so code that saves must set or clear each
 * one. FailedSaveMessage looks at the refusal alone.
 */
#include "files/saverefusal.h"

#include <utility>

#include "engine/finitecheck.h"
#include "engine/module1.h"
#include "engine/state.h"

namespace files {

namespace {
std::string& Refusal() {
    static std::string text;
    return text;
}
bool& Declined() {
    static bool declined = false;
    return declined;
}
std::string& Reason() {
    static std::string text;
    return text;
}
// The reset goes through the accessor functions, whose statics are built on first use, so it does
// not depend on initialisation order.
[[maybe_unused]] const bool registered = engine::AddStateReset([] {
    Refusal().clear();
    Declined() = false;
    Reason().clear();
});
}  // namespace

const std::string& SaveRefusal() { return Refusal(); }

void SetSaveRefusal(std::string text) { Refusal() = std::move(text); }

bool SaveDeclined() { return Declined(); }

void SetSaveDeclined(bool declined) { Declined() = declined; }

const std::string& SaveFailureReason() { return Reason(); }

void SetSaveFailureReason(std::string reason) { Reason() = std::move(reason); }

std::string NonFiniteSaveRefusal(const std::string& path) {
    std::string which;
    // Index 0 leaves which empty, and the message then names only the path.
    if (const int i = engine::FirstNonFiniteBody(); i != 0)
        which = " (body " + std::to_string(i) + " \"" + Module1::Bodies.objname[i] + "\")";
    return path + " was not saved:\nThe situation holds a number that is no longer finite" + which +
           ", which the file could not hold truly.\nThe file keeps its previous contents.";
}

std::string FailedSaveMessage(const std::string& path) {
    return SaveRefusal().empty() ? path + " could not be saved" : SaveRefusal();
}

}  // namespace files
