// The XML system file and the elements text export.
#include <QXmlStreamReader>

#include <filesystem>

#include <cmath>

#include "engine/gravity.h"
#include "engine/orbital.h"
#include "files/exports.h"
#include "files_fixture.h"
#include "platform/core/elide.h"
#include "support/bound_by_permissions.h"
#include "platform/core/numtext.h"

namespace {

// These tests fill the shared Module1::Bodies table and check both exports made from it, the XML
// system file and the orbital elements text. The content is checked straight from the functions
// that build it, and again through the commands that ask for a file name and write it. Paths
// queued in chosen answer the file dialog, and an empty queue acts as a cancelled dialog. Dialogs
// and messages shown are collected in dialogs and prompts.
class ExportsTest : public FilesTest {
protected:
    // Rows are filled in the order of the calls, the first body landing in row 1. Tests that
    // compute an orbit about row 1 therefore have to add the central body first. The returned row
    // is used to change further fields.
    static int Body(const std::string& name, double mass, double x, double vy, double size, const std::string& ref = "") {
        const int i = AddBody(name, mass, x);
        auto& t = Module1::Bodies;
        t.objvy[i] = vy;
        t.objsize[i] = size;
        t.objref[i] = ref;
        return i;
    }
};

TEST_F(ExportsTest, XmlOfTwoBodiesLineByLine) {
    Body("Sun", 332946, 0, 0, 1.39e9);
    const int earth = Body("Earth", 1, 1.5e11, 29780, 12742000, "Sun");
    // These values replace the position given above to show the number format: a negative number
    // starts with its sign, others with a blank, and 0.25 is written as " .25" without the zero.
    Module1::Bodies.objx[earth] = -3;
    Module1::Bodies.objz[earth] = 0.25;
    const std::vector<std::string> expected = {
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)",
        R"(<System xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">)",
        "    <Body>",
        "        <PositionX> 0 m</PositionX>",
        "        <PositionY> 0 m</PositionY>",
        "        <PositionZ> 0 m</PositionZ>",
        "        <VelocityX> 0 m</VelocityX>",
        "        <VelocityY> 0 m</VelocityY>",
        "        <VelocityZ> 0 m</VelocityZ>",
        "        <Name>Sun</Name>",
        "        <Mass> 332946 earth</Mass>",
        "        <Diameter> 1390000000 m</Diameter>",
        "    </Body>",
        "    <Body>",
        "        <PositionX>-3 m</PositionX>",
        "        <PositionY> 0 m</PositionY>",
        "        <PositionZ> .25 m</PositionZ>",
        "        <VelocityX> 0 m</VelocityX>",
        "        <VelocityY> 29780 m</VelocityY>",
        "        <VelocityZ> 0 m</VelocityZ>",
        "        <Name>Earth</Name>",
        "        <Mass> 1 earth</Mass>",
        "        <Diameter> 12742000 m</Diameter>",
        "    </Body>",
        "</System>",
    };
    const std::string text = files::SandboxXmlText();
    EXPECT_EQ(text, Join(expected));
}

TEST_F(ExportsTest, NamesWithMarkupAndNonAsciiParseBack) {
    const std::vector<std::string> names = {"A & B <moon>", "\"Quote\" 'n'", "K\xC3\xB6rper \xE2\x98\x89"};
    // The three bodies get masses 2.5, 5 and 7.5 and the same velocity, so the order of the bodies
    // can be checked as well as their values.
    for (std::size_t k = 0; k < names.size(); ++k) Body(names[k], 2.5 * double(k + 1), 1e11 * double(k), -7, 1000);
    chosen.push_back(Path("out.xml"));
    files::CreateSandboxFile(nullptr);
    const std::string bytes = ReadAll(Path("out.xml"));
    QXmlStreamReader reader(QByteArray::fromStdString(bytes));
    std::vector<std::string> readNames, masses, velocities;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement) continue;
        // Reading the text moves the reader on to the closing tag of the same element, so the two
        // checks below cannot match in the same pass.
        if (reader.name() == u"Name") readNames.push_back(reader.readElementText().toStdString());
        if (reader.name() == u"Mass") masses.push_back(reader.readElementText().toStdString());
        if (reader.name() == u"VelocityY") velocities.push_back(reader.readElementText().toStdString());
    }
    // The loop also ends at the first parse error, so without this check a broken file would only
    // look like one with fewer bodies.
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_EQ(readNames, names);
    EXPECT_EQ(masses, (std::vector<std::string>{" 2.5 earth", " 5 earth", " 7.5 earth"}));
    EXPECT_EQ(velocities, std::vector<std::string>(3, "-7 m"));
}

// Characters XML 1.0 cannot hold are written as U+FFFD, the file parses, and
// the user is told how many there were.
TEST_F(ExportsTest, CharactersXmlCannotHoldAreReplacedAndCounted) {
    Body("a\x01" "b\x1F", 1, 0, 0, 1);               // two control characters
    Body("c\xEF\xBF\xBE" "d\xEF\xBF\xBD", 1, 0, 0, 1);  // U+FFFE; a U+FFFD of its own stays
    Body("e\xFF" "f\tg", 1, 0, 0, 1);                  // a byte that is not UTF-8; a tab is fine
    Body("K\xC3\xB6rper \xF0\x9F\x9A\x80", 1, 0, 0, 1);  // nothing to replace
    const std::string r = "\xEF\xBF\xBD";
    const files::SandboxXml xml = files::BuildSandboxXml();
    EXPECT_TRUE(xml.ok);
    // The names add up as two control characters, one U+FFFE, one stray byte and none in the last
    // name. The U+FFFD that was already there is not counted.
    EXPECT_EQ(xml.replaced, 4);

    chosen.push_back(Path("out.xml"));
    files::CreateSandboxFile(nullptr);
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].text, platform::ElideMessage(Path("out.xml") +
                                                      " was written. 4 characters of the body names cannot be held "
                                                      "by an XML file and were written as \"" + r + "\"."));
    QXmlStreamReader reader(QByteArray::fromStdString(ReadAll(Path("out.xml"))));
    std::vector<std::string> names;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"Name")
            names.push_back(reader.readElementText().toStdString());
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_EQ(names, (std::vector<std::string>{"a" + r + "b" + r, "c" + r + "d" + r, "e" + r + "f\tg",
                                               "K\xC3\xB6rper \xF0\x9F\x9A\x80"}));

    // One replaced character is told in the singular; none, not at all.
    Module1::Bodies.objname[1] = "x\x02";
    // Lowering the count leaves only row 1 in the export, so its single control character is the
    // only one replaced.
    Module1::Bodies.objects = 1;
    prompts.clear();
    chosen.push_back(Path("one.xml"));
    files::CreateSandboxFile(nullptr);
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_NE(prompts[0].text.find(" 1 character of the body names cannot be held by an XML file and was written"),
              std::string::npos);
    Module1::Bodies.objname[1] = "x";
    prompts.clear();
    chosen.push_back(Path("none.xml"));
    files::CreateSandboxFile(nullptr);
    EXPECT_TRUE(prompts.empty());
}

TEST_F(ExportsTest, AnEmptySystemIsAnOpeningAndAClosingLine) {
    EXPECT_EQ(files::SandboxXmlText(), Join({R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)",
                                             R"(<System xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">)",
                                             "</System>"}));
}

TEST_F(ExportsTest, SandboxDialogStartsInTheProgramFolderWithTheDefaultName) {
    struct Case {
        std::string situation, preset;
    };
    // Only the two .orvl names give a preset, made of the bare file name with .xml, whichever kind
    // of slash comes before it. The other three leave the name empty.
    for (const Case& c : {Case{"/sims/solar.orvl", "solar.xml"}, Case{"C:\\sims\\solar.orvl", "solar.xml"},
                          Case{"New", ""}, Case{"", ""}, Case{"/sims/a.dat", ""}}) {
        Module1::Files.isitname = c.situation;
        dialogs.clear();
        // No path is queued, so the dialog returns nothing and the command ends after recording
        // how it was asked.
        files::CreateSandboxFile(nullptr);
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0].fileName, c.preset) << c.situation;
        EXPECT_EQ(dialogs[0].directory, platform::ProgramFolder());
        EXPECT_TRUE(dialogs[0].save);
        EXPECT_EQ(dialogs[0].filter, "Sandbox (*.xml)");
    }
    EXPECT_TRUE(prompts.empty()) << "a cancelled dialog is silent";
}

TEST_F(ExportsTest, AnUnwritableXmlTargetIsReportedAndWhatWasThereStays) {
    Body("Sun", 1, 0, 0, 1);
    // A folder in the way cannot be replaced by a file, whoever the user is.
    const std::string target = Path("out.xml");
    std::filesystem::create_directory(target);
    // The file inside shows afterwards that the folder was neither removed nor emptied on the way
    // to the failure.
    WriteAll(Path("out.xml/inside"), "old");
    chosen.push_back(target);
    files::CreateSandboxFile(nullptr);
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].text, platform::ElideMessage(target + " could not be written."));
    EXPECT_EQ(ReadAll(Path("out.xml/inside")), "old");
}

// A speed about the body at the origin that the element computation takes
// for an exactly circular orbit (eccentricity 0), found near the circular
// speed.
double ExactlyCircularSpeed(int i, double r) {
    auto& t = Module1::Bodies;
    // The masses of both bodies count, as this is the motion of one about the other, and row 1 is
    // taken as the central body.
    const double mu = (t.objmass[i] + t.objmass[1]) * engine::EarthMu;
    double v = std::sqrt(mu / r);
    // Each pass lowers the speed by the smallest step a double allows. Rounding decides which
    // speeds give an eccentricity of exactly 0, so up to 2000 neighbours are tried instead of
    // trusting the square root alone.
    for (int k = 0; k < 2000; ++k, v = std::nextafter(v, 0.0)) {
        t.objvy[i] = v;
        // The value is set to 1 before each try, so a 0 left from earlier cannot pass for a
        // result.
        t.ElemEccentricity[i] = 1;
        Module1::ComputeOrbitalElements(i, 1);
        // The matching speed stays in objvy when this returns, and the export test relies on that.
        if (t.ElemEccentricity[i] == 0 && t.ElemSemiMajorAxis[i] > 0) return v;
    }
    // Zero tells the caller that no such speed was found, and the test then stops at its
    // assertion.
    return 0;
}

TEST_F(ExportsTest, ElementsLinesKeepCircularOrbitsAndComputeAboutBodyZeroForAnUnknownReference) {
    auto& t = Module1::Bodies;
    Body("Sun", 332946.050894784, 0, 0, 1);
    const double r = 1.496e11;
    const double mu = engine::EarthMu * 332946.050894784;
    const int circle = Body("Circle", 1e-9, r, 0, 1, "Sun");
    ASSERT_GT(ExactlyCircularSpeed(circle, r), 0);
    // With v as a multiple of the circular speed, the eccentricity at this point is v squared
    // minus 1. A factor of 1.1 gives 0.21, a bound ellipse. The factor 2 below gives 3, beyond the
    // escape factor of about 1.41, so that body has no line.
    Body("Ellipse", 1e-9, r, 1.1 * std::sqrt(mu / r), 1, "Sun");
    Body("Escaping", 1e-9, r, 2 * std::sqrt(mu / r), 1, "Sun");
    const int stray = Body("Stray", 332946.050894784, r, 1.1 * std::sqrt(mu / r), 1, "Nobody");
    // The call also leaves the computed elements in the table, and the expected lines below are
    // built from them, so it has to come first.
    const std::vector<std::string> lines = files::ElementsTextLines();
    // The Sun, about body 0 at its own place, has a degenerate orbit with a
    // positive semi-major axis; Escaping is unbound.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].rfind("Sun,", 0), 0u);
    // An eccentricity of exactly 0 is a result to be written, not a sign that the orbit is
    // missing.
    EXPECT_EQ(lines[1], "Circle," + platform::Str(t.ElemSemiMajorAxis[circle]) + ", 0," +
                            platform::Str(t.ElemInclination[circle]));
    EXPECT_EQ(lines[2].rfind("Ellipse,", 0), 0u);
    // Body 0 sits at the origin with no mass: Stray's orbit about it is not
    // the one about the Sun (nor about the body named before it).
    const double aboutZero = t.ElemSemiMajorAxis[stray];
    Module1::ComputeOrbitalElements(stray, 1);
    EXPECT_NE(aboutZero, t.ElemSemiMajorAxis[stray]);
    // The comma after the number makes the whole number count, not just its first digits.
    EXPECT_EQ(lines[3].rfind("Stray," + platform::Str(aboutZero) + ",", 0), 0u) << lines[3];
}

TEST_F(ExportsTest, ElementsFileIsWrittenWithCrLfAndAPermissionFailureIsReported) {
    Body("Sun", 332946.050894784, 0, 0, 1);
    Body("Planet", 1e-9, 1.496e11, 33000, 1, "Sun");
    chosen.push_back(Path("el.txt"));
    files::ExportElementsText(nullptr);
    EXPECT_EQ(dialogs.back().filter, "Text file (*.txt)");
    EXPECT_EQ(dialogs.back().fileName, "");
    EXPECT_EQ(ReadAll(Path("el.txt")), Join(files::ElementsTextLines()));

    // New content replaces the first export, so a write that got through would be noticed.
    WriteAll(Path("el.txt"), "held");
    std::filesystem::permissions(Path("el.txt"), std::filesystem::perms::owner_read);
    chosen.push_back(Path("el.txt"));
    {
        const testsupport::BoundByPermissions bound;
        // If the file did not count as read-only here, the export could succeed and the test would
        // say nothing about a refusal.
        ASSERT_TRUE(platform::IsReadOnly(Path("el.txt")));
        files::ExportElementsText(nullptr);
    }
    // One message in all also shows that the first, successful export said nothing.
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].text, "Permission Denied.  Is the file open already?  Perhaps you are currently using "
                               "this file in a spreadsheet program.");
    EXPECT_EQ(ReadAll(Path("el.txt")), "held");
}

}  // namespace
