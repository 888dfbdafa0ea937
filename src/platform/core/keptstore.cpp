#include "platform/core/keptstore.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <span>
#include <string_view>

#include "platform/core/errorrecord.h"
#include "platform/core/keptcheck.h"
#include "platform/core/keptformat.h"
#include "platform/core/platform_state.h"
#include "platform/core/progfolder.h"
#include "platform/core/safeopen.h"
#include "platform/core/textfile.h"

namespace platform {

namespace {

constexpr std::string_view kStoreSuffix = ".kept";
constexpr std::string_view kProgressSuffix = ".progress";

std::string ProgressPathOf(const std::string& store) {
    return store.substr(0, store.size() - kStoreSuffix.size()) + std::string(kProgressSuffix);
}

std::string DamagedMessage(const std::string& store) {
    return "The records kept in " + store + " could not be read; they stay there and are not added.";
}

std::string NameIn(const std::string& file) { return file.substr(file.rfind('/') + 1); }

// The bytes of a file open at fd, up to maxBytes; false past that.
bool ReadAll(int fd, std::uint64_t maxBytes, std::string& out) {
    out.clear();
    char buf[65536];
    for (;;) {
        const ssize_t n = ::pread(fd, buf, sizeof buf, static_cast<off_t>(out.size()));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        out.append(buf, static_cast<std::size_t>(n));
        if (out.size() > maxBytes) return false;
    }
}

// A store (its bytes) and its note, read from the store folder open at
// dirFd, and judged: what the user is told when its records are not to be
// added, "" when they are. A missing note means nothing of the store was
// added yet.
std::string ReadStore(int dirFd, const std::string& file, const std::string& bytes,
                      std::vector<StoredTarget>& targets) {
    if (!ParseStore(bytes, targets)) return DamagedMessage(file);
    const std::string notePath = ProgressPathOf(file);
    std::string why;
    const int noteFd = OpenStoreFile(dirFd, NameIn(notePath), "its note " + notePath, why);
    if (!why.empty()) return StoreRefusedMessage(file, why);
    if (noteFd >= 0) {
        std::string note;
        const bool read = ReadAll(noteFd, kMaxSettingsFileBytes, note);
        ::close(noteFd);
        if (!read || !ParseProgress(note, targets)) return DamagedMessage(file);
    }
    why = TargetsRefusal(targets);
    return why.empty() ? std::string() : StoreRefusedMessage(file, why);
}

bool SaveProgress(const StoredAppends& s) {
    return WriteFileAtomicPrivate(ProgressPathOf(s.file), ProgressText(s.targets));
}

// The file's bytes from where the landing began.
bool ReadLandingBytes(int fd, const StoredTarget& t, std::string& found, std::int64_t& size) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return false;
    size = st.st_size;
    std::size_t want = t.landingLineEnd.size() + 1;
    for (std::size_t i = 0; i < t.landingCount; ++i) want += t.records[t.landed + i].size();
    found.clear();
    if (size <= t.landingAt) return true;
    found.resize(std::min<std::size_t>(want, static_cast<std::size_t>(size - t.landingAt)));
    std::size_t got = 0;
    while (got < found.size()) {
        const ssize_t n = ::pread(fd, found.data() + got, found.size() - got, t.landingAt + static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

void MoveLanded(StoredTarget& t, std::size_t n) {
    for (std::size_t i = 0; i < n && t.landed < t.records.size(); ++i) {
        std::string& r = t.records[t.landed++];
        Platform.kept.storedBytes -= std::min(Platform.kept.storedBytes, r.size());
        std::string().swap(r);
    }
}

void NoteCut(const StoredTarget& t) {
    RecordFailure(FailureKind::SkippedStatement, "kept appends",
                  "a record kept for " + t.path + " was cut short in the file and is not written again");
}

// Settles an earlier append of the part whose end is not known, with the
// file locked; refusal says why a file that is not the one is not.
PutOutcome SettleLanding(StoredAppends& s, StoredTarget& t, int waitMs, OpenRefusal& refusal) {
    RegularFile f = OpenIdentified(t.path, OpenMode::ReadAppend, *t.identity);
    refusal = f.refusal();
    if (!f && NotTheFileAsked(refusal)) return PutOutcome::NotTheFile;
    if (!f) return refusal == OpenRefusal::Denied ? PutOutcome::Denied : PutOutcome::Failed;
    if (!LockForAppend(f.fd(), waitMs)) return PutOutcome::Locked;
    std::string found;
    std::int64_t size = 0;
    if (!ReadLandingBytes(f.fd(), t, found, size)) return PutOutcome::Failed;
    const LandingFound l = JudgeLanding(t, found, size);
    if (l.takeBack && ::ftruncate(f.fd(), static_cast<off_t>(l.takeBackTo)) != 0) return PutOutcome::Failed;
    if (l.cut) NoteCut(t);
    MoveLanded(t, l.whole + (l.cut ? 1 : 0));
    t.landing = false;
    // Should the note stay as it was, the same bytes settle it the same way.
    SaveProgress(s);
    return PutOutcome::Ok;
}

// How many records of the part, from the first waiting one, an append whose
// end is not known put in the file, judged without changing it.
std::size_t LandedWithoutSettling(const StoredTarget& t) {
    if (!t.landing || !t.identity) return 0;
    RegularFile f = OpenIdentified(t.path, OpenMode::Read, *t.identity);
    std::string found;
    std::int64_t size = 0;
    if (!f || !ReadLandingBytes(f.fd(), t, found, size)) return 0;
    const LandingFound l = JudgeLanding(t, found, size);
    return l.whole + (l.cut ? 1 : 0);
}

// Whether the part's lines could go into its file now, as an append of
// them would find it (Ok, Locked, Denied, NotTheFile or Failed); nothing is
// written.
PutOutcome CouldAddNow(const StoredTarget& t) {
    if (!t.identity) return PutOutcome::NotTheFile;
    RegularFile f = OpenIdentified(t.path, OpenMode::ReadAppend, *t.identity);
    if (!f && f.refusal() == OpenRefusal::Denied) f = OpenIdentified(t.path, OpenMode::Append, *t.identity);
    if (!f && NotTheFileAsked(f.refusal())) return PutOutcome::NotTheFile;
    if (!f) return f.refusal() == OpenRefusal::Denied ? PutOutcome::Denied : PutOutcome::Failed;
    return LockForAppend(f.fd(), 0) ? PutOutcome::Ok : PutOutcome::Locked;
}

bool AllAdded(const StoredAppends& s) {
    return std::all_of(s.targets.begin(), s.targets.end(),
                       [](const StoredTarget& t) { return !t.landing && t.landed >= t.records.size(); });
}

void LetGo(StoredAppends& s) {
    if (s.claim >= 0) ::close(s.claim);
    s.claim = -1;
}

// The store goes before its note: a note without its store is left over,
// while a store without its note would be added again.
void RemoveIfAllAdded(StoredAppends& s) {
    if (s.claim < 0 || !AllAdded(s)) return;
    if (::unlink(s.file.c_str()) == 0) {
        ::unlink(ProgressPathOf(s.file).c_str());
        // A note's write a killed run left half-done.
        ::unlink(TempPathFor(ProgressPathOf(s.file)).c_str());
    }
    LetGo(s);
}

// The names in the store folder open at dirFd, hidden ones (a write
// half-done) apart, in order.
std::vector<std::string> NamesIn(int dirFd) {
    std::vector<std::string> names;
    const int listed = ::dup(dirFd);
    DIR* dir = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (!dir) {
        if (listed >= 0) ::close(listed);
        return names;
    }
    ::rewinddir(dir);
    while (const dirent* e = ::readdir(dir))
        if (e->d_name[0] != '.') names.emplace_back(e->d_name);
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> StoresIn(const std::vector<std::string>& names) {
    std::vector<std::string> stores;
    for (const std::string& name : names)
        if (name.ends_with(kStoreSuffix)) stores.push_back(name);
    return stores;
}

// Removes the notes left over by stores whose records were all added.
void TidyNotes(int dirFd, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        if (!name.ends_with(kProgressSuffix)) continue;
        const std::string of = name.substr(0, name.size() - kProgressSuffix.size()) + std::string(kStoreSuffix);
        if (!std::binary_search(names.begin(), names.end(), of)) ::unlinkat(dirFd, name.c_str(), 0);
    }
}

// The store folders, each open to look at its stores (fd -1: none there),
// with why none of its stores may be added ("" when they may) and its
// names; closed when they go.
struct OpenFolder {
    std::string path;
    int fd = -1;
    std::string why;
    std::vector<std::string> names;
};
class OpenFolders {
public:
    OpenFolders() {
        for (const std::string& path : KeptStoreFolders()) {
            OpenFolder f;
            f.path = path;
            f.fd = OpenStoreFolder(path, f.why);
            if (f.fd >= 0) f.names = NamesIn(f.fd);
            list_.push_back(std::move(f));
        }
    }
    OpenFolders(const OpenFolders&) = delete;
    OpenFolders& operator=(const OpenFolders&) = delete;
    ~OpenFolders() {
        for (const OpenFolder& f : list_)
            if (f.fd >= 0) ::close(f.fd);
    }
    const std::vector<OpenFolder>& list() const { return list_; }
    // Every store of every folder, as (name, folder), in the order they
    // were written, which their names keep.
    std::vector<std::pair<std::string, std::size_t>> Stores() const {
        std::vector<std::pair<std::string, std::size_t>> stores;
        for (std::size_t k = 0; k < list_.size(); ++k)
            for (const std::string& name : StoresIn(list_[k].names)) stores.emplace_back(name, k);
        std::stable_sort(stores.begin(), stores.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        return stores;
    }

private:
    std::vector<OpenFolder> list_;
};

const StoredAppends* TakenUp(const std::string& file) {
    for (const StoredAppends& s : Platform.kept.stored)
        if (s.file == file) return &s;
    return nullptr;
}

// A name that sorts in the order the stores were written.
std::string NewStoreName() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
    const std::time_t secs = static_cast<std::time_t>(ns / 1000000000);
    std::tm utc {};
    ::gmtime_r(&secs, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d-%09lld-%ld", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<long long>(ns % 1000000000),
                  static_cast<long>(::getpid()));
    return text + std::string(kStoreSuffix);
}

}  // namespace

std::string KeptStoreFolder() { return ProgramFolder() + "/" + kKeptStoreFolderName; }

std::vector<std::string> KeptStoreFolders() {
    std::vector<std::string> folders;
    if (!ProgramFolder().empty()) folders.push_back(KeptStoreFolder());
    const std::string& data = UserDataFolder();
    if (!data.empty() && data != ProgramFolder()) folders.push_back(data + "/" + kKeptStoreFolderName);
    return folders;
}

std::string ClaimStoredAppends() {
    KeptAppends& kept = Platform.kept;
    std::string problems;
    const auto tell = [&problems](const std::string& text) { problems += (problems.empty() ? "" : "\n") + text; };
    const OpenFolders folders;
    for (const OpenFolder& f : folders.list())
        if (f.fd >= 0 && f.why.empty()) TidyNotes(f.fd, f.names);
    for (const auto& [name, in] : folders.Stores()) {
        const int dirFd = folders.list()[in].fd;
        const std::string file = folders.list()[in].path + "/" + name;
        if (TakenUp(file)) continue;
        std::string why = folders.list()[in].why;
        StoredAppends s;
        s.file = file;
        if (why.empty()) s.claim = OpenStoreFile(dirFd, name, "the store", why);
        if (!why.empty()) tell(StoreRefusedMessage(file, why));
        if (s.claim < 0) continue;
        struct stat st {};
        // Taken up by another instance, or all added and removed since. A
        // file system that keeps no locks leaves the stores unguarded, as it
        // does the appends.
        int locked;
        do {
            locked = ::flock(s.claim, LOCK_EX | LOCK_NB);
        } while (locked != 0 && errno == EINTR);
        const bool taken = locked != 0 && errno == EWOULDBLOCK;
        if (taken || ::fstat(s.claim, &st) != 0 || st.st_nlink == 0) {
            LetGo(s);
            continue;
        }
        std::string bytes;
        const std::string refused = ReadAll(s.claim, kMaxTextFileBytes, bytes)
                                        ? ReadStore(dirFd, file, bytes, s.targets)
                                        : DamagedMessage(file);
        if (!refused.empty()) {
            tell(refused);
            LetGo(s);
            continue;
        }
        const std::size_t at = kept.stored.size();
        for (std::size_t i = 0; i < s.targets.size(); ++i) {
            const StoredTarget& t = s.targets[i];
            if (t.landed >= t.records.size() && !t.landing) continue;
            for (std::size_t k = t.landed; k < t.records.size(); ++k) kept.storedBytes += t.records[k].size();
            KeptFile& waiting = kept.files[t.path];
            waiting.stored.push_back({at, i});
            if (!waiting.identity) waiting.identity = t.identity;
        }
        kept.stored.push_back(std::move(s));
        RemoveIfAllAdded(kept.stored.back());
    }
    return problems;
}

std::vector<StoredNotice> StoredAppendsToTell() {
    std::vector<StoredNotice> out;
    for (const StoredAppends& s : Platform.kept.stored) {
        if (s.claim < 0) continue;
        for (const StoredTarget& t : s.targets) {
            if (t.told || (!t.landing && t.landed >= t.records.size())) continue;
            // What is added now says nothing; a file that is no longer the
            // one is refused, and told of, as its lines are about to go in.
            const PutOutcome now = CouldAddNow(t);
            if (now != PutOutcome::Ok && now != PutOutcome::NotTheFile) out.push_back({t.path, s.file, now});
        }
    }
    return out;
}

void MarkStoredAppendsTold(const std::vector<StoredNotice>& notices) {
    for (StoredAppends& s : Platform.kept.stored)
        for (StoredTarget& t : s.targets)
            for (const StoredNotice& n : notices)
                if (n.store == s.file && n.target == t.path) t.told = true;
}

std::string StoredAppendsMessage(const std::vector<StoredNotice>& notices) {
    std::string text;
    for (const StoredNotice& n : notices) {
        if (!text.empty()) text += "\n\n";
        text += StoredWaitMessage(n);
    }
    return text;
}

std::string StoredWaitMessage(const StoredNotice& n) {
    const char* why = n.why == PutOutcome::Locked   ? " is in use by another program"
                      : n.why == PutOutcome::Denied ? " is not writable"
                                                    : " could not be written";
    // A line for each path, short enough for a box to show the path whole.
    return n.target + why + ": the lines Orvalon kept for it are not added yet.\nThey wait in " + n.store +
           ", and are added as soon as the file can take them.";
}

PutOutcome AddStoredPart(std::pair<std::size_t, std::size_t> part, int waitMs, std::size_t maxBytes,
                         std::size_t& added, bool& done, std::string& tell) {
    KeptAppends& kept = Platform.kept;
    StoredAppends& s = kept.stored[part.first];
    StoredTarget& t = s.targets[part.second];
    done = false;
    tell.clear();
    // What stands at the path now is not the file: the part waits no more
    // in this run, and the store stays.
    const auto refuse = [&](OpenRefusal why) {
        tell = StoreRefusedMessage(s.file, NotTheFileText(t.path, why));
        for (std::size_t k = t.landed; k < t.records.size(); ++k)
            kept.storedBytes -= std::min(kept.storedBytes, t.records[k].size());
        return PutOutcome::NotTheFile;
    };
    if (!t.identity) return refuse(OpenRefusal::Another);
    // That the part waits is told once in a run, the first time its lines
    // cannot go in.
    const auto waits = [&](PutOutcome why) {
        if (why != PutOutcome::Ok && why != PutOutcome::Torn && !std::exchange(t.told, true))
            tell = StoredWaitMessage({t.path, s.file, why});
        return why;
    };
    if (t.landing) {
        OpenRefusal why = OpenRefusal::None;
        const PutOutcome settled = SettleLanding(s, t, waitMs, why);
        if (settled == PutOutcome::NotTheFile) return refuse(why);
        if (settled != PutOutcome::Ok) return waits(settled);
    }
    std::size_t bytes = 0;
    const std::vector<std::string_view> pieces =
        NextRecords(std::span(t.records).subspan(t.landed), maxBytes, bytes);
    PutResult r{PutOutcome::Ok};
    if (!pieces.empty()) {
        r = PutAtEnd(t.path, pieces, waitMs, &*t.identity, [&](off_t size, const std::string& lineEnd) {
            t.landing = true;
            t.landingAt = size;
            t.landingLineEnd = lineEnd;
            t.landingCount = pieces.size();
            if (SaveProgress(s)) return true;
            t.landing = false;
            return false;
        });
    }
    if (r.outcome == PutOutcome::NotTheFile) return refuse(r.refusal);
    if (r.outcome == PutOutcome::Ok) {
        MoveLanded(t, pieces.size());
        added += bytes;
    } else if (r.outcome == PutOutcome::Torn) {
        NoteCut(t);
        MoveLanded(t, PiecesDone(r, pieces));
    }
    if (t.landing) {
        t.landing = false;
        SaveProgress(s);
    }
    done = t.landed >= t.records.size();
    if (done) RemoveIfAllAdded(s);
    return waits(r.outcome);
}

bool WriteStore(std::vector<StoreFile> files, std::string& file, std::string& why) {
    // Named so that the next start finds the file without a link.
    for (StoreFile& f : files) f.path = StoredPathOf(f.path, f.identity);
    const std::string text = StoreText(files);
    why.clear();
    for (const std::string& folder : KeptStoreFolders()) {
        std::string failed = MakeStoreFolder(folder);
        if (failed.empty()) {
            file = folder + "/" + NewStoreName();
            if (WriteFileAtomicPrivate(file, text, Platform.appendWrite)) return true;
            failed = StoreWriteFailure(folder, errno);
            // Renamed into place but not known to be on the disk: a store
            // in the next folder too would have its lines added twice.
            ::unlink(file.c_str());
        }
        why += (why.empty() ? "" : "; ") + failed;
    }
    if (why.empty()) why = "there is no folder to keep it in";
    file.clear();
    return false;
}

std::string StoredTextFor(const std::string& path) {
    FileIdentity identity;
    if (!IdentityAt(path, identity)) return {};
    std::string text;
    // Only what would be added: stores refused, and parts for another file,
    // give nothing.
    const auto add = [&](const std::vector<StoredTarget>& targets) {
        for (const StoredTarget& t : targets) {
            if (!SameFile(t.identity, identity)) continue;
            for (std::size_t k = t.landed + LandedWithoutSettling(t); k < t.records.size(); ++k) text += t.records[k];
        }
    };
    const OpenFolders folders;
    for (const auto& [name, k] : folders.Stores()) {
        const OpenFolder& folder = folders.list()[k];
        const std::string file = folder.path + "/" + name;
        if (const StoredAppends* s = TakenUp(file)) {
            add(s->targets);
            continue;
        }
        std::string why;
        const int fd = folder.why.empty() ? OpenStoreFile(folder.fd, name, "the store", why) : -1;
        if (fd < 0) continue;
        std::string bytes;
        std::vector<StoredTarget> read;
        const bool usable = ReadAll(fd, kMaxTextFileBytes, bytes) && ReadStore(folder.fd, file, bytes, read).empty();
        ::close(fd);
        if (usable) add(read);
    }
    return text;
}

void ReleaseStoredAppends() {
    KeptAppends& kept = Platform.kept;
    for (StoredAppends& s : kept.stored) LetGo(s);
    kept.stored.clear();
    kept.storedBytes = 0;
    for (auto it = kept.files.begin(); it != kept.files.end();) {
        it->second.stored.clear();
        it = it->second.records.empty() ? kept.files.erase(it) : std::next(it);
    }
}

}  // namespace platform
