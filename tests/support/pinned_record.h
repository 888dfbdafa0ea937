#pragma once
// Records kept beside the tests (tests/<folder>/pinned): what the program did
// when they were taken, compared byte for byte. ORVALON_PIN_RECORD=1 rewrites
// them from the program as it stands; that is for a change of behaviour made
// on purpose, never for making a failing comparison pass.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/file_bytes.h"

namespace pinned {

inline std::filesystem::path RecordDir(const std::string& folder) {
    return std::filesystem::path(ORVALON_TESTS_DIR) / folder / "pinned";
}

inline bool Recording() {
    const char* v = std::getenv("ORVALON_PIN_RECORD");
    return v && std::strcmp(v, "1") == 0;
}

inline std::string ReadBytes(const std::filesystem::path& p) { return FileBytes(p); }

inline void WriteBytes(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

inline std::vector<std::string> SplitLines(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// Compares actual with the record at path (or writes it when recording),
// naming the first line that differs.
inline void ExpectRecord(const std::filesystem::path& path, const std::string& actual) {
    if (Recording()) {
        WriteBytes(path, actual);
        return;
    }
    ASSERT_TRUE(std::filesystem::exists(path)) << path << " is missing (record it with ORVALON_PIN_RECORD=1)";
    const std::string expected = ReadBytes(path);
    if (expected == actual) return;
    const auto e = SplitLines(expected), a = SplitLines(actual);
    std::size_t i = 0;
    while (i < e.size() && i < a.size() && e[i] == a[i]) ++i;
    ADD_FAILURE() << path.filename().string() << " differs from the record at line " << i + 1
                  << ":\n  recorded: " << (i < e.size() ? e[i] : "(end)")
                  << "\n  now:      " << (i < a.size() ? a[i] : "(end)");
}

}  // namespace pinned
