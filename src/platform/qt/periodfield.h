#pragma once
// The settings windows' period and count boxes: a period is a number with a
// unit option, the same five units in every window; a count is a whole
// number within the range its setting holds. Input that cannot be stored is
// refused with a message naming the field, and nothing comes back.
#include <array>
#include <optional>
#include <string>

class QLineEdit;
class QRadioButton;
class QVBoxLayout;
class QWidget;

namespace platform {

// The box's number (empty: 0) times unitSeconds, as single precision.
std::optional<float> ReadPeriodField(QLineEdit* field, const std::string& fieldName, double unitSeconds);
// Shows a stored period (seconds) so that it reads back the same.
void ShowPeriod(QLineEdit* field, float seconds);
// The box's number (empty: 0) rounded to a whole number, halves to even,
// within lo..hi.
std::optional<long long> ReadWholeField(QLineEdit* field, const std::string& fieldName, long long lo,
                                        long long hi);

// A period box with its unit options "seconds", "minutes", "hours", "Days"
// and "Years". The window keeps its own named pointers to the controls (its
// handlers and tests reach them by those names); this makes, shows and reads
// them through those pointers.
class PeriodBox {
public:
    PeriodBox(QLineEdit*& field, QRadioButton*& seconds, QRadioButton*& minutes, QRadioButton*& hours,
              QRadioButton*& days, QRadioButton*& years);

    // Makes the box (object name fieldName) and then the options (optSeconds
    // .. optYears), all children of parent, so the keyboard meets them in
    // that order. Returns the options stacked, for the window to place.
    QVBoxLayout* Create(QWidget* parent, const char* fieldName);
    std::array<QRadioButton*, 5> Options() const;
    // Seconds per unit of the checked option; nothing when none is checked.
    std::optional<double> Unit() const;
    // A stored period, shown in seconds.
    void Show(float seconds);
    // The typed period in seconds; `unchanged`, the box unread, while no unit
    // is checked.
    std::optional<float> Read(const std::string& fieldName, float unchanged) const;

private:
    QLineEdit*& field_;
    QRadioButton*& seconds_;
    QRadioButton*& minutes_;
    QRadioButton*& hours_;
    QRadioButton*& days_;
    QRadioButton*& years_;
};

}  // namespace platform
