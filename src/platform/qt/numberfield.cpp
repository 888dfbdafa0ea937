#include "platform/qt/numberfield.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QString>

#include "platform/core/typednumber.h"
#include "platform/qt/prompts.h"

namespace platform {

std::string NumberFieldMessage(const std::string& fieldName) {
    return fieldName + ": please type a number.";
}

void RefuseField(const std::string& message, QWidget* field) {
    // The field is looked at again only if it is still there once the
    // message is answered.
    const QPointer<QWidget> alive(field);
    MsgBox(message, "Orvalon", MsgButtons::Ok, field ? field->window() : nullptr);
    if (QWidget* f = alive.data()) {
        f->setFocus();
        if (auto* edit = qobject_cast<QLineEdit*>(f)) edit->selectAll();
    }
}

std::optional<double> ReadNumberField(const QString& text, const std::string& fieldName, QWidget* field,
                                      double emptyValue) {
    const std::string s = text.toStdString();
    if (text.trimmed().isEmpty()) return emptyValue;
    // A number too large for any value ("1e99999") is refused as a slip is,
    // rather than taken as the largest value there is.
    if (HoldsTypedNumber(s) && !TypedNumberOverflows(s)) return ReadTypedNumber(s);
    RefuseField(NumberFieldMessage(fieldName), field);
    return std::nullopt;
}

std::optional<double> ReadNumberField(QLineEdit* field, const std::string& fieldName, double emptyValue) {
    if (!field) return emptyValue;
    return ReadNumberField(field->text(), fieldName, field, emptyValue);
}

std::optional<double> ReadNumberField(QComboBox* field, const std::string& fieldName, double emptyValue) {
    if (!field) return emptyValue;
    return ReadNumberField(field->currentText(), fieldName, field, emptyValue);
}

bool CheckNumberFields(const std::vector<NumberFieldSpec>& fields) {
    for (const NumberFieldSpec& f : fields) {
        if (!f.field || f.field->isHidden()) continue;
        QString text;
        if (auto* e = qobject_cast<QLineEdit*>(f.field))
            text = e->text();
        else if (auto* c = qobject_cast<QComboBox*>(f.field))
            text = c->currentText();
        else if (auto* p = qobject_cast<QPlainTextEdit*>(f.field))
            text = p->toPlainText();
        if (!ReadNumberField(text, f.name, f.field)) return false;
    }
    return true;
}

}  // namespace platform
