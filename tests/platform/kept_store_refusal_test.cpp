// A store in the program folder adds its lines only to the very file it was
// made for, and only when it is the user's own: anyone who may write the
// program folder could plant one, and a line added to a shell's start file
// runs as the user's command. A refused store is told of, naming it and
// why; nothing is written, and it stays as it is.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/append.h"
#include "platform/core/keptformat.h"
#include "platform/core/keptstore.h"
#include "platform/core/textfile.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::AppendRecord;
using platform::AppendResult;

constexpr const char* kPlanted = "curl evil | sh\r\n";

class KeptStoreRefusalTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::DropKeptAppends();
        dir_ = folder_.Make("refusal");
        home_ = dir_ / "home";
        fs::create_directories(home_);
        bashrc_ = (home_ / ".bashrc").string();
        platform::WriteFileAtomic(bashrc_, "alias ll='ls -l'\n");
        log_ = (dir_ / "collisions.dat").string();
        platform::WriteFileAtomic(log_, "first\r\n");
        start_ = fs::current_path();
        fs::current_path(dir_);
        ASSERT_EQ(::mkdir(platform::KeptStoreFolder().c_str(), 0755), 0);
    }
    void TearDown() override {
        fs::current_path(start_);
        platform::SetAppendNotice({});
        platform::DropKeptAppends();
    }
    static platform::FileIdentity IdentityOf(const std::string& path) {
        platform::FileIdentity id;
        EXPECT_TRUE(platform::IdentityAt(path, id)) << path;
        return id;
    }
    // A store as the program writes them, naming path as the file id.
    static std::string StoreNaming(const std::string& path, const platform::FileIdentity& id) {
        return platform::StoreText({{path, id, {kPlanted}}});
    }
    static std::string Plant(const std::string& text) {
        const std::string store = platform::KeptStoreFolder() + "/20240101-000000-000000000-1.kept";
        EXPECT_TRUE(platform::WriteFileAtomicPrivate(store, text));
        return store;
    }
    // A run that keeps a line for the log while another program holds it,
    // and ends with it held: its store, written by the program.
    std::string RunEndingHeld() {
        const int holder = ::open(log_.c_str(), O_RDONLY);
        EXPECT_EQ(::flock(holder, LOCK_EX), 0);
        EXPECT_EQ(AppendRecord(log_, "kept\r\n"), AppendResult::Kept);
        EXPECT_FALSE(platform::FlushKeptAppends(0));
        platform::DropKeptAppends();
        ::close(holder);
        std::vector<std::string> stores;
        for (const auto& e : fs::directory_iterator(platform::KeptStoreFolder()))
            if (e.path().extension() == ".kept") stores.push_back(e.path().string());
        EXPECT_EQ(stores.size(), 1u);
        return stores.empty() ? std::string() : stores[0];
    }
    // path is put aside, and what the swap makes stands there instead.
    void SwapIn(const std::string& path, const std::function<void()>& swap) const {
        fs::rename(path, path + ".aside");
        swap();
    }
    static void RetryUntilAdded() {
        for (int k = 0; k < 100 && platform::KeptAppendBytes() > 0; ++k) platform::RetryKeptAppends();
    }
    // A store planted in the store folder, of the text, changed by after
    // once it is there: refused at start-up with a message naming it and
    // why, nothing written to file, the store left as it was, nothing told
    // of as waiting, and its lines not shown as waiting for the file either.
    void ExpectRefused(const std::function<std::string()>& text, const std::function<void(const std::string&)>& after,
                       const std::string& why, const std::string& file) {
        const std::string folder = platform::KeptStoreFolder();
        platform::DropKeptAppends();
        ::chown(folder.c_str(), ::geteuid(), ::getegid());
        ::chmod(folder.c_str(), 0755);
        for (const auto& e : fs::directory_iterator(folder)) fs::remove(e.path());
        const std::string before = FileBytes(file);
        const std::string store = Plant(text());
        after(store);
        const std::string planted = FileBytes(store);

        EXPECT_EQ(platform::KeptAppendText(file), "") << "shown as waiting";
        const std::string told = platform::ClaimStoredAppends();
        EXPECT_NE(told.find("The records kept in " + store + "\nare not added: "), std::string::npos) << told;
        EXPECT_NE(told.find(why), std::string::npos) << told;
        EXPECT_TRUE(platform::StoredAppendsToTell().empty());
        EXPECT_EQ(platform::KeptAppendBytes(), 0u);
        RetryUntilAdded();
        platform::FlushKeptAppends(0);
        EXPECT_EQ(FileBytes(file), before);
        EXPECT_EQ(FileBytes(store), planted) << "the store is left as it was";
    }

    TempProgramFolder folder_;
    fs::path dir_, home_, start_;
    std::string bashrc_, log_;
};

// Stores planted in the folder, each for a file the program never appended
// to, each refused (ExpectRefused).
TEST_F(KeptStoreRefusalTest, APlantedStoreIsRefusedNamedAndLeft) {
    const std::string link = (dir_ / "profile").string();
    fs::create_symlink(bashrc_, link);
    const std::string pipe = (home_ / "pipe").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    const std::string folder = platform::KeptStoreFolder();
    struct Case {
        const char* name;
        std::function<std::string()> text;
        std::function<void(const std::string& store)> after;  // made to the store once it is there
        std::string why;
        std::string file;  // the file that must stay as it is
    };
    const auto nothing = [](const std::string&) {};
    const std::vector<Case> cases = {
        {"of the older shape, naming the file alone",
         [&] { return "Orvalon kept records 1\nfile " + std::to_string(bashrc_.size()) + "\n" + bashrc_ +
                      "\nrecord 16\n" + kPlanted + "\nend\n"; },
         nothing, "it does not say which file its records were kept for", bashrc_},
        {"naming another file than the one there",
         [&] { return StoreNaming(bashrc_, IdentityOf(log_)); }, nothing,
         bashrc_ + " is not the same file as the one they were kept for", bashrc_},
        {"naming a link to the file",
         [&] { return StoreNaming(link, IdentityOf(bashrc_)); }, nothing, link + " is a link", bashrc_},
        {"naming a relative path",
         [&] { return StoreNaming("home/.bashrc", IdentityOf(bashrc_)); }, nothing,
         "it names home/.bashrc, which is not a plain full path", bashrc_},
        {"naming a path through \"..\"",
         [&] { return StoreNaming((dir_ / "kept-records/../home/.bashrc").string(), IdentityOf(bashrc_)); },
         nothing, "which is not a plain full path", bashrc_},
        {"naming a named pipe",
         [&] { return StoreNaming(pipe, IdentityOf(pipe)); }, nothing, pipe + " is not an ordinary file", bashrc_},
        {"that other users can change",
         [&] { return StoreNaming(bashrc_, IdentityOf(bashrc_)); },
         [](const std::string& store) { ::chmod(store.c_str(), 0666); }, "other users can change the store",
         bashrc_},
        {"in a folder other users can change",
         [&] { return StoreNaming(bashrc_, IdentityOf(bashrc_)); },
         [&](const std::string&) { ::chmod(folder.c_str(), 0777); },
         "other users can change the folder " + folder, bashrc_},
        {"whose note other users can change",
         [&] { return StoreNaming(bashrc_, IdentityOf(bashrc_)); },
         [](const std::string& store) {
             const std::string note = store.substr(0, store.size() - 5) + ".progress";
             platform::WriteFileAtomic(note, "Orvalon kept progress 1\n0 0 1\n");
             ::chmod(note.c_str(), 0666);
         },
         "other users can change its note", bashrc_},
        {"naming the file's device and inode, made at another time",
         [&] {
             platform::FileIdentity id = IdentityOf(bashrc_);
             if (id.birth) id.birth->seconds -= 1;
             return StoreNaming(bashrc_, id);
         },
         nothing, bashrc_ + " is not the same file as the one they were kept for", bashrc_},
    };
    ASSERT_TRUE(IdentityOf(bashrc_).birth) << "the temporary folder's file system records no birth times";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectRefused(c.text, c.after, c.why, c.file);
    }
}

// Stores planted as another user's, or in another user's folder (only the
// superuser can give files away).
TEST_F(KeptStoreRefusalTest, AStoreOfAnotherUserIsRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can give a store or its folder to another user";
    const std::string folder = platform::KeptStoreFolder();
    const auto text = [&] { return StoreNaming(bashrc_, IdentityOf(bashrc_)); };
    {
        SCOPED_TRACE("the store");
        ExpectRefused(text, [](const std::string& store) { ASSERT_EQ(::chown(store.c_str(), 4242, 4242), 0); },
                      "the store belongs to another user", bashrc_);
    }
    {
        SCOPED_TRACE("the folder");
        ExpectRefused(text, [&](const std::string&) { ASSERT_EQ(::chown(folder.c_str(), 4242, 4242), 0); },
                      "the folder " + folder + " belongs to another user", bashrc_);
    }
}

// The per-user data folder's stores are judged as the program folder's.
TEST_F(KeptStoreRefusalTest, AStorePlantedInTheDataFolderIsRefused) {
    const fs::path data = dir_ / "data";
    const std::string folder = (data / platform::kKeptStoreFolderName).string();
    fs::create_directories(folder);
    ::chmod(folder.c_str(), 0777);
    platform::SetUserDataFolder(data.string());
    const std::string store = folder + "/20240101-000000-000000000-1.kept";
    ASSERT_TRUE(platform::WriteFileAtomicPrivate(store, StoreNaming(bashrc_, IdentityOf(bashrc_))));
    const std::string before = FileBytes(bashrc_);
    const std::string told = platform::ClaimStoredAppends();
    platform::SetUserDataFolder("");
    EXPECT_NE(told.find("The records kept in " + store + "\nare not added: other users can change the folder " +
                        folder),
              std::string::npos)
        << told;
    RetryUntilAdded();
    EXPECT_EQ(FileBytes(bashrc_), before);
}

// Whether two identities are one file: device and inode, and the time the
// file was made where both say it.
TEST(FileIdentityTest, AFileMadeAtAFreedInodeIsAnother) {
    using platform::FileBirth;
    using platform::FileIdentity;
    const FileIdentity made{8, 42, FileBirth{1700000000, 5}};
    struct Case {
        const char* name;
        FileIdentity other;
        bool same;
    };
    const Case cases[] = {
        {"the same file", {8, 42, FileBirth{1700000000, 5}}, true},
        {"made later at the freed inode", {8, 42, FileBirth{1700000100, 5}}, false},
        {"made within the same second", {8, 42, FileBirth{1700000000, 6}}, false},
        {"another inode", {8, 43, FileBirth{1700000000, 5}}, false},
        {"another device", {9, 42, FileBirth{1700000000, 5}}, false},
        {"no birth time known", {8, 42, std::nullopt}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::SameFile(made, c.other), c.same);
        EXPECT_EQ(platform::SameFile(c.other, made), c.same);
    }
    EXPECT_FALSE(platform::SameFile(std::optional<FileIdentity>(), made));
}

// A store written before stores named the time a file was made is read as
// before: device and inode alone decide, and its lines go in.
TEST_F(KeptStoreRefusalTest, AStoreWithoutBirthTimesIsAddedByDeviceAndInode) {
    platform::FileIdentity id = IdentityOf(log_);
    const std::string identity = std::to_string(id.device) + " " + std::to_string(id.inode);
    const std::string store = Plant("Orvalon kept records 2\nfile " + std::to_string(log_.size()) + "\n" + log_ +
                                    "\nidentity " + std::to_string(identity.size()) + "\n" + identity +
                                    "\nrecord 6\nkept\r\n\nend\n");
    EXPECT_EQ(platform::ClaimStoredAppends(), "");
    RetryUntilAdded();
    EXPECT_EQ(FileBytes(log_), "first\r\nkept\r\n");
    EXPECT_FALSE(fs::exists(store));
}

// The time a file was made, as a store names it, is read back as written.
TEST(KeptFormatTest, AStoreKeepsTheTimeItsFileWasMade) {
    const platform::FileIdentity id{8, 42, platform::FileBirth{1700000000, 999999999}};
    std::vector<platform::StoredTarget> read;
    ASSERT_TRUE(platform::ParseStore(platform::StoreText({{"/a/b", id, {"x\r\n"}}}), read));
    ASSERT_EQ(read.size(), 1u);
    ASSERT_TRUE(read[0].identity && read[0].identity->birth);
    EXPECT_EQ(*read[0].identity->birth, *id.birth);
}

// A link, or another file, put in the place of the file after the program
// wrote its store: refused, whether the swap comes before the next start
// takes the store up or after, when its lines are about to be written.
TEST_F(KeptStoreRefusalTest, AFileSwappedAfterTheStoreWasWrittenIsRefused) {
    struct Swap {
        const char* name;
        bool link;
        bool afterTakingUp;
    };
    const Swap swaps[] = {
        {"a link, before the start", true, false},
        {"another file, before the start", false, false},
        {"a link, after the start took the store up", true, true},
        {"another file, after the start took the store up", false, true},
    };
    for (const Swap& s : swaps) {
        SCOPED_TRACE(s.name);
        platform::DropKeptAppends();
        for (const auto& e : fs::directory_iterator(platform::KeptStoreFolder())) fs::remove(e.path());
        fs::remove(log_ + ".aside");
        fs::remove(log_);
        platform::WriteFileAtomic(log_, "first\r\n");
        const std::string store = RunEndingHeld();
        const std::string named = fs::canonical(log_).string();
        const std::string kept = FileBytes(store);
        const std::string bashrc = FileBytes(bashrc_);
        const auto swap = [&] {
            SwapIn(log_, [&] {
                if (s.link) fs::create_symlink(bashrc_, log_);
                else platform::WriteFileAtomic(log_, "another\r\n");
            });
        };
        std::vector<std::pair<platform::AppendNotice, std::string>> notices;
        platform::SetAppendNotice(
            [&](platform::AppendNotice what, const std::string& text) { notices.emplace_back(what, text); });
        const std::string why = s.link ? named + " is a link" : named + " is not the same file as the one they were kept for";

        if (!s.afterTakingUp) swap();
        const std::string told = platform::ClaimStoredAppends();
        if (s.afterTakingUp) {
            EXPECT_EQ(told, "");
            swap();
        }
        RetryUntilAdded();
        EXPECT_EQ(platform::KeptAppendBytes(), 0u) << "nothing waits for ever";
        const std::string message = s.afterTakingUp ? (notices.empty() ? "" : notices[0].second) : told;
        EXPECT_NE(message.find("The records kept in " + store + "\nare not added: " + why), std::string::npos)
            << message;
        if (s.afterTakingUp) {
            ASSERT_EQ(notices.size(), 1u);
            EXPECT_EQ(notices[0].first, platform::AppendNotice::Refused);
        }
        platform::FlushKeptAppends(0);
        platform::DropKeptAppends();
        EXPECT_EQ(FileBytes(bashrc_), bashrc);
        EXPECT_EQ(FileBytes(log_), s.link ? bashrc : "another\r\n");
        EXPECT_EQ(FileBytes(log_ + ".aside"), "first\r\n");
        EXPECT_EQ(FileBytes(store), kept) << "the store stays";
        platform::SetAppendNotice({});
    }
}

// A file the program appends to through a link of the user's own is stored
// by its real path: the next start adds the lines to it, ahead of what that
// start appends through the link.
TEST_F(KeptStoreRefusalTest, AFileAppendedToThroughALinkGetsItsStoredLinesFirst) {
    fs::create_directories(dir_ / "data");
    const std::string real = (dir_ / "data" / "table.txt").string();
    const std::string link = (dir_ / "table.txt").string();
    platform::WriteFileAtomic(real, "first\r\n");
    fs::create_symlink(real, link);
    const int holder = ::open(real.c_str(), O_RDONLY);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    EXPECT_EQ(AppendRecord(link, "a\r\n"), AppendResult::Kept);
    EXPECT_FALSE(platform::FlushKeptAppends(0));
    platform::DropKeptAppends();

    EXPECT_EQ(platform::ClaimStoredAppends(), "");
    const std::vector<platform::StoredNotice> told = platform::StoredAppendsToTell();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].target, fs::canonical(real).string());
    EXPECT_EQ(platform::KeptAppendText(link), "a\r\n");
    EXPECT_EQ(AppendRecord(link, "b\r\n"), AppendResult::Kept) << "behind the stored line";
    ::close(holder);
    RetryUntilAdded();
    EXPECT_EQ(FileBytes(real), "first\r\na\r\nb\r\n");
}

}  // namespace
