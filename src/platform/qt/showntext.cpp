/*
 * Puts texts of unlimited length into Qt widgets in elided form and gets the full text back from
 * editable boxes. The setters go through Keep, which stores the full UTF-8 bytes as a dynamic
 * property on the box. The readers go through Whole, which uses that property only while the box
 * still shows the matching elision. The state lives on each widget, so edits need no bookkeeping
 * here.
 */
#include "platform/qt/showntext.h"

#include <QByteArray>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVariant>

namespace platform {

namespace {

constexpr const char* kWholeText = "orvalonWholeText";

// Borrows the bytes: the array must outlive the view.
std::string_view View(const QByteArray& bytes) {
    return std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// Shows text in the box through show and keeps it whole beside the box
// when it was elided.
template <class Show>
void Keep(QObject* box, std::string_view text, Show show) {
    const QString shown = ShownText(text);
    if (LongerThan(text, kShownChars)) {
        box->setProperty(kWholeText, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
    } else {
        // An invalid variant removes the property, so nothing stays behind from a longer text set
        // earlier.
        box->setProperty(kWholeText, QVariant());
    }
    // Runs last because the box signals its change from inside this call, and a slot calling
    // WholeText must find the new property.
    show(shown);
}

std::string Whole(const QObject* box, const QString& shown) {
    const QVariant kept = box->property(kWholeText);
    if (kept.isValid()) {
        const QByteArray whole = kept.toByteArray();
        // Typing does not clear the property, so this comparison is what rejects a stale one.
        if (ShowsText(shown, View(whole))) return whole.toStdString();
    }
    return shown.toStdString();
}

}  // namespace

QString ShownText(std::string_view text, std::size_t maxChars) {
    const std::string kept = ElideForDisplay(text, maxChars);
    return QString::fromUtf8(kept.data(), static_cast<qsizetype>(kept.size()));
}

QString ShownText(const QString& text) {
    if (text.size() <= static_cast<qsizetype>(kShownChars)) return text;
    // A character takes one or two UTF-16 units.
    if (text.size() <= static_cast<qsizetype>(2 * kShownChars)) {
        std::size_t chars = 0;
        for (const QChar c : text) chars += c.isLowSurrogate() ? 0 : 1;
        if (chars <= kShownChars) return text;
    }
    // As ElideForDisplay cuts: whole characters, a surrogate pair never
    // split, the ellipsis counted as one.
    const std::size_t keep = kShownChars - 1;
    qsizetype head = 0;
    // With a bound of 8, keep is 7: four characters from the start, three from the end, plus the
    // ellipsis.
    for (std::size_t k = 0; k < keep - keep / 2; ++k) head += text.at(head).isHighSurrogate() ? 2 : 1;
    qsizetype tail = text.size();
    for (std::size_t k = 0; k < keep / 2; ++k) tail -= text.at(tail - 1).isLowSurrogate() ? 2 : 1;
    return text.left(head) + QChar(0x2026) + text.mid(tail);
}

bool ShowsText(const QString& shown, std::string_view text) {
    const QByteArray utf8 = shown.toUtf8();
    return ShowsText(View(utf8), text);
}

void SetWholeText(QLineEdit* box, std::string_view text) {
    Keep(box, text, [box](const QString& s) { box->setText(s); });
}
// Sets only the edit text; the list's entries and current index stay.
void SetWholeText(QComboBox* box, std::string_view text) {
    Keep(box, text, [box](const QString& s) { box->setEditText(s); });
}
void SetWholeText(QPlainTextEdit* box, std::string_view text) {
    Keep(box, text, [box](const QString& s) { box->setPlainText(s); });
}
std::string WholeText(const QLineEdit* box) { return Whole(box, box->text()); }
std::string WholeText(const QComboBox* box) { return Whole(box, box->currentText()); }
std::string WholeText(const QPlainTextEdit* box) { return Whole(box, box->toPlainText()); }

}  // namespace platform
