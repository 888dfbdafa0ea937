#pragma once
// The per-body columns of the body table, declared once. Deletion shifts
// every column, the tagged writer and reader store the ones with a place in
// the body record, and tests compare tables column by column, all from this
// one list, so a new column cannot be forgotten in one of them.
#include <cstdint>
#include <string>

#include "engine/state.h"

namespace engine {

// How a column is held in the tagged body record.
enum class ColumnKind {
    Text,         // the whole line
    Number,       // a double, every digit kept
    Whole,        // a 32-bit whole number
    Single,       // a single-precision number
    OrientDigit,  // the orientation mode: one digit 0..4 opening its line
    OrientRest,   // the rest of the orientation line
    NotStored,    // not in the file
};

// Lines of a body record after its opening blank line; the last three are
// reserved.
inline constexpr int BodyRecordLines = 18;
inline constexpr int NotInFile = -1;

// A column of a body table (engine::BodyTable, or any table built on
// BodyColumnSet).
template <class T, class Table = BodyTable>
struct BodyColumn {
    typename Table::template ColumnOf<T> Table::*member;
    const char* name;
    ColumnKind kind;
    int line;  // line of the body record (0 = the name), or NotInFile
};

// Calls visit(BodyColumn<T, Tables>...) for every per-body column, the stored
// ones in their record order: with two tables, the same column of each.
template <class... Tables, class Visit>
constexpr void ForEachBodyColumnOf(Visit&& visit) {
    using K = ColumnKind;
    using S = std::string;
    visit(BodyColumn<S, Tables>{&Tables::objname, "objname", K::Text, 0}...);
    visit(BodyColumn<double, Tables>{&Tables::objmass, "objmass", K::Number, 1}...);
    visit(BodyColumn<S, Tables>{&Tables::objref, "objref", K::Text, 2}...);
    visit(BodyColumn<int32_t, Tables>{&Tables::objcolor, "objcolor", K::Whole, 3}...);
    visit(BodyColumn<double, Tables>{&Tables::objsize, "objsize", K::Number, 4}...);
    visit(BodyColumn<double, Tables>{&Tables::objx, "objx", K::Number, 5}...);
    visit(BodyColumn<double, Tables>{&Tables::objy, "objy", K::Number, 6}...);
    visit(BodyColumn<double, Tables>{&Tables::objz, "objz", K::Number, 7}...);
    visit(BodyColumn<double, Tables>{&Tables::objvx, "objvx", K::Number, 8}...);
    visit(BodyColumn<double, Tables>{&Tables::objvy, "objvy", K::Number, 9}...);
    visit(BodyColumn<double, Tables>{&Tables::objvz, "objvz", K::Number, 10}...);
    visit(BodyColumn<float, Tables>{&Tables::objdirx, "objdirx", K::Single, 11}...);
    visit(BodyColumn<float, Tables>{&Tables::objdiry, "objdiry", K::Single, 12}...);
    visit(BodyColumn<float, Tables>{&Tables::objdirz, "objdirz", K::Single, 13}...);
    visit(BodyColumn<int16_t, Tables>{&Tables::ObjOrientMode, "ObjOrientMode", K::OrientDigit, 14}...);
    visit(BodyColumn<S, Tables>{&Tables::ObjOrientText, "ObjOrientText", K::OrientRest, 14}...);
    // Derived from the colour on reading, or kept only while running.
    visit(BodyColumn<int32_t, Tables>{&Tables::ObjTrailColor, "ObjTrailColor", K::NotStored, NotInFile}...);
    visit(BodyColumn<float, Tables>{&Tables::ObjThrust, "ObjThrust", K::NotStored, NotInFile}...);
    visit(BodyColumn<bool, Tables>{&Tables::ObjThrustOn, "ObjThrustOn", K::NotStored, NotInFile}...);
    visit(BodyColumn<int16_t, Tables>{&Tables::ObjOrientRef, "ObjOrientRef", K::NotStored, NotInFile}...);
    visit(BodyColumn<int16_t, Tables>{&Tables::ElementsRefIndex, "ElementsRefIndex", K::NotStored, NotInFile}...);
    visit(BodyColumn<bool, Tables>{&Tables::OutputBody, "OutputBody", K::NotStored, NotInFile}...);
    visit(BodyColumn<double, Tables>{&Tables::ElemSemiMajorAxis, "ElemSemiMajorAxis", K::NotStored, NotInFile}...);
    visit(BodyColumn<double, Tables>{&Tables::ElemEccentricity, "ElemEccentricity", K::NotStored, NotInFile}...);
    visit(BodyColumn<double, Tables>{&Tables::ElemInclination, "ElemInclination", K::NotStored, NotInFile}...);
    visit(BodyColumn<double, Tables>{&Tables::ElemArgPeriapsis, "ElemArgPeriapsis", K::NotStored, NotInFile}...);
    visit(BodyColumn<double, Tables>{&Tables::ElemLonAscNode, "ElemLonAscNode", K::NotStored, NotInFile}...);
    visit(BodyColumn<double, Tables>{&Tables::ElemMeanAnomaly, "ElemMeanAnomaly", K::NotStored, NotInFile}...);
    visit(BodyColumn<double, Tables>{&Tables::ElemTrueAnomaly, "ElemTrueAnomaly", K::NotStored, NotInFile}...);
    visit(BodyColumn<double, Tables>{&Tables::ElemTrueLongitude, "ElemTrueLongitude", K::NotStored, NotInFile}...);
    visit(BodyColumn<double, Tables>{&Tables::ElemPeriod, "ElemPeriod", K::NotStored, NotInFile}...);
    visit(BodyColumn<double, Tables>{&Tables::ElemPeriapsisDist, "ElemPeriapsisDist", K::NotStored, NotInFile}...);
    visit(BodyColumn<double, Tables>{&Tables::ElemApoapsisDist, "ElemApoapsisDist", K::NotStored, NotInFile}...);
    visit(BodyColumn<double, Tables>{&Tables::PrevScreenX, "PrevScreenX", K::NotStored, NotInFile}...);
    visit(BodyColumn<double, Tables>{&Tables::PrevScreenY, "PrevScreenY", K::NotStored, NotInFile}...);
}

// The columns of one table (engine::BodyTable unless another is named).
template <class Table = BodyTable, class Visit>
constexpr void ForEachBodyColumn(Visit&& visit) {
    ForEachBodyColumnOf<Table>(static_cast<Visit&&>(visit));
}

constexpr int CountBodyColumns() {
    int n = 0;
    ForEachBodyColumn([&n](const auto&) { ++n; });
    return n;
}

// Every per-body array is one pointer wide; besides them the table holds only
// its count, the orientation flag and the focus (two words). A column added
// to the table and not to the list above stops the build here.
static_assert(sizeof(BodyTable) == sizeof(BodyArray<int>) * (CountBodyColumns() + 2),
              "a per-body column is missing from ForEachBodyColumn");

}  // namespace engine
