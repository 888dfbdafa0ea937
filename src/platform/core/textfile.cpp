#include "platform/core/textfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string_view>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

namespace {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const std::size_t n = s.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t len = 0;
        unsigned lo = 0x80;
        unsigned hi = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            if (c == 0xE0) lo = 0xA0;
            if (c == 0xED) hi = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            if (c == 0xF0) lo = 0x90;
            if (c == 0xF4) hi = 0x8F;
        } else {
            return false;
        }
        if (n - i < len) return false;
        if (p[i + 1] < lo || p[i + 1] > hi) return false;
        for (std::size_t k = 2; k < len; ++k) {
            if (p[i + k] < 0x80 || p[i + k] > 0xBF) return false;
        }
        i += len;
    }
    return true;
}

void AppendUtf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Windows-1252 code points of bytes 0x80-0x9F; the five bytes the code page
// leaves undefined keep their C1 control code points.
constexpr std::array<unsigned, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void AppendWindows1252(std::string& out, std::string_view bytes) {
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out += ch;
        } else if (c < 0xA0) {
            AppendUtf8(out, kCp1252High[c - 0x80]);
        } else {
            AppendUtf8(out, c);
        }
    }
}

bool WriteAll(int fd, const std::string& content, const WriteBytesFn& write) {
    const char* p = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        const ssize_t w = write ? write(fd, p, left) : ::write(fd, p, left);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
            // Nothing taken is a disk with no room left.
            if (w == 0) errno = ENOSPC;
            return false;
        }
        p += w;
        left -= static_cast<std::size_t>(w);
    }
    return true;
}

// Creates the temporary file beside path. Its name is the same for every
// write of that target, so one left behind by a crash mid-write is taken
// over (removed and made anew, never followed through a link) by the next
// save of the same file, and nothing piles up. -1 when it cannot be made.
int CreateTempBeside(const std::string& path, std::string& tempPath, mode_t mode) {
    tempPath = TempPathFor(path);
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd >= 0) return fd;
        if (errno != EEXIST || ::unlink(tempPath.c_str()) != 0) return -1;
    }
    return -1;
}

// Flushes a folder's entries, so a rename inside it survives a power loss.
bool SyncFolderOf(const std::string& path) {
    const std::string dir = fs::path(path).parent_path().string();
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

std::string TempPathFor(const std::string& path) {
    const fs::path target(path);
    const std::string dir = target.parent_path().string();
    std::string file = target.filename().string();
    // A name near the longest a folder entry may be gets a shorter stand-in
    // that is still the same for every write.
    constexpr std::size_t kLongest = 200;
    if (file.size() > kLongest) {
        char hash[17];
        std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(std::hash<std::string>{}(file)));
        file = file.substr(0, kLongest) + "~" + hash;
    }
    const std::string name = "." + file + ".tmp";
    return dir.empty() ? name : dir + "/" + name;
}

std::string DecodeFileBytes(const std::string& bytes) {
    const bool bom = bytes.rfind("\xEF\xBB\xBF", 0) == 0;
    const std::string_view text = bom ? std::string_view(bytes).substr(3) : std::string_view(bytes);
    if (IsValidUtf8(text)) return std::string(text);
    // A file edited by programs of both kinds can hold lines of each: every
    // line is judged on its own, so one stray byte does not garble the rest.
    // Line ends are single bytes in both, never inside a character.
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        if (IsValidUtf8(line)) {
            out += line;
        } else {
            AppendWindows1252(out, line);
        }
        if (end < text.size()) out += text[end];
        start = end + 1;
    }
    return out;
}

bool ReadFileBytes(const std::string& path, std::string& out, std::uint64_t maxBytes, std::string* message) {
    ReadOutcome r = ReadRegular(path, maxBytes, out);
    if (!r && message) *message = std::move(r.message);
    return bool(r);
}

bool ReadTextLines(const std::string& path, std::vector<std::string>& lines, std::size_t maxLines,
                   std::uint64_t maxBytes, ReadOutcome* outcome) {
    std::string bytes;
    ReadOutcome r = ReadRegular(path, maxBytes, bytes);
    if (outcome) *outcome = r;
    if (!r) return false;
    lines = SplitTextLines(DecodeFileBytes(bytes), maxLines);
    return true;
}

std::vector<std::string> SplitTextLines(std::string_view text, std::size_t maxLines) {
    std::vector<std::string> result;
    std::size_t start = 0;
    const std::size_t n = text.size();
    while (start < n && result.size() < maxLines) {
        std::size_t end = start;
        while (end < n && text[end] != '\r' && text[end] != '\n') ++end;
        result.emplace_back(text.substr(start, end - start));
        if (end < n && text[end] == '\r' && end + 1 < n && text[end + 1] == '\n') ++end;
        start = end + 1;
    }
    return result;
}

namespace {

// ownerOnly: made for the owner alone; otherwise a replaced file keeps its
// permissions and a new one gets the usual ones.
bool WriteWholeFile(const std::string& path, const std::string& content, bool ownerOnly,
                    const WriteBytesFn& write = {}) {
    if (path.empty()) return false;
    struct stat old {};
    const bool exists = ::stat(path.c_str(), &old) == 0;
    if (exists) {
        // A file the user may not write stays as it is, as it would when
        // written in place; a folder is never replaced.
        if (S_ISDIR(old.st_mode) || !MayWrite(path)) return false;
    }
    std::string tempPath;
    const int fd = CreateTempBeside(path, tempPath, ownerOnly ? 0600 : 0666);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, content, write);
    if (ok && (exists || ownerOnly)) ok = ::fchmod(fd, ownerOnly ? 0600 : old.st_mode & 07777) == 0;
    // The data reach the disk before the name points at them.
    if (ok) ok = ::fsync(fd) == 0;
    if (::close(fd) != 0) ok = false;
    if (ok) ok = std::rename(tempPath.c_str(), path.c_str()) == 0;
    if (!ok) {
        // The caller tells why from errno.
        const int why = errno;
        ::unlink(tempPath.c_str());
        errno = why;
        return false;
    }
    return SyncFolderOf(path);
}

}  // namespace

bool WriteFileAtomic(const std::string& path, const std::string& content) {
    return WriteWholeFile(path, content, false);
}

bool WriteFileAtomicPrivate(const std::string& path, const std::string& content, const WriteBytesFn& write) {
    return WriteWholeFile(path, content, true, write);
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    if (path.empty()) return false;
    const fs::file_status st = fs::status(path, ec);
    return !ec && fs::exists(st) && !fs::is_directory(st);
}

bool DirectoryExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

bool MayWrite(const std::string& path) {
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

bool IsReadOnly(const std::string& path) {
    if (path.empty()) return false;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    return !MayWrite(path);
}

bool MakeWritable(const std::string& path) {
    std::error_code ec;
    if (path.empty()) return false;
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, ec);
    return !ec && MayWrite(path);
}

bool CopyFileTo(const std::string& from, const std::string& to) {
    std::string bytes;
    if (!ReadFileBytes(from, bytes)) return false;
    return WriteFileAtomic(to, bytes);
}

std::string CurrentDirectory() {
    std::error_code ec;
    const fs::path p = fs::current_path(ec);
    return ec ? std::string() : p.string();
}

bool SetCurrentDirectory(const std::string& dir) {
    std::error_code ec;
    if (dir.empty()) return false;
    fs::current_path(dir, ec);
    return !ec;
}

std::string NormalizeSeparators(std::string path) {
    for (char& c : path) {
        if (c == '\\') c = '/';
    }
    return path;
}

std::string ResolvedPath(const std::string& path) {
    std::error_code ec;
    fs::path p = fs::absolute(path.empty() ? fs::path(".") : fs::path(path), ec);
    if (ec) p = fs::path(path);
    const fs::path canonical = fs::weakly_canonical(p, ec);
    std::string out = (ec ? p : canonical).lexically_normal().string();
    while (out.size() > 1 && out.back() == '/') out.pop_back();
    return out;
}

}  // namespace platform
