#pragma once
// A temporary program folder for one test, <temp>/orvalon-<tag>-<pid>-<test>:
// empty when made, set as the program folder, and removed with all it holds
// when the fixture goes (the owner's rights given back first, for the tests
// that take them away).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/core/progfolder.h"

class TempProgramFolder {
public:
    TempProgramFolder() = default;
    TempProgramFolder(const TempProgramFolder&) = delete;
    TempProgramFolder& operator=(const TempProgramFolder&) = delete;
    ~TempProgramFolder() { Remove(); }

    // Makes the folder afresh for the running test and sets it as the program
    // folder; returns its path.
    const std::filesystem::path& Make(const std::string& tag) {
        Remove();
        // A parameterised test's name holds a "/": one folder, not two.
        std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(test.begin(), test.end(), '/', '_');
        path_ = std::filesystem::temp_directory_path() /
                ("orvalon-" + tag + "-" + std::to_string(::getpid()) + "-" + test);
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        platform::SetProgramFolder(path_.string());
        // A test that wants a per-user data folder sets its own.
        platform::SetUserDataFolder("");
        return path_;
    }

    void Remove() {
        if (path_.empty()) return;
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
        path_.clear();
    }

private:
    std::filesystem::path path_;
};
