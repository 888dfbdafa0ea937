#pragma once
// The body name labels (objLabel): one light item per body index, painted
// over the drawing area rather than one widget each, so that ten thousand
// of them cost little. Index i belongs to body i; label 0 is always loaded.
#include <QFont>
#include <QFontMetrics>
#include <QPointF>
#include <QStaticText>
#include <QString>

#include <cstdint>
#include <vector>

struct ObjLabel {
    double Left = -100, Top = -100;  // pixels of the drawing area
    int Width = 0, Height = 0;       // sized to the caption
    bool Visible = false;
    int32_t ForeColor = 0xFFFFFF;    // RGB as the body colours
    int32_t BackColor = 0;           // black behind the text

    const QString& Caption() const { return caption_; }
    // The caption laid out once, for painting.
    const QStaticText& Text() const { return text_; }

private:
    friend class ObjLabelArray;
    QString caption_;
    QStaticText text_;
    bool loaded_ = false;
    bool sized_ = false;  // the caption has been laid out and measured
};

class ObjLabelArray {
public:
    explicit ObjLabelArray(const QFont& font);

    bool Loaded(int i) const;
    // Highest loaded index (0 when only label 0 exists).
    int UBound() const { return static_cast<int>(items_.size()) - 1; }
    // Loads label i (and any missing label below it), hidden, at (-100, -100).
    // False for an index outside 1..10000.
    bool Load(int i);
    // Unloads label i; label 0 stays.
    void Unload(int i);
    // Unloads every label above i.
    void UnloadAbove(int i);

    // Unchecked access: callers test Loaded first.
    ObjLabel& operator[](int i) { return items_[static_cast<std::size_t>(i)]; }
    const ObjLabel& operator[](int i) const { return items_[static_cast<std::size_t>(i)]; }

    // Sets the caption (a long one elided, as platform::ShownText shows it)
    // and sizes the label to it (a caption it already has is not laid out
    // again).
    void SetCaption(int i, const QString& text);
    // The captions move down over the labels in gone (rising indexes of
    // bodies 1..last), as when those bodies leave the table: each label
    // below last takes the caption of the next label that stays. What lies
    // above the new last label is left to be unloaded.
    void CloseUpCaptions(const std::vector<int>& gone, int last);

    const QFont& Font() const { return font_; }

    // The topmost visible label under point p (the highest index), or -1.
    int HitTest(QPointF p) const;

private:
    QFont font_;
    QFontMetrics metrics_;
    std::vector<ObjLabel> items_;
};
