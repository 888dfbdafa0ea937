/*
 * Holds the labels in a vector whose size is the highest loaded index plus one, slot 0 being
 * filled at construction and kept from then on. Load and the unload calls change that size,
 * SetCaption lays out and measures the text, and HitTest works on the rectangles that result.
 * Growing the vector can move its items, so a reference taken through operator[] must not be kept
 * across a Load.
 */
#include "mainwindow/objlabels.h"

#include <algorithm>
#include <utility>

#include "engine/bodyarray.h"
#include "engine/closeup.h"
#include "platform/qt/showntext.h"

ObjLabelArray::ObjLabelArray(const QFont& font) : font_(font), metrics_(font) {
    items_.resize(1);
    items_[0].loaded_ = true;
    items_[0].Height = metrics_.height();
}

bool ObjLabelArray::Loaded(int i) const {
    return i >= 0 && i <= UBound() && items_[static_cast<std::size_t>(i)].loaded_;
}

bool ObjLabelArray::Load(int i) {
    if (i < 1 || i > engine::MaxBodyIndex) return false;
    if (i > UBound()) items_.resize(static_cast<std::size_t>(i) + 1);
    // The walk starts at 1 so that gaps left by Unload are filled too; labels already loaded keep
    // their caption and place.
    for (int k = 1; k <= i; ++k) {
        ObjLabel& l = items_[static_cast<std::size_t>(k)];
        if (l.loaded_) continue;
        l = ObjLabel{};
        l.loaded_ = true;
        l.Height = metrics_.height();
    }
    return true;
}

void ObjLabelArray::Unload(int i) {
    if (i < 1 || i > UBound()) return;
    // A label unloaded in the middle stays as a gap, and gaps at the end are dropped. With 1 to 5
    // loaded, unloading 4 leaves UBound at 5; unloading 5 next brings it to 3.
    items_[static_cast<std::size_t>(i)] = ObjLabel{};
    while (items_.size() > 1 && !items_.back().loaded_) items_.pop_back();
}

void ObjLabelArray::UnloadAbove(int i) {
    if (i < 0) i = 0;
    if (i < UBound()) items_.resize(static_cast<std::size_t>(i) + 1);
}

void ObjLabelArray::SetCaption(int i, const QString& textIn) {
    if (!Loaded(i)) return;
    ObjLabel& l = items_[static_cast<std::size_t>(i)];
    // Laying out and measuring a caption costs in step with its length:
    // a label never holds more than a shown text.
    const QString text = platform::ShownText(textIn);
    // sized_ tells a label not yet measured from one measured with an empty caption: a new label's
    // caption is already empty, yet it still needs its width.
    if (l.sized_ && l.caption_ == text) return;
    l.sized_ = true;
    l.caption_ = text;
    l.text_.setText(text);
    l.text_.setTextFormat(Qt::PlainText);
    l.text_.prepare(QTransform(), font_);
    l.Width = metrics_.horizontalAdvance(text) + 2;
    l.Height = metrics_.height();
}

void ObjLabelArray::CloseUpCaptions(const std::vector<int>& gone, int last) {
    engine::CloseUpOver(gone, std::min(last, UBound()), [this](int write, int read) {
        if (!Loaded(write) || !Loaded(read)) return;
        ObjLabel& to = items_[static_cast<std::size_t>(write)];
        ObjLabel& from = items_[static_cast<std::size_t>(read)];
        // Only the caption and its measurements move. Place, visibility and colours stay with the
        // index.
        to.caption_ = std::move(from.caption_);
        to.text_ = std::move(from.text_);
        to.sized_ = from.sized_;
        to.Width = from.Width;
        to.Height = from.Height;
        // The moved-from caption is no longer reliable, so the next SetCaption must lay it out
        // afresh.
        from.sized_ = false;
    });
}

int ObjLabelArray::HitTest(QPointF p) const {
    for (int i = UBound(); i >= 0; --i) {
        const ObjLabel& l = items_[static_cast<std::size_t>(i)];
        if (!l.loaded_ || !l.Visible) continue;
        if (p.x() >= l.Left && p.x() < l.Left + l.Width && p.y() >= l.Top && p.y() < l.Top + l.Height) return i;
    }
    return -1;
}
