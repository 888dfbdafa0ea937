#pragma once
// A label over the drawing area that hands its mouse events on as the
// main window's handlers take them: button 1 left, 2 right, 4 middle, and
// the pointer's offset inside the label in twips.
#include <QLabel>

#include <cstdint>
#include <functional>

namespace overlays {

class OverlayLabel : public QLabel {
public:
    using Handler = std::function<void(int button, int shift, double x, double y)>;

    explicit OverlayLabel(QWidget* parent, const char* name);

    Handler MouseDown, MouseMove, MouseUp;

    // Shown unless hidden by the program, whether or not the window is on
    // screen yet.
    bool Visible() const { return !isHidden(); }
    void SetVisible(bool on) { setVisible(on); }

    // Fills the background (false: the picture shows through).
    void SetBackColor(int32_t rgb);
    void SetForeColor(int32_t rgb);
    int32_t BackColor() const { return back_; }
    int32_t ForeColor() const { return fore_; }

    // Place and size in pixels; a value that is not finite or out of the
    // window system's range is refused.
    void SetLeft(double v);
    void SetTop(double v);
    void SetWidth(double v);
    void SetHeight(double v);
    // Sized to its text.
    void SetCaption(const QString& text);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void Paint();
    int32_t back_ = -1;  // -1: none
    int32_t fore_ = 16777215;
};

// Pixels a widget can take from a double.
bool ToWidgetPixels(double v, int& out);

}  // namespace overlays
