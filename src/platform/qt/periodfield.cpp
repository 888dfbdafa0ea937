#include "platform/qt/periodfield.h"

#include <QLineEdit>
#include <QRadioButton>

#include <cmath>

#include "platform/core/numtext.h"
#include "platform/core/period.h"
#include "platform/qt/numberfield.h"
#include "platform/qt/prompts.h"
#include "platform/qt/textfit.h"

namespace platform {

std::optional<double> CheckedUnit(const std::vector<UnitOption>& units) {
    for (const UnitOption& u : units)
        if (u.option && u.option->isChecked()) return u.seconds;
    return std::nullopt;
}

std::optional<float> ReadPeriodField(QLineEdit* field, const std::string& fieldName, double unitSeconds) {
    const auto number = ReadNumberField(field, fieldName);
    if (!number) return std::nullopt;
    const auto seconds = PeriodSeconds(*number, unitSeconds);
    if (!seconds) {
        MsgBox(fieldName + ": the period is too long.", "Orvalon", MsgButtons::Ok, field);
        if (field) field->setFocus();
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
    const double v = RoundHalfEven(*number);
    if (!(v >= static_cast<double>(lo) && v <= static_cast<double>(hi))) {
        MsgBox(fieldName + ": please type a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
                   ".",
               "Orvalon", MsgButtons::Ok, field);
        if (field) field->setFocus();
        return std::nullopt;
    }
    return static_cast<long long>(v);
}

}  // namespace platform
