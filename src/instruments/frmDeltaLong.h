#pragma once
// The delta-longitude box: the difference of the true longitudes of bodies
// A and B, each about its own element reference body.
#include <QLineEdit>

#include "instruments/pairbox.h"

namespace instruments {

class frmDeltaLong : public PairBox {
public:
    explicit frmDeltaLong(QWidget* owner);
    ~frmDeltaLong() override;

    void refStep() override;

    QLineEdit* Text1 = nullptr;

protected:
    void Form_Load() override;
    void Form_Unload() override;
};

}  // namespace instruments
