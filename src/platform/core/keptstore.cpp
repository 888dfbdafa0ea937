#include "platform/core/keptstore.h"

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <span>
#include <string_view>
#include <system_error>

#include "platform/core/errorrecord.h"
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

// A store and its note, read. False (why says so) when either is damaged;
// a missing note means nothing of the store was added yet.
bool ReadStore(const std::string& file, const std::string& bytes, std::vector<StoredTarget>& targets,
               std::string& why) {
    why = "The records kept in " + file + " could not be read; they stay there and are not added.";
    if (!ParseStore(bytes, targets)) return false;
    std::string note;
    ReadOutcome r = ReadRegular(ProgressPathOf(file), kMaxSettingsFileBytes, note);
    if (!r) return r.refusal == OpenRefusal::Missing;
    return ParseProgress(note, targets);
}

bool SaveProgress(const StoredAppends& s) { return WriteFileAtomic(ProgressPathOf(s.file), ProgressText(s.targets)); }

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
// file locked.
PutOutcome SettleLanding(StoredAppends& s, StoredTarget& t, int waitMs) {
    RegularFile f = OpenRegular(t.path, OpenMode::ReadAppend, kNoSizeBound);
    if (!f) return f.refusal() == OpenRefusal::Denied ? PutOutcome::Denied : PutOutcome::Failed;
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
    if (!t.landing) return 0;
    RegularFile f = OpenRegular(t.path, OpenMode::Read, kNoSizeBound);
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

std::vector<std::string> StoresIn(const std::string& folder) {
    std::vector<std::string> stores;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with(".")) continue;
        if (name.ends_with(kStoreSuffix)) {
            stores.push_back(it->path().string());
        } else if (name.ends_with(kProgressSuffix)) {
            // Left over by a store whose records were all added.
            const std::string store = it->path().string();
            const std::string of = store.substr(0, store.size() - kProgressSuffix.size()) + std::string(kStoreSuffix);
            if (!FileExists(of)) ::unlink(store.c_str());
        }
    }
    std::sort(stores.begin(), stores.end());
    return stores;
}

// The store's bytes through the descriptor that holds its lock.
bool ReadHeld(int fd, std::string& out) {
    out.clear();
    char buf[65536];
    for (;;) {
        const ssize_t n = ::pread(fd, buf, sizeof buf, static_cast<off_t>(out.size()));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        out.append(buf, static_cast<std::size_t>(n));
        if (out.size() > kMaxTextFileBytes) return false;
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
    for (const std::string& file : StoresIn(KeptStoreFolder())) {
        if (TakenUp(file)) continue;
        RegularFile opened = OpenRegular(file, OpenMode::Read, kMaxTextFileBytes);
        if (!opened) continue;
        StoredAppends s;
        s.file = file;
        s.claim = opened.release();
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
        std::string bytes, why;
        if (!ReadHeld(s.claim, bytes) || !ReadStore(file, bytes, s.targets, why)) {
            problems += (problems.empty() ? "" : "\n") + why;
            LetGo(s);
            continue;
        }
        const std::size_t at = kept.stored.size();
        for (std::size_t i = 0; i < s.targets.size(); ++i) {
            const StoredTarget& t = s.targets[i];
            if (t.landed >= t.records.size() && !t.landing) continue;
            for (std::size_t k = t.landed; k < t.records.size(); ++k) kept.storedBytes += t.records[k].size();
            kept.files[t.path].stored.push_back({at, i});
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
                         std::size_t& added, bool& done) {
    StoredAppends& s = Platform.kept.stored[part.first];
    StoredTarget& t = s.targets[part.second];
    done = false;
    if (t.landing) {
        const PutOutcome settled = SettleLanding(s, t, waitMs);
        if (settled != PutOutcome::Ok) return settled;
    }
    std::size_t bytes = 0;
    const std::vector<std::string_view> pieces =
        NextRecords(std::span(t.records).subspan(t.landed), maxBytes, bytes);
    PutResult r{PutOutcome::Ok};
    if (!pieces.empty()) {
        r = PutAtEnd(t.path, pieces, waitMs, [&](off_t size, const std::string& lineEnd) {
            t.landing = true;
            t.landingAt = size;
            t.landingLineEnd = lineEnd;
            t.landingCount = pieces.size();
            if (SaveProgress(s)) return true;
            t.landing = false;
            return false;
        });
    }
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

bool WriteStore(const std::vector<std::pair<std::string, const std::vector<std::string_view>*>>& files,
                std::string& file) {
    if (ProgramFolder().empty()) return false;
    const std::string folder = KeptStoreFolder();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    file = folder + "/" + NewStoreName();
    return WriteFileAtomic(file, StoreText(files));
}

std::string StoredTextFor(const std::string& path) {
    std::string text;
    for (const std::string& file : StoresIn(KeptStoreFolder())) {
        std::vector<StoredTarget> read;
        const std::vector<StoredTarget>* targets = nullptr;
        if (const StoredAppends* s = TakenUp(file)) {
            targets = &s->targets;
        } else {
            std::string bytes, why;
            if (!ReadFileBytes(file, bytes) || !ReadStore(file, bytes, read, why)) continue;
            targets = &read;
        }
        for (const StoredTarget& t : *targets) {
            if (t.path != path) continue;
            for (std::size_t k = t.landed + LandedWithoutSettling(t); k < t.records.size(); ++k) text += t.records[k];
        }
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
