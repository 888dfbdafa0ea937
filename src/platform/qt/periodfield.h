#pragma once
// The settings windows' period and count boxes: a period is a number with a
// unit option, each window with its own table of units; a count is a whole
// number within the range its setting holds. Input that cannot be stored is
// refused with a message naming the field, and nothing comes back.
#include <optional>
#include <string>
#include <vector>

class QLineEdit;
class QRadioButton;

namespace platform {

struct UnitOption {
    QRadioButton* option;
    double seconds;  // seconds per unit
};

// Seconds per unit of the checked option; nothing when none is checked.
std::optional<double> CheckedUnit(const std::vector<UnitOption>& units);

// The box's number (empty: 0) times unitSeconds, as single precision.
std::optional<float> ReadPeriodField(QLineEdit* field, const std::string& fieldName, double unitSeconds);
// Shows a stored period (seconds) so that it reads back the same.
void ShowPeriod(QLineEdit* field, float seconds);
// The box's number (empty: 0) rounded to a whole number, halves to even,
// within lo..hi.
std::optional<long long> ReadWholeField(QLineEdit* field, const std::string& fieldName, long long lo,
                                        long long hi);

}  // namespace platform
