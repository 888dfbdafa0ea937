// The class library: its records, and the dialog that appends and lists them.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <utility>

#include "bodies/CreateObjectClass.h"
#include "bodies/classlibrary.h"
#include "platform/core/append.h"
#include "bodies_fixture.h"
#include "platform/core/elide.h"
#include "platform/core/numtext.h"
#include "platform/core/textfile.h"
#include "support/full_disk.h"
#include "support/nonregular_files.h"
#include "support/temp_folder.h"
#include "platform/qt/windowregistry.h"
#include "support/windows.h"

namespace {

using bodies::ClassRecord;

// Splits text at each CRLF and drops the line ends. The last line needs its CRLF as well, as
// ClassRecordText writes it: the step to the next line counts from the CRLF found. "a\r\nb\r\n"
// gives two lines, with no empty third one, and an empty text gives none.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find("\r\n", at);
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

// Writes one record with a different value in each field, looks at the written lines, then reads
// them back. The line order is name, reference, colour, minimum mass, size and distance, maximum
// distance, count, maximum mass and size, and the use flag.
TEST(ClassLibraryRecord, ElevenLinesWrittenAndReadBack) {
    ClassRecord r;
    r.name = "Main_belt";
    r.reference = "Sun, the star";
    r.color = 9;
    r.minMass = 1e-10;
    r.minSize = 1000.5;
    r.minDistance = 2.1 * 149597870691;
    r.maxDistance = -0.25;
    r.count = 250;
    // In binary this sum is not the double nearest 0.3, so it shows up any digits the text form
    // drops. That is why the numbers are compared below through Str and not as doubles.
    r.maxMass = 0.1 + 0.2;
    r.maxSize = 12742000;
    r.useInCurrent = true;
    const std::string text = bodies::ClassRecordText(r);
    const std::vector<std::string> lines = Lines(text);
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[0], "Main_belt");
    EXPECT_EQ(lines[1], "Sun, the star");
    EXPECT_EQ(lines[2], "9");
    // A positive number is written with a blank in the place of its sign and another behind it. A
    // negative one has its minus in that place and no 0 before the point, as in the -.25 below.
    // The colour above has no blanks at all.
    EXPECT_EQ(lines[7], " 250 ");
    EXPECT_EQ(lines[10], "-1 ");
    EXPECT_EQ(lines[6], "-.25 ");

    const std::vector<ClassRecord> back = bodies::ReadClassRecords(lines);
    ASSERT_EQ(back.size(), 1u);
    const ClassRecord& b = back[0];
    EXPECT_EQ(b.name, r.name);
    EXPECT_EQ(b.reference, r.reference);
    EXPECT_EQ(b.color, r.color);
    EXPECT_EQ(b.count, r.count);
    EXPECT_TRUE(b.useInCurrent);
    // Every number comes back to the digits the program's files keep.
    for (auto [written, read] : {std::pair{r.minMass, b.minMass}, {r.minSize, b.minSize},
                                 {r.minDistance, b.minDistance}, {r.maxDistance, b.maxDistance},
                                 {r.maxMass, b.maxMass}, {r.maxSize, b.maxSize}}) {
        EXPECT_EQ(platform::Str(read), platform::Str(written));
    }
}

// The lines of a record with default values apart from its two texts. The colour is left at its
// default too, which the tests below expect to read back as 15.
std::vector<std::string> RecordLines(const std::string& name, const std::string& reference = "Sun") {
    ClassRecord r;
    r.name = name;
    r.reference = reference;
    return Lines(bodies::ClassRecordText(r));
}

// Records are found by their shape: lines that hold no whole record (part of
// one a crash left, one damaged by hand) are skipped and listed, and the
// records around them read as written, even where a class or body named by
// a number would let the lines line up another way too.
TEST(ClassLibraryRecord, LinesHoldingNoWholeRecordAreSkippedAndListed) {
    using Span = std::pair<std::size_t, std::size_t>;
    // The first n lines of a record, as a write that was cut short leaves them. n must not exceed
    // the number of lines given.
    auto part = [](const std::vector<std::string>& lines, std::size_t n) {
        return std::vector<std::string>(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(n));
    };
    auto cutLast = [](std::vector<std::string> lines) {
        lines.back() = lines.back().substr(0, 2);
        return lines;
    };
    // Item 4 is the minimum size and has to be a number, so a word there spoils the whole record.
    // All eleven of its lines are then skipped, not just the bad one.
    auto damaged = [](std::vector<std::string> lines) {
        lines[4] = "heavy";
        return lines;
    };
    // The pieces are joined into one list of lines. The skipped spans count lines from 1 across
    // that whole list, and both ends belong to the span.
    struct Case {
        const char* what;
        std::vector<std::vector<std::string>> pieces;
        std::vector<std::string> names;
        std::vector<Span> skipped;
    };
    const std::vector<std::string> a = RecordLines("A"), c = RecordLines("C");
    const Case cases[] = {
        {"whole records", {a, c}, {"A", "C"}, {}},
        {"the last record cut short", {a, part(RecordLines("B"), 10)}, {"A"}, {{12, 21}}},
        {"the last record cut short, its reference a number", {a, part(RecordLines("B", "7"), 10)}, {"A"},
         {{12, 21}}},
        {"part of a record before one added later", {a, cutLast(part(RecordLines("B"), 3)), c}, {"A", "C"}, {{12, 14}}},
        {"one line left, then a record whose reference is a number", {a, {"Half"}, RecordLines("C", "7")},
         {"A", "C"}, {{12, 12}}},
        {"ten lines left, then a class named by a number", {a, part(RecordLines("B"), 10), RecordLines("2024")},
         {"A", "2024"}, {{12, 21}}},
        {"a record damaged by hand", {a, damaged(RecordLines("B")), c}, {"A", "C"}, {{12, 22}}},
        {"a stray line in front", {{"stray"}, a}, {"A"}, {{1, 1}}},
        {"blank lines at the end are not told", {a, {"", " "}}, {"A"}, {}},
        {"names that are numbers", {RecordLines("5", "3"), RecordLines("6", "4")}, {"5", "6"}, {}},
        {"two damaged places", {{"x"}, a, {"y", "z"}, c}, {"A", "C"}, {{1, 1}, {13, 14}}},
        // Typed without blanks, a record that lost a line reads as whole with
        // the next one's name "0" as its last item as well as the next one
        // does: in doubt, neither is read.
        {"a record that lost a line, then one named 0, alike either way",
         {{"Rock", "Sun", "15", "1", "1000", "3e11", "200", "2e10", "5000", "0"},
          {"0", "Sun", "15", "2", "80", "1e11", "2e11", "50", "3e9", "700", "0"},
          c},
         {"C"},
         {{1, 21}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        std::vector<std::string> lines;
        for (const auto& piece : k.pieces) lines.insert(lines.end(), piece.begin(), piece.end());
        std::vector<bodies::SkippedLines> skipped;
        const std::vector<ClassRecord> records = bodies::ReadClassRecords(lines, &skipped);
        std::vector<std::string> names;
        for (const ClassRecord& r : records) names.push_back(r.name);
        EXPECT_EQ(names, k.names);
        std::vector<Span> spans;
        for (const auto& sk : skipped) spans.emplace_back(sk.first, sk.last);
        EXPECT_EQ(spans, k.skipped);
        // The colour shows that a record was read in step. In the case with "Half" in front of a
        // record C whose reference is "7", a reading begun one line too early would take C as the
        // reference and 7 as the colour.
        for (const ClassRecord& r : records) EXPECT_EQ(r.color, 15) << r.name;
    }
}

// Libraries edited by hand, their numbers without the writer's blanks and
// some names that look like numbers, that lost lines of a record: the whole
// records read as they stand and the lines left of the damaged one are
// skipped. Where the last record was cut, the lines from the second of the
// whole record on line up as a record too, no less like the writer's, and
// that reading once won: a class "0" of 2e10 objects took the place of the
// one the file holds. Where a record lost
// its end and others follow, the readings are told apart by what the writer
// puts in the colour and the last line.
TEST(ClassLibraryRecord, HandWrittenLibrariesKeepTheirWholeRecords) {
    using Lines = std::vector<std::string>;
    // These records have the writer's item order but not its blanks. Their names and references
    // include plain numbers, so a window of eleven lines shifted by a few places can still look
    // like a record.
    const Lines belt = {"Belt", "0", "7", "1", "1000", "3e11", "5e11", "200", "2e10", "5000", "0"};
    const Lines five = {"5", "4.5", "9", "2.5", "80.5", "1e11", "2e11", "50", "3e9", "700.5", "-1"};
    const Lines dust = {"Dust", "0", "2", "0.5", "10.5", "4e11", "6e11", "75", "1e8", "20.5", "0"};
    struct Case {
        const char* what;
        std::vector<Lines> pieces;
        std::vector<std::string> names;
        std::size_t firstSkipped, lastSkipped;
    };
    const Case cases[] = {
        {"the last record cut after its name", {belt, {"0"}}, {"Belt"}, 12, 12},
        {"a record cut after its colour, two whole ones after it", {belt, {"Rock", "12", "3"}, five, dust},
         {"Belt", "5", "Dust"}, 12, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Lines lines;
        for (const Lines& piece : c.pieces) lines.insert(lines.end(), piece.begin(), piece.end());
        std::vector<bodies::SkippedLines> skipped;
        const std::vector<ClassRecord> records = bodies::ReadClassRecords(lines, &skipped);
        std::vector<std::string> names;
        for (const ClassRecord& r : records) names.push_back(r.name);
        EXPECT_EQ(names, c.names);
        // The first record is indexed below, so an empty result has to end the test here.
        ASSERT_FALSE(records.empty());
        EXPECT_EQ(records[0].reference, "0");
        EXPECT_EQ(records[0].count, 200);
        EXPECT_EQ(records[0].maxMass, 2e10);
        EXPECT_FALSE(records[0].useInCurrent);
        ASSERT_EQ(skipped.size(), 1u);
        EXPECT_EQ(skipped[0].first, c.firstSkipped);
        EXPECT_EQ(skipped[0].last, c.lastSkipped);
    }
}

// The same damage over many seeded libraries of one to five records: names
// and references drawn from words and number-like texts, numbers in the
// forms a hand would type them, the last record cut after any of its lines
// (its last kept line maybe cut too). Every whole record reads as it stands,
// in order, and nothing else does.
TEST(ClassLibraryRecord, HandWrittenLibrariesWithACutLastRecordKeepTheirWholeRecords) {
    // Number-like names let shifted windows pass as records, which is the difficulty this test is
    // after. Two of the numbers below end in a blank, so both spellings get mixed within one
    // library.
    const char* texts[] = {"Belt", "Rock", "Sun", "0", "12", "3e5", "4.5", "-2", "7"};
    const char* numbers[] = {"0", "1", "200", "2e10", "1.5E-3", ".5", "-4", "3e11 ", "0.25 ", "12"};
    for (unsigned seed = 1; seed <= 2000; ++seed) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        // Each library depends on its seed alone, so the seed in the trace is enough to build a
        // failing one again.
        std::mt19937 draw(seed);
        // Draws one entry of an array. The distribution includes both of its bounds, hence the
        // size less one.
        auto pick = [&draw](const auto& pool) {
            return std::string(pool[std::uniform_int_distribution<std::size_t>(0, std::size(pool) - 1)(draw)]);
        };
        const int count = std::uniform_int_distribution<int>(1, 5)(draw);
        std::vector<std::string> lines;
        for (int k = 0; k < count; ++k) {
            lines.push_back(pick(texts));
            lines.push_back(pick(texts));
            lines.push_back(std::to_string(std::uniform_int_distribution<int>(0, 15)(draw)));
            // Items 3 to 9 are the seven plain numbers. With the name, reference and colour before
            // them and the flag after them, that makes eleven lines.
            for (int n = 3; n < bodies::ClassRecordLines - 1; ++n) lines.push_back(pick(numbers));
            lines.push_back(draw() % 2 ? "0" : "-1");
        }
        // The lines of all records but the last, taken before the cut. With a count of 1 this is
        // empty and no record may be read at all.
        const std::vector<std::string> whole(lines.begin(), lines.end() - bodies::ClassRecordLines);
        // At least one line of the last record stays and at least one goes, so what is left is
        // never a whole record and never nothing.
        const auto kept = std::uniform_int_distribution<std::size_t>(1, bodies::ClassRecordLines - 1)(draw);
        lines.resize(whole.size() + kept);
        // None of the drawn texts begins with a blank, so the one character kept is not blank
        // either. That matters because blank lines at the end are not reported, and the span
        // checked below would come out shorter.
        if (draw() % 2) lines.back() = lines.back().substr(0, 1);

        std::vector<bodies::SkippedLines> skipped;
        const std::vector<ClassRecord> records = bodies::ReadClassRecords(lines, &skipped);
        // The expected values come from the same reader, given the whole records alone. Its own
        // result is tied to the input by the number of records and by each name, which is looked
        // up in the lines themselves.
        const std::vector<ClassRecord> expected = bodies::ReadClassRecords(whole);
        ASSERT_EQ(records.size(), expected.size());
        ASSERT_EQ(expected.size(), static_cast<std::size_t>(count - 1));
        for (std::size_t k = 0; k < records.size(); ++k) {
            EXPECT_EQ(records[k].name, whole[k * bodies::ClassRecordLines]);
            EXPECT_EQ(records[k].reference, expected[k].reference);
            EXPECT_EQ(records[k].color, expected[k].color);
            EXPECT_EQ(records[k].count, expected[k].count);
            EXPECT_EQ(records[k].maxSize, expected[k].maxSize);
            EXPECT_EQ(records[k].useInCurrent, expected[k].useInCurrent);
        }
        // The cut record has to be reported as one span that reaches the end. With three records
        // and four lines kept of the last, 22 whole lines are followed by a span from 23 to 26.
        ASSERT_EQ(skipped.size(), 1u);
        EXPECT_EQ(skipped[0].first, whole.size() + 1);
        EXPECT_EQ(skipped[0].last, lines.size());
        // One failing seed is enough. Going on would bury it under the output of those after it.
        if (HasFailure()) break;
    }
}

// Two records more than the maximum are given, and the reader returns exactly the maximum. The
// default record has an empty name and reference and still counts as whole.
TEST(ClassLibraryRecord, TheCountIsCapped) {
    const std::vector<std::string> one = Lines(bodies::ClassRecordText(ClassRecord{}));
    std::vector<std::string> many;
    for (int k = 0; k < bodies::MaxClassRecords + 2; ++k) many.insert(many.end(), one.begin(), one.end());
    EXPECT_EQ(bodies::ReadClassRecords(many).size(), static_cast<std::size_t>(bodies::MaxClassRecords));
}

// No skipped part gives an empty text, which callers can take as nothing to tell. One part is told
// by its line or its range of lines; with several, just their number and the first line are given.
TEST(ClassLibraryRecord, TheSkippedLinesAreToldByNumber) {
    using bodies::SkippedLinesMessage;
    EXPECT_EQ(SkippedLinesMessage("/p/Library", {}), "");
    EXPECT_EQ(SkippedLinesMessage("/p/Library", {{12, 12}}),
              "/p/Library: line 12 holds no whole class record and was skipped.");
    EXPECT_EQ(SkippedLinesMessage("/p/Library", {{12, 14}}),
              "/p/Library: lines 12 to 14 hold no whole class record and were skipped.");
    EXPECT_EQ(SkippedLinesMessage("/p/Library", {{1, 1}, {13, 14}}),
              "/p/Library: 2 parts hold no whole class record and were skipped, the first at line 1.");
}

TEST(ClassLibraryRecord, ALibraryIsReadWithAnyLineEnd) {
    TempProgramFolder folder;
    const auto dir = folder.Make("classlib");
    EXPECT_TRUE(bodies::ReadClassLibrary(bodies::ClassLibraryPath()).empty()) << "missing file";
    std::string lf, cr;
    // The name holds a character of two UTF-8 bytes, which must come back unchanged. Lines has
    // removed the writer's CRLF, so the same record can be put together once with LF and once with
    // CR alone.
    for (const std::string& l : Lines(bodies::ClassRecordText(ClassRecord{"Caf\xC3\xA9", "Sun", 3}))) {
        lf += l + "\n";
        cr += l + "\r";
    }
    for (const std::string& bytes : {lf, cr}) {
        // The stream is a temporary, so the file is written out and closed before the next
        // statement reads it. Opening it this way also empties the file, so the CR form replaces
        // the LF form. Binary mode keeps the line ends as given.
        std::ofstream(bodies::ClassLibraryPath(), std::ios::binary) << bytes;
        const auto records = bodies::ReadClassLibrary(bodies::ClassLibraryPath());
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].name, "Caf\xC3\xA9");
        EXPECT_EQ(records[0].color, 3);
    }
}

// Runs the class dialog against a library in a temporary program folder. The prompts it raises
// collect in the messages of the base fixture, so tests count them from the start of the test.
class ClassDialogTest : public BodiesTest {
protected:
    void SetUp() override {
        BodiesTest::SetUp();
        dir_ = folder_.Make("classdlg");
    }
    void TearDown() override {
        // The base fixture unloads three other dialogs but not this one. It has to go first, while
        // the owner window and the prompt responder are still in place.
        if (auto* d = platform::Windows().Find<CreateObjectClass>(platform::Win::CreateObjectClass)) d->Unload();
        BodiesTest::TearDown();
    }
    // The dialog reads the library as it opens, so a test that needs classes or damage in the file
    // must write them before this call.
    CreateObjectClass* Open() { return testsupport::Obtained<CreateObjectClass>(platform::Win::CreateObjectClass); }
    // The lines as they stand in the file, for tests that check the written form and not the
    // records read from it.
    std::vector<std::string> LibraryLines() const {
        std::vector<std::string> lines;
        platform::ReadTextLines(bodies::ClassLibraryPath(), lines);
        return lines;
    }

    TempProgramFolder folder_;
    std::filesystem::path dir_;
};

TEST_F(ClassDialogTest, ApplyStoresEachUnitOptionThroughItsFactor) {
    auto* d = Open();
    EXPECT_TRUE(bodies::BodyDialogs.ObjectClassLoaded);
    EXPECT_TRUE(d->OpButEarthMasses->isChecked());
    EXPECT_TRUE(d->OpButSizeKilometers->isChecked());
    EXPECT_TRUE(d->OpButLocKilometers->isChecked());
    EXPECT_EQ(d->Combo3->currentText(), "15");
    EXPECT_EQ(d->Combo3->count(), 16);
    // Pass k chooses the k-th unit of all three groups and stores one record, so record k must
    // show the k-th factor of each. The boxes are filled anew each time because Apply empties
    // them.
    for (std::size_t k = 0; k < 4; ++k) {
        d->MassOptions()[k]->setChecked(true);
        d->SizeOptions()[k]->setChecked(true);
        d->DistanceOptions()[k]->setChecked(true);
        d->Text9->setText("class one");
        d->Combo2->setEditText("Sun");
        d->Combo3->setEditText("4");
        // Text1 and Text10 are the minimum and maximum mass, Text8 and Text11 the sizes, Text2 and
        // Text3 the distances, and Text4 the count. The maximum distance is typed as 1.5e2 and so
        // is stored as 150 times the factor.
        d->Text1->setText("2");
        d->Text10->setText("3");
        d->Text8->setText("5");
        d->Text11->setText("7");
        d->Text2->setText("1");
        d->Text3->setText("1.5e2");
        d->Text4->setText("12");
        d->Check1->setChecked(k % 2 == 1);
        ASSERT_TRUE(d->Apply_Click());
    }
    const auto records = bodies::ReadClassLibrary(bodies::ClassLibraryPath());
    ASSERT_EQ(records.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
        const ClassRecord& r = records[k];
        const double m = bodies::MassFactors[k], s = bodies::SizeFactors[k], x = bodies::DistanceFactors[k];
        // A blank in the typed name becomes an underscore in the file.
        EXPECT_EQ(r.name, "class_one");
        EXPECT_EQ(r.reference, "Sun");
        EXPECT_EQ(r.color, 4);
        EXPECT_EQ(platform::Str(r.minMass), platform::Str(2 * m)) << k;
        EXPECT_EQ(platform::Str(r.maxMass), platform::Str(3 * m)) << k;
        EXPECT_EQ(platform::Str(r.minSize), platform::Str(5 * s)) << k;
        EXPECT_EQ(platform::Str(r.maxSize), platform::Str(7 * s)) << k;
        EXPECT_EQ(platform::Str(r.minDistance), platform::Str(x)) << k;
        EXPECT_EQ(platform::Str(r.maxDistance), platform::Str(150 * x)) << k;
        EXPECT_EQ(r.count, 12.0) << "the plain number of objects";
        EXPECT_EQ(r.useInCurrent, k % 2 == 1);
    }
    // The list gets the name as typed; the boxes are emptied for the next class.
    EXPECT_EQ(d->Combo2->count(), 4);
    EXPECT_EQ(d->Combo2->itemText(0), "class one");
    EXPECT_TRUE(d->Text9->text().isEmpty());
    EXPECT_TRUE(d->Combo2->currentText().isEmpty());
    EXPECT_EQ(d->Combo3->currentText(), "15");
}

// The library keeps masses in Earth masses and distances in metres. So 5.9736e24 kilograms must be
// stored as 1, and one astronomical unit as 149597870691.
TEST_F(ClassDialogTest, KilogramsAndAstronomicalUnitsGiveTheReferenceValues) {
    auto* d = Open();
    d->OpButMassKilograms->setChecked(true);
    d->OpButLocAU->setChecked(true);
    d->Text9->setText("k");
    d->Text1->setText("5.9736e24");
    d->Text2->setText("1");
    ASSERT_TRUE(d->Apply_Click());
    const std::vector<std::string> lines = LibraryLines();
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[3], " 1 ");
    EXPECT_EQ(lines[5], " 149597870691 ");
    EXPECT_EQ(lines[4], " 0 ") << "an empty box is 0";
}

TEST_F(ClassDialogTest, OpeningListsTheLibrarysClassesInFileOrder) {
    for (const char* name : {"Belt_A", "Belt_B"}) {
        ClassRecord r;
        r.name = name;
        ASSERT_TRUE(bodies::AppendClassRecord(bodies::ClassLibraryPath(), r));
    }
    auto* d = Open();
    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(d->Combo2->count(), 2);
    EXPECT_EQ(d->Combo2->itemText(0), "Belt_A");
    EXPECT_EQ(d->Combo2->itemText(1), "Belt_B");
}

// A library edited by hand whose last record has no line end after its last
// line: the record is listed, and a class added after it does not touch it.
TEST_F(ClassDialogTest, AClassAddedAfterAnUnendedLastLineKeepsTheRecordBeforeIt) {
    const std::string path = bodies::ClassLibraryPath();
    std::string edited = bodies::ClassRecordText(ClassRecord{"Belt_A", "Sun", 3});
    edited += bodies::ClassRecordText(ClassRecord{"Belt_B", "Sun", 4});
    // Takes off the last CRLF, so the final item of Belt_B ends the file with its line still open.
    edited.resize(edited.size() - 2);
    std::ofstream(path, std::ios::binary) << edited;

    auto* d = Open();
    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(d->Combo2->count(), 2);
    EXPECT_EQ(d->Combo2->itemText(1), "Belt_B");
    d->Text9->setText("Comets");
    ASSERT_TRUE(d->Apply_Click());

    std::string bytes;
    platform::ReadFileBytes(path, bytes);
    // Searching backwards from position 0 can match at the very start alone, so this asks whether
    // the file begins with the old bytes and a CRLF. That CRLF closes the open line; without it
    // "Comets" would run on from the last item of Belt_B and spoil both records.
    EXPECT_EQ(bytes.rfind(edited + "\r\n", 0), 0u) << "every byte already there stays";
    std::string why;
    const auto records = bodies::ReadClassLibrary(path, &why);
    EXPECT_EQ(why, "");
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1].name, "Belt_B");
    EXPECT_EQ(records[1].color, 4);
    EXPECT_EQ(records[2].name, "Comets");
}

// Part of a record a crash left (two lines and part of a third) is skipped
// and told when the dialog opens; a disk that fills up while Apply writes
// takes back its own part, and the records added later read in step.
TEST_F(ClassDialogTest, RecordsStayInStepAfterACrashAndAFullDisk) {
    const std::string path = bodies::ClassLibraryPath();
    for (const char* name : {"Belt_A", "Belt_B"}) {
        ClassRecord r;
        r.name = name;
        r.reference = "Sun";
        ASSERT_TRUE(bodies::AppendClassRecord(path, r));
    }
    const std::string left = [&] {
        std::string bytes;
        platform::ReadFileBytes(path, bytes);
        return bytes + "Half\r\nSun\r\n1";
    }();
    std::ofstream(path, std::ios::binary | std::ios::app) << "Half\r\nSun\r\n1";

    auto* d = Open();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], platform::ElideMessage(bodies::SkippedLinesMessage(path, {{23, 25}})));
    ASSERT_EQ(d->Combo2->count(), 2);
    auto apply = [d](const char* name) {
        d->Text9->setText(name);
        d->Combo2->setEditText("Sun");
        d->Text1->setText("2");
        return d->Apply_Click();
    };
    {
        // The full disk lasts to the end of this block, so the class "Lost" meets it and the later
        // ones do not.
        const testsupport::FullDisk disk(40);
        EXPECT_FALSE(apply("Lost"));
    }
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[1].find("could not be written"), std::string::npos);
    std::string bytes;
    platform::ReadFileBytes(path, bytes);
    // The failed append must leave the file byte for byte as it was. Had part of "Lost" stayed
    // behind, there would be a second damaged place in front of the next class.
    EXPECT_EQ(bytes, left);

    ASSERT_TRUE(apply("Comets"));
    ASSERT_TRUE(apply("Trojans"));
    platform::ReadFileBytes(path, bytes);
    EXPECT_EQ(bytes.rfind(left + "\r\n", 0), 0u) << "every byte already there stays";
    std::string why;
    const auto records = bodies::ReadClassLibrary(path, &why);
    // The torn part stays in the file for good, so each reading reports it again at the same
    // lines.
    EXPECT_EQ(why, bodies::SkippedLinesMessage(path, {{23, 25}}));
    ASSERT_EQ(records.size(), 4u);
    const char* names[] = {"Belt_A", "Belt_B", "Comets", "Trojans"};
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(records[k].name, names[k]);
        EXPECT_EQ(records[k].reference, "Sun");
        EXPECT_EQ(records[k].color, 15);
    }
    EXPECT_EQ(records[3].minMass, 2.0);
}

// Two program instances adding classes to the one library at once: every
// class of each is read back, in its own order, and nothing is skipped.
TEST(ClassLibraryRecord, TwoProcessesAddingAtOnceLoseNoClass) {
    TempProgramFolder folder;
    folder.Make("classlib2");
    const std::string path = bodies::ClassLibraryPath();
    constexpr int kEach = 300;
    // A pipe serves as the starting gate. Both children wait in read until the parent, after the
    // second fork, closes the writing end; the end of file then lets them go together.
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    pid_t children[2];
    for (int who = 0; who < 2; ++who) {
        children[who] = ::fork();
        ASSERT_GE(children[who], 0);
        if (children[who] == 0) {
            ::close(start[1]);
            // Each child has to close its own copy of the writing end before it reads. While any
            // copy is open the read finds no end of file, and the child would wait for itself.
            char go = 0;
            (void)!::read(start[0], &go, 1);
            // The exit status is the child's way to report: 0 if each record was accepted and
            // those kept back were written. It leaves through _exit, so no destructor or exit
            // handler inherited from the parent runs in the child.
            int failed = 0;
            for (int k = 0; k < kEach; ++k) {
                ClassRecord r;
                r.name = "P" + std::to_string(who) + "_" + std::to_string(k);
                // The reference grows from 0 to 5400 characters and starts over after seven
                // records. The parent checks this length, so a record mixed with one from the
                // other process would be noticed.
                r.reference = std::string(static_cast<std::size_t>(k % 7) * 900, 'r');
                r.count = k;
                failed += bodies::AppendClassRecord(path, r) ? 0 : 1;
            }
            // What waited for the other's lock lands before the process ends.
            if (!platform::FlushKeptAppends(60000)) ++failed;
            ::_exit(failed == 0 ? 0 : 1);
        }
    }
    ::close(start[0]);
    ::close(start[1]);
    // Both children must have ended before the library is read, since either may still be adding
    // until then.
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a class was reported not added";
    }
    std::string why;
    const auto records = bodies::ReadClassLibrary(path, &why);
    EXPECT_EQ(why, "");
    ASSERT_EQ(records.size(), 2u * kEach);
    // The next number expected from each process. The two may alternate in any way, but P0_1
    // before P0_0 fails. As there are 600 records and no name goes beyond 299, this also proves
    // that each process has all its 300.
    int next[2] = {0, 0};
    for (const ClassRecord& r : records) {
        const int who = r.name[1] - '0';
        ASSERT_TRUE(who == 0 || who == 1) << r.name;
        const int k = next[who]++;
        EXPECT_EQ(r.name, "P" + std::to_string(who) + "_" + std::to_string(k));
        EXPECT_EQ(r.reference.size(), static_cast<std::size_t>(k % 7) * 900);
        EXPECT_EQ(r.count, k);
    }
}

// A name holding a line break still makes a record of eleven lines.
TEST(ClassLibraryRecord, ALineBreakInANameKeepsTheRecordElevenLines) {
    ClassRecord r;
    r.name = "two\nlines";
    r.reference = "Sun\r\nMoon";
    // The same record is given twice because a line break that got through would shift the one
    // after it. So the second is the one checked.
    const std::vector<ClassRecord> back = bodies::ReadClassRecords(Lines(bodies::ClassRecordText(r) + bodies::ClassRecordText(r)));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].name, "two lines");
    // Each character of a line break turns into a blank of its own, so CRLF leaves two.
    EXPECT_EQ(back[1].reference, "Sun  Moon");
}

// First a text that is no number stops Apply before the file is touched, and the message names the
// box. Then the numbers are right but the write fails. In both cases what was typed must stay, so
// that the user can try again.
TEST_F(ClassDialogTest, ARefusedNumberOrAFailedAppendKeepsTheBoxes) {
    auto* d = Open();
    d->Text9->setText("c");
    d->Text1->setText("heavy");
    EXPECT_FALSE(d->Apply_Click());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Minimum mass"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(bodies::ClassLibraryPath()));

    d->Text1->setText("1");
    // The dialog is already open here, so the directory in the library's place meets the append
    // and not the reading at opening.
    std::filesystem::create_directory(bodies::ClassLibraryPath());  // cannot be appended to
    d->OK_Click();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[1].find("could not be written"), std::string::npos);
    EXPECT_EQ(d->Text9->text(), "c");
    EXPECT_EQ(d->Text1->text(), "1");
    EXPECT_EQ(platform::Windows().Find<CreateObjectClass>(platform::Win::CreateObjectClass), d)
        << "OK stays open when the class was not stored";
}

TEST_F(ClassDialogTest, ALibraryThatIsNoRegularFileIsToldAndNeitherReadNorWritten) {
    const std::string library = bodies::ClassLibraryPath();
    for (const bool pipe : {true, false}) {
        std::filesystem::remove(library);
        messages.clear();
        if (pipe) {
            MakePipe(library);
        } else {
            MakeZeroLink(library);
        }
        // An ordinary open of a named pipe blocks while nobody holds the other end, so the
        // watchdog is set up before the dialog first reaches for the library.
        const PipeWatchdog dog(library);
        const std::string kind = pipe ? "a named pipe" : "a device";
        auto* d = Open();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], platform::ElideMessage(library + " could not be read: it is " + kind + ", not a file."));
        EXPECT_EQ(d->Combo2->count(), 0);
        d->Text9->setText("c");
        EXPECT_FALSE(d->Apply_Click());
        ASSERT_EQ(messages.size(), 2u);
        EXPECT_EQ(messages[1], platform::ElideMessage(library + " could not be written: it is " + kind +
                                                      ", not a file.\nThe class was not added."));
        // The next pass needs a dialog that reads the library anew, so this one must be gone
        // before Open is called again.
        d->Unload();
    }
}

// Without a name there is no class to store, so OK closes the dialog even though a mass was typed,
// and no library file is created.
TEST_F(ClassDialogTest, OkWithoutANameClosesWithoutWriting) {
    auto* d = Open();
    d->Text1->setText("3");
    d->OK_Click();
    EXPECT_FALSE(bodies::BodyDialogs.ObjectClassLoaded);
    EXPECT_FALSE(std::filesystem::exists(bodies::ClassLibraryPath()));
}

TEST_F(ClassDialogTest, ColourPreviewFollowsOnlyPaletteNumbers) {
    auto* d = Open();
    EXPECT_EQ(d->PreviewColor(), 15);
    struct Case {
        const char* text;
        int preview;
    };
    // The order of the cases matters, as a refused text leaves the preview where it was. 12.5 goes
    // to 12 and 13.5 to 14, halves going to the even neighbour. 16 and -1 lie outside the
    // palette's 0 to 15 and "red" is no number, so 14 stays through all three until 0 is accepted.
    for (const Case& c : {Case{"4", 4}, Case{"12.5", 12}, Case{"13.5", 14}, Case{"16", 14}, Case{"-1", 14},
                          Case{"red", 14}, Case{"0", 0}}) {
        d->Combo3->setEditText(c.text);
        d->Combo3_Click();
        EXPECT_EQ(d->PreviewColor(), c.preview) << c.text;
    }
}

TEST_F(ClassDialogTest, BodyListRefreshFillsTheReferenceListOnlyWhileLoaded) {
    AddBody("Sun", 1, 0, 0, 0);
    AddBody("Earth", 1, 1, 0, 0);
    // No dialog is loaded yet, so this call has no list to fill and must cope with that.
    CreateObjectClass::RefreshIfLoaded();
    auto* d = Open();
    d->Combo2->setEditText("typed");
    CreateObjectClass::RefreshIfLoaded();
    ASSERT_EQ(d->Combo2->count(), 2);
    EXPECT_EQ(d->Combo2->itemText(1), "Earth");
    // Filling the list again also clears a reference that was typed but not yet applied.
    EXPECT_TRUE(d->Combo2->currentText().isEmpty());
}

}  // namespace
