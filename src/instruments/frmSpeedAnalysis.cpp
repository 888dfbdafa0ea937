/*
 * Plots samples of two bodies' relative speed as a growing line and lets the user set the bodies,
 * period, amplitude and offset. The handlers write these settings into Module1::Recording;
 * SampleService asks the engine for a point and passes it to the plot, which keeps the line in
 * twips and repaints it whole. The offset box and the scroll bar share one stored offset: a bar
 * move rewrites the box, while typing leaves the bar alone. Form_Load resets the settings and
 * joins the body-list refresh, and Form_Unload leaves it again.
 */
#include "instruments/frmSpeedAnalysis.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>

#include <cmath>

#include "mainwindow/listregistry.h"
#include "platform/core/numtext.h"
#include "platform/core/period.h"
#include "platform/core/typednumber.h"
#include "platform/qt/showntext.h"

namespace instruments {
namespace {

QString OffsetText(float offset) {
    return QString::fromStdString(platform::PeriodText(static_cast<double>(offset), true));
}

}  // namespace

SpectrumPlot::SpectrumPlot(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent, false); }

void SpectrumPlot::AddSample(const engine::SpectrumPoint& p) {
    // A sample without a value breaks the line: the next one with a value starts with moveTo, so
    // nothing is drawn across the gap.
    if (!p.y) {
        joined_ = false;
        return;
    }
    const QPointF at(p.x, *p.y);
    if (joined_)
        path_.lineTo(at);
    else
        path_.moveTo(at);
    joined_ = true;
    update();
}

void SpectrumPlot::Clear() {
    path_ = QPainterPath();
    joined_ = false;
    update();
}

void SpectrumPlot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The path is in twips, so the painter scales it down to pixels; a cosmetic pen ignores that
    // scale and keeps its width.
    painter.scale(1 / TwipsPerPixel, 1 / TwipsPerPixel);
    QPen pen(Qt::black);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.drawPath(path_);
}

platform::WindowKind frmSpectrum::WindowRow() {
    platform::WindowKind kind = ToolWindowRow([](QWidget& main) -> InstrumentWindow* {
        auto* w = new frmSpectrum(main);
        // Passing w as context drops this connection if the window is destroyed earlier, so the
        // quit does not delete it a second time.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, w, [w] { delete w; });
        return w;
    });
    kind.open = [](QWidget& w) {
        static_cast<frmSpectrum&>(w).ShowWindow();
        w.raise();
    };
    kind.loaded = [](const QWidget&) { return Module1::Recording.SpectrumShown; };
    return kind;
}

void frmSpectrum::SampleService() {
    const auto point = engine::SpectrumSample();
    if (!point) return;
    if (auto* w = platform::Windows().Find<frmSpectrum>(platform::Win::frmSpectrum)) w->Plot->AddSample(*point);
}

frmSpectrum::frmSpectrum(QWidget& main)
    : InstrumentWindow(nullptr, &main),
      list1_(nullptr),
      list2_(nullptr) {
    setWindowFlags(Qt::Window);
    // An open plot does not keep the program running once its other windows are closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    setObjectName("frmSpectrum");
    setWindowTitle("Spectrum Analysis");
    Plot = new SpectrumPlot(this);
    Combo1 = new BodyCombo(this, true);
    Combo2 = new BodyCombo(this, true);
    Text1 = new QLineEdit(this);
    Text2 = new QLineEdit(this);
    Text3 = new QLineEdit(this);
    Command1 = new QPushButton("Command1", this);
    Label1 = new QLabel(QString("period") + QString(28, ' ') + "amplitude" + QString(20, ' ') + "offset", this);
    VScroll1 = new QScrollBar(Qt::Vertical, this);
    // One step of the bar stands for 10 of offset, so the range covers offsets from 0 to 200000.
    VScroll1->setRange(0, 20000);
    VScroll1->setSingleStep(10);
    VScroll1->setPageStep(100);
    list1_ = ui::ComboBodyList(Combo1);
    list2_ = ui::ComboBodyList(Combo2);

    Combo1->setObjectName("Combo1");
    Combo2->setObjectName("Combo2");
    Text1->setObjectName("Text1");
    Text2->setObjectName("Text2");
    Text3->setObjectName("Text3");
    Command1->setObjectName("Command1");
    Label1->setObjectName("Label1");
    VScroll1->setObjectName("VScroll1");

    PlaceTwips(Combo1, 0, 0, 1215, 315);
    PlaceTwips(Combo2, 1440, 0, 1215, 315);
    PlaceTwips(Text1, 3120, 0, 1215, 285);
    PlaceTwips(Text2, 4800, 0, 1215, 285);
    PlaceTwips(Text3, 6360, 0, 1335, 285);
    PlaceTwips(Command1, 8040, 0, 1215, 375);
    Label1->move(TwipsToPixels(3120), TwipsToPixels(360));
    // The controls take at least their texts' room.
    for (QWidget* w : std::initializer_list<QWidget*>{Combo1, Combo2, Text1, Text2, Text3, Command1, Label1})
        w->resize(std::max(w->width(), w->sizeHint().width()), std::max(w->height(), w->sizeHint().height()));
    resize(TwipsToPixels(10950), TwipsToPixels(9600));

    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(Combo2, &QComboBox::activated, this, [this] { Combo2_Click(); });
    connect(Text1, &QLineEdit::textChanged, this, [this] { Text1_Change(); });
    connect(Text2, &QLineEdit::textChanged, this, [this] { Text2_Change(); });
    connect(Text3, &QLineEdit::textChanged, this, [this] { Text3_Change(); });
    connect(VScroll1, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

void frmSpectrum::Form_Load() {
    auto& s = Module1::Recording;
    const auto& t = Module1::Bodies;
    s.SpectrumShown = true;
    ui::Refill({&list1_, &list2_});
    s.SpectrumSampleX = 0;
    s.SpectrumNextTime = 0;
    s.SpectrumObjA = 1;
    // Body B must be a body; with one body it is body A itself.
    s.SpectrumObjB = t.objects >= 2 ? 2 : 1;
    Combo1->setEditText(platform::ShownText(t.objname[s.SpectrumObjA]));
    Combo2->setEditText(platform::ShownText(t.objname[s.SpectrumObjB]));
    // Stored directly as well as through the box: setText sends no change signal when the box
    // already reads 1.
    s.SpectrumPeriodDays = 1;
    Text1->setText("1");
    s.SpectrumAmplitude = 1;
    Text2->setText("1");
    Plot->Clear();
    // The window object outlives a close: its bar would still stand where
    // the last opening left it, and a bar that does not move sets no
    // offset. Every opening starts from the bar's design place, so each one
    // sets the offset the same way the first did.
    {
        const QSignalBlocker quiet(VScroll1);
        VScroll1->setValue(VScroll1->minimum());
    }
    OffsetStep();

    ui::RegisterRefillOnly(this, ui::StepSpectrum, {&list1_, &list2_});
    ui::ObjectLists().AddBodyDeleted(this, [](int k) {
        auto& r = Module1::Recording;
        r.SpectrumObjA = static_cast<int16_t>(ui::IndexAfterDeletion(r.SpectrumObjA, k));
        r.SpectrumObjB = static_cast<int16_t>(ui::IndexAfterDeletion(r.SpectrumObjB, k));
    });
}

// Deleted while open (the program quits, or its main window goes), its
// lists leave the body-list refresh.
frmSpectrum::~frmSpectrum() { ui::ObjectLists().Remove(this); }

// The window object outlives a close, so its list registrations are dropped here and made anew by
// the next Form_Load.
void frmSpectrum::Form_Unload() {
    Module1::Recording.SpectrumShown = false;
    ui::ObjectLists().Remove(this);
}

void frmSpectrum::resizeEvent(QResizeEvent* e) {
    InstrumentWindow::resizeEvent(e);
    Plot->setGeometry(0, 0, width(), height());
    // The plot covers the whole window, so it has to lie beneath the other controls or it would
    // hide them.
    Plot->lower();
    const int w = VScroll1->sizeHint().width();
    VScroll1->setGeometry(width() - w, 0, w, height());
}

// Reads both boxes whichever one was picked. The scan does not stop at a match, so with bodies 2
// and 5 shown alike the index becomes 5; a text that matches no body leaves its index as it was.
void frmSpectrum::PickBodies() {
    auto& s = Module1::Recording;
    const auto& t = Module1::Bodies;
    const std::string a = Combo1->currentText().toStdString();
    const std::string b = Combo2->currentText().toStdString();
    for (int i = 1; i <= t.objects; ++i) {
        if (platform::ShowsText(a, t.objname[i])) s.SpectrumObjA = static_cast<int16_t>(i);
        if (platform::ShowsText(b, t.objname[i])) s.SpectrumObjB = static_cast<int16_t>(i);
    }
    OffsetStep();
}

void frmSpectrum::Combo1_Click() { PickBodies(); }
void frmSpectrum::Combo2_Click() { PickBodies(); }

void frmSpectrum::OffsetStep() {
    auto& s = Module1::Recording;
    const auto& t = Module1::Bodies;
    double speed = 0;
    if (s.SpectrumObjA >= 0 && s.SpectrumObjA <= t.objects && s.SpectrumObjB >= 0 && s.SpectrumObjB <= t.objects)
        speed = engine::RelativeSpeed(t, Module1::Clock.timescale, s.SpectrumObjA, s.SpectrumObjB);
    // A speed that is not finite or would overflow a float keeps the previous offset.
    if (std::isfinite(speed) && std::fabs(speed) <= 3.4e38) s.SpectrumOffset = static_cast<float>(speed);
    Text3->setText(OffsetText(s.SpectrumOffset));
    // Moving the bar runs VScroll1_Change, which snaps the offset to tens: 1234 gives position
    // 123, and if the bar stood elsewhere the offset becomes 1230. Ties go to the even step, so
    // 1245 gives 124. An offset of 250000 gives 25000, past the end at 20000, and takes the quiet
    // branch below.
    const double position = platform::RoundHalfEven(static_cast<double>(s.SpectrumOffset) / 10);
    if (position >= VScroll1->minimum() && position <= VScroll1->maximum()) {
        VScroll1->setValue(static_cast<int>(position));
    } else {
        // Beyond the bar: the bar goes to its end and the offset stays exact.
        const QSignalBlocker quiet(VScroll1);
        VScroll1->setValue(position < VScroll1->minimum() ? VScroll1->minimum() : VScroll1->maximum());
    }
}

// A text that gives no 16-bit number, as may happen halfway through typing, leaves the last period
// in force.
void frmSpectrum::Text1_Change() {
    if (const auto v = platform::ToInt16(platform::ReadTypedNumber(Text1->text().toStdString())))
        Module1::Recording.SpectrumPeriodDays = *v;
}

void frmSpectrum::Text2_Change() {
    if (const auto v = platform::ToInt16(platform::ReadTypedNumber(Text2->text().toStdString())))
        Module1::Recording.SpectrumAmplitude = *v;
}

void frmSpectrum::Text3_Change() {
    const double v = platform::ReadTypedNumber(Text3->text().toStdString());
    // NaN fails this comparison too, so it is not stored. The bar is not moved, which lets a typed
    // offset lie between its steps or beyond its ends.
    if (std::fabs(v) <= 3.4e38) Module1::Recording.SpectrumOffset = static_cast<float>(v);
}

void frmSpectrum::VScroll1_Change() {
    auto& s = Module1::Recording;
    s.SpectrumOffset = static_cast<float>(VScroll1->value() * 10);
    // Setting the text runs Text3_Change, which stores the offset read back from it; the chain
    // ends there because that handler does not move the bar.
    Text3->setText(OffsetText(s.SpectrumOffset));
}

// Starts the plot again at the left edge and resets the sampling time; the bodies, period,
// amplitude and offset stay as set.
void frmSpectrum::Command1_Click() {
    Plot->Clear();
    Module1::Recording.SpectrumSampleX = 0;
    Module1::Recording.SpectrumNextTime = 0;
}

}  // namespace instruments
