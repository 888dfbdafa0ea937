/*
 * Composes a caption by using the dialog's own text box as a live preview, so what OK stores is
 * the preview's font, text and laid-out size. Opening the dialog or picking a slot reads a caption
 * through the seam, and TakeCaptionLook spreads it over the preview, the position boxes and the
 * window size. From then on the window size drives the preview through Form_Resize. OK checks both
 * numbers first and then copies everything into Module1::AutopilotEditor.Caption, the record
 * shared with the editor. Sizes are held in twips and turned into pixels at the widgets.
 */
#include "autopilot/frmAddCaptionAutopilot.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

#include "autopilot/autopilot_editor_state.h"
#include "autopilot/captionseam.h"
#include "autopilot/frmAutoPilot_parts.h"
#include "platform/core/numtext.h"
#include "platform/qt/fontdialog.h"
#include "platform/qt/numberfield.h"
#include "platform/qt/prompts.h"
#include "platform/qt/placement.h"
#include "platform/qt/rgbcolor.h"
#include "platform/qt/showntext.h"

namespace autopilot {

namespace {

using parts::kTwips;
using parts::Px;

// Least window size in twips. The preview is kMargin narrower than the window, so at 3660 it is
// about 3160 wide, the narrowest caption that can be composed here.
constexpr double kMinWidth = 3660;
constexpr double kMinHeight = 3135;
constexpr double kMargin = 500;
constexpr double kDesignText1Top = 1800;

engine::MainWindowTwips MainWindow() {
    auto& seam = Captions();
    return seam.mainWindow ? seam.mainWindow() : engine::MainWindowTwips{};
}

// The number text a Left or Top box shows: the general text of the single-
// precision value the label holds (at most 7 significant digits; "." as the
// point, the text is read back).
QString PositionText(double v) {
    return QString::fromStdString(engine::NumberText(static_cast<double>(static_cast<float>(v)), 7));
}

// A caption record's font and colour, and back; a colour that is no RGB
// value shows as black.
platform::FontChoice LookOf(const engine::CaptionCommandRecord& r) {
    platform::FontChoice look;
    look.name = r.CaptionFontName;
    look.size = r.CaptionFontSize;
    look.bold = r.CaptionBold;
    look.italic = r.CaptionItalic;
    look.strikethru = r.CaptionStrikethru;
    look.underline = r.CaptionUnderline;
    look.color = platform::ToInt32(r.CaptionForeColor).value_or(0);
    return look;
}

void PutLook(const platform::FontChoice& look, engine::CaptionCommandRecord& r) {
    r.CaptionFontName = look.name;
    r.CaptionFontSize = look.size;
    r.CaptionBold = look.bold;
    r.CaptionItalic = look.italic;
    r.CaptionStrikethru = look.strikethru;
    r.CaptionUnderline = look.underline;
    r.CaptionForeColor = look.color;
}

}  // namespace

CaptionSeam CaptionWiring;

CaptionSeam& Captions() { return CaptionWiring; }

platform::WindowKind frmAddCaptionAutopilot::WindowRow() {
    platform::WindowKind kind;
    kind.make = [](QWidget& main) -> QWidget* { return new frmAddCaptionAutopilot(&main); };
    kind.load = [](QWidget& w) { static_cast<frmAddCaptionAutopilot&>(w).Form_Load(); };
    kind.open = [](QWidget& w) {
        platform::PlaceBesideOwner(&w);
        w.show();
    };
    return kind;
}

frmAddCaptionAutopilot* frmAddCaptionAutopilot::Open(QWidget* owner) {
    auto& windows = platform::Windows();
    if (QWidget* open = windows.Find(platform::Win::frmAddCaptionAutopilot)) {
        // Closing deletes the old dialog later, from the event loop, so its registry entry is
        // released at once; otherwise the lookup below could still meet the closing window.
        open->close();
        windows.Release(open);
    }
    // Supplies its own factory because the dialog must belong to the given owner, while the make
    // step in WindowRow gets the main widget.
    windows.ObtainWith(platform::Win::frmAddCaptionAutopilot, [owner] { return new frmAddCaptionAutopilot(owner); });
    return windows.Open<frmAddCaptionAutopilot>(platform::Win::frmAddCaptionAutopilot);
}

frmAddCaptionAutopilot::frmAddCaptionAutopilot(QWidget* owner) : QWidget(owner, Qt::Tool), owner_(owner) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("frmAddCaptionAutopilot");
    setWindowTitle("Add Caption");
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    // The controls above the preview keep their design order and grow with
    // the font; the preview sits below them.
    top_ = new QWidget(this);
    auto* grid = new QGridLayout(top_);
    grid->setContentsMargins(Px(120), Px(120), Px(120), Px(60));
    auto* options = new QVBoxLayout;
    for (int k = 1; k <= 4; ++k) {
        auto* o = new QRadioButton(QString::number(k), top_);
        o->setObjectName(QString("Option1_%1").arg(k));
        // The array has five places so that the slot number is the index; place 0 stays null.
        Option1[static_cast<std::size_t>(k)] = o;
        options->addWidget(o);
        // The clicked signal comes from the user or click(), not from setChecked, so checking a
        // button in code does not load a caption or re-enter Option1_Click.
        connect(o, &QRadioButton::clicked, this, [this, k] { Option1_Click(k); });
    }
    Option1[1]->setChecked(true);
    options->addStretch();
    grid->addLayout(options, 0, 0);

    auto* buttons = new QVBoxLayout;
    btnOK = new QPushButton("OK", top_);
    btnCancel = new QPushButton("Cancel", top_);
    Command1 = new QPushButton("Font...", top_);
    for (QPushButton* b : {btnOK, btnCancel, Command1}) {
        b->setMinimumSize(Px(1215), Px(375));
        buttons->addWidget(b);
    }
    btnOK->setObjectName("btnOK");
    btnCancel->setObjectName("btnCancel");
    Command1->setObjectName("Command1");
    buttons->addStretch();
    grid->addLayout(buttons, 0, 1);

    auto* place = new QVBoxLayout;
    Label1 = new QLabel("Left", top_);
    Text2 = new QLineEdit(top_);
    Label2 = new QLabel("Top", top_);
    Text3 = new QLineEdit(top_);
    Text2->setObjectName("Text2");
    Text3->setObjectName("Text3");
    Text2->setMinimumWidth(Px(1335));
    Text3->setMinimumWidth(Px(1335));
    for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Text2), static_cast<QWidget*>(Label2),
                       static_cast<QWidget*>(Text3)})
        place->addWidget(w);
    place->addStretch();
    grid->addLayout(place, 0, 2);
    // The empty fourth column takes the spare width, which keeps the three groups together at the
    // left.
    grid->setColumnStretch(3, 1);

    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName("Text1");
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    connect(btnOK, &QPushButton::clicked, this, [this] { btnOK_Click(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancel_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    setMinimumSize(std::max(Px(kMinWidth), top_->sizeHint().width()), Px(kMinHeight));
}

int frmAddCaptionAutopilot::Text1TopTwips() const {
    // The preview starts at the design position or below the controls, whichever is lower. At 15
    // twips to a pixel, controls 140 pixels high would give 2100 instead of 1800.
    return static_cast<int>(std::max<double>(kDesignText1Top, top_->sizeHint().height() * kTwips));
}

int frmAddCaptionAutopilot::Text1WidthTwips() const { return static_cast<int>(Text1->width() * kTwips); }
int frmAddCaptionAutopilot::Text1HeightTwips() const { return static_cast<int>(Text1->height() * kTwips); }

void frmAddCaptionAutopilot::SetSizeTwips(double width, double height) {
    resize(std::max(Px(width), minimumWidth()), std::max(Px(height), minimumHeight()));
    // Laid out explicitly because Qt sends no resize event for an unchanged size and puts it off
    // for a hidden window, while the preview's size must be right at once.
    Form_Resize();
}

void frmAddCaptionAutopilot::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    Form_Resize();
}

void frmAddCaptionAutopilot::Form_Resize() {
    const int top = Px(Text1TopTwips());
    top_->setGeometry(0, 0, width(), top);
    // A window sized below the margins leaves the preview at no size.
    Text1->setGeometry(0, top, std::max(0, width() - Px(kMargin)), std::max(0, height() - top - Px(kMargin)));
}

void frmAddCaptionAutopilot::SetPreviewLook(const platform::FontChoice& look) {
    Text1->setFont(platform::FontOfChoice(Text1->font(), look));
    // A QFont carries no colour, so the colour is kept here for the font dialog and for OK to read
    // back.
    foreColor_ = look.color;
    platform::SetPaletteColor(Text1, QPalette::Text, foreColor_);
}

void frmAddCaptionAutopilot::TakeCaptionLook(int k, bool limitToMainWindow) {
    auto& seam = Captions();
    // An unwired seam or a slot without a caption yields a default record, so the steps below need
    // no special case.
    const engine::CaptionCommandRecord r =
        seam.read ? seam.read(k).value_or(engine::CaptionCommandRecord{}) : engine::CaptionCommandRecord{};
    SetPreviewLook(LookOf(r));
    platform::SetWholeText(Text1, r.CaptionText);
    const engine::MainWindowTwips m = MainWindow();
    // Adds what Form_Resize takes off again: a caption 4000 wide and 2000 high, with the preview
    // at 1800, asks for a window of 4500 by 4300 and leaves a preview of 4000 by 2000, apart from
    // pixel rounding.
    double w = r.CaptionWidth + kMargin;
    double h = r.CaptionHeight + Text1TopTwips() + kMargin;
    if (limitToMainWindow) {
        // A main window size of 0 means nothing is wired and sets no limit.
        if (w > m.width && m.width > 0) w = m.width;
        if (r.CaptionHeight + kMargin > m.height && m.height > 0) h = m.height;
    }
    // The minimum is applied after the limit, so it wins when the main window is smaller than the
    // dialog's least size.
    SetSizeTwips(std::max(w, kMinWidth), std::max(h, kMinHeight));
    Text2->setText(PositionText(r.CaptionLeft));
    Text3->setText(PositionText(r.CaptionTop));
}

void frmAddCaptionAutopilot::Form_Load() {
    if (owner_) setWindowIcon(owner_->windowIcon());
    if (Captions().backColor) platform::SetPaletteColor(Text1, QPalette::Base, Captions().backColor());
    // Slot 1 matches the option the constructor checked.
    TakeCaptionLook(1, true);
}

void frmAddCaptionAutopilot::Option1_Click(int Index) {
    if (Index < 1 || Index > 4) return;
    Option1[static_cast<std::size_t>(Index)]->setChecked(true);
    // Replaces whatever was typed or chosen for the previous slot, since the preview shows one
    // caption at a time.
    TakeCaptionLook(Index, false);
}

void frmAddCaptionAutopilot::ShowRecord(const engine::CaptionCommandRecord& r) {
    // Must come first: the click loads the slot's present caption, which the record's own values
    // then overwrite. A slot outside 1 to 4 leaves the option as it stands.
    if (r.CaptionSlot >= 1 && r.CaptionSlot <= 4) Option1_Click(r.CaptionSlot);
    SetPreviewLook(LookOf(r));
    platform::SetWholeText(Text1, r.CaptionText);
    Text2->setText(QString::number(r.CaptionLeft));
    Text3->setText(QString::number(r.CaptionTop));
    SetSizeTwips(r.CaptionWidth + kMargin, r.CaptionHeight + Text1TopTwips() + kMargin);
}

void frmAddCaptionAutopilot::Command1_Click() {
    // No choice from the font dialog leaves the preview as it was.
    if (const auto chosen = platform::ChooseFont(platform::ChoiceOfFont(Text1->font(), foreColor_), this))
        SetPreviewLook(*chosen);
}

void frmAddCaptionAutopilot::btnOK_Click() {
    // An unreadable number ends the handler with the dialog open. The record is untouched until
    // both boxes have passed, so it never holds half an entry.
    const auto left = platform::ReadNumberField(Text2, "Left");
    if (!left) return;
    const auto top = platform::ReadNumberField(Text3, "Top");
    if (!top) return;
    // Halves go to the even neighbour, so 2.5 becomes 2 and 3.5 becomes 4. The conversion is empty
    // when the result does not fit 32 bits.
    const auto l = platform::ToInt32(platform::RoundHalfEven(*left));
    const auto t = platform::ToInt32(platform::RoundHalfEven(*top));
    if (!l || !t) {
        platform::MsgBox(std::string(!l ? "Left" : "Top") + ": the number is too large for a place on the window.",
                         "Orvalon", platform::MsgButtons::Ok, this);
        return;
    }
    auto& r = Module1::AutopilotEditor.Caption;
    PutLook(platform::ChoiceOfFont(Text1->font(), foreColor_), r);
    r.CaptionLeft = *l;
    r.CaptionTop = *t;
    // The stored size is that of the preview as laid out, not of the window, so margins and
    // controls are left out.
    r.CaptionHeight = Text1HeightTwips();
    r.CaptionWidth = Text1WidthTwips();
    r.CaptionText = platform::WholeText(Text1);
    for (int k = 1; k <= 4; ++k) {
        if (Option1[static_cast<std::size_t>(k)]->isChecked()) r.CaptionSlot = static_cast<int16_t>(k);
    }
    close();
}

void frmAddCaptionAutopilot::btnCancel_Click() { close(); }

void frmAddCaptionAutopilot::closeEvent(QCloseEvent* e) {
    e->accept();
    // The editor takes the keyboard back.
    if (owner_) owner_->activateWindow();
}

}  // namespace autopilot
