#pragma once
// The orbit calculator: apsis distances, apsis speeds and period of an orbit
// about a chosen central body, from two apsis distances or from one state.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>
#include <cstdint>

#include "instruments/orbitcalc.h"
#include "instruments/toolwindow.h"
#include "mainwindow/bodylists.h"

namespace instruments {

class OrbitCalculator : public InstrumentWindow {
public:
    // Without an owner; it takes the icon of main.
    explicit OrbitCalculator(QWidget* main);
    ~OrbitCalculator() override;

    int16_t CentralObject = 0;

    void Combo1_Click();
    void Command1_Click();  // Compute
    void Command2_Click();  // Close
    void Command3_Click();  // Clear: no action
    void Text6_Click();     // also Text7, Text8: the state is what counts next
    void ComputeFromApsides();

    QComboBox* Combo1 = nullptr;
    // Text[1..11]: Text1 apogee, Text2 perigee, Text3/Text4 apogee/perigee
    // velocity, Text5 period, Text6 distance, Text7/Text8 tangent/radial
    // velocity, Text9/Text11 the altitude boxes (Text10 unused).
    std::array<QLineEdit*, 12> Text{};
    std::array<QPushButton*, 4> Command{};

protected:
    void Form_Load() override;
    void Form_Unload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    double CentralMass() const;
    void EmptyResults();

    ApsisFields fields_;
    ui::ComboBodyList list_;
};

// Its row of platform::Windows(), Win::OrbitCalculator: without an owner,
// opened afresh by the menu (an open one closes first).
void AddOrbitCalculatorRow();
// The calculator; nullptr until the menu first opened it.
OrbitCalculator* OrbitCalculatorInstance();

}  // namespace instruments
