/*
 * Edits one caption slot at a time in a text box. Choosing a slot loads that caption's font,
 * colour and text into the box and sizes the dialog to it; edits stay in the box until OK writes
 * them back, and choosing a slot again replaces them. The box's own size is the caption's future
 * size: Form_Resize derives it from the dialog, SizeTo goes the other way, and OK reads it in
 * pixels. OK, Cancel and the window's close button all end in closeEvent, where Form_Unload does
 * its work once.
 */
#include "overlays/frmAddCaption.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cmath>

#include "mainwindow/Form1.h"
#include "overlays/captions.h"
#include "overlays/dialogrow.h"
#include "platform/qt/fontdialog.h"
#include "platform/qt/rgbcolor.h"
#include "platform/qt/showntext.h"
#include "platform/qt/windowregistry.h"

namespace overlays {


namespace {
constexpr double kTx = Form1::TwipsPerPixelX;
constexpr double kTy = Form1::TwipsPerPixelY;
// The strip above the text box that holds the buttons and slot choices; the lowest of them is
// designed to end at 1080 + 375 = 1455.
constexpr double kTextTop = 1800;  // twips
// Left free beside and below the text box. Form_Resize subtracts it and SizeTo adds it, so both
// must use the same value.
constexpr double kMargin = 500;    // twips

// A control at a design place in twips, grown where its text needs more.
void PlaceTwips(QWidget* w, double left, double top, double width, double height) {
    const QSize hint = w->sizeHint();
    w->setGeometry(static_cast<int>(std::lround(left / kTx)), static_cast<int>(std::lround(top / kTy)),
                   std::max(static_cast<int>(std::lround(width / kTx)), hint.width()),
                   std::max(static_cast<int>(std::lround(height / kTy)), hint.height()));
}
}  // namespace

frmAddCaption::frmAddCaption(Form1& form) : QDialog(&form, Qt::Tool), form_(form) {
    // close() also deletes the dialog, so a pointer to it must not be kept past closing.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Add Caption");
    setSizeGripEnabled(true);
    btnOK = new QPushButton("OK", this);
    btnCancel = new QPushButton("Cancel", this);
    Command1 = new QPushButton("Font...", this);
    PlaceTwips(btnOK, 720, 120, 1215, 375);
    PlaceTwips(btnCancel, 720, 600, 1215, 375);
    PlaceTwips(Command1, 720, 1080, 1215, 375);
    auto* group = new QButtonGroup(this);
    for (int i = 1; i <= 4; ++i) {
        auto* o = new QRadioButton(QString::number(i), this);
        PlaceTwips(o, 120, 120 + 360.0 * (i - 1), 495, 255);
        group->addButton(o, i);
        // Indexed by slot number; element 0 stays null and must not be dereferenced.
        Option1[static_cast<std::size_t>(i)] = o;
        // clicked comes from the user only, not from setChecked, so code that checks a button has
        // to call Option1_Click itself, as OpenOn does.
        connect(o, &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    }
    Option1[1]->setChecked(true);
    Text1 = new QPlainTextEdit(this);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Only the place is fixed here; the size comes from Form_Resize.
    Text1->move(0, static_cast<int>(kTextTop / kTy));
    setTabOrder(btnOK, btnCancel);
    setTabOrder(btnCancel, Command1);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOK_Click(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancel_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

platform::WindowKind frmAddCaption::WindowRow() {
    // It sizes itself to the caption it shows.
    platform::WindowKind kind =
        DialogRow([](Form1& form) { return new frmAddCaption(form); }, &frmAddCaption::Form_Load, false);
    kind.open = [](QWidget& w) {
        w.show();
        w.raise();
    };
    return kind;
}

// The inside of the window without its frame, the same measure resize() takes, so reading and
// setting agree.
double frmAddCaption::WidthTwips() const { return width() * kTx; }
double frmAddCaption::HeightTwips() const { return height() * kTy; }

void frmAddCaption::SetSizeTwips(double w, double h) {
    // Rounding a NaN or an infinity to an integer has no usable result, so the old size stays.
    if (!std::isfinite(w) || !std::isfinite(h)) return;
    resize(std::max(1, static_cast<int>(std::lround(w / kTx))), std::max(1, static_cast<int>(std::lround(h / kTy))));
    // Called directly because resize() sends no event for an unchanged size and delays it while
    // the dialog is hidden; the text box must be right at once.
    Form_Resize();
}

void frmAddCaption::Form_Load() {
    setWindowIcon(form_.windowIcon());
    platform::SetPaletteColor(Text1, QPalette::Base, form_.BackgroundColor());
    LoadFrom(1);
    const CaptionLabel* c = labelCaption(1);
    double w = kTx * (c ? c->Width() : 0) + kMargin;
    // A missing or very narrow caption gets a usable editor instead: width 0 gives 0 + 500 = 500,
    // below 550, so 6000.
    if (w < 550) w = 6000;
    double h = kTy * (c ? c->Height() : 0) + kTextTop + kMargin;
    // The same for the height: without a caption 0 + 1800 + 500 = 2300, below 2400, so 4000.
    if (h < 2400) h = 4000;
    SetSizeTwips(w, h);
}

void frmAddCaption::LoadFrom(int i) {
    const CaptionLabel* c = labelCaption(i);
    if (!c) return;
    Text1->setFont(c->font());
    platform::SetPaletteColor(Text1, QPalette::Text, c->ForeColor());
    platform::SetWholeText(Text1, c->Text());
}

// The inverse of Form_Resize: the margins added here are taken off again there, which leaves the
// text box at the caption's size in whole pixels. Unlike Form_Load it has no fallback for tiny
// captions.
void frmAddCaption::SizeTo(int i) {
    const CaptionLabel* c = labelCaption(i);
    if (!c) return;
    SetSizeTwips(kTx * c->Width() + kMargin, kTy * c->Height() + kTextTop + kMargin);
}

// The text box follows the editor; it never takes a negative size.
void frmAddCaption::Form_Resize() {
    const double w = WidthTwips() - kMargin;
    const double h = HeightTwips() - kTextTop - kMargin;
    Text1->resize(std::max(0, static_cast<int>(std::lround(w / kTx))),
                  std::max(0, static_cast<int>(std::lround(h / kTy))));
}

void frmAddCaption::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    Form_Resize();
}

void frmAddCaption::Option1_Click(int Index) {
    if (Index < 1 || Index > 4) return;
    LoadFrom(Index);
    SizeTo(Index);
}

// The button group lets one button at most be checked; slot 1 is the answer if none is.
int frmAddCaption::SelectedSlot() const {
    int n = 1;
    for (int i = 1; i <= 4; ++i)
        if (Option1[static_cast<std::size_t>(i)]->isChecked()) n = i;
    return n;
}

// The font and colour the text box shows the caption in.
platform::FontChoice frmAddCaption::Look() const {
    return platform::ChoiceOfFont(Text1->font(), platform::ToRgb(Text1->palette().color(QPalette::Text)));
}

// Changes the text box alone; the caption takes the font and colour at OK. A cancelled font dialog
// returns no choice and leaves the box as it was.
void frmAddCaption::Command1_Click() {
    const auto choice = platform::ChooseFont(Look(), this);
    if (!choice) return;
    Text1->setFont(platform::FontOfChoice(Text1->font(), *choice));
    platform::SetPaletteColor(Text1, QPalette::Text, choice->color);
}

void frmAddCaption::btnOK_Click() {
    const int n = SelectedSlot();
    if (CaptionLabel* c = labelCaption(n)) {
        // Brings the edited caption above any others it overlaps.
        c->raise();
        const platform::FontChoice look = Look();
        c->SetFontName(look.name);
        c->SetFontBold(look.bold);
        c->SetFontItalic(look.italic);
        c->SetFontSize(look.size);
        c->SetFontStrikethru(look.strikethru);
        c->SetFontUnderline(look.underline);
        c->SetForeColor(look.color);
        c->SetText(platform::WholeText(Text1));
        // Pixels against twips, as they stand: a caption far out of the
        // window comes back to the corner.
        if (c->Left() > 0.95 * form_.WindowWidthTwips() || c->Top() > 0.95 * form_.WindowHeightTwips() ||
            c->Top() < 0 || c->Left() < 0) {
            c->SetLeft(0);
            c->SetTop(0);
        }
        c->SetHeight(Text1->height());
        c->SetWidth(Text1->width());
        // Must come after the font, place and size are set: the fractions are computed from them,
        // and stale ones would undo the edit at the next PlaceCaptions.
        RecomputeCaptionFractions(n);
    }
    close();
}

void frmAddCaption::btnCancel_Click() { close(); }

void frmAddCaption::closeEvent(QCloseEvent* e) {
    Form_Unload();
    QDialog::closeEvent(e);
}

void frmAddCaption::Form_Unload() {
    // A second call does nothing, so the registry is released only once.
    if (unloaded_) return;
    unloaded_ = true;
    platform::Windows().Release(this);
    form_.activateWindow();
}

void frmAddCaption::OpenOn(int i) {
    if (i < 1 || i > 4) return;
    auto* d = platform::Windows().Obtain<frmAddCaption>(platform::Win::frmAddCaption);
    if (!d) return;
    if (!d->Option1[static_cast<std::size_t>(i)]->isChecked()) {
        // Unchecks the previous slot through the button group but emits no clicked, hence the call
        // that follows.
        d->Option1[static_cast<std::size_t>(i)]->setChecked(true);
        d->Option1_Click(i);
    }
    d->SizeTo(i);
    // Runs even when slot i was already checked, so a double-click reloads the caption and drops
    // edits not yet applied with OK.
    d->Option1_Click(i);
    d->show();
    d->raise();
}

}  // namespace overlays
