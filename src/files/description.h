#pragma once
// The free-text description kept beside a situation file.
#include <string>
#include <vector>

namespace files {

// The description file of a situation path: the path less its last five
// characters (whatever they are) followed by "_desc.txt". Empty when the
// path has five characters or fewer ("New", nothing loaded yet): such a
// situation has no description file.
std::string DescriptionPath(const std::string& situationPath);

// The text shown for the file's lines: joined by CR LF, with no line end
// after the last line.
std::string DescriptionFromLines(const std::vector<std::string>& lines);
// What a save writes: the text followed by one CR LF.
std::string DescriptionFileBytes(const std::string& text);

enum class DescriptionLoad {
    Missing,     // no such file: an empty description
    Read,        // text holds the description
    Unreadable,  // the file exists but could not be read; text is empty
};
// why (when given) receives the message for an unreadable file. A file
// that is no regular file, or larger than platform::kMaxDescriptionFileBytes,
// is unreadable.
DescriptionLoad LoadDescription(const std::string& path, std::string& text, std::string* why = nullptr);
// Replaces the file whole; false (and the old file untouched) on failure.
bool SaveDescription(const std::string& path, const std::string& text);

}  // namespace files
