#pragma once
// The distance-and-velocity box: for bodies A and B, their distance and
// their relative speed split into a radial and a tangential part. The body
// lists appear while the pointer moves over the read-outs and hide again
// after a pause.
#include <QLabel>
#include <QTimer>

#include <array>

#include "instruments/pairbox.h"

namespace instruments {

class RefBoxS : public PairBox {
public:
    explicit RefBoxS(QWidget* owner);
    ~RefBoxS() override;

    // Recomputes the read-outs of A against B.
    void refStep() override;

    // ---- Event handlers --------------------------------------------------
    void lbl_MouseMove();
    void Combo1_DropDown();
    void Combo2_DropDown();
    void Timer1_Timer();

    // ---- Controls ----------------------------------------------------------
    // lbl[1..4]: distance, relative, radial and tangential speed;
    // lbl[5..8]: their unit captions.
    std::array<QLabel*, 9> lbl{};
    QTimer* Timer1 = nullptr;

    // ---- Results of the last refresh (metres, metres per step) -------------
    double dx = 0, dy = 0, dz = 0, dist = 0;
    double relVel = 0, radVel = 0, tanVel = 0;

    int16_t IdleTicks() const { return idleTicks_; }
    bool ListOpen() const { return listOpen_; }

protected:
    void Form_Load() override;
    void Form_Unload() override;
    void AfterChoose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowLists(bool on);

    int16_t idleTicks_ = 0;
    bool listOpen_ = false;
    // The previous refresh: the distance it found, the loop pass it ran in
    // and the pair it measured. The radial speed is the change of distance
    // per pass since then; without a previous refresh of the same pair there
    // is no change to show.
    double prevDist_ = 0;
    long long prevPass_ = 0;
    int16_t prevA_ = 0, prevB_ = 0;
    bool hasPrev_ = false;
};

}  // namespace instruments
