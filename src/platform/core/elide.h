#pragma once
// Texts cut to a size a window can show. Names, captions, comments and paths
// may be of any length in the body table and in files; a window title, list
// entry, label or message shows at most a few hundred characters of one,
// keeping its start and end around an ellipsis, and whole characters only.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// The most characters of one name, caption, comment or path that any window
// shows.
inline constexpr std::size_t kShownChars = 256;

// The characters (not bytes) of a UTF-8 text.
std::size_t Utf8Chars(std::string_view text);
// Whether text has more than n characters, counting no further than needed.
bool LongerThan(std::string_view text, std::size_t n);

// text itself when it has at most maxChars characters; otherwise its first
// and last characters around "…", maxChars characters in all. Only the kept
// characters are copied, so a text of any size is cheap to show.
std::string ElideForDisplay(std::string_view text, std::size_t maxChars = kShownChars);

// A window title naming two texts, "a - b": each elided to half a shown
// text, so the title shows both and the blank-dash-blank between them.
std::string PairCaption(std::string_view a, std::string_view b);

// Whether a list entry or box text shows the text whole or elided as
// ElideForDisplay elides it.
bool ShowsText(std::string_view shown, std::string_view text);

// A message text cut to a readable size. In a line longer than a screen the
// long runs without a blank (the paths and names it quotes) are cut in their
// middle, so the message's own words stay; a text of very many lines keeps
// its first and last lines. Every message box shows its text through this,
// so a hostile file cannot make one too big to lay out.
std::string ElideMessage(std::string_view text);

}  // namespace platform
