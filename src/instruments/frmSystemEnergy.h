#pragma once
// The energy window ("Energy (Joules)"): the kinetic plus potential energy of
// every body from body 2 on relative to body 1, as a mantissa, " x 10" and a
// raised exponent, refreshed by every drawn frame while it is open.
#include "instruments/toolwindow.h"

class QLabel;

namespace instruments {

class frmSystemEnergy : public InstrumentWindow {
public:
    // Its row of platform::Windows(), Win::frmSystemEnergy: View > "Show System
    // Energy..." shows the window and sets EnergyShown.
    static platform::WindowKind WindowRow();
    // The drawing's refresh: runs tick while the window is open.
    static void Refresh();

    // Recomputes the energy and shows it; a total that is not finite leaves
    // the labels as they were.
    void tick();

    QLabel* Label1 = nullptr;  // mantissa
    QLabel* Label4 = nullptr;  // " x 10"
    QLabel* Label3 = nullptr;  // exponent

protected:
    explicit frmSystemEnergy(QWidget* owner);
    void Form_Load() override;
    void Form_Unload() override;

private:
    void LineUp();
};

}  // namespace instruments
