#pragma once
// The thrust box: gives one chosen body instant velocity changes by hand.
// A choice page picks the body and its reference; the boost page and the
// frames below it hold twenty buttons of 1, 10, 100 and 1000 m/s prograde,
// retrograde, toward, away or along a custom azimuth and altitude.
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>
#include <cstdint>

#include "engine/boost.h"
#include "instruments/toolwindow.h"
#include "mainwindow/bodylists.h"

namespace autopilot {

enum class BoostKind { Prograde, Retrograde, Toward, Away, Custom };

class FormControlCenter : public instruments::InstrumentWindow {
public:
    explicit FormControlCenter(QWidget* owner);
    ~FormControlCenter() override;

    int16_t meID = 0;  // slot 1..100; 0 for the box in no slot
    int16_t cpObject = 0;
    int16_t cpReference = 0;

    // OK of the choice page: takes the body and reference named in the lists
    // (trailing blanks trimmed) and shows the boost page.
    void Command1_Click();
    // OK of the custom page: hides it and sets the body's custom direction
    // from the azimuth and altitude boxes, changing no velocity.
    void Command24_Click();

    void Combo1_Click();
    void Command2_Click();
    void Command23_Click();
    // A boost button: kind and magnitude n (m/s). False when nothing changed
    // (no body chosen, or a direction that cannot be formed); only a boost
    // that acted counts in fuelused.
    bool Boost(BoostKind kind, int n);
    // Sets the custom direction from Text1 and Text2; false (with a message
    // for a box holding no number) when nothing changed.
    bool ComputeCustomDirection();

    // Tells the box its slot and registers its lists and body indexes.
    void AssignSlot(int slot);
    // Restores the box from a situation record: place, texts, pair (an index
    // that is no body becomes 0), both lists on the pair, boost page in front.
    void RestorePair(int object, int reference);

    // ---- Controls -----------------------------------------------------------
    QFrame *Frame1 = nullptr, *Frame2 = nullptr, *Frame8 = nullptr;
    QGroupBox *Frame3 = nullptr, *Frame4 = nullptr, *Frame5 = nullptr, *Frame6 = nullptr, *Frame7 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label7 = nullptr, *Label9 = nullptr, *Label10 = nullptr;
    std::array<QLabel*, 5> MagnitudeLabels{};  // Label3, Label4, Label5, Label6, Label8
    instruments::BodyCombo *Combo1 = nullptr, *Combo2 = nullptr;
    QLineEdit *Text1 = nullptr, *Text2 = nullptr;
    // Command[1..24]; Command[0] unused.
    std::array<QPushButton*, 25> Command{};

    // The button that gives kind at magnitude n.
    QPushButton* BoostButton(BoostKind kind, int n) const;
    const engine::CustomAngles& CustomAngles() const { return angles_; }

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    void Place(QWidget* w, double left, double top, double width, double height) const;
    void RegisterLists();
    void ShowFuel();

    double scale_ = 1.0;  // twips scaled up when the font needs more room
    engine::CustomAngles angles_;
    ui::ComboBodyList list1_;
    ui::ComboBodyList list2_;
};

// Text with its trailing blanks removed, a single blank kept.
std::string TrimTrailingBlanks(std::string text);

}  // namespace autopilot
