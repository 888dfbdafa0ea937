#pragma once
// Reference boxes 1 and 2: each watches one pair of bodies, their distance
// and their relative speed split into a radial and a tangential part. A
// click on any label shows or hides the two body lists.
#include <QLabel>
#include <QTimer>

#include <array>
#include <cstdint>

#include "instruments/toolwindow.h"
#include "mainwindow/bodylists.h"

class Form1;

namespace instruments {

// What differs between the two boxes.
struct RefBoxTraits {
    int which;  // 1 or 2
    const char* caption;
    bool* loaded;
    int16_t *a, *b;
    double top;  // twips
    const char* distanceMask;
    const char* speedMask;
};
const RefBoxTraits& RefBoxTraitsOf(int which);

class RefBox : public InstrumentWindow {
public:
    // Owned by the main window.
    RefBox(Form1& main, int which);
    ~RefBox() override;

    const RefBoxTraits& Traits() const { return traits_; }

    // The read-outs from the box's two bodies (the drawing runs it while the
    // box's open flag is set). The radial speed is the change of distance
    // per pass since the box's previous refresh; right after opening or a
    // change of bodies there is no change to show.
    void Refresh();

    void Combo1_Click();
    void Combo2_Click();
    void Label_Click();
    void Timer1_Timer();
    // Selects entry p from code, running the list's click handler.
    void SelectCombo1(int p);
    void SelectCombo2(int p);
    // Caption := Combo1's text, " - ", Combo2's text.
    void RebuildCaption();
    // The last entry whose text equals name, or -1.
    int Search(const QComboBox* list, const std::string& name) const;

    BodyCombo *Combo1 = nullptr, *Combo2 = nullptr;
    // Label[1..4] the read-outs; Label[5], [7], [8], [9] their units.
    std::array<QLabel*, 10> Label{};
    QTimer* Timer1 = nullptr;

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    void Choose(const QComboBox* list, int16_t& index);
    void ShowLists(bool on);

    const RefBoxTraits& traits_;
    ui::ComboBodyList list1_;
    ui::ComboBodyList list2_;
    bool hasPrev_ = false;
    double prevDist_ = 0;  // read only after a refresh of this box set it
    long long prevPass_ = 0;
};

// The rows of platform::Windows(): Win::RefBox1 and Win::RefBox2.
void AddRefBoxRows();
// The box of reference box which (1 or 2), created when create is set.
RefBox* ReferenceBox(int which, bool create = false);
// The drawing's refresh: box 1, then box 2, each while its flag is set.
void RefreshReferenceBoxes();

}  // namespace instruments
