#pragma once
// The window class frmSpectrum ("Spectrum Analysis"): how far the speed of body A
// relative to body B departs from an offset, sampled by the loop every
// "period" days and plotted one twip further right per sample, in twips
// downwards. The samples are kept as a picture, so the plot survives being
// covered and resized. Shown without an owner by the hidden View entry.
#include <QPainterPath>
#include <QWidget>

#include "engine/recording.h"
#include "instruments/toolwindow.h"
#include "mainwindow/bodylists.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace instruments {

// The drawing surface behind the controls.
class SpectrumPlot : public QWidget {
public:
    explicit SpectrumPlot(QWidget* parent);
    // One sample: a segment from the previous sample's point (a point of its
    // own after a gap or a clear); a sample without a value draws nothing.
    void AddSample(const engine::SpectrumPoint& p);
    void Clear();
    const QPainterPath& Picture() const { return path_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QPainterPath path_;  // twips
    bool joined_ = false;
};

class frmSpectrum : public InstrumentWindow {
public:
    // Its row of platform::Windows(), Win::frmSpectrum: made visible without an
    // owner, and deleted when the program quits.
    static platform::WindowKind WindowRow();
    ~frmSpectrum() override;
    // The loop's spectrum step: samples when due and draws the point.
    static void SampleService();

    void Combo1_Click();
    void Combo2_Click();
    void Text1_Change();
    void Text2_Change();
    void Text3_Change();
    void VScroll1_Change();
    void Command1_Click();

    BodyCombo* Combo1 = nullptr;
    BodyCombo* Combo2 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;
    QPushButton* Command1 = nullptr;
    QLabel* Label1 = nullptr;
    QScrollBar* VScroll1 = nullptr;
    SpectrumPlot* Plot = nullptr;

protected:
    // Without an owner; it takes the icon of main.
    explicit frmSpectrum(QWidget& main);
    void Form_Load() override;
    void Form_Unload() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void PickBodies();
    void OffsetStep();

    ui::ComboBodyList list1_, list2_;
};

}  // namespace instruments
