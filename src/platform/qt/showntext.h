#pragma once
// Names, captions, comments and paths as widgets show them. The body table
// and the files keep such a text whole, whatever its length; a window
// title, list entry, label or box gets at most platform::kShownChars
// characters of it (elided in its middle), so no widget lays out, measures
// or copies the whole of a hostile file's text.
#include <QString>

#include <string>
#include <string_view>

#include "platform/core/elide.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace platform {

// The text as a widget shows it; only the kept characters are converted.
// A text laid out in columns of its own (an autopilot command) may be given
// a larger bound.
QString ShownText(std::string_view text, std::size_t maxChars = kShownChars);
// The same for a text that is a QString already.
QString ShownText(const QString& text);

// Whether a widget's text is text as ShownText shows it.
bool ShowsText(const QString& shown, std::string_view text);

// An editable box given a long text shows it elided and keeps the whole
// text beside it: read back while it still shows that elision, the box
// gives the whole text, so an edit elsewhere in the window never cuts it.
// Anything typed or chosen in its place is read as it stands.
void SetWholeText(QLineEdit* box, std::string_view text);
void SetWholeText(QComboBox* box, std::string_view text);  // the edit text
void SetWholeText(QPlainTextEdit* box, std::string_view text);
std::string WholeText(const QLineEdit* box);
std::string WholeText(const QComboBox* box);
std::string WholeText(const QPlainTextEdit* box);

}  // namespace platform
