/*
 * Finds, loads and saves the text kept beside a situation file. Loading brings every kind of line
 * end to CR LF and drops the last one, while saving adds one back, so "ab" is stored as "ab" plus
 * CR LF and loads as "ab" again.
 */
#include "files/description.h"

#include "files/filemenu.h"
#include "platform/core/safeopen.h"
#include "platform/core/textfile.h"

namespace files {

std::string DescriptionPath(const std::string& situationPath) {
    if (CharCount(situationPath) <= 5) return std::string();
    // With a five-character extension, "Moon.orvl" gives "Moon_desc.txt".
    return platform::NormalizeSeparators(DropLastChars(situationPath, 5)) + "_desc.txt";
}

std::string DescriptionFromLines(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += "\r\n";
        text += lines[i];
    }
    return text;
}

std::string DescriptionFileBytes(const std::string& text) { return text + "\r\n"; }

DescriptionLoad LoadDescription(const std::string& path, std::string& text, std::string* why) {
    text.clear();
    std::string bytes;
    const platform::ReadOutcome r = platform::ReadRegular(path, platform::kMaxDescriptionFileBytes, bytes);
    // Tested before the general failure, so a situation without a description yields no error
    // message.
    if (r.refusal == platform::OpenRefusal::Missing) return DescriptionLoad::Missing;
    if (!r) {
        if (why) *why = r.message;
        return DescriptionLoad::Unreadable;
    }
    // Lines end at CR LF, LF or a lone CR; the text joins them with CR LF.
    text = platform::DecodeFileBytes(bytes);
    // Frees the raw bytes before a second buffer of the text's size is reserved.
    bytes.clear();
    bytes.shrink_to_fit();
    std::string joined;
    joined.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            // Steps over the LF of a CR LF pair, which would otherwise count as a second line end.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            // A final line end ends the last line; it adds no empty line.
            if (i + 1 < text.size()) joined += "\r\n";
            continue;
        }
        joined += c;
    }
    text = std::move(joined);
    return DescriptionLoad::Read;
}

// An empty path, as DescriptionPath gives for a short name, returns false without touching the
// disk.
bool SaveDescription(const std::string& path, const std::string& text) {
    return !path.empty() && platform::WriteFileAtomic(path, DescriptionFileBytes(text));
}

}  // namespace files
