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

template <class T>
struct BodyColumn {
    BodyArray<T> BodyTable::*member;
    const char* name;
    ColumnKind kind;
    int line;  // line of the body record (0 = the name), or NotInFile
};

// Calls visit(BodyColumn<T>) for every per-body column, the stored ones in
// their record order.
template <class Visit>
constexpr void ForEachBodyColumn(Visit&& visit) {
    using K = ColumnKind;
    using S = std::string;
    visit(BodyColumn<S>{&BodyTable::objname, "objname", K::Text, 0});
    visit(BodyColumn<double>{&BodyTable::objmass, "objmass", K::Number, 1});
    visit(BodyColumn<S>{&BodyTable::objref, "objref", K::Text, 2});
    visit(BodyColumn<int32_t>{&BodyTable::objcolor, "objcolor", K::Whole, 3});
    visit(BodyColumn<double>{&BodyTable::objsize, "objsize", K::Number, 4});
    visit(BodyColumn<double>{&BodyTable::objx, "objx", K::Number, 5});
    visit(BodyColumn<double>{&BodyTable::objy, "objy", K::Number, 6});
    visit(BodyColumn<double>{&BodyTable::objz, "objz", K::Number, 7});
    visit(BodyColumn<double>{&BodyTable::objvx, "objvx", K::Number, 8});
    visit(BodyColumn<double>{&BodyTable::objvy, "objvy", K::Number, 9});
    visit(BodyColumn<double>{&BodyTable::objvz, "objvz", K::Number, 10});
    visit(BodyColumn<float>{&BodyTable::objdirx, "objdirx", K::Single, 11});
    visit(BodyColumn<float>{&BodyTable::objdiry, "objdiry", K::Single, 12});
    visit(BodyColumn<float>{&BodyTable::objdirz, "objdirz", K::Single, 13});
    visit(BodyColumn<int16_t>{&BodyTable::ObjOrientMode, "ObjOrientMode", K::OrientDigit, 14});
    visit(BodyColumn<S>{&BodyTable::ObjOrientText, "ObjOrientText", K::OrientRest, 14});
    // Derived from the colour on reading, or kept only while running.
    visit(BodyColumn<int32_t>{&BodyTable::ObjTrailColor, "ObjTrailColor", K::NotStored, NotInFile});
    visit(BodyColumn<float>{&BodyTable::ObjThrust, "ObjThrust", K::NotStored, NotInFile});
    visit(BodyColumn<bool>{&BodyTable::ObjThrustOn, "ObjThrustOn", K::NotStored, NotInFile});
    visit(BodyColumn<int16_t>{&BodyTable::ObjOrientRef, "ObjOrientRef", K::NotStored, NotInFile});
    visit(BodyColumn<int16_t>{&BodyTable::ElementsRefIndex, "ElementsRefIndex", K::NotStored, NotInFile});
    visit(BodyColumn<bool>{&BodyTable::OutputBody, "OutputBody", K::NotStored, NotInFile});
    visit(BodyColumn<double>{&BodyTable::ElemSemiMajorAxis, "ElemSemiMajorAxis", K::NotStored, NotInFile});
    visit(BodyColumn<double>{&BodyTable::ElemEccentricity, "ElemEccentricity", K::NotStored, NotInFile});
    visit(BodyColumn<double>{&BodyTable::ElemInclination, "ElemInclination", K::NotStored, NotInFile});
    visit(BodyColumn<double>{&BodyTable::ElemArgPeriapsis, "ElemArgPeriapsis", K::NotStored, NotInFile});
    visit(BodyColumn<double>{&BodyTable::ElemLonAscNode, "ElemLonAscNode", K::NotStored, NotInFile});
    visit(BodyColumn<double>{&BodyTable::ElemMeanAnomaly, "ElemMeanAnomaly", K::NotStored, NotInFile});
    visit(BodyColumn<double>{&BodyTable::ElemTrueAnomaly, "ElemTrueAnomaly", K::NotStored, NotInFile});
    visit(BodyColumn<double>{&BodyTable::ElemTrueLongitude, "ElemTrueLongitude", K::NotStored, NotInFile});
    visit(BodyColumn<double>{&BodyTable::ElemPeriod, "ElemPeriod", K::NotStored, NotInFile});
    visit(BodyColumn<double>{&BodyTable::ElemPeriapsisDist, "ElemPeriapsisDist", K::NotStored, NotInFile});
    visit(BodyColumn<double>{&BodyTable::ElemApoapsisDist, "ElemApoapsisDist", K::NotStored, NotInFile});
    visit(BodyColumn<double>{&BodyTable::PrevScreenX, "PrevScreenX", K::NotStored, NotInFile});
    visit(BodyColumn<double>{&BodyTable::PrevScreenY, "PrevScreenY", K::NotStored, NotInFile});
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
