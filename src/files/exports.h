#pragma once
// One-way exports of the body table: the XML system file for an outside
// simulation program ("Create Sandbox File...") and the comma-separated
// orbital elements. Numbers are in the Str form; values are the stored
// per-step values, not converted.
#include <string>
#include <vector>

class QWidget;

namespace files {

// The XML text of bodies 1..objects with CR LF line ends, UTF-8 as its
// declaration says; names are escaped, and their characters that XML 1.0
// cannot hold are written as U+FFFD and counted in replaced. ok is false
// when the XML writer failed.
struct SandboxXml {
    std::string text;
    int replaced = 0;
    bool ok = true;
};
SandboxXml BuildSandboxXml();
std::string SandboxXmlText();
// The save dialog's preset name for a situation path: its file name less
// its last five characters, and ".xml"; empty when there is no such name.
std::string SandboxDefaultName(const std::string& situationPath);
// File > "Create Sandbox File...": the save dialog in the program folder,
// then the XML file. A cancelled dialog is silent; a file that could not be
// written is reported and the old one stays; characters replaced in names
// are told with their count.
void CreateSandboxFile(QWidget* parent);

// The elements lines (no line ends): for each body whose elements about its
// reference body (the last body bearing its reference name, else body 0)
// have a positive semi-major axis, its name, the semi-major axis in km, the
// eccentricity and the inclination in degrees, joined by ",". Computes the
// elements of every body on the way.
std::vector<std::string> ElementsTextLines();
// The save dialog, then the elements text file. A target the user may not
// write shows the permission message.
void ExportElementsText(QWidget* parent);

}  // namespace files
