#include "bodies/classlibrary.h"

#include <algorithm>

#include "platform/core/append.h"
#include "platform/core/numtext.h"
#include "platform/core/progfolder.h"
#include "platform/core/safeopen.h"
#include "platform/core/textfile.h"

namespace bodies {

std::string StoredClassName(const std::string& typed) {
    std::string s = typed;
    std::replace(s.begin(), s.end(), ' ', '_');
    return s;
}

namespace {

// A text item on one line: a line break inside it (a body name read from a
// file may hold one) would put every later record one line out of step.
std::string OneLine(std::string s) {
    std::replace(s.begin(), s.end(), '\r', ' ');
    std::replace(s.begin(), s.end(), '\n', ' ');
    return s;
}

}  // namespace

std::string ClassRecordText(const ClassRecord& r) {
    using platform::FileNumber;
    const std::string lines[ClassRecordLines] = {OneLine(r.name),
                                                 OneLine(r.reference),
                                                 std::to_string(r.color),
                                                 FileNumber(r.minMass),
                                                 FileNumber(r.minSize),
                                                 FileNumber(r.minDistance),
                                                 FileNumber(r.maxDistance),
                                                 FileNumber(r.count),
                                                 FileNumber(r.maxMass),
                                                 FileNumber(r.maxSize),
                                                 FileNumber(r.useInCurrent ? -1 : 0)};
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

std::vector<ClassRecord> ReadClassRecords(const std::vector<std::string>& lines) {
    std::vector<ClassRecord> records;
    for (std::size_t at = 0; at + ClassRecordLines <= lines.size() && records.size() < MaxClassRecords;
         at += ClassRecordLines) {
        auto number = [&](int k) { return platform::Val(lines[at + static_cast<std::size_t>(k)]); };
        ClassRecord r;
        r.name = lines[at];
        r.reference = lines[at + 1];
        r.color = platform::ToInt16(number(2)).value_or(0);
        r.minMass = number(3);
        r.minSize = number(4);
        r.minDistance = number(5);
        r.maxDistance = number(6);
        r.count = number(7);
        r.maxMass = number(8);
        r.maxSize = number(9);
        r.useInCurrent = number(10) != 0;
        records.push_back(std::move(r));
    }
    return records;
}

std::string ClassLibraryPath() { return platform::ProgramFolder() + "/Library"; }

std::vector<ClassRecord> ReadClassLibrary(const std::string& path, std::string* why) {
    std::vector<std::string> lines;
    platform::ReadOutcome r;
    if (!platform::ReadTextLines(path, lines, static_cast<std::size_t>(MaxClassRecords) * ClassRecordLines,
                                 MaxClassLibraryBytes, &r)) {
        if (why && r.refusal != platform::OpenRefusal::Missing) *why = r.message;
        return {};
    }
    return ReadClassRecords(lines);
}

// Records are appended whole: a record cut short by a crash or a full disk is
// cut away before the next one is written, so every record after it is read
// in step.
bool AppendClassRecord(const std::string& path, const ClassRecord& r, std::string* why) {
    std::string refusal = platform::AppendRefusal(path);
    const bool ok = refusal.empty() &&
                    platform::AppendRecord(path, ClassRecordText(r), ClassRecordLines) == platform::AppendResult::Ok;
    if (!ok && why) *why = refusal.empty() ? path + " could not be written." : std::move(refusal);
    return ok;
}

}  // namespace bodies
