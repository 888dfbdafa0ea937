#pragma once
// The state-vector editor ("Edit Object"): one body's name, reference,
// colour, mass, size, position and velocity, the position and velocity taken
// against the body the reference list names. The simulation is paused while
// the editor is open.
#include <QString>

#include <array>
#include <string>

#include "bodies/dialogkit.h"
#include "engine/bodyedit.h"

class ObjEdit : public bodies::BodyDialog {
public:
    // Its row of platform::Windows(), Win::ObjEdit: loaded on EditObjectIndex,
    // which opening it on a body sets (an open editor is only brought
    // forward and keeps its body).
    static platform::WindowKind WindowRow();

    // The body-list refresh for this editor: refills both lists and keeps
    // the edited body and the reference as they are shown; when the edited
    // body has left the table, the body now at its place (or body 0) is
    // selected.
    void RefreshLists();
    static void RefreshIfLoaded();

    // ---- Event handlers ------------------------------------------------------
    void Combo1_Click();  // a body picked
    void Combo2_Click();  // a reference picked
    void Apply_Click();
    void OK_Click();
    void Cancel_Click();
    void Command1_Click();  // colour
    void Command2_Click();  // Delete Object
    void Text2_Change();    // pasted value lists

    int ObjectIndex() const { return objectIndex_; }
    int ReferenceIndex() const { return referenceIndex_; }

    // ---- Controls ------------------------------------------------------------
    QComboBox* Combo1 = nullptr;  // body
    QComboBox* Combo2 = nullptr;  // reference body
    QLineEdit* Text1 = nullptr;   // mass
    QLineEdit* Text8 = nullptr;   // size (diameter)
    QPlainTextEdit* Text2 = nullptr;  // location X; takes pasted lists
    QLineEdit* Text3 = nullptr;
    QLineEdit* Text4 = nullptr;
    QLineEdit* Text5 = nullptr;  // velocity X, Y, Z
    QLineEdit* Text6 = nullptr;
    QLineEdit* Text7 = nullptr;
    QRadioButton* OpButEarthMasses = nullptr;
    QRadioButton* OpButJupiterMasses = nullptr;
    QRadioButton* OpButSunMasses = nullptr;
    QRadioButton* OpButMassKilograms = nullptr;
    QRadioButton* OpButSizeKilometers = nullptr;
    QRadioButton* OpButEarthDiameters = nullptr;
    QRadioButton* OpButSunDiameters = nullptr;
    QRadioButton* OpButJupiterDiameters = nullptr;
    QRadioButton* OpButLocMeters = nullptr;
    QRadioButton* OpButLocKilometers = nullptr;
    QRadioButton* OpButLocAU = nullptr;
    QRadioButton* OpButLocLY = nullptr;
    QRadioButton* OpButSpeedMS = nullptr;
    QRadioButton* OpButSpeedKS = nullptr;
    platform::ColorSwatch* Shape1 = nullptr;
    QPushButton* Command1 = nullptr;  // "choose color..."
    QLabel* lblSma = nullptr;
    QLabel* lblEc = nullptr;
    QLabel* lblAi = nullptr;
    QLabel* lblApg = nullptr;
    QLabel* lblAnl = nullptr;
    QLabel* lblAm = nullptr;
    QPushButton* Apply = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Command2 = nullptr;  // "Delete Object"

protected:
    void reject() override;

private:
    friend class bodies::SingleDialog<ObjEdit>;
    explicit ObjEdit(QWidget* owner);
    ~ObjEdit() override;

    void BuildControls();
    void Form_Load();
    void Form_Unload(bool ownerAlive) override;
    void ShowMass();
    void ShowSize();
    void ShowLocation();
    void ShowVelocity();
    void ShowElements();
    // The body the reference list's text names (0: none, absolute values).
    int CurrentReference() const;
    engine::objedit::Units CurrentUnits() const;
    engine::objedit::Boxes CurrentBoxes() const;
    // Apply, the colour choice and Delete need a body to work on.
    void UpdateEnabled();
    // After an Apply the boxes' texts stand for the stored values.
    void TakeBoxesAsShown();
    bool ApplyEdits();

    int objectIndex_ = 0;
    int referenceIndex_ = 0;
    std::string editedName_;  // the name the edited body had when last shown
    engine::objedit::Shown shown_;
    // Follow the bodies location and velocity were shown against when
    // indexes move.
    std::string locationRefName_, velocityRefName_;
    bool splitting_ = false;

    static const bodies::SingleDialog<ObjEdit> single_;
};
