/*
 * Shows the system's energy as white text on black, with the exponent raised beside the mantissa.
 * Refresh runs tick while EnergyShown is set; tick gets the texts from the engine, fills two
 * labels and calls LineUp, which places the three labels side by side and fits the window to them.
 * The flag is set on opening and cleared in Form_Unload.
 */
#include "instruments/frmSystemEnergy.h"

#include <QLabel>

#include <algorithm>

#include "engine/recording.h"
#include "platform/qt/textfit.h"

namespace instruments {
platform::WindowKind frmSystemEnergy::WindowRow() {
    platform::WindowKind kind =
        ToolWindowRow([](QWidget& main) -> InstrumentWindow* { return new frmSystemEnergy(&main); });
    kind.open = [](QWidget& w) {
        static_cast<frmSystemEnergy&>(w).ShowWindow();
        // Without this flag Refresh returns at once, so the labels would keep their first texts.
        Module1::Recording.EnergyShown = true;
    };
    kind.loaded = [](const QWidget&) { return Module1::Recording.EnergyShown; };
    return kind;
}

void frmSystemEnergy::Refresh() {
    if (!Module1::Recording.EnergyShown) return;
    if (auto* w = platform::Windows().Find<frmSystemEnergy>(platform::Win::frmSystemEnergy)) w->tick();
}

frmSystemEnergy::frmSystemEnergy(QWidget* owner) : InstrumentWindow(owner) {
    setObjectName("frmSystemEnergy");
    setWindowTitle("Energy (Joules)");
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);
    Label1 = new QLabel(this);
    Label4 = new QLabel(" x 10", this);
    Label3 = new QLabel("Label3", this);
    QFont small("Arial Narrow");
    small.setPointSizeF(8.25);
    Label3->setFont(small);
    Label1->setObjectName("Label1");
    Label4->setObjectName("Label4");
    Label3->setObjectName("Label3");
    LineUp();
}

void frmSystemEnergy::Form_Load() {}

void frmSystemEnergy::Form_Unload() { Module1::Recording.EnergyShown = false; }

void frmSystemEnergy::tick() {
    const auto texts =
        engine::EnergyText(engine::SystemEnergy(Module1::Bodies, Module1::Clock.timescale));
    if (!texts) return;
    Label1->setText(QString::fromStdString(texts->mantissa));
    Label3->setText(QString::fromStdString(texts->exponent));
    LineUp();
}

// The labels size to their texts, so the exponent follows the mantissa and
// the window follows the exponent's length.
void frmSystemEnergy::LineUp() {
    const int top = TwipsToPixels(60);
    for (QLabel* l : {Label1, Label4, Label3}) l->adjustSize();
    Label1->move(0, top);
    Label4->move(Label1->x() + Label1->width(), top);
    // The exponent stands at the top edge while the other two start 60 twips lower, which raises
    // it.
    Label3->move(Label4->x() + Label4->width() + TwipsToPixels(20), 0);
    const int width = Label3->x() + Label3->width() + TwipsToPixels(100);
    const int height = std::max({top + Label1->height(), top + Label4->height(), Label3->height()});
    // Wide enough for the caption beside the title bar's buttons.
    const int captionWidth = platform::TextRoom(this).width();
    // The user cannot resize a window of fixed size, so the size is set again after each change of
    // text; it does not go below 1500 by 285 twips.
    setFixedSize(std::max({width, TwipsToPixels(1500), captionWidth}), std::max(height, TwipsToPixels(285)));
}

}  // namespace instruments
