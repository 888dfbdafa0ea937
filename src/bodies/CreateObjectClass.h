#pragma once
// The class library dialog ("Create Class of Objects"): defines a named class
// of bodies (reference body, colour, mass, size and distance ranges, number
// of objects) and appends it to the class library; opening it lists the
// class names the library holds. Nothing in the program opens it.
#include <array>
#include <optional>
#include <string>

#include "bodies/classlibrary.h"
#include "bodies/dialogkit.h"

class QCheckBox;

class CreateObjectClass : public bodies::BodyDialog {
public:
    // Its row of platform::Windows(), Win::CreateObjectClass.
    static platform::WindowKind WindowRow();
    // The body-list refresh for this dialog: the reference list gets the
    // names of bodies 1..objects and loses its text. Only while loaded.
    static void RefreshIfLoaded();

    // ---- Event handlers ------------------------------------------------------
    void Form_Load();
    // Appends the boxes as one record; false, with the boxes kept, when a box
    // holds no number or the library could not be written (both reported).
    bool Apply_Click();
    void OK_Click();
    void Cancel_Click();
    void Combo3_Click();

    // The record the boxes describe; nothing (reported) when a number box
    // holds no number.
    std::optional<bodies::ClassRecord> ReadRecord();
    // The palette number the colour list's text is drawn in.
    int PreviewColor() const { return previewColor_; }

    // ---- Controls ------------------------------------------------------------
    QLineEdit* Text9 = nullptr;   // class name
    QComboBox* Combo2 = nullptr;  // reference object
    QComboBox* Combo3 = nullptr;  // colour number
    QLineEdit* Text1 = nullptr;   // minimum mass
    QLineEdit* Text10 = nullptr;  // maximum mass
    QRadioButton* OpButEarthMasses = nullptr;
    QRadioButton* OpButJupiterMasses = nullptr;
    QRadioButton* OpButSunMasses = nullptr;
    QRadioButton* OpButMassKilograms = nullptr;
    QLineEdit* Text8 = nullptr;   // minimum size
    QLineEdit* Text11 = nullptr;  // maximum size
    QRadioButton* OpButSizeKilometers = nullptr;
    QRadioButton* OpButEarthDiameters = nullptr;
    QRadioButton* OpButSunDiameters = nullptr;
    QRadioButton* OpButJupiterDiameters = nullptr;
    QLineEdit* Text2 = nullptr;  // minimum distance
    QLineEdit* Text3 = nullptr;  // maximum distance
    QRadioButton* OpButLocMeters = nullptr;
    QRadioButton* OpButLocKilometers = nullptr;
    QRadioButton* OpButLocAU = nullptr;
    QRadioButton* OpButLocLY = nullptr;
    QLineEdit* Text4 = nullptr;  // number of objects
    QCheckBox* Check1 = nullptr;
    QPushButton* Apply = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;

    // The unit options in the order of the factor tables.
    std::array<QRadioButton*, 4> MassOptions() const;
    std::array<QRadioButton*, 4> SizeOptions() const;
    std::array<QRadioButton*, 4> DistanceOptions() const;

protected:
    void Form_Unload(bool ownerAlive) override;
    void reject() override;

private:
    friend class bodies::SingleDialog<CreateObjectClass>;
    explicit CreateObjectClass(QWidget* owner);
    ~CreateObjectClass() override;
    void BuildControls();
    void SetPreview(int palette);

    int previewColor_ = 15;
    static const bodies::SingleDialog<CreateObjectClass> single_;
};
