#pragma once
// The font choice with effects (strikethrough, underline) and a text colour.
// A test installs a responder and no window opens.
#include <QFont>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace platform {

struct FontChoice {
    std::string name;
    double size = 8;  // points
    bool bold = false, italic = false, strikethru = false, underline = false;
    int32_t color = 0;  // RGB, red in the low byte
};

// Returns the choice, or nothing when the user cancelled.
using FontResponder = std::function<std::optional<FontChoice>(const FontChoice& initial)>;

// The choice a font and a text colour stand for.
FontChoice ChoiceOfFont(const QFont& f, int32_t color);
// f with the choice's face, size and effects; an empty name, or a size that is
// not a finite number above zero, keeps f's own.
QFont FontOfChoice(QFont f, const FontChoice& c);

std::optional<FontChoice> ChooseFont(const FontChoice& initial, QWidget* parent = nullptr);
void SetFontResponder(FontResponder r);

}  // namespace platform
