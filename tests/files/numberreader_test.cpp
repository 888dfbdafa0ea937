// The one number reader under each format's rules, and the readers as pure
// functions of the text: the running program's state is neither read nor
// written by them.
#include <limits>
#include <optional>
#include <string>

#include "files/keyvalue.h"
#include "files/numberreader.h"
#include "files/positional.h"
#include "files/positional_sample.h"
#include "files/tagged.h"
#include "files_fixture.h"

namespace {

TEST(NumberReader, EachFormatsRules) {
    using files::kKeyValueReader;
    using files::kPositionalReader;
    using files::kTaggedReader;
    constexpr double kMax = std::numeric_limits<double>::max();
    struct Case {
        const char* text;
        double taggedLenient, positionalLenient;
        std::optional<double> taggedWhole, keyValueWhole;
        std::optional<bool> taggedFlag, keyValueFlag, positionalFlag;
    } cases[] = {
        {" 2,5 ", 2.5, 2, 2.5, 2.5, true, true, true},
        {"1.5E+2", 150, 150, 150, 150, true, true, true},
        {"12x", 12, 12, std::nullopt, std::nullopt, std::nullopt, std::nullopt, true},
        {"x12", 0, 0, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {" true ", 0, 0, std::nullopt, std::nullopt, true, true, std::nullopt},
        {"#TRUE#", 0, 0, std::nullopt, std::nullopt, std::nullopt, std::nullopt, true},
        {"#false#", 0, 0, std::nullopt, std::nullopt, std::nullopt, std::nullopt, false},
        {"0", 0, 0, 0, 0, false, false, false},
        {"-0,5D-1", -0.05, -0.0, -0.05, -0.05, true, true, false},
        {"", 0, 0, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        // Past the double range: the largest double, which a key/value file
        // may not hold.
        {"1e99999", kMax, kMax, kMax, std::nullopt, true, std::nullopt, true},
        {"-1,8E308", -kMax, -1, -kMax, std::nullopt, true, std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(kTaggedReader.Lenient(c.text), c.taggedLenient);
        EXPECT_EQ(kKeyValueReader.Lenient(c.text), c.taggedLenient);
        EXPECT_EQ(kPositionalReader.Lenient(c.text), c.positionalLenient);
        EXPECT_EQ(kTaggedReader.WholeText(c.text), c.taggedWhole);
        EXPECT_EQ(kKeyValueReader.WholeText(c.text), c.keyValueWhole);
        EXPECT_EQ(kTaggedReader.Flag(c.text), c.taggedFlag);
        EXPECT_EQ(kKeyValueReader.Flag(c.text), c.keyValueFlag);
        EXPECT_EQ(kPositionalReader.Flag(c.text), c.positionalFlag);
    }
    // Whole numbers round halves to even and refuse what does not fit.
    EXPECT_EQ(kTaggedReader.Whole16("2,5"), int16_t{2});
    EXPECT_EQ(kTaggedReader.Whole16("3.5"), int16_t{4});
    EXPECT_EQ(kTaggedReader.Whole16("40000"), std::nullopt);
    EXPECT_EQ(kTaggedReader.Whole32("40000"), int32_t{40000});
    EXPECT_EQ(kTaggedReader.Single("1E+300"), std::nullopt);
}

class PureReaders : public FilesTest {};

// A read neither looks at nor changes the running program: the same text
// over the same situation gives the same result whatever the program holds.
TEST_F(PureReaders, ReadingLeavesTheProgramAlone) {
    AddBody("Sun", 330000);
    AddBody("Earth", 1, 1.5e11);
    Module1::Autopilot.apc = 1;
    Module1::Autopilot.ApcLine[1] = "line one";
    ASSERT_TRUE(Module1::SaveSituation(Path("t.orvl")));
    const auto lines = FileLines(Path("t.orvl"));
    const std::string positional = sample::Text(sample::SmallFile());
    const std::string keyValue = "intro\r\noRVALON\r\nobjects\r\n 1 \r\nobjname    1\r\nOne\r\n";

    auto readAll = [&] {
        const files::TaggedRead tagged = files::ReadTaggedSituation(lines, files::Situation{});
        const auto old = Module1::ReadOldSituation(positional, "old.orvl", files::Situation{});
        const auto kv = files::ReadKeyValueSituation(keyValue, files::Situation{});
        EXPECT_TRUE(old && kv);
        return files::WriteTaggedSituation(tagged.situation) + files::WriteTaggedSituation(*old) +
               files::WriteKeyValueSituation(*kv);
    };
    const std::string first = readAll();
    const engine::BodyTable before = Module1::Bodies;
    Module1::Bodies.objname[1] = "Changed";
    Module1::View.ScalePixel = 123;
    EXPECT_EQ(readAll(), first);
    EXPECT_EQ(Module1::Bodies.objname[1], "Changed");
    EXPECT_EQ(Module1::Bodies.objname[2], before.objname[2]);
    EXPECT_EQ(Module1::View.ScalePixel, 123);
    EXPECT_TRUE(host.applied.empty());
}

// The positional reader names its items: item 17 is the zoom, item 53 the
// main window's colour, item 58 the default thrust box's open flag.
TEST(PositionalNamedItems, ItemsLandWhereTheirNamesSay) {
    auto items = sample::SmallFile();
    items[static_cast<int>(files::PositionalItem::ScalePixel) - 1] = "4E-09";
    items[static_cast<int>(files::PositionalItem::BackColor) - 1] = "65280";
    items[static_cast<int>(files::PositionalItem::ThrustBoxOpen) - 1] = "n";
    const auto s = Module1::ReadOldSituation(sample::Text(items), "old.orvl", files::Situation{});
    ASSERT_TRUE(s);
    EXPECT_EQ(s->view.ScalePixel, 4e-9);
    EXPECT_EQ(s->main.BackColor, int32_t{65280});
    EXPECT_FALSE(s->thrustBox.Loaded);
    EXPECT_TRUE(s->held.settings);
    EXPECT_EQ(s->firstRecord, 0);
    EXPECT_EQ(s->lastRecord, 3);
}

}  // namespace
