#pragma once
// The colour choice. Colours are RGB values as the body table stores them
// (red in the low byte, blue in the third). A test installs a responder and
// no window opens.
#include <cstdint>
#include <functional>
#include <optional>

#include <QWidget>

namespace platform {

struct ColorRequest {
    std::optional<int32_t> initial;  // preselected colour, if any
};
// Returns the chosen colour, or nothing for a cancelled dialog.
using ColorResponder = std::function<std::optional<int32_t>(const ColorRequest&)>;

// Shows the modal colour dialog; nothing comes back when the user cancels.
std::optional<int32_t> ChooseColor(std::optional<int32_t> initial, QWidget* parent = nullptr);
// Installs a responder for tests; an empty function restores the real dialog.
void SetColorResponder(ColorResponder r);

// A filled sample of a colour (a circle or the whole rectangle).
class ColorSwatch : public QWidget {
public:
    explicit ColorSwatch(QWidget* parent = nullptr, bool circle = true);
    int32_t Color() const { return color_; }
    void SetColor(int32_t rgb);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    int32_t color_ = 0;
    bool circle_ = true;
};

}  // namespace platform
