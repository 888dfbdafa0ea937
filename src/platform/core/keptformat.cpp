/*
 * Turns stores and their progress notes into text and back, and judges from a file's bytes how far
 * an append with an unknown end got. StoreText and ParseStore are a pair, and reading goes through
 * StoreReader, which also takes two older shapes. ParseProgress checks its numbers against the
 * records already in targets, so ParseStore has to fill them first. The landing fields it restores
 * are what JudgeLanding later compares with the file. A parse that returns false may leave targets
 * partly filled, so they are not to be used then.
 */
#include "platform/core/keptformat.h"

#include <algorithm>
#include <charconv>
#include <system_error>

namespace platform {

namespace {

// The oldest shape names each file by its path alone; the next one by its
// device and inode, without the time the file was made.
constexpr std::string_view kStoreHead = "Orvalon kept records 3\n";
constexpr std::string_view kOlderStoreHead = "Orvalon kept records 2\n";
constexpr std::string_view kOldestStoreHead = "Orvalon kept records 1\n";
constexpr std::string_view kProgressHead = "Orvalon kept progress 1\n";

// Each item a tag, its length in bytes and the bytes, so records keep every
// byte they hold.
void PutItem(std::string& out, std::string_view tag, std::string_view bytes) {
    out += tag;
    out += ' ';
    out += std::to_string(bytes.size());
    out += '\n';
    out += bytes;
    out += '\n';
}

// Reads a store from front to back over text it does not own, which must outlive it. The reading
// place moves only when an item or word is accepted, so after a false the caller can try another
// tag at the same place.
class StoreReader {
public:
    explicit StoreReader(std::string_view text) : text_(text) {}
    bool Starts(std::string_view word) const { return text_.substr(at_, word.size()) == word; }
    // The item at the reading place, when it has the tag.
    bool Item(std::string_view tag, std::string& out) {
        if (!Starts(tag) || text_.substr(at_ + tag.size(), 1) != " ") return false;
        const std::size_t from = at_ + tag.size() + 1;
        const std::size_t eol = text_.find('\n', from);
        std::size_t size = 0;
        if (eol == std::string_view::npos) return false;
        const auto [end, ec] = std::from_chars(text_.data() + from, text_.data() + eol, size);
        // The length must fill the rest of its line, so "12x" is refused. It is compared with what
        // is left rather than added to eol, since a huge length could overflow a sum.
        if (ec != std::errc() || end != text_.data() + eol || size > text_.size() - eol - 1) return false;
        if (text_.size() - eol - 1 - size < 1 || text_[eol + 1 + size] != '\n') return false;
        out.assign(text_.substr(eol + 1, size));
        // Past the item's closing line end. For "file 4\n/tmp\n" read from 0, eol is 6 and size 4,
        // so the next item starts at 12, which is never beyond the text's end.
        at_ = eol + 2 + size;
        return true;
    }
    bool Word(std::string_view word) {
        if (!Starts(word)) return false;
        at_ += word.size();
        return true;
    }
    bool AtEnd() const { return at_ == text_.size(); }

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

// The words of a line, one blank between each.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    // Running up to and including the size gives an empty last word after a trailing blank, and
    // one empty word for an empty line. Number refuses empty words, so stray blanks make a line
    // invalid.
    for (std::size_t at = 0; at <= line.size();) {
        const std::size_t blank = std::min(line.find(' ', at), line.size());
        words.push_back(line.substr(at, blank - at));
        at = blank + 1;
    }
    return words;
}

// A word that is a whole number and nothing else.
template <class T>
bool Number(std::string_view w, T& value) {
    const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), value);
    return !w.empty() && ec == std::errc() && end == w.data() + w.size();
}

// "device inode", and "seconds nanoseconds" of the file's birth after them
// where it is known.
std::string IdentityText(const FileIdentity& id) {
    std::string text = std::to_string(id.device) + " " + std::to_string(id.inode);
    if (id.birth) text += " " + std::to_string(id.birth->seconds) + " " + std::to_string(id.birth->nanoseconds);
    return text;
}

bool ParseIdentity(std::string_view text, bool withBirth, FileIdentity& id) {
    const std::vector<std::string_view> words = Words(text);
    // Two words are accepted in the newest shape too, because IdentityText leaves the birth out
    // where it is not known.
    if (words.size() != 2 && !(withBirth && words.size() == 4)) return false;
    if (!Number(words[0], id.device) || !Number(words[1], id.inode)) return false;
    id.birth.reset();
    if (words.size() == 2) return true;
    FileBirth birth;
    if (!Number(words[2], birth.seconds) || !Number(words[3], birth.nanoseconds) || birth.nanoseconds >= 1000000000u)
        return false;
    id.birth = birth;
    return true;
}

std::string_view LineEndCode(const std::string& lineEnd) {
    return lineEnd.empty() ? "-" : lineEnd == "\n" ? "lf" : "crlf";
}

// The numbers of one line of the progress note, its line-end code apart.
bool ParseProgressLine(std::string_view line, std::vector<StoredTarget>& targets) {
    const std::vector<std::string_view> words = Words(line);
    // Three words, or six while an append is open: "2 5 0 1200 lf 3" is the target at index 2 with
    // 5 records landed, and 3 more begun at byte 1200 after a "\n".
    if (words.size() != 3 && words.size() != 6) return false;
    std::size_t index = 0;
    if (!Number(words[0], index) || index >= targets.size()) return false;
    StoredTarget& t = targets[index];
    if (!Number(words[1], t.landed) || t.landed > t.records.size()) return false;
    // Whether the user was told once, which notes of older runs say: each
    // start now tells what still waits.
    if (words[2] != "0" && words[2] != "1") return false;
    if (words.size() == 3) return true;
    t.landing = true;
    if (!Number(words[3], t.landingAt) || t.landingAt < 0) return false;
    if (words[4] == "-") t.landingLineEnd.clear();
    else if (words[4] == "lf") t.landingLineEnd = "\n";
    else if (words[4] == "crlf") t.landingLineEnd = "\r\n";
    else return false;
    // landed was held to the number of records above, so the subtraction cannot wrap. JudgeLanding
    // indexes records by this count without checking it again.
    return Number(words[5], t.landingCount) && t.landingCount > 0 && t.landingCount <= t.records.size() - t.landed;
}

}  // namespace

std::string StoreText(const std::vector<StoreFile>& files) {
    std::string text(kStoreHead);
    for (const StoreFile& f : files) {
        PutItem(text, "file", f.path);
        PutItem(text, "identity", IdentityText(f.identity));
        for (const std::string_view r : f.records) PutItem(text, "record", r);
    }
    // Lets ParseStore tell a whole store from one that stops between two items.
    text += "end\n";
    return text;
}

bool ParseStore(std::string_view text, std::vector<StoredTarget>& targets) {
    StoreReader in(text);
    const bool oldest = in.Word(kOldestStoreHead);
    const bool older = !oldest && in.Word(kOlderStoreHead);
    if (!oldest && !older && !in.Word(kStoreHead)) return false;
    std::string item;
    for (;;) {
        if (in.Item("file", item)) {
            targets.push_back({});
            targets.back().path = item;
            // The identity stays unset, and AddStoredPart answers such a target with NotTheFile.
            if (oldest) continue;
            FileIdentity id;
            if (!in.Item("identity", item) || !ParseIdentity(item, !older, id)) return false;
            targets.back().identity = id;
        } else if (!targets.empty() && in.Item("record", item)) {
            targets.back().records.push_back(item);
        } else {
            // Whatever fits neither item ends here, so an unknown tag, a damaged record or bytes
            // after the end word refuse the whole store.
            return in.Word("end\n") && in.AtEnd();
        }
    }
}

std::string ProgressText(const std::vector<StoredTarget>& targets) {
    std::string out(kProgressHead);
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const StoredTarget& t = targets[i];
        // The third word is a fixed 0 whatever told says; ParseProgressLine still requires it.
        out += std::to_string(i) + " " + std::to_string(t.landed) + " 0";
        if (t.landing) {
            out += " " + std::to_string(t.landingAt) + " " + std::string(LineEndCode(t.landingLineEnd)) + " " +
                   std::to_string(t.landingCount);
        }
        out += "\n";
    }
    return out;
}

bool ParseProgress(std::string_view text, std::vector<StoredTarget>& targets) {
    if (text.substr(0, kProgressHead.size()) != kProgressHead) return false;
    for (std::size_t at = kProgressHead.size(); at < text.size();) {
        const std::size_t eol = text.find('\n', at);
        if (eol == std::string_view::npos || !ParseProgressLine(text.substr(at, eol - at), targets)) return false;
        at = eol + 1;
    }
    return true;
}

LandingFound JudgeLanding(const StoredTarget& t, std::string_view found, std::int64_t size) {
    std::size_t matched = 0;
    auto match = [&](std::string_view piece) {
        // Moves past the bytes that agree even when the piece is not all there, so matched ends at
        // the first byte that differs or is missing.
        const std::size_t n = std::min(piece.size(), found.size() - std::min(found.size(), matched));
        std::size_t k = 0;
        while (k < n && found[matched + k] == piece[k]) ++k;
        matched += k;
        return k == piece.size();
    };
    LandingFound l;
    std::size_t wholeEnd = 0;
    bool all = match(t.landingLineEnd);
    const std::size_t lineEnd = matched;
    if (all) {
        for (std::size_t i = 0; i < t.landingCount; ++i) {
            if (!match(t.records[t.landed + i])) {
                all = false;
                break;
            }
            ++l.whole;
            wholeEnd = matched;
        }
    }
    if (all) return l;
    if (size == t.landingAt + static_cast<std::int64_t>(matched)) {
        // Nothing followed: what is there of the append is its own.
        const std::size_t keep = l.whole > 0 ? wholeEnd : 0;
        // With landingAt 100, a "\n" line end and records "ab\n" and "cd\n", a file ending in
        // "\nab\nc" has size 105 and one whole record, so it goes back to 104. With no whole
        // record even the line end is taken back.
        l.takeBack = matched > keep;
        l.takeBackTo = t.landingAt + static_cast<std::int64_t>(keep);
    } else {
        // Other bytes follow, so nothing can be taken back. A line end alone is no cut record,
        // hence the comparison with lineEnd when none is whole. SettleLanding counts a cut record
        // as landed, so it is not written twice.
        l.cut = matched > (l.whole > 0 ? wholeEnd : lineEnd);
    }
    return l;
}

}  // namespace platform
