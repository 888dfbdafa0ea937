#include "files/description.h"

#include <filesystem>
#include <system_error>

#include "files/filemenu.h"
#include "platform/core/textfile.h"

namespace files {

std::string DescriptionPath(const std::string& situationPath) {
    if (CharCount(situationPath) <= 5) return std::string();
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

DescriptionLoad LoadDescription(const std::string& path, std::string& text) {
    text.clear();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return ec ? DescriptionLoad::Unreadable : DescriptionLoad::Missing;
    if (!platform::FileExists(path)) return DescriptionLoad::Unreadable;  // a folder in its place
    std::vector<std::string> lines;
    if (!platform::ReadTextLines(path, lines)) return DescriptionLoad::Unreadable;
    text = DescriptionFromLines(lines);
    return DescriptionLoad::Read;
}

bool SaveDescription(const std::string& path, const std::string& text) {
    return !path.empty() && platform::WriteFileAtomic(path, DescriptionFileBytes(text));
}

}  // namespace files
