/*
 * Turns a folder of situation files into a text report with one line for each file that loads. The
 * names are collected and sorted first; each file is then opened through OpenSituation, and
 * BatchOrbitLine builds its line from the shared Bodies and Clock. A line therefore describes
 * whatever situation is in those globals, so opening has to come before building.
 */
#include "files/batchreport.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/module1.h"
#include "engine/orbital.h"
#include "files/situation.h"
#include "platform/core/append.h"
#include "platform/core/numtext.h"
#include "platform/core/safeopen.h"
#include "platform/core/textfile.h"
#include "platform/qt/prompts.h"

namespace files {

namespace {

// Seconds in a mean Gregorian year of 365.2425 days.
constexpr double SecondsPerYear = 31556952;

// The size test turns away a bare ".orvl", and folding only A to Z lets "Moon.ORVL" pass whatever
// the locale.
bool IsSituationName(const std::string& name) {
    constexpr std::string_view ext = ".orvl";
    if (name.size() <= ext.size()) return false;
    for (std::size_t k = 0; k < ext.size(); ++k) {
        const char c = name[name.size() - ext.size() + k];
        if (static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) != ext[k]) return false;
    }
    return true;
}

// The situation files of a folder, sorted by name.
std::vector<std::string> SituationFiles(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code ec;
    // A missing folder sets ec instead of throwing; the loop then ends and the names found so far
    // are still returned.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeEc;
        if (it->is_directory(typeEc)) continue;
        const std::string name = it->path().filename().string();
        if (IsSituationName(name)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

std::string BatchOrbitLine() {
    const auto& t = Module1::Bodies;
    const double step = Module1::Clock.timescale;
    using platform::Str;
    std::string line = Str(Module1::Clock.SecondsElapsed / SecondsPerYear) + ",";
    for (int i = 1; i <= t.objects; ++i) {
        Module1::ComputeOrbitalElements(i, Module1::FindObjectByName(t.objref[i]));
        // Stored velocities are distances per time step, so a stored 50 under a step of 10 is
        // reported as 5.
        const double fields[] = {t.ElemSemiMajorAxis[i], t.ElemEccentricity[i], t.ElemInclination[i],
                                 t.ElemArgPeriapsis[i],  t.ElemLonAscNode[i],   t.ElemMeanAnomaly[i],
                                 t.objx[i],              t.objy[i],             t.objz[i],
                                 t.objvx[i] / step,      t.objvy[i] / step,     t.objvz[i] / step};
        if (i > 1) line += ", ,";
        line += t.objname[i];
        for (const double v : fields) line += "," + Str(v);
    }
    return line + "\r\n";
}

}  // namespace files

namespace Module1 {

int WriteBatchOrbitReport(const std::string& folder) {
    const std::string report = folder + "/test.txt";
    int written = 0;
    for (const std::string& name : files::SituationFiles(folder)) {
        if (OpenSituation(folder + "/" + name) != OpenResult::Loaded) continue;
        // A refusal short-circuits the append, and why then picks the message; an append that
        // fails leaves why empty.
        if (std::string why = platform::AppendRefusal(report);
            !why.empty() || !platform::AppendTaken(platform::AppendRecord(report, files::BatchOrbitLine()))) {
            platform::MsgBox(why.empty() ? report + " could not be written." : why, "Orvalon");
            // Every later file would go to the same report, so one failure ends the batch.
            break;
        }
        ++written;
    }
    return written;
}

}  // namespace Module1
