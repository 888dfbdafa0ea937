#pragma once
// The orbit box: the state vector of body A relative to body B and the
// classical orbital elements of A about its element reference body. The
// default box (one window, outside the slots) shows the pair chosen last in
// any orbit box; the extra boxes in the slot table show their own pair.
#include <QGroupBox>
#include <QLabel>

#include <array>
#include <cstdint>

#include "instruments/toolwindow.h"
#include "mainwindow/bodylists.h"

namespace instruments {

class RefBoxOrbit1 : public InstrumentWindow {
public:
    RefBoxOrbit1(QWidget* owner, bool defaultBox);
    ~RefBoxOrbit1() override;

    bool IsDefaultBox() const { return default_; }

    int16_t Srbo1a = 0;  // body A
    int16_t Srbo1b = 0;  // body B
    int16_t meID = 0;    // slot (1..100); 0 for the default box

    // Adopts the pair named in the two lists ("Reference Object" in the
    // second stands for the body A names as its reference) and makes B the
    // element reference body of A.
    void Combo1_Click();
    void Combo2_Click();
    // Refresh of an extra box (its own pair).
    void refStep();
    // Refresh of the default box (the pair rbo1a, rbo1b).
    void RefreshDefault();
    // Paints the value label of the clicked row green, every other white.
    void ResetValueColours();
    void Highlight(QLabel* value);
    void ToggleBodyList();  // background, frame and f / theta clicks

    // Tells an extra box its slot. While it is open, the body-list refresh
    // refills both its lists with the names only and selects the entries of
    // A and B in turn; the default box's refresh refills its lists
    // ("Reference Object" first in the second) and sets their texts and its
    // caption from rbo1a and rbo1b without running a pick.
    void AssignSlot(int slot);
    void SelectCombo1(int entry);
    void SelectCombo2(int entry);

    // Text colour of a value label (RGB, blue in the high byte).
    uint32_t ForeColorOf(const QLabel* value) const;

    // ---- Controls ----------------------------------------------------------
    BodyCombo* Combo1 = nullptr;
    BodyCombo* Combo2 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLabel *lblX = nullptr, *lblY = nullptr, *lblZ = nullptr;
    QLabel *lblXd = nullptr, *lblYd = nullptr, *lblZd = nullptr;
    QLabel *lblSMA = nullptr, *lblEcc = nullptr, *lblInc = nullptr, *lblPer = nullptr, *lblAsc = nullptr,
           *lblMa = nullptr, *lblTA = nullptr, *lblTL = nullptr, *lblobjPerDist = nullptr,
           *lblObjAppDist = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr,
           *Label6 = nullptr;
    QLabel *Label14 = nullptr, *Label19 = nullptr, *Label18 = nullptr, *Label17 = nullptr, *Label16 = nullptr,
           *Label15 = nullptr, *Label9 = nullptr, *Label11 = nullptr, *Label7 = nullptr, *Label8 = nullptr;

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    void ShowPair(int a, int b, bool defaultStyle);
    void SetColour(QLabel* value, uint32_t rgb);
    void FillLists(bool referenceEntry);
    void RegisterLists();

    bool default_;
    ui::ComboBodyList list1_;
    ui::ComboBodyList list2_;
    std::array<QLabel*, 16> values_{};
    std::array<uint32_t, 16> colours_{};
};

}  // namespace instruments
