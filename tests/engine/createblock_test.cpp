/*
 * Pins the fixed-width text that holds the settings of a Create Objects command, and the way back
 * from it. A form is composed into 23 columns of 20 characters, followed by the colour as a
 * number. Reading back takes a full command line, in which the block follows a prefix and the
 * command name. Most tests start from one filled-in form and alter a few fields, so a misplaced
 * column shows at a known position. Composing accepts texts that are too long, and a separate
 * check reports them.
 */
#include "engine/createblock.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {

namespace {

// The block's text at 1-based character `at`, `len` long.
std::string At(const std::string& block, int at, int len) {
    // Asking for more than the block still holds gives a shorter text, so a comparison with a
    // padded column also fails when the block ends early.
    return block.substr(static_cast<std::size_t>(at - 1), static_cast<std::size_t>(len));
}

std::string Pad(std::string s) {
    s.resize(20, ' ');
    return s;
}

// The entries go by parameter slot, not by block order: semi-major axis is slot 0 and size slot 1,
// yet the block puts size first. Each value is followed by its own spread. The values differ from
// one another so that swapped columns are noticed.
CreateObjectsForm FullForm() {
    CreateObjectsForm f;
    f.name = "Rock";
    f.reference = "Jupiter";
    f.count = "12";
    f.radius = false;
    const char* values[] = {"5,2", "10", "0.05", "3", "1e-6", "0..360", "90", "180"};
    const char* spreads[] = {"1", "20", "0", "100", "50", "100", "100", "100"};
    for (std::size_t i = 0; i < 8; ++i) {
        f.value[i] = values[i];
        f.spread[i] = spreads[i];
    }
    f.length = LengthUnit::Kilometers;
    f.mass = MassUnit::Jupiter;
    f.barycentre = true;
    f.radians = false;
    f.color = 16777215;
    return f;
}

// A command line as the autopilot editor stores it.
std::string CommandLine(const std::string& block) {
    // The prefix is 23 characters and a blank, and the name is padded to 20, so the name starts at
    // index 24 and the block at index 44.
    return std::string(23, '0') + " " + "Create Objects      " + block;
}

}  // namespace

// Column k starts at character 20 * (k - 1) + 1, so mass, the twelfth, stands at 221.
TEST(CreateBlock, ColumnsStandAtTheirPlaces) {
    const std::string b = ComposeCreateBlock(FullForm());
    EXPECT_EQ(At(b, 1, 20), Pad("Rock"));
    EXPECT_EQ(At(b, 21, 20), Pad("Jupiter"));
    EXPECT_EQ(At(b, 41, 20), Pad("12"));
    EXPECT_EQ(At(b, 61, 20), Pad("10"));     // size (a diameter as typed)
    EXPECT_EQ(At(b, 81, 20), Pad("20"));     // size spread
    EXPECT_EQ(At(b, 101, 20), Pad("5,2"));   // semi-major axis, comma kept
    EXPECT_EQ(At(b, 221, 20), Pad("1e-6"));  // mass
    EXPECT_EQ(At(b, 261, 20), Pad("0..360"));
    EXPECT_EQ(At(b, 381, 20), Pad("km"));
    EXPECT_EQ(At(b, 401, 20), Pad("Jupiter"));
    EXPECT_EQ(At(b, 421, 20), Pad("barycenter"));
    EXPECT_EQ(At(b, 441, 20), Pad("degrees"));
    // A colour that is not negative gets a leading blank where the minus sign would be. It is not
    // padded at the end, so the block is 460 + 9 = 469 long.
    EXPECT_EQ(b.substr(460), " 16777215");
    EXPECT_EQ(b.size(), 469u);
}

TEST(CreateBlock, EdgeTexts) {
    auto f = FullForm();
    // A text of exactly 20 characters leaves no blank before the next column, so columns can be
    // told apart by position but not by searching for blanks.
    f.name = std::string(20, 'N');
    std::string b = ComposeCreateBlock(f);
    EXPECT_EQ(At(b, 20, 2), "NJ");

    f.name.clear();
    b = ComposeCreateBlock(f);
    EXPECT_EQ(At(b, 1, 20), std::string(20, ' '));

    f.color = -5;
    EXPECT_EQ(ComposeCreateBlock(f).substr(460), "-5");
}

TEST(CreateBlock, SizeColumnHoldsADiameter) {
    struct Case {
        const char* typed;
        bool radius;
        const char* column;
    };
    // A radius is doubled and written anew, with a comma read as the decimal sign: "1,5" gives 3,
    // and 0.25 gives ".5" without a leading zero. A diameter is copied as typed, comma included.
    for (const Case c : {Case{"1,5", true, "3"}, Case{"0.25", true, ".5"}, Case{"-2", true, "-4"},
                         Case{"1,5", false, "1,5"}}) {
        SCOPED_TRACE(c.typed);
        auto f = FullForm();
        f.radius = c.radius;
        f.value[engine::ParamSlot(CreateParam::Size)] = c.typed;
        EXPECT_EQ(At(ComposeCreateBlock(f), 61, 20), Pad(c.column));
    }
}

TEST(CreateBlock, OverlongColumnIsFoundAndShiftsTheRest) {
    auto f = FullForm();
    EXPECT_FALSE(CreateBlockOverflow(f).has_value());
    // One character over the width. The result is the column's number counted from 1, and column 6
    // is the one that starts at 101.
    f.value[engine::ParamSlot(CreateParam::SemiMajorAxis)] = std::string(21, '1');
    ASSERT_EQ(CreateBlockOverflow(f), 6);
    EXPECT_EQ(CreateColumnName(6), "Semi-major axis");
    // Composed anyway, the next column moves one place right.
    EXPECT_EQ(At(ComposeCreateBlock(f), 121, 3), "11 ");
    // The shift does not carry on: the eccentric text takes a blank from the next column's
    // padding, and 0.05 stands at 141 as usual.
    EXPECT_EQ(At(ComposeCreateBlock(f), 141, 4), "0.05");

    f = FullForm();
    f.reference = std::string(21, 'R');
    EXPECT_EQ(CreateBlockOverflow(f), 2);
    f = FullForm();
    f.spread[engine::ParamSlot(CreateParam::MeanAnomaly)] = std::string(20, '9');  // exactly fits
    EXPECT_FALSE(CreateBlockOverflow(f).has_value());
}

// The block has no place for the choice between radius and diameter. A radius of 2 therefore comes
// back as a size of 4, while the other fields return as they were entered.
TEST(CreateBlock, ComposedBlockReadsBack) {
    auto f = FullForm();
    f.radius = true;
    f.value[engine::ParamSlot(CreateParam::Size)] = "2";
    f.radians = true;
    const std::string line = CommandLine(ComposeCreateBlock(f));
    ASSERT_TRUE(IsCreateObjectsLine(line));

    const LoadedCreateCommand c = ReadCreateCommand(line);
    EXPECT_EQ(c.name, "Rock");
    EXPECT_EQ(c.reference, "Jupiter");
    EXPECT_EQ(c.count, "12");
    for (std::size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(c.value[i], i == engine::ParamSlot(CreateParam::Size) ? std::string("4") : f.value[i]);
        EXPECT_EQ(c.spread[i], f.spread[i]);
    }
    EXPECT_EQ(c.length, LengthUnit::Kilometers);
    EXPECT_EQ(c.mass, MassUnit::Jupiter);
    EXPECT_EQ(c.barycentre, true);
    EXPECT_EQ(c.radians, true);
    EXPECT_EQ(c.color, 16777215);

    // Every other choice reads back too.
    f.length = LengthUnit::Meters;
    f.mass = MassUnit::Kilograms;
    f.barycentre = false;
    f.radians = false;
    const LoadedCreateCommand d = ReadCreateCommand(CommandLine(ComposeCreateBlock(f)));
    EXPECT_EQ(d.length, LengthUnit::Meters);
    EXPECT_EQ(d.mass, MassUnit::Kilograms);
    EXPECT_EQ(d.barycentre, false);
    EXPECT_EQ(d.radians, false);
}

TEST(CreateBlock, UnknownWordsAndColoursLeaveTheirChoiceUnset) {
    std::string block = ComposeCreateBlock(FullForm());
    // Offsets here count from 0, so 380 is character 381. The replacements keep the length, so
    // later columns stay in place. "Km" is not accepted for "km", as case matters.
    block.replace(380, 2, "Km");          // length unit
    block.replace(400, 7, "Neptune");     // mass unit
    block.replace(460, 9, "abc");         // colour: no number is black
    LoadedCreateCommand c = ReadCreateCommand(CommandLine(block));
    EXPECT_FALSE(c.length.has_value());
    EXPECT_FALSE(c.mass.has_value());
    EXPECT_EQ(c.color, 0);

    // The number is read with a decimal comma and rounded, so 1,6 gives 2. The next value is too
    // large for a 32-bit integer and leaves the colour unset, unlike a text without a number,
    // which gives 0.
    block.replace(460, 3, " 1,6");
    EXPECT_EQ(ReadCreateCommand(CommandLine(block)).color, 2);
    block.replace(460, 4, " 99999999999");
    EXPECT_FALSE(ReadCreateCommand(CommandLine(block)).color.has_value());
}

TEST(CreateBlock, OnlyAWholeCommandLineIsLoaded) {
    const std::string block = ComposeCreateBlock(FullForm());
    EXPECT_FALSE(IsCreateObjectsLine(block));
    EXPECT_FALSE(IsCreateObjectsLine(""));
    EXPECT_TRUE(IsCreateObjectsLine(CommandLine(block)));
    std::string lower = CommandLine(block);
    // Index 24 is the first letter of the command name, and a change of case there is enough for
    // the line to be refused.
    lower[24] = 'c';
    EXPECT_FALSE(IsCreateObjectsLine(lower));
}

TEST(CreateBlock, SpreadCaptions) {
    EXPECT_EQ(SpreadKindOf("+/- %"), SpreadKind::Percent);
    EXPECT_EQ(SpreadKindOf("1 SD"), SpreadKind::StdDev);
    EXPECT_EQ(SpreadKindOf("(Start, End)"), SpreadKind::Linear);
    // An unknown caption falls back to Linear instead of failing. The loop below makes sure that
    // each kind's own caption leads back to it.
    EXPECT_EQ(SpreadKindOf("anything"), SpreadKind::Linear);
    for (SpreadKind k : {SpreadKind::Percent, SpreadKind::StdDev, SpreadKind::Linear})
        EXPECT_EQ(SpreadKindOf(SpreadCaption(k)), k);
}

}  // namespace engine
