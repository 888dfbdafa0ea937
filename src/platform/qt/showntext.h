#pragma once
// Names, captions, comments and paths as widgets show them. The body table
// and the files keep such a text whole, whatever its length; a window
// title, list entry, label or box gets at most platform::kShownChars
// characters of it (elided in its middle), so no widget lays out, measures
// or copies the whole of a hostile file's text.
#include <QString>

#include <string_view>

#include "platform/core/elide.h"

namespace platform {

// The text as a widget shows it; only the kept characters are converted.
QString ShownText(std::string_view text);

// Whether a widget's text is text as ShownText shows it.
bool ShowsText(const QString& shown, std::string_view text);

}  // namespace platform
