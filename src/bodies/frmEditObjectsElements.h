#pragma once
// The orbital-elements editor ("Edit Object"): one body's reference, mass,
// size, colour and Keplerian elements about the reference body or its
// system's barycentre. Apply places the body on the entered orbit. The
// simulation is paused while the editor is open.
#include <QString>

#include <array>
#include <string>

#include "bodies/dialogkit.h"
#include "engine/bodyedit.h"

class frmEditObjectsElements : public bodies::BodyDialog {
public:
    // Its row of platform::Windows(), Win::frmEditObjectsElements: loaded on
    // EditObjectIndex, which opening it on a body sets (an open editor is
    // only brought forward and keeps its body).
    static platform::WindowKind WindowRow();

    // The body-list refresh for this editor: refills both lists and keeps
    // the edited body and the reference as they are shown; when the edited
    // body has left the table, the body now at its place (or body 0) is
    // selected.
    void RefreshLists();
    static void RefreshIfLoaded();

    // ---- Event handlers ------------------------------------------------------
    void comboObject_Click();
    void comboReference_Click();
    void btnApply_Click();
    void btnOK_Click();
    void btnCancel_Click();
    void btnDeleteObject_Click();
    void Command2_Click();  // colour
    void optRadius_Click();
    void optDiameter_Click();

    // Body and reference of the last selection; they outlive the window.
    static int ObjectIndex() { return bodies::BodyDialogs.EditElementsObject; }
    static int ReferenceIndex() { return bodies::BodyDialogs.EditElementsReference; }

    // ---- Controls ------------------------------------------------------------
    QComboBox* comboObject = nullptr;
    QComboBox* comboReference = nullptr;
    QRadioButton* optionObject = nullptr;
    QRadioButton* OptionBarycenter = nullptr;
    QLineEdit* txtMass = nullptr;
    QRadioButton* OptionEarthMass = nullptr;
    QRadioButton* optionJupiterMass = nullptr;
    QRadioButton* OptionSunMass = nullptr;
    QRadioButton* OptionKilograms = nullptr;
    QLineEdit* txtSize = nullptr;
    QRadioButton* optDiameter = nullptr;
    QRadioButton* optRadius = nullptr;
    QRadioButton* OpButSizeKilometers = nullptr;
    QRadioButton* OpButEarthDiameters = nullptr;
    QRadioButton* OpButSunDiameters = nullptr;
    QRadioButton* OpButJupiterDiameters = nullptr;
    platform::ColorSwatch* Shape1 = nullptr;
    QPushButton* Command2 = nullptr;
    QLineEdit* txtSma = nullptr;
    QRadioButton* OpButSmaMeters = nullptr;
    QRadioButton* OpButSmaKilometers = nullptr;
    QRadioButton* OpButSmaAU = nullptr;
    QRadioButton* OpButSmaLY = nullptr;
    QLineEdit* txtEccentricity = nullptr;
    QLineEdit* txtInclination = nullptr;
    QLineEdit* txtPeri = nullptr;
    QLineEdit* txtLAN = nullptr;
    QLineEdit* txtMA = nullptr;
    QPushButton* btnApply = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnDeleteObject = nullptr;

protected:
    void reject() override;

private:
    friend class bodies::SingleDialog<frmEditObjectsElements>;
    explicit frmEditObjectsElements(QWidget* owner);
    ~frmEditObjectsElements() override;

    void BuildControls();
    void Form_Load();
    void Form_Unload(bool ownerAlive) override;
    // The selected body's colour, boxes and buttons.
    void ShowBody();
    void ShowMass();
    void ShowSize();
    // The size captions for a radius or a diameter, then the size box.
    void ShowSizeShape(bool radius);
    // The elements about the reference the list names (about its barycentre
    // with Barycenter on); the boxes stay empty without a real reference.
    void ShowElements();
    engine::elemedit::Units CurrentUnits() const;
    std::array<QLineEdit*, 6> ElementBoxes() const;
    void UpdateEnabled();
    void TakeBoxesAsShown();
    void SetShownReference(int r);
    // False when a box was refused and nothing was applied.
    bool ApplyEdits();

    std::string editedName_;
    engine::elemedit::Shown shown_;
    std::string shownReferenceName_;  // follows the reference when indexes move
    bool built_ = false;  // the displays wait for every control
    bool loading_ = false;

    static const bodies::SingleDialog<frmEditObjectsElements> single_;
};
