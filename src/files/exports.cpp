// The XML system file and the elements text export of the body table.
#include "files/exports.h"

#include <QByteArray>
#include <QString>
#include <QXmlStreamWriter>

#include "engine/module1.h"
#include "engine/orbital.h"
#include "files/filemenu.h"
#include "files/filestate.h"
#include "platform/core/numtext.h"
#include "platform/core/progfolder.h"
#include "platform/core/textfile.h"
#include "platform/qt/prompts.h"

namespace files {

namespace {

// Puts a CR before each LF: the 3 bytes of "a\nb" become 4. The count of LFs added to the size
// makes the reserve exact. A LF that already follows a CR would get a second one, so the input
// must have bare LF line ends, as the XML writer makes them.
std::string WithCrLf(const QByteArray& text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()) + static_cast<std::size_t>(text.count('\n')));
    for (const char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// The save dialog of an export; empty when cancelled.
std::string AskExportTarget(const char* title, const char* filter, const std::string& name, QWidget* parent) {
    platform::FileDialogRequest req;
    req.save = true;
    req.title = title;
    req.filter = filter;
    req.directory = platform::ProgramFolder();
    req.fileName = name;
    return platform::FileDialog(req, parent);
}

// The reference body of body i for its elements: the last body bearing its
// reference name, or body 0.
int ElementsReference(int i) { return Module1::FindObjectByName(Module1::Bodies.objref[i]); }

}  // namespace

namespace {

// The ranges XML 1.0 allows for a whole code point. XmlSafe passes single UTF-16 units, so it
// handles surrogate pairs itself before it asks here.
bool XmlCanHold(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// The text with every character XML 1.0 cannot hold (control characters,
// U+FFFE, U+FFFF, bytes that are not UTF-8) replaced by U+FFFD; counts the
// replacements in replaced.
QString XmlSafe(const std::string& utf8, int& replaced) {
    const QString decoded = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    // Bytes that were not UTF-8 came out as U+FFFD already.
    qsizetype already = 0;
    // Counts the U+FFFD the name really contained, by their three UTF-8 bytes, so that only those
    // made by the decoding count as replaced. A name of "A" and the stray byte FF decodes with one
    // U+FFFD and had none before, so replaced grows by 1; a name that held the character itself
    // adds 0.
    for (std::size_t at = utf8.find("\xEF\xBF\xBD"); at != std::string::npos; at = utf8.find("\xEF\xBF\xBD", at + 3))
        ++already;
    replaced += static_cast<int>(decoded.count(QChar::ReplacementCharacter) - already);
    QString out;
    out.reserve(decoded.size());
    for (qsizetype i = 0; i < decoded.size(); ++i) {
        const QChar c = decoded[i];
        // A proper surrogate pair is one character above U+FFFF, which XML can hold, so both
        // halves are copied and the index moves past the second. A half on its own falls to the
        // next branch and is replaced.
        if (c.isHighSurrogate() && i + 1 < decoded.size() && decoded[i + 1].isLowSurrogate()) {
            out += c;
            out += decoded[++i];
        } else if (c.isSurrogate() || !XmlCanHold(c.unicode())) {
            out += QChar::ReplacementCharacter;
            ++replaced;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

// Writes one Body element for each of the bodies 1 to objects; entry 0 is left out. The writer
// fills a byte array with LF line ends, and WithCrLf converts the whole text at the end. XmlSafe
// adds to result.replaced for each name, so the count covers the whole file.
SandboxXml BuildSandboxXml() {
    const auto& t = Module1::Bodies;
    SandboxXml result;
    QByteArray bytes;
    QXmlStreamWriter w(&bytes);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(4);
    w.writeStartDocument("1.0", true);
    // Declared before the root element is opened, so the declaration lands on System, the next
    // element started.
    w.writeNamespace("http://www.w3.org/2001/XMLSchema-instance", "xsi");
    w.writeStartElement("System");
    // The unit is joined straight to the number, so each unit text must bring its own leading
    // blank.
    auto field = [&w](const char* tag, double v, const char* unit) {
        w.writeTextElement(tag, QString::fromStdString(platform::Str(v) + unit));
    };
    for (int i = 1; i <= t.objects; ++i) {
        w.writeStartElement("Body");
        field("PositionX", t.objx[i], " m");
        field("PositionY", t.objy[i], " m");
        field("PositionZ", t.objz[i], " m");
        field("VelocityX", t.objvx[i], " m");
        field("VelocityY", t.objvy[i], " m");
        field("VelocityZ", t.objvz[i], " m");
        w.writeTextElement("Name", XmlSafe(t.objname[i], result.replaced));
        field("Mass", t.objmass[i], " earth");
        field("Diameter", t.objsize[i], " m");
        w.writeEndElement();
    }
    // A system without bodies is still an opening and a closing line, as
    // readers of these files expect, not one element closing itself.
    if (t.objects < 1) w.writeCharacters("\n");
    w.writeEndDocument();
    // Asked after the last write, so a failure at any earlier step shows here too.
    result.ok = !w.hasError();
    result.text = WithCrLf(bytes);
    return result;
}

// Drops ok and replaced; a caller that must report failures or replaced characters needs
// BuildSandboxXml.
std::string SandboxXmlText() { return BuildSandboxXml().text; }

std::string SandboxDefaultName(const std::string& situationPath) {
    std::string name;
    if (!Module1::GetFileNamePart(situationPath, name)) name = situationPath;
    // "Moon.orvl" has 9 characters and gives "Moon.xml". DropLastChars returns a text of 5
    // characters or fewer whole, so without this test ".orvl" would become ".orvl.xml".
    if (name == "New" || CharCount(name) <= 5) return std::string();
    return DropLastChars(name, 5) + ".xml";
}

void CreateSandboxFile(QWidget* parent) {
    const std::string path = AskExportTarget("Create Sandbox File", "Sandbox (*.xml)",
                                             SandboxDefaultName(Module1::Files.isitname), parent);
    if (path.empty()) return;
    const SandboxXml xml = BuildSandboxXml();
    // The writer's result is tested first, so incomplete XML never reaches the disk. Both failures
    // show the same message.
    if (!xml.ok || !platform::WriteFileAtomic(path, xml.text)) {
        platform::MsgBox(path + " could not be written.", "Orvalon", platform::MsgButtons::Ok, parent);
        return;
    }
    // The file is already written at this point; the message only tells that some names differ
    // from those in the program.
    if (xml.replaced > 0) {
        const bool one = xml.replaced == 1;
        platform::MsgBox(path + " was written. " + std::to_string(xml.replaced) + (one ? " character" : " characters") +
                             " of the body names cannot be held by an XML file and " + (one ? "was" : "were") +
                             " written as \"\xEF\xBF\xBD\".",
                         "Orvalon", platform::MsgButtons::Ok, parent);
    }
}

std::vector<std::string> ElementsTextLines() {
    const auto& t = Module1::Bodies;
    std::vector<std::string> lines;
    for (int i = 1; i <= t.objects; ++i) {
        // Must come before the test below, which reads the elements just computed; t is a
        // reference to the table, so it sees them. A body whose axis is zero, negative or not a
        // number gives no line, so there can be fewer lines than bodies.
        Module1::ComputeOrbitalElements(i, ElementsReference(i));
        // A circular orbit (eccentricity 0) is as much an orbit as any other.
        if (t.ElemSemiMajorAxis[i] > 0 && t.ElemEccentricity[i] >= 0) {
            lines.push_back(t.objname[i] + "," + platform::Str(t.ElemSemiMajorAxis[i]) + "," +
                            platform::Str(t.ElemEccentricity[i]) + "," + platform::Str(t.ElemInclination[i]));
        }
    }
    return lines;
}

void ExportElementsText(QWidget* parent) {
    const std::string path = AskExportTarget("Export Elements", "Text file (*.txt)", std::string(), parent);
    if (path.empty()) return;
    std::string text;
    // The last line gets its line end too. With no line to write the text is empty, and an empty
    // file is written.
    for (const std::string& line : ElementsTextLines()) text += line + "\r\n";
    if (platform::WriteFileAtomic(path, text)) return;
    std::string folder;
    // Looks for the cause only after the write has failed: the file or, when the path has a
    // directory part, its folder being read-only. Other causes get the general message with the
    // path.
    const bool denied = platform::IsReadOnly(path) ||
                        (Module1::GetDirectoryPart(path, folder) && platform::IsReadOnly(folder));
    platform::MsgBox(denied ? "Permission Denied.  Is the file open already?  Perhaps you are currently using this "
                              "file in a spreadsheet program."
                            : path + " could not be written.",
                     "Orvalon", platform::MsgButtons::Ok, parent);
}

}  // namespace files
