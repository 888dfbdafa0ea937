#pragma once
// Creating many bodies at once from the create-many form: each of eight
// parameters drawn from its distribution, every body placed on its orbit about
// the reference body (or its system's barycentre).
#include <optional>
#include <string>

#include "engine/createblock.h"

namespace engine {

// Unit factors of the create-many form: the typed value times the factor is
// the stored unit (Earth masses, km, radians; the size factor gives a
// diameter in km, then km to metres).
struct CreateUnitFactors {
    static constexpr double EarthMass = 1;
    static constexpr double JupiterMass = 314.483728404982;
    static constexpr double SunMass = 332946.050894784;
    static constexpr double Kilogram = 1 / 5.97369125232006e24;
    static constexpr double Meter = 0.001;
    static constexpr double Kilometer = 1;
    static constexpr double AstronomicalUnit = 149597870691.0 / 1000;
    static constexpr double LightYear = 9.4605e15 / 1000;
    static constexpr double Degree = 3.14159265358979 / 180;
    static constexpr double Radian = 1;
    static constexpr double Radius = 2;  // radius to diameter
    static constexpr double Diameter = 1;
    static constexpr double KmToMetres = 1000;
};
double MassFactor(MassUnit u);
double LengthFactor(LengthUnit u);

// The most bodies the table holds.
inline constexpr int MaxCreatedBodies = 10000;

struct GenerateOutcome {
    int created = 0;
    // Empty when the batch went ahead; otherwise the message for the user,
    // and the body table is as it was.
    std::string refusal;
};

// Adds the bodies the form describes (its count, whole part), draws every
// parameter from the platform generator (not reseeded here) and places each
// body; then refreshes the body lists and labels. An empty box reads as 0.
//
// The batch is refused, before any body is added, when the count (its whole
// part) is below 1, when the reference names no body that existed before
// the batch and is neither "Floating" nor empty (CreationReference), when
// the table cannot hold the bodies, when an eccentricity drawn evenly or
// linearly can leave 0 <= e < 1 (normal draws are redrawn until they fall
// inside), or when a value comes out beyond the range of a double.
GenerateOutcome GenerateBodies(const CreateObjectsForm& form);

// The body a batch of new bodies goes about, named by the reference text:
// the last body of that name; the floating focus point (0) for "Floating"
// when no body bears that name, and for an empty text, the body table's two
// ways of saying "no reference"; nothing for any other name.
std::optional<int> CreationReference(const std::string& name);

// The name of a new body i (1-based, the index it gets): the typed name, with
// " " and i when a body 1..i-1 has that name in any case mix, then "b"
// appended while a body 1..i-1 has exactly that name.
std::string UniqueCreatedName(const std::string& typed, int i);

}  // namespace engine

namespace Module1 {
// A normal deviate with that mean and standard deviation, by the polar method
// on the platform generator (at least two draws per call).
double GaussianRandom(double mean, double sd);
}  // namespace Module1
