#pragma once
// The batch orbit report: every situation file of one folder opened in turn
// and reported as one line of orbital elements in "test.txt" there.
#include <string>

namespace files {

// One report line of the loaded situation, with its CR LF: the simulated
// time in years and ",", then per body its name, the six elements about its
// reference body (the last body bearing its reference name, else body 0),
// its position (m) and velocity (m/s), 13 fields joined by ",", bodies
// separated by ", ,". Computes the elements of every body on the way.
std::string BatchOrbitLine();

}  // namespace files

namespace Module1 {

// Opens every "*.orvl" file of folder in name order, each replacing the
// running situation, and appends the line of each one that loaded to
// folder/"test.txt". A report file that cannot be appended to is reported
// and ends the batch. Returns the number of lines written.
int WriteBatchOrbitReport(const std::string& folder);

}  // namespace Module1
