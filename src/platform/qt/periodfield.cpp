/*
 * Turns typed text into period and count values, and puts stored periods back on screen. Each read
 * goes through ReadNumberField first, which has already shown its message when it returns nothing,
 * so the readers here only report their own range failures. PeriodBox adds the unit: Read finds
 * the checked option's factor and hands it to ReadPeriodField.
 */
#include "platform/qt/periodfield.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

#include "platform/core/numtext.h"
#include "platform/core/period.h"
#include "platform/qt/numberfield.h"
#include "platform/qt/prompts.h"
#include "platform/qt/textfit.h"

namespace platform {

std::optional<float> ReadPeriodField(QLineEdit* field, const std::string& fieldName, double unitSeconds) {
    const auto number = ReadNumberField(field, fieldName);
    if (!number) return std::nullopt;
    const auto seconds = PeriodSeconds(*number, unitSeconds);
    if (!seconds) {
        RefuseField(fieldName + ": the period is too long.", field);
    }
    return seconds;
}

void ShowPeriod(QLineEdit* field, float seconds) {
    HoldsNumbers(field);
    field->setText(QString::fromStdString(PeriodText(static_cast<double>(seconds), true)));
}

std::optional<long long> ReadWholeField(QLineEdit* field, const std::string& fieldName, long long lo,
                                        long long hi) {
    const auto number = ReadNumberField(field, fieldName);
    if (!number) return std::nullopt;
    // Rounding comes before the range test, so with lo 1 a typed 0.5 becomes 0 and is refused,
    // while 1.5 becomes 2 and passes. An empty box counts as 0.
    const double v = RoundHalfEven(*number);
    // Negated so that a NaN, which fails both comparisons, is refused before the cast.
    if (!(v >= static_cast<double>(lo) && v <= static_cast<double>(hi))) {
        RefuseField(fieldName + ": please type a whole number from " + std::to_string(lo) + " to " +
                        std::to_string(hi) + ".",
                    field);
        return std::nullopt;
    }
    return static_cast<long long>(v);
}

// Binds to the window's own pointers, which must outlive this object; Create fills them in later.
PeriodBox::PeriodBox(QLineEdit*& field, QRadioButton*& seconds, QRadioButton*& minutes, QRadioButton*& hours,
                     QRadioButton*& days, QRadioButton*& years)
    : field_(field), seconds_(seconds), minutes_(minutes), hours_(hours), days_(days), years_(years) {}

QVBoxLayout* PeriodBox::Create(QWidget* parent, const char* fieldName) {
    field_ = new QLineEdit(parent);
    field_->setObjectName(fieldName);
    // The reference member lets the loop below set the window's pointer even through a const Made.
    struct Made {
        QRadioButton*& option;
        const char* caption;
        const char* name;
    };
    auto* stack = new QVBoxLayout;
    for (const Made& m : {Made{seconds_, "seconds", "optSeconds"}, Made{minutes_, "minutes", "optMinutes"},
                          Made{hours_, "hours", "optHours"}, Made{days_, "Days", "optDays"},
                          Made{years_, "Years", "optYears"}}) {
        m.option = new QRadioButton(m.caption, parent);
        m.option->setObjectName(m.name);
        stack->addWidget(m.option);
    }
    return stack;
}

std::array<QRadioButton*, 5> PeriodBox::Options() const { return {seconds_, minutes_, hours_, days_, years_}; }

std::optional<double> PeriodBox::Unit() const {
    // Same order as Options(), since one index serves both: hours is index 2, so 1.5 hours reads
    // as 5400 seconds.
    constexpr std::array<double, 5> kSecondsPer{1, 60, 3600, 86400, SecondsPerYear};
    const auto options = Options();
    for (std::size_t u = 0; u < options.size(); ++u)
        if (options[u] && options[u]->isChecked()) return kSecondsPer[u];
    return std::nullopt;
}

void PeriodBox::Show(float seconds) {
    ShowPeriod(field_, seconds);
    // The number shown is in seconds; with hours left checked, 7200 would read back as 7200 hours.
    seconds_->setChecked(true);
}

std::optional<float> PeriodBox::Read(const std::string& fieldName, float unchanged) const {
    const auto unit = Unit();
    if (!unit) return unchanged;
    return ReadPeriodField(field_, fieldName, *unit);
}

}  // namespace platform
