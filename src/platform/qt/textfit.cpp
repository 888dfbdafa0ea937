#include "platform/qt/textfit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QRegularExpression>
#include <QStyle>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/qt/screenkeeper.h"

namespace platform {
namespace {

// Room a window frame's buttons and borders take beside the title. The
// window manager draws the title in its own font; the application font is
// the nearest measure we have.
constexpr int TitleAllowanceTool = 120;
constexpr int TitleAllowance = 120;
// Window managers often set titles in bold.
constexpr double TitleFontFactor = 1.15;
// Room a push button's bevel takes around its text.
constexpr int ButtonPadding = 4;
constexpr int GroupTitlePadding = 20;
constexpr char FromStartProperty[] = "orvalonShowFromStart";
constexpr char NumbersProperty[] = "orvalonHoldsNumbers";
constexpr char ElidedProperty[] = "orvalonElided";

// The widest texts of the general number form: the exponent form and the
// longest fixed form, in the widest digit.
const QString WidestNumbers[] = {QStringLiteral("-8.88888888888888E-888"), QStringLiteral("-0.000888888888888888")};

bool HoldsNumbersProp(const QWidget* w) { return w->property(NumbersProperty).toBool(); }

// A text that reads as one number (either decimal mark, thousands marks,
// an exponent).
bool ReadsAsNumber(const QString& text) {
    static const QRegularExpression number(QStringLiteral(R"(^\s*[-+]?(\d[\d,.]*|[.,]\d+)([eE][-+]?\d+)?\s*$)"));
    return number.match(text).hasMatch();
}

// The one-line text of a text box, for boxes that show one line.
std::optional<QString> BoxText(const QWidget* w) {
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
    if (auto* p = qobject_cast<const QPlainTextEdit*>(w)) {
        if (p->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) return std::nullopt;
        return p->toPlainText();
    }
    return std::nullopt;
}

int WidestNumberWidth(const QWidget* box) {
    int widest = 0;
    for (const QString& t : WidestNumbers) widest = std::max(widest, BoxWidthFor(box, t));
    return widest;
}

QString WithoutMnemonic(QString s) {
    s.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    s.remove(QLatin1Char('&'));
    s.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return s;
}

int LineHeight(const QWidget* w) { return w->fontMetrics().height(); }

// Where a control placed across a label's line of text begins (the time
// step's "-" over its read-out), less a blank's width so that the text does
// not touch it: the text shows only up to there. The label's right edge
// when nothing lies over its text.
int CoveredFrom(const QLabel* l) {
    const QRect inside = l->style()->itemTextRect(l->fontMetrics(), l->contentsRect(), l->alignment(), l->isEnabled(),
                                                  l->text());
    const QRect line(l->x(), l->y() + inside.top(), l->width(), inside.height());
    int from = l->x() + l->width();
    const QWidget* parent = l->parentWidget();
    if (!parent) return from;
    for (const QObject* o : parent->children()) {
        const auto* s = qobject_cast<const QWidget*>(o);
        if (!s || s == l || s->isWindow() || s->isHidden()) continue;
        if (s->x() > l->x() && s->geometry().intersects(line))
            from = std::min(from, s->x() - l->fontMetrics().horizontalAdvance(QLatin1Char(' ')));
    }
    return from;
}

// The width a control's text may take: for a group's title, up to the first
// push button set on the group's top edge; for a label, up to a control
// placed over its text.
int RoomAcross(const QWidget* w) {
    int room = w->width();
    if (auto* l = qobject_cast<const QLabel*>(w)) room = std::min(room, CoveredFrom(l) - l->x());
    if (auto* g = qobject_cast<const QGroupBox*>(w)) {
        for (const QObject* o : g->children()) {
            const auto* b = qobject_cast<const QPushButton*>(o);
            if (b && !b->isHidden() && b->y() <= 2 && b->x() > 0) room = std::min(room, b->x());
        }
    }
    return room;
}

// True when l or a layout nested in it places w.
bool LayoutHolds(const QLayout* l, const QWidget* w) {
    for (int i = 0; i < l->count(); ++i) {
        QLayoutItem* item = l->itemAt(i);
        if (item->widget() == w) return true;
        if (const QLayout* inner = item->layout(); inner && LayoutHolds(inner, w)) return true;
    }
    return false;
}

bool ManagedByLayout(const QWidget* w) {
    const QWidget* p = w->parentWidget();
    return p && p->layout() && LayoutHolds(p->layout(), w);
}

// True when w lies inside a control that draws its own parts (a combo
// box's line edit, a list's viewport). What a scroll area holds of the
// window's own controls counts as the window's.
bool InsideControl(const QWidget* w, const QWidget* window) {
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
        if (qobject_cast<const QComboBox*>(p)) return true;
        if (qobject_cast<const QAbstractScrollArea*>(p)) {
            const auto* area = qobject_cast<const QScrollArea*>(p);
            const QWidget* held = area ? area->widget() : nullptr;
            if (!held || (held != w && !held->isAncestorOf(w))) return true;
        }
    }
    return false;
}

// The controls whose place the fitting may change: shown in window, not
// windows themselves, not placed by a layout, not inside a control that
// draws its own parts.
bool Placed(const QWidget* w, const QWidget* window) {
    if (w->isWindow() || !w->isVisibleTo(window) || ManagedByLayout(w)) return false;
    return !InsideControl(w, window);
}

std::vector<QWidget*> PlacedControls(QWidget* window) {
    std::vector<QWidget*> out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (Placed(w, window)) out.push_back(w);
    }
    return out;
}

// The part of w that lies outside its parent (which clips it): how far it
// reaches past the parent's right and bottom edges.
// Only the part a control's text needs counts: a button wider than its
// caption may run under its frame's edge.
QSize Overflow(const QWidget* w) {
    const QWidget* p = w->parentWidget();
    if (!p || w->isWindow()) return {0, 0};
    const QRect g = w->geometry();
    int width = g.width(), height = g.height();
    if (!qobject_cast<const QGroupBox*>(w)) {
        const QSize need = TextRoom(w);
        width = need.width() > 0 ? std::min(width, need.width()) : 0;
        height = need.height() > 0 ? std::min(height, need.height()) : 0;
    }
    return {std::max(0, g.x() + width - p->width()), std::max(0, g.y() + height - p->height())};
}

bool ShowsText(const QWidget* w) {
    const QSize need = TextRoom(w);
    return need.width() > 0 || need.height() > 0;
}

// A label whose text runs under a control placed across it gets the room
// its text lacks: that control and every one from its left edge on move
// right by the shortfall, and the label's container widens with them, so no
// control changes its size and the label's text ends where the control
// begins.
void UncoverLabels(QWidget* window) {
    for (QLabel* l : window->findChildren<QLabel*>()) {
        if (!Placed(l, window) || l->wordWrap()) continue;
        const int need = TextRoom(l).width();
        const int from = CoveredFrom(l);
        const int shortfall = need - (from - l->x());
        if (need <= 0 || from >= l->x() + l->width() || shortfall <= 0) continue;
        QWidget* container = l->parentWidget();
        for (QObject* o : container->children()) {
            auto* s = qobject_cast<QWidget*>(o);
            if (s && s != l && Placed(s, window) && s->x() >= from) s->move(s->x() + shortfall, s->y());
        }
        if (l->width() < need) l->resize(need, l->height());
        const QSize size = container->size() + QSize(shortfall, 0);
        if (container == window && window->minimumSize() == window->maximumSize())
            window->setFixedSize(size);
        else
            container->resize(size);
    }
}

// Grows container (a window or a frame inside it) until the text-bearing
// controls placed in it lie wholly inside; a frame that grows pushes the
// controls after it (to its right, below it) along, and its own container
// grows in turn. Frames are done before the windows holding them.
void Contain(QWidget* container, QWidget* window) {
    for (QObject* o : container->children()) {
        auto* c = qobject_cast<QWidget*>(o);
        if (c && Placed(c, window) && qobject_cast<QGroupBox*>(c)) Contain(c, window);
    }
    int right = 0, down = 0;
    for (QObject* o : container->children()) {
        auto* c = qobject_cast<QWidget*>(o);
        if (!c || !Placed(c, window) || !(ShowsText(c) || qobject_cast<QGroupBox*>(c))) continue;
        const QSize over = Overflow(c);
        right = std::max(right, over.width());
        down = std::max(down, over.height());
    }
    if (right == 0 && down == 0) return;
    if (container == window) {
        const QSize size = window->size() + QSize(right, down);
        if (window->minimumSize() == window->maximumSize())
            window->setFixedSize(size);
        else
            window->resize(size);
        return;
    }
    const QRect before = container->geometry();
    if (QWidget* parent = container->parentWidget()) {
        for (QObject* o : parent->children()) {
            auto* s = qobject_cast<QWidget*>(o);
            if (!s || s == container || !Placed(s, window)) continue;
            QPoint to = s->pos();
            if (right > 0 && s->x() >= before.right() && s->y() < before.bottom() && s->y() + s->height() > before.top())
                to.rx() += right;
            if (down > 0 && s->y() >= before.bottom() && s->x() < before.right() && s->x() + s->width() > before.left())
                to.ry() += down;
            if (to != s->pos()) s->move(to);
        }
    }
    container->resize(before.size() + QSize(right, down));
}

QString TextOf(const QWidget* w) {
    if (w->isWindow()) return w->windowTitle();
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return WithoutMnemonic(b->text());
    if (auto* g = qobject_cast<const QGroupBox*>(w)) return WithoutMnemonic(g->title());
    return {};
}

QString Describe(const QWidget* w) {
    QString name = w->objectName();
    return QStringLiteral("%1 %2 \"%3\"").arg(QString::fromLatin1(w->metaObject()->className()), name, TextOf(w));
}

}  // namespace

QSize TextRoom(const QWidget* w) {
    if (!w) return {};
    if (w->isWindow()) {
        const QString title = w->windowTitle();
        if (title.isEmpty()) return {};
        const bool tool = (w->windowFlags() & Qt::WindowType_Mask) == Qt::Tool;
        const QFontMetrics fm(QApplication::font());
        const int text = static_cast<int>(std::ceil(fm.horizontalAdvance(title) * TitleFontFactor));
        return {text + (tool ? TitleAllowanceTool : TitleAllowance), 0};
    }
    if (auto* l = qobject_cast<const QLabel*>(w)) {
        if (l->text().isEmpty()) return {};
        if (l->wordWrap()) return {0, l->heightForWidth(l->width())};
        return l->sizeHint();
    }
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
        auto* b = static_cast<const QAbstractButton*>(w);
        if (b->text().isEmpty()) return {};
        return {b->sizeHint().width(), LineHeight(w)};
    }
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) {
        const QString text = WithoutMnemonic(b->text());
        if (text.isEmpty()) return {};
        // The ink of the text inside the bevel: a one-glyph button ("+")
        // may be as small as its glyph.
        const QRect ink = b->fontMetrics().tightBoundingRect(text);
        int width = std::max(ink.width(), b->fontMetrics().horizontalAdvance(text) - 2) + ButtonPadding;
        if (!b->icon().isNull()) width += b->iconSize().width() + 4;
        return {width, ink.height() + 2};
    }
    if (auto* g = qobject_cast<const QGroupBox*>(w)) {
        const QString title = WithoutMnemonic(g->title());
        if (title.isEmpty()) return {};
        return {g->fontMetrics().horizontalAdvance(title) + GroupTitlePadding, LineHeight(w)};
    }
    // Text boxes and lists hold whatever the user types or picks; one line
    // of their text must show.
    const int across = HoldsNumbersProp(w) ? WidestNumberWidth(w) : 0;
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w)) return {across, LineHeight(w) + 2};
    if (auto* p = qobject_cast<const QPlainTextEdit*>(w)) {
        if (p->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) return {across, LineHeight(w) + 2};
    }
    return {};
}

std::vector<std::string> CutTexts(const QWidget* window) {
    std::vector<std::string> out;
    auto check = [&](const QWidget* w) {
        const QSize need = TextRoom(w);
        if (need.width() <= 0 && need.height() <= 0) return;
        // At a scale that is not a whole number a layout may round a
        // control's width one pixel under the text's own measure, which
        // cuts no glyph.
        const int slack = w->devicePixelRatioF() != std::floor(w->devicePixelRatioF()) ? 1 : 0;
        const bool cutAcross =
            need.width() > 0 && need.width() > (w->isWindow() ? w->width() : RoomAcross(w)) + slack;
        const bool cutDown = need.height() > 0 && need.height() > w->height();
        const QSize over = Overflow(w);
        if (over.width() > 0 || over.height() > 0) {
            out.push_back(QStringLiteral("%1 reaches %2x%3 past its frame")
                              .arg(Describe(w))
                              .arg(over.width())
                              .arg(over.height())
                              .toStdString());
            return;
        }
        if (const auto text = BoxText(w); text && ReadsAsNumber(*text)) {
            const int room = BoxWidthFor(w, *text);
            if (room > w->width()) {
                out.push_back(QStringLiteral("%1 \"%2\" shows its number in %3 of the %4 it needs")
                                  .arg(Describe(w), text->trimmed())
                                  .arg(w->width())
                                  .arg(room)
                                  .toStdString());
                return;
            }
        }
        if (!cutAcross && !cutDown) return;
        out.push_back(QStringLiteral("%1 needs %2x%3, has %4x%5")
                          .arg(Describe(w))
                          .arg(need.width())
                          .arg(need.height())
                          .arg(w->isWindow() ? w->width() : RoomAcross(w))
                          .arg(w->height())
                          .toStdString());
    };
    check(window);
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        if (w->isWindow() || !w->isVisibleTo(window)) continue;
        if (!InsideControl(w, window)) check(w);
    }
    return out;
}

namespace {

bool Fit(QWidget* window) {
    if (!window) return false;
    // Style sheets and the style set fonts only when a widget is polished;
    // measure what will show.
    window->ensurePolished();
    double fx = 1.0, fy = 1.0;
    auto demand = [&](const QWidget* w, int width, int height) {
        const QSize need = TextRoom(w);
        if (need.width() > 0 && width > 0) fx = std::max(fx, static_cast<double>(need.width()) / width);
        if (need.height() > 0 && height > 0) fy = std::max(fy, static_cast<double>(need.height()) / height);
    };
    // Controls the design lets reach past their frame come inside first.
    const QSize before = window->size();
    UncoverLabels(window);
    Contain(window, window);
    const std::vector<QWidget*> controls = PlacedControls(window);
    for (QWidget* w : controls) demand(w, RoomAcross(w), w->height());
    // Controls a layout places: the layout gives them room once the window
    // is large enough for its minimum.
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (HoldsNumbersProp(w) && ManagedByLayout(w)) w->setMinimumWidth(std::max(w->minimumWidth(), WidestNumberWidth(w)));
    }
    if (window->layout()) window->setMinimumSize(window->minimumSize().expandedTo(window->minimumSizeHint()));
    demand(window, window->width(), 0);

    for (QLineEdit* e : window->findChildren<QLineEdit*>()) ShowFromStart(e);
    if (fx <= 1.0 && fy <= 1.0) return before != window->size();

    auto sx = [fx](int v) { return static_cast<int>(std::ceil(v * fx - 1e-9)); };
    auto sy = [fy](int v) { return static_cast<int>(std::ceil(v * fy - 1e-9)); };
    for (QWidget* w : controls) {
        const QRect g = w->geometry();
        const int left = sx(g.left()), top = sy(g.top());
        w->setGeometry(left, top, sx(g.left() + g.width()) - left, sy(g.top() + g.height()) - top);
    }
    const QSize size(sx(window->width()), sy(window->height()));
    const bool fixed = window->minimumSize() == window->maximumSize();
    if (fixed) {
        window->setFixedSize(size);
    } else {
        window->setMinimumSize(QSize(sx(window->minimumWidth()), sy(window->minimumHeight())));
        window->resize(size);
    }
    return true;
}

}  // namespace

bool FitToText(QWidget* window) {
    const bool grown = Fit(window);
    // A shown window that grew may now reach past the screen's edge.
    if (grown && window->isVisible()) BringOnScreen(window);
    return grown;
}

void HoldsNumbers(QWidget* box) {
    if (!box) return;
    box->setProperty(NumbersProperty, true);
    // A layout gives a box no less than its minimum.
    if (ManagedByLayout(box)) box->setMinimumWidth(std::max(box->minimumWidth(), WidestNumberWidth(box)));
}

int BoxWidthFor(const QWidget* box, const QString& text) {
    if (!box) return 0;
    const int ink = box->fontMetrics().horizontalAdvance(text.trimmed());
    int frame = 2 * box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
    int inner = 0;
    if (auto* e = qobject_cast<const QLineEdit*>(box)) {
        // The box's own margin beside the text (two pixels each side) and
        // the cursor's width.
        const QMargins m = e->textMargins();
        inner = m.left() + m.right() + 4 + 2;
        if (!e->hasFrame()) inner -= frame;
    } else if (auto* p = qobject_cast<const QPlainTextEdit*>(box)) {
        frame = 2 * p->frameWidth();
        inner = 2 * static_cast<int>(std::ceil(p->document()->documentMargin())) + 2;
    }
    const QMargins c = box->contentsMargins();
    return ink + frame + inner + c.left() + c.right();
}

int ReadoutWidthLimit(const QLabel* label) {
    // The widest number the read-outs' forms give for any value in reason:
    // the exponent form, or a masked value of eighteen digits grouped in
    // thousands, with a unit.
    const QFontMetrics fm = label->fontMetrics();
    const int widest = std::max(fm.horizontalAdvance(WidestNumbers[0]),
                                fm.horizontalAdvance(QStringLiteral("-888,888,888,888,888,888.888"))) +
                       fm.horizontalAdvance(QStringLiteral("  Km"));
    return std::max(RoomAcross(label), widest);
}

namespace {

// A tool tip shows its text on one line however long it is: the whole of a
// read-out of hundreds of digits would run off the screen. It goes into
// lines short enough for any screen instead, broken only between
// characters.
QString TipInLines(const QString& whole) {
    constexpr int kTipLine = 64;
    QStringList lines;
    for (int at = 0; at < whole.size();) {
        int n = std::min<int>(kTipLine, static_cast<int>(whole.size()) - at);
        if (at + n < whole.size() && whole.at(at + n - 1).isHighSurrogate()) --n;
        lines << whole.mid(at, n).toHtmlEscaped();
        at += n;
    }
    return QStringLiteral("<p style=\"white-space:pre\">") + lines.join(QStringLiteral("<br>")) +
           QStringLiteral("</p>");
}

}  // namespace

void KeepTextVisible(QLabel* label) {
    if (!label) return;
    // A text elided before is whole again unless it is still too long.
    if (label->property(ElidedProperty).toBool()) {
        label->setProperty(ElidedProperty, false);
        label->setToolTip(QString());
    }
    QSize need = TextRoom(label);
    const int limit = ReadoutWidthLimit(label);
    if (!label->wordWrap() && need.width() > limit) {
        // Longer than any number the program shows in full: the read-out
        // keeps its window's size and shows both ends of the text, the whole
        // of it in its tool tip.
        const QString whole = label->text();
        const int margins = need.width() - label->fontMetrics().horizontalAdvance(whole);
        label->setText(label->fontMetrics().elidedText(whole, Qt::ElideMiddle, limit - std::max(0, margins)));
        label->setToolTip(TipInLines(whole));
        label->setProperty(ElidedProperty, true);
        need = TextRoom(label);
    }
    if ((need.width() > 0 && need.width() > RoomAcross(label)) || (need.height() > 0 && need.height() > label->height()))
        FitToText(label->window());
}

void ShowFromStart(QLineEdit* edit) {
    if (!edit) return;
    if (!edit->hasFocus()) edit->setCursorPosition(0);
    if (edit->property(FromStartProperty).toBool()) return;
    edit->setProperty(FromStartProperty, true);
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit] {
        if (!edit->hasFocus()) edit->setCursorPosition(0);
    });
}

}  // namespace platform
