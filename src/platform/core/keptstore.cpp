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

std::string ClaimStoredAppends() {
    KeptAppends& kept = Platform.kept;
    std::string problems;
    const auto tell = [&problems](const std::string& text) { problems += (problems.empty() ? "" : "\n") + text; };
    const std::string folder = KeptStoreFolder();
    std::string folderWhy;
    const int dirFd = OpenStoreFolder(folder, folderWhy);
    if (dirFd < 0) return problems;
    const std::vector<std::string> names = NamesIn(dirFd);
    if (folderWhy.empty()) TidyNotes(dirFd, names);
    for (const std::string& name : StoresIn(names)) {
        const std::string file = folder + "/" + name;
        if (TakenUp(file)) continue;
        std::string why = folderWhy;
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
    ::close(dirFd);
    return problems;
}

std::vector<StoredNotice> StoredAppendsToTell() {
    std::vector<StoredNotice> out;
    for (const StoredAppends& s : Platform.kept.stored) {
        if (s.claim < 0) continue;
        for (const StoredTarget& t : s.targets)
            if (!t.told) out.push_back({t.path, s.file});
    }
    return out;
}

void MarkStoredAppendsTold() {
    for (StoredAppends& s : Platform.kept.stored) {
        if (s.claim < 0) continue;
        bool changed = false;
        for (StoredTarget& t : s.targets) changed = !std::exchange(t.told, true) || changed;
        if (changed) SaveProgress(s);
    }
}

std::string StoredAppendsMessage(const std::vector<StoredNotice>& notices) {
    std::string text;
    for (const StoredNotice& n : notices) {
        if (!text.empty()) text += "\n\n";
        // A line for each path, short enough for a box to show the path whole.
        text += n.target + " was in use by another program when Orvalon last ended.\nWhat Orvalon could not add " +
                "to it then is kept in " + n.store + ", and added as soon as the file is free.";
    }
    return text;
}

PutOutcome AddStoredPart(std::pair<std::size_t, std::size_t> part, int waitMs, std::size_t maxBytes,
                         std::size_t& added, bool& done, std::string& refused) {
    KeptAppends& kept = Platform.kept;
    StoredAppends& s = kept.stored[part.first];
    StoredTarget& t = s.targets[part.second];
    done = false;
    refused.clear();
    // What stands at the path now is not the file: the part waits no more
    // in this run, and the store stays.
    const auto refuse = [&](OpenRefusal why) {
        refused = StoreRefusedMessage(s.file, NotTheFileText(t.path, why));
        for (std::size_t k = t.landed; k < t.records.size(); ++k)
            kept.storedBytes -= std::min(kept.storedBytes, t.records[k].size());
        return PutOutcome::NotTheFile;
    };
    if (!t.identity) return refuse(OpenRefusal::Another);
    if (t.landing) {
        OpenRefusal why = OpenRefusal::None;
        const PutOutcome settled = SettleLanding(s, t, waitMs, why);
        if (settled == PutOutcome::NotTheFile) return refuse(why);
        if (settled != PutOutcome::Ok) return settled;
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
    return r.outcome;
}

bool WriteStore(std::vector<StoreFile> files, std::string& file) {
    if (ProgramFolder().empty()) return false;
    const std::string folder = KeptStoreFolder();
    if (!MakeStoreFolder(folder)) return false;
    // Named so that the next start finds the file without a link.
    for (StoreFile& f : files) f.path = StoredPathOf(f.path, f.identity);
    file = folder + "/" + NewStoreName();
    return WriteFileAtomicPrivate(file, StoreText(files));
}

std::string StoredTextFor(const std::string& path) {
    FileIdentity identity;
    if (!IdentityAt(path, identity)) return {};
    const std::string folder = KeptStoreFolder();
    std::string folderWhy;
    const int dirFd = OpenStoreFolder(folder, folderWhy);
    if (dirFd < 0) return {};
    std::string text;
    // Only what would be added: stores refused, and parts for another file,
    // give nothing.
    const auto add = [&](const std::vector<StoredTarget>& targets) {
        for (const StoredTarget& t : targets) {
            if (!SameFile(t.identity, identity)) continue;
            for (std::size_t k = t.landed + LandedWithoutSettling(t); k < t.records.size(); ++k) text += t.records[k];
        }
    };
    for (const std::string& name : StoresIn(NamesIn(dirFd))) {
        const std::string file = folder + "/" + name;
        if (const StoredAppends* s = TakenUp(file)) {
            add(s->targets);
            continue;
        }
        std::string why;
        const int fd = folderWhy.empty() ? OpenStoreFile(dirFd, name, "the store", why) : -1;
        if (fd < 0) continue;
        std::string bytes;
        std::vector<StoredTarget> read;
        const bool usable = ReadAll(fd, kMaxTextFileBytes, bytes) && ReadStore(dirFd, file, bytes, read).empty();
        ::close(fd);
        if (usable) add(read);
    }
    ::close(dirFd);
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
