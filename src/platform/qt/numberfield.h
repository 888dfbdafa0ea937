#pragma once
// Reading a number a user typed into a field. Every window reads its number
// fields through here, so a slip such as "abc" is never taken as 0.
#include <optional>
#include <string>
#include <vector>

class QWidget;
class QLineEdit;
class QComboBox;
class QString;

namespace platform {

// The text of a field read as a number:
// - text that begins with a number is read the lenient way (platform::Val),
//   so pasted values with a unit or a trailing remark keep working, with
//   its decimal and group marks read by the one rule of typednumber.h
//   ("2,5" is 2.5);
// - an empty (or all blank) field gives `emptyValue`;
// - text that holds no number at all, or a number too large for a double
//   ("1e99999"), is refused: a message names the field,
//   the field gets the focus, and nothing comes back, so the caller applies
//   nothing.
std::optional<double> ReadNumberField(const QString& text, const std::string& fieldName,
                                      QWidget* field = nullptr, double emptyValue = 0.0);
std::optional<double> ReadNumberField(QLineEdit* field, const std::string& fieldName,
                                      double emptyValue = 0.0);
std::optional<double> ReadNumberField(QComboBox* field, const std::string& fieldName,
                                      double emptyValue = 0.0);

// One field of a window as the refusal names it.
struct NumberFieldSpec {
    QWidget* field;  // a QLineEdit, QComboBox or QPlainTextEdit
    std::string name;
};
// Checks fields in order before anything is applied: false at the first one
// whose text holds no number (refused as ReadNumberField does). Hidden
// fields and empty ones pass.
bool CheckNumberFields(const std::vector<NumberFieldSpec>& fields);

// The refusal text for a field, e.g. "Mass: please type a number."
std::string NumberFieldMessage(const std::string& fieldName);
// A field's text refused: the message, over the field's window, then the
// keyboard back in the field, its text selected for typing over.
void RefuseField(const std::string& message, QWidget* field);

}  // namespace platform
