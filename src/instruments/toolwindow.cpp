/*
 * Carries the life cycle, placement and shared controls of the instrument windows. ShowWindow goes
 * through Load, which restores the design as built, runs Form_Load and fits the controls to their
 * text; Unload runs Form_Unload and only hides the window, so the same object serves the next
 * opening. The flag loaded_ steers both and makes repeated calls harmless. Positions come in as
 * twips and are turned into whole pixels before they reach Qt. The free helpers format read-outs
 * and fill the body lists by name.
 */
#include "platform/qt/framegeometry.h"
#include "platform/qt/keyboard.h"
#include "platform/qt/placement.h"
#include "platform/qt/screenkeeper.h"
#include "platform/qt/showntext.h"
#include "platform/qt/textfit.h"
#include "platform/qt/windowkeys.h"
#include "instruments/toolwindow.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>

#include <cmath>
#include <limits>

#include "engine/state.h"
#include "instruments/wiring.h"
#include "mainwindow/keyforward.h"
#include "platform/core/numtext.h"

namespace instruments {

Wiring InstrumentWiring;

Wiring& Wires() { return InstrumentWiring; }

int TwipsToPixels(double twips) {
    if (!std::isfinite(twips)) return 0;
    // Halves go to the even pixel in the default rounding mode: 22.5 twips is 1.5 pixels and gives
    // 2, and 37.5 twips is 2.5 pixels and also gives 2.
    const double px = std::nearbyint(twips / TwipsPerPixel);
    // Converting a double outside the range of int is undefined, so far-off values become 0;
    // stopping at half the range also leaves room for adding a width or height to the result.
    if (px < std::numeric_limits<int>::min() / 2.0 || px > std::numeric_limits<int>::max() / 2.0) return 0;
    return static_cast<int>(px);
}

std::optional<std::string> GeneralText(double v) {
    if (!std::isfinite(v)) return std::nullopt;
    std::string s = platform::Str(v);
    if (!s.empty() && s[0] == ' ') s.erase(0, 1);
    // The general form keeps the zero before the point that Str leaves out.
    if (!s.empty() && s[0] == '.') s.insert(0, "0");
    // The same for negative values, where the zero goes behind the sign: "-.5" becomes "-0.5".
    if (s.size() > 1 && s[0] == '-' && s[1] == '.') s.insert(1, "0");
    const std::string& mark = platform::GetDisplayMarks().decimal;
    std::string out;
    // Copied character by character because the locale's mark is a string and may be longer than
    // one byte.
    for (char c : s) {
        if (c == '.')
            out += mark;
        else
            out += c;
    }
    return out;
}

void ShowGeneral(QLabel* label, double v) {
    if (const auto t = GeneralText(v)) {
        label->setText(QString::fromStdString(*t));
        platform::KeepTextVisible(label);
    }
}

void ShowMasked(QLabel* label, double v, const char* mask, const char* suffix) {
    if (!std::isfinite(v)) return;
    label->setText(QString::fromStdString(platform::FormatMask(v, mask) + suffix));
    platform::KeepTextVisible(label);
}

// ---- Body lists ----------------------------------------------------------

BodyCombo::BodyCombo(QWidget* parent, bool editable) : QComboBox(parent) {
    setEditable(editable);
    if (editable) {
        // Typed text is only read at the next pick; it never becomes an entry.
        setInsertPolicy(QComboBox::NoInsert);
        setCompleter(nullptr);
    }
}

void BodyCombo::showPopup() {
    // Runs before the list opens, so whatever the callback changes in the entries is already there
    // when they appear.
    if (onDropDown) onDropDown();
    QComboBox::showPopup();
}

std::string BodyName(int index) {
    if (index < 0 || index > engine::MaxBodyIndex) return {};
    return Module1::Bodies.objname[index];
}

void FillBodyNames(QComboBox* combo) {
    const auto& t = Module1::Bodies;
    QStringList names;
    names.reserve(t.objects);
    for (int i = 1; i <= t.objects; ++i) names << platform::ShownText(t.objname[i]);
    AddEntries(combo, names);
}

void AddEntries(QComboBox* combo, const QStringList& entries) {
    // Adding to an empty list would select its first entry; a list filled
    // from code has no selection until one is made.
    const int selected = combo->currentIndex();
    const QString text = combo->currentText();
    combo->addItems(entries);
    combo->setCurrentIndex(selected);
    // Setting the index also rewrites the edit field, so text the user typed without picking an
    // entry is put back.
    if (combo->isEditable()) combo->setEditText(text);
}

int LastEntryNamed(const QComboBox* combo, const std::string& name) {
    // The name is converted as FillBodyNames converts its entries; comparing the raw name could
    // miss an entry whose shown form differs.
    const QString q = platform::ShownText(name);
    for (int p = combo->count() - 1; p >= 0; --p)
        if (combo->itemText(p) == q) return p;
    return -1;
}

std::string ComboText(const QComboBox* combo) { return combo->currentText().toStdString(); }

// ---- Colour buttons --------------------------------------------------------

ColourButton::ColourButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

void ColourButton::SetBackColor(uint32_t c) {
    backColor_ = c;
    if (c == SystemColour) {
        setStyleSheet(QString());
        return;
    }
    // Red sits in the low byte, the reverse of the usual web order: 0xFF8000 gives red 0, green
    // 128, blue 255, written as #0080ff.
    const QColor rgb(static_cast<int>(c & 0xFFu), static_cast<int>((c >> 8) & 0xFFu),
                     static_cast<int>((c >> 16) & 0xFFu));
    setStyleSheet(QStringLiteral("background-color: %1;").arg(rgb.name()));
}

// ---- The window frame ------------------------------------------------------

InstrumentWindow::InstrumentWindow(QWidget* owner, QWidget* main) : QWidget(owner), main_(main ? main : owner) {
    // With CustomizeWindowHint the title bar gets only what is listed here, a title and a close
    // button.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    if (owner) setWindowIcon(owner->windowIcon());
    platform::UseWindowKeys(this);
}

platform::WindowKind ToolWindowRow(std::function<InstrumentWindow*(QWidget& main)> make) {
    platform::WindowKind kind;
    // The casts in this row's other functions are unchecked and rely on each widget it is given
    // having come from this make.
    kind.make = [make = std::move(make)](QWidget& main) -> QWidget* { return make(main); };
    kind.open = [](QWidget& w) { static_cast<InstrumentWindow&>(w).ShowWindow(); };
    kind.unload = [](QWidget& w) { static_cast<InstrumentWindow&>(w).Unload(); };
    kind.loaded = [](const QWidget& w) { return static_cast<const InstrumentWindow&>(w).Loaded(); };
    return kind;
}

void InstrumentWindow::KeepOrRestoreDesign() {
    // The first load records the design before Form_Load or the text fitting can alter it; later
    // loads take the other path and put it back.
    if (!design_.kept) {
        design_.kept = true;
        design_.sized = testAttribute(Qt::WA_Resized);
        design_.size = size();
        design_.minimum = minimumSize();
        design_.maximum = maximumSize();
        for (QWidget* c : findChildren<QWidget*>()) design_.places.emplace_back(c, c->geometry());
        return;
    }
    // The limits go back before the size, because a fixed size left by the previous loading would
    // clamp the resize below.
    setMinimumSize(design_.minimum);
    setMaximumSize(design_.maximum);
    // A window its layout sizes is sized by it again when it shows.
    if (design_.sized)
        resize(design_.size);
    else
        setAttribute(Qt::WA_Resized, false);
    // The controls are held by QPointer, so one deleted since the design was recorded is skipped.
    for (const auto& [control, place] : design_.places)
        if (control) control->setGeometry(place);
}

void InstrumentWindow::Load() {
    if (loaded_) return;
    KeepOrRestoreDesign();
    // Set before Form_Load so that load steps asking Loaded() get true, as PairBox::RegisterLists
    // does, and so that a load step can close the window through Unload.
    loaded_ = true;
    if (main_) setWindowIcon(main_->windowIcon());
    Form_Load();
    // Skipped when Form_Load has unloaded the window again.
    if (loaded_) platform::FitToText(this);
}

void InstrumentWindow::ShowWindow(bool placedByCaller) {
    const bool wasVisible = isVisible();
    // Read before Load, which sets loaded_ and would make every opening look like a window already
    // open.
    const bool opening = !loaded_;
    // Whether the load step places the window itself shows in its moving it.
    if (opening) setAttribute(Qt::WA_Moved, false);
    Load();
    if (!loaded_) return;  // its load closed it again
    // The font may have changed since the window was loaded.
    platform::FitToText(this);
    // Three things rule out the default place: the window was already open, the caller places it,
    // or Form_Load moved it and thereby set WA_Moved.
    const bool besideOwner = opening && !placedByCaller && !testAttribute(Qt::WA_Moved);
    if (besideOwner) platform::PlaceBesideOwner(this);
    show();
    if (wasVisible) raise();
    // Comes after show, since a hidden window cannot take the keyboard. A window that was already
    // open or was placed elsewhere does not ask for it here.
    if (besideOwner) platform::TakeKeyboard(this);
}

void InstrumentWindow::Unload() {
    if (!loaded_) return;
    // Runs while loaded_ is still true and the window has not yet been hidden, so the unload step
    // can still read its place and controls.
    Form_Unload();
    loaded_ = false;
    hide();
}

void InstrumentWindow::closeEvent(QCloseEvent* e) {
    // Closing by the title bar thus takes the same path as an Unload from code; if the window is
    // already unloaded, this does nothing.
    Unload();
    e->accept();
}

float InstrumentWindow::LeftTwips() const { return static_cast<float>(platform::FrameRect(this).x() * TwipsPerPixel); }
float InstrumentWindow::TopTwips() const { return static_cast<float>(platform::FrameRect(this).y() * TwipsPerPixel); }
float InstrumentWindow::WidthTwips() const {
    return static_cast<float>(platform::FrameRect(this).width() * TwipsPerPixel);
}
float InstrumentWindow::HeightTwips() const {
    return static_cast<float>(platform::FrameRect(this).height() * TwipsPerPixel);
}

// The frame's place, as files keep it; the other coordinate stays where it
// was asked to be, even before the window manager has framed the window.
void InstrumentWindow::SetLeftTwips(double left) {
    QRect frame = platform::FrameRect(this);
    frame.moveLeft(TwipsToPixels(left));
    platform::PlaceFrame(this, frame, false);
}
void InstrumentWindow::SetTopTwips(double top) {
    QRect frame = platform::FrameRect(this);
    frame.moveTop(TwipsToPixels(top));
    platform::PlaceFrame(this, frame, false);
}

void InstrumentWindow::SetOuterWidthTwips(double width) {
    // The given width includes the borders while Qt sizes the client area: 3000 twips are 200
    // pixels, and with 8 pixels of frame the client gets 192.
    const int frame = frameGeometry().width() - geometry().width();
    const int client = TwipsToPixels(width) - frame;
    // A width that the frame alone would use up is ignored and the window keeps its size.
    if (client <= 0) return;
    // Compared before the resize; only growth can push the right edge off the screen.
    const bool wider = client > this->width();
    setFixedWidth(client);
    if (wider && isVisible()) platform::BringOnScreen(this);
}

void InstrumentWindow::PlaceClientAtTwips(double left, double top) {
    const QSize size = geometry().size();
    // setGeometry places the client area without its frame, unlike SetLeftTwips and SetTopTwips,
    // which place the frame.
    setGeometry(TwipsToPixels(left), TwipsToPixels(top), size.width(), size.height());
}

void InstrumentWindow::SetStaysOnTop(bool on) {
    // Changing a window flag makes Qt hide the window and may lose its place, so the geometry is
    // saved, set again, and a loaded window is shown anew.
    const QRect place = geometry();
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    setGeometry(place);
    if (loaded_) show();
}

void InstrumentWindow::MakeTopMost() {
    SetStaysOnTop(true);
    TopMost = true;
}

void InstrumentWindow::RemoveTopMost() {
    SetStaysOnTop(false);
    TopMost = false;
}

std::string InstrumentWindow::Caption() const { return windowTitle().toStdString(); }
void InstrumentWindow::SetCaption(const std::string& text) { setWindowTitle(platform::ShownText(text)); }

void InstrumentWindow::SetClientTwips(double width, double height) {
    setFixedSize(TwipsToPixels(width), TwipsToPixels(height));
}

void InstrumentWindow::PlaceTwips(QWidget* w, double left, double top, double width, double height) {
    w->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

void InstrumentWindow::ForwardKeys(QWidget* w, bool presses, bool alignKeys) {
    // Each switch adds its own bit; with both off, no forwarding flag is passed.
    ui::ForwardKeys(w, (presses ? ui::ForwardPresses : 0u) | (alignKeys ? ui::ForwardAlignKeys : 0u));
}

void InstrumentWindow::OnClick(QWidget* w, std::function<void()> handler) {
    // A second call for the same widget replaces its handler, and Qt does not run a filter twice
    // when it is installed again.
    clicks_[w] = std::move(handler);
    w->installEventFilter(this);
}

bool InstrumentWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        const auto click = clicks_.find(watched);
        if (click != clicks_.end() && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            const auto handler = click->second;  // the handler may change the map
            handler();
            // The press is used up here and does not reach the widget; other buttons and widgets
            // without a handler go on to the default handling.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace instruments
