#pragma once
// The create-many dialog ("Create Objects"): a name, a reference body, a
// count, a colour and eight parameters, each a value, a spread and a
// distribution kind. Create adds the bodies, or in autopilot mode composes
// the Create Objects block for the autopilot editor instead.
#include <QString>

#include <array>
#include <string>

#include "bodies/dialogkit.h"
#include "engine/createblock.h"

class frmCreateMultipleObjects : public bodies::BodyDialog {
public:
    // Its row of platform::Windows(), Win::frmCreateMultipleObjects: Objects >
    // "Create Objects..." shows the dialog modeless, owned by the main
    // window; an open dialog is only brought to the front, its entries kept.
    static platform::WindowKind WindowRow();
    // The autopilot editor's hand-over: shows the dialog modal in autopilot
    // mode (CreateObjectsForApc set while it is open) and returns true when
    // Create left a block in CreateObjectsSpec. A dialog open from the menu
    // is closed first.
    static bool ShowForAutopilot(QWidget* owner);

    // The body-list refresh for this dialog: refills the reference list with
    // the names of bodies 1..objects; the text in it stays.
    void RefreshLists();
    // RefreshLists on the loaded dialog, if any (CreateObjectsLoaded).
    static void RefreshIfLoaded();

    // ---- Event handlers ------------------------------------------------------
    void Command1_Click();        // "Create"
    void btnCancel_Click();       // "Cancel"
    void Command2_Click();        // "choose color..."
    void btnDist_Click(int i);    // cycles the kind of parameter i
    void lblrnd_Click(int i);     // "1 SD" <-> "+/- %"
    void btnRandom_Click();
    void btnGaussian_Click();
    void btnLinear_Click();
    void btnSetAllTo0_Click();
    void btnSetAllTo100_Click();
    void Text6_Change();          // splits a pasted list of elements
    void ResetDistributions();
    // Closes the dialog (the unload step runs once); opened for an autopilot
    // command it ends the dialog's own event loop instead.
    void Unload() override;

    // The form as the controls hold it.
    engine::CreateObjectsForm ReadForm() const;
    // Every number box holds a number or nothing (read as 0); the first that
    // holds neither is refused, naming its box.
    bool CheckNumbers();
    // Value and spread box texts by parameter index (engine::CreateParam).
    QString ValueText(int i) const;
    void SetValueText(int i, const QString& text);
    QLineEdit* SpreadBox(int i) const { return spreadBox_[static_cast<std::size_t>(i)]; }

    // ---- Controls ------------------------------------------------------------
    QLineEdit* Text3 = nullptr;   // number of objects
    QLineEdit* Text17 = nullptr;  // size
    QLineEdit* Text16 = nullptr;  // size spread
    QLabel* Label16 = nullptr;
    QRadioButton* optDiameter = nullptr;
    QRadioButton* optRadius = nullptr;
    QPlainTextEdit* Text6 = nullptr;  // semi-major axis; takes pasted element lists
    QLineEdit* Text7 = nullptr;
    QLabel* Label5 = nullptr;
    QRadioButton* OpButLocMeters = nullptr;
    QRadioButton* OpButLocKilometers = nullptr;
    QRadioButton* OpButLocAU = nullptr;
    QRadioButton* OpButLocLY = nullptr;
    QLineEdit* Text1 = nullptr;  // eccentricity
    QLineEdit* Text2 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Text8 = nullptr;  // inclination
    QLineEdit* Text9 = nullptr;
    QLabel* Label7 = nullptr;
    QComboBox* Combo1 = nullptr;  // reference object
    QRadioButton* optionObject = nullptr;
    QRadioButton* OptionBarycenter = nullptr;
    QLineEdit* Text4 = nullptr;  // mass
    QLineEdit* Text5 = nullptr;
    QRadioButton* OptionSunMass = nullptr;
    QRadioButton* optionJupiterMass = nullptr;
    QRadioButton* OptionEarthMass = nullptr;
    QRadioButton* OptionKilograms = nullptr;
    QLineEdit* Text10 = nullptr;  // longitude of the ascending node
    QLineEdit* Text11 = nullptr;
    QLabel* Label9 = nullptr;
    QLineEdit* Text12 = nullptr;  // argument of perifocus
    QLineEdit* Text13 = nullptr;
    QLabel* Label11 = nullptr;
    QLineEdit* Text14 = nullptr;  // mean anomaly
    QLineEdit* Text15 = nullptr;
    QLabel* Label13 = nullptr;
    QLineEdit* Text18 = nullptr;  // name
    platform::ColorSwatch* Shape1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* btnRandom = nullptr;
    QPushButton* btnGaussian = nullptr;
    QPushButton* btnSetAllTo0 = nullptr;
    QPushButton* btnSetAllTo100 = nullptr;
    QPushButton* btnLinear = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* btnCancel = nullptr;
    QGroupBox* AngleUnits = nullptr;  // never shown
    QRadioButton* Option2 = nullptr;  // degrees
    QRadioButton* Option1 = nullptr;  // radians
    std::array<QPushButton*, engine::CreateParamCount> btnDist{};
    std::array<QLabel*, engine::CreateParamCount> lblrnd{};

protected:
    void reject() override;

private:
    friend class bodies::SingleDialog<frmCreateMultipleObjects>;
    explicit frmCreateMultipleObjects(QWidget* owner);
    ~frmCreateMultipleObjects() override;

    void BuildControls();
    void Form_Load();
    void Form_Unload(bool ownerAlive) override;
    // Fills the controls from a whole command line; gives its reference.
    std::string LoadCommand(const std::string& line);
    // Puts text into spread box i and remembers it.
    void SetSpread(int i, const QString& text);
    void SetKind(int i, engine::SpreadKind k, bool spreadShown);
    void ChooseLengthUnit(int16_t code);
    void ChooseMassUnit(int16_t code);

    std::array<QLineEdit*, engine::CreateParamCount> spreadBox_{};
    std::array<QLineEdit*, engine::CreateParamCount> valueBox_{};  // nullptr for the semi-major axis
    bool forApc_ = false;
    bool splitting_ = false;

    static const bodies::SingleDialog<frmCreateMultipleObjects> single_;
};
