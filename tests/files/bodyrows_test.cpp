// The bodies of a situation value: rows held as far as they were given, the
// rest reading as a fresh table's, and only held rows put into the program.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bodycolumns.h"
#include "files/bodyrows.h"
#include "files/tagged.h"
#include "platform/core/errorrecord.h"

namespace {

// These tests compare sparse body rows with the full engine table. Rows are set by hand, or taken
// from a table by RowsOf. They are read back with fresh values standing in for rows that are not
// held, then copied into a table by PutRows or sent through the tagged text writer and reader. The
// column walks pair the same column of both types through member pointers, so one lambda checks
// each column with its own element type.
TEST(BodyRows, FreshRowsReadAsAFreshTable) {
    const files::BodyRows rows;
    const auto table = std::make_unique<engine::BodyTable>();
    EXPECT_EQ(rows.objects, table->objects);
    EXPECT_EQ(rows.focusobj, table->focusobj);
    EXPECT_EQ(rows.AnyOrientMode, table->AnyOrientMode);
    engine::ForEachBodyColumnOf<files::BodyRows, engine::BodyTable>([&](const auto& mine, const auto& theirs) {
        for (const int i : {-1, 0, 1, 17, engine::MaxBodyIndex, engine::MaxBodyIndex + 1}) {
            // The table cannot be indexed outside its rows, so -1 and MaxBodyIndex + 1 are
            // compared with row 1, an ordinary unset row. Row 0 would not do, because its objname
            // is already filled.
            const int slot = i < 0 || i > engine::MaxBodyIndex ? 1 : i;
            EXPECT_EQ((rows.*mine.member)[i], ((*table).*theirs.member)[slot]) << mine.name << " " << i;
        }
        // A fresh value holds the floating point's name and nothing else.
        EXPECT_EQ((rows.*mine.member).size(), std::string_view(mine.name) == "objname" ? 1 : 0) << mine.name;
    });
}

TEST(BodyRows, WritingPastTheEndHoldsOnlyTheRowsWritten) {
    files::RowColumn<double> c;
    // The size is the highest row written plus one: row 5 gives 6, row 2 changes nothing, row 6
    // gives 7. Rows 0, 1, 3 and 4 lie inside that size but are still not held.
    c.Set(5, 1);
    c.Set(2, 7);
    c.Set(6, 2);
    // A row outside the table is not written, and the failure is recorded
    // where the write was asked for.
    const std::size_t recorded = platform::FailureEntryCount();
    EXPECT_FALSE(c.Set(-1, 9));
    EXPECT_FALSE(c.Set(engine::MaxBodyIndex + 1, 9));
    // Starting from the count taken before the two calls keeps failures recorded earlier out of
    // the check.
    const auto failures = platform::RecordedFailuresSince(recorded);
    ASSERT_EQ(failures.size(), 2u);
    for (const auto& f : failures) EXPECT_NE(f.where.find("bodyrows_test.cpp"), std::string::npos) << f.where;
    const struct {
        int row;
        bool held;
        double value;
    } cases[] = {{-1, false, 0}, {0, false, 0}, {1, false, 0}, {2, true, 7}, {3, false, 0}, {4, false, 0},
                 {5, true, 1},   {6, true, 2},  {7, false, 0}, {engine::MaxBodyIndex + 1, false, 0}};
    // A copy and a move have to carry the held marks along with the values. The move takes from a
    // second copy, so c itself can still be checked.
    const files::RowColumn<double> copy = c;
    files::RowColumn<double> moved = c;
    const files::RowColumn<double> taken = std::move(moved);
    const std::vector<const files::RowColumn<double>*> columns = {&c, &copy, &taken};
    for (const auto* column : columns) {
        const auto& col = *column;
        EXPECT_EQ(col.size(), 7);
        for (const auto& k : cases) {
            EXPECT_EQ(col.Holds(k.row), k.held) << k.row;
            EXPECT_EQ(col[k.row], k.value) << k.row;
        }
    }
}

// Reading a row through a column that could be written adds no row and
// holds none, so putting the value afterwards leaves those rows alone.
TEST(BodyRows, ReadingARowNeitherAddsNorHoldsIt) {
    files::BodyRows rows;
    rows.objmass.Set(1, 3);
    files::BodyRows& writable = rows;
    for (const int i : {-1, 1, 2, 9, engine::MaxBodyIndex, engine::MaxBodyIndex + 1})
        EXPECT_EQ(writable.objmass[i], i == 1 ? 3 : 0) << i;
    EXPECT_EQ(writable.objname[4], "");
    EXPECT_EQ(rows.objmass.size(), 2);
    EXPECT_EQ(rows.objname.size(), 1);
    EXPECT_FALSE(rows.objmass.Holds(0));
    EXPECT_FALSE(rows.objmass.Holds(2));
    auto table = std::make_unique<engine::BodyTable>();
    for (int i = 0; i <= 9; ++i) table->objmass[i] = 100 + i;
    // The put covers all ten rows, yet only row 1 is held and becomes 3. Rows 2 and 9 were read
    // above and keep 102 and 109.
    files::PutRows(rows, *table, 0, 9, [](const auto&) { return true; });
    for (int i = 0; i <= 9; ++i) EXPECT_EQ(table->objmass[i], i == 1 ? 3 : 100 + i) << i;
}

TEST(BodyRows, RowsOfTakesTheBodiesUpToTheCount) {
    auto table = std::make_unique<engine::BodyTable>();
    table->objects = 3;
    table->focusobj = 2;
    table->AnyOrientMode = true;
    // Row 4 is filled although the count is 3, so taking one row too many would show.
    for (int i = 1; i <= 4; ++i) {
        table->objname[i] = "Body " + std::to_string(i);
        table->ElemPeriod[i] = i;
        table->ObjThrustOn[i] = true;
    }
    const files::BodyRows rows = files::RowsOf(*table);
    EXPECT_EQ(rows.objects, 3);
    EXPECT_EQ(rows.focusobj, 2);
    EXPECT_TRUE(rows.AnyOrientMode);
    engine::ForEachBodyColumnOf<files::BodyRows, engine::BodyTable>([&](const auto& mine, const auto& theirs) {
        const auto& column = rows.*mine.member;
        // Rows 0 to 3 make four, also in the columns this test never filled.
        EXPECT_EQ(column.size(), 4) << mine.name;
        for (int i = 0; i <= 3; ++i) EXPECT_EQ(column[i], ((*table).*theirs.member)[i]) << mine.name << " " << i;
    });
    EXPECT_EQ(rows.objname[4], "") << "past the count";
    EXPECT_FALSE(rows.ObjThrustOn[4]);
}

TEST(BodyRows, PutRowsLeavesTheRowsNotHeld) {
    auto table = std::make_unique<engine::BodyTable>();
    for (int i = 0; i <= 4; ++i) {
        table->objmass[i] = 100 + i;
        table->objx[i] = 200 + i;
    }
    files::BodyRows rows;
    // Each held row meets a different limit. Mass row 2 is in range and becomes 5, mass row 4 is
    // past the last row 3 and stays 104, and objx row 1 is in range but its column is turned down,
    // so it stays 201.
    rows.objmass.Set(2, 5);
    rows.objmass.Set(4, 6);
    rows.objx.Set(1, 7);
    files::PutRows(rows, *table, 1, 3, [](const auto& c) { return std::string_view(c.name) == "objmass"; });
    const std::vector<double> mass = {100, 101, 5, 103, 104}, x = {200, 201, 202, 203, 204};
    for (int i = 0; i <= 4; ++i) {
        EXPECT_EQ(table->objmass[i], mass[static_cast<std::size_t>(i)]) << i;
        EXPECT_EQ(table->objx[i], x[static_cast<std::size_t>(i)]) << i;
    }
}

TEST(BodyRows, ReadValueHoldsTheFileBodiesOnly) {
    files::Situation written;
    written.bodies.objects = 2;
    written.bodies.objname.Set(1, "Sun");
    written.bodies.objname.Set(2, "Earth");
    const std::string text = files::WriteTaggedSituation(written);
    const files::TaggedRead read = files::ReadTaggedSituation(files::SplitSituationText(text), files::Situation{});
    ASSERT_TRUE(read.report.Empty());
    engine::ForEachBodyColumn<files::BodyRows>([&](const auto& c) {
        // Two bodies and row 0 make three rows. ObjTrailColor is named apart because it has to be
        // filled whether or not it has a line in the file.
        const bool inFile = c.line != engine::NotInFile || std::string_view(c.name) == "ObjTrailColor";
        EXPECT_EQ((read.situation.bodies.*c.member).size(), inFile ? 3 : 0) << c.name;
    });
    EXPECT_EQ(read.situation.bodies.objname[2], "Earth");
    // Writing the value just read must give the same text, so the round trip loses nothing the
    // file holds.
    EXPECT_EQ(files::WriteTaggedSituation(read.situation), text);
}

}  // namespace
