#pragma once
// The main window's four free captions (Form1.labelCaption 1..4): labels
// over the drawing area that the user writes, styles, sizes and drags, kept
// in place by their width fractions when the window is resized.
#include <QLabel>

#include <cstdint>
#include <string>

#include "files/situation_value.h"
#include "overlays/captionmath.h"

class Form1;

namespace overlays {

// One caption. Its place and size are kept exactly in pixels (the widget
// shows them rounded); a value the label cannot take (a negative size, a
// font size out of range, anything not finite) is refused and the old one
// stays.
class CaptionLabel : public QLabel {
public:
    CaptionLabel(int index, QWidget* parent);

    int Index() const { return index_; }

    double Left() const { return left_; }
    double Top() const { return top_; }
    double Width() const { return width_; }
    double Height() const { return height_; }
    void SetLeft(double v);
    void SetTop(double v);
    void SetWidth(double v);
    void SetHeight(double v);

    std::string FontName() const;
    double FontSize() const;
    bool FontBold() const;
    bool FontItalic() const;
    bool FontUnderline() const;
    bool FontStrikethru() const;
    void SetFontName(const std::string& name);
    void SetFontSize(double points);
    void SetFontBold(bool on);
    void SetFontItalic(bool on);
    void SetFontUnderline(bool on);
    void SetFontStrikethru(bool on);

    int32_t ForeColor() const { return fore_; }
    int32_t BackColor() const { return back_; }
    void SetForeColor(int32_t rgb);
    void SetBackColor(int32_t rgb);

    // The whole caption; the label shows a long one elided.
    std::string Text() const;
    void SetText(const std::string& text);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    void Place();
    void Paint();

    int index_;
    double left_ = 0, top_ = 0, width_ = 3, height_ = 13;
    int32_t fore_ = 16711680;  // pure blue
    int32_t back_ = 0;
    std::string text_;
};

// Creates the four captions over the main window's drawing area at their
// design places (replacing any earlier set).
void CreateCaptions(Form1& form);
// Caption i (1..4) of the main window; nullptr for another index or before
// the captions exist.
CaptionLabel* labelCaption(int i);

// W read afresh from the main window; 0 without one.
double CaptionReferenceWidth();
// The one routine that recomputes slot i's five fractions from caption i
// (font size, Left, Top, Width, Height, each over W). The caption editor's
// OK, the situation readers and the autopilot's Caption command all use it.
void RecomputeCaptionFractions(int i);
// The layout: every caption's font size, width, height, left and top from
// its fractions and W, hidden captions included.
void PlaceCaptions();

// The caption's record as the situation files hold it, and back.
files::CaptionRecord CaptionRecordOf(int i);
void ApplyCaptionRecord(int i, const files::CaptionRecord& r);
// File New: the texts go, everything else stays.
void ClearCaptionTexts();

// The drag (offsets in twips as the window system reports them; any button).
void labelCaption_MouseDown(int Index, int Button, int Shift, double X, double Y);
void labelCaption_MouseMove(int Index, int Button, int Shift, double X, double Y);
void labelCaption_MouseUp(int Index, int Button, int Shift, double X, double Y);
// LabelPosX and LabelPosY from caption Index over the drawing area's width.
void GetLabelPosition(int Index);
// A double-click opens the caption editor on that caption.
void labelCaption_DblClick(int Index);

}  // namespace overlays
