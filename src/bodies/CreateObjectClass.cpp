/*
 * Runs a dialog that turns typed ranges into one class record and appends it to the class library.
 * Form_Load sets the starting units and colour and lists the stored classes. Apply_Click gets the
 * record from ReadRecord, which multiplies the typed numbers by the factor of the chosen unit, and
 * clears the boxes once the record is written. OK_Click takes the same path when a class name is
 * present and then closes. The static single_ tracks the loaded dialog: Form_Load enters it and
 * Form_Unload leaves it.
 */
#include "bodies/CreateObjectClass.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/core/numtext.h"
#include "platform/qt/numberfield.h"
#include "platform/qt/prompts.h"
#include "platform/core/typednumber.h"
#include "platform/qt/showntext.h"

using bodies::Q;

const bodies::SingleDialog<CreateObjectClass> CreateObjectClass::single_{platform::Win::CreateObjectClass,
                                                                         &bodies::BodyDialogState::ObjectClassLoaded};

namespace {

// Must be a valid index into bodies::ClassPalette, because SetPreview uses it without a range
// check.
constexpr int DefaultColor = 15;

// A frame with a caption holding the given layout.
QGroupBox* Group(QWidget* parent, const char* caption, QLayout* layout) {
    auto* g = new QGroupBox(caption, parent);
    // setLayout also makes the frame the parent of the widgets in the layout, though they were
    // created as children of the dialog.
    g->setLayout(layout);
    return g;
}

// The factor of the option that is on; the first option's when none is.
double Factor(const std::array<QRadioButton*, 4>& options, const std::array<double, 4>& factors) {
    // Options and factors are paired by position, so reordering one array alone would silently
    // scale by the wrong unit.
    for (std::size_t k = 0; k < options.size(); ++k) {
        if (options[k]->isChecked()) return factors[k];
    }
    return factors[0];
}

}  // namespace

platform::WindowKind CreateObjectClass::WindowRow() { return single_.WindowRow(); }

void CreateObjectClass::RefreshIfLoaded() {
    if (CreateObjectClass* d = single_.IfLoaded()) bodies::FillBodyLists({d->Combo2});
}

CreateObjectClass::CreateObjectClass(QWidget* owner) : BodyDialog(owner) {
    setWindowTitle("Create Class of Objects");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    BuildControls();
}

// A virtual call in a destructor runs this class's own version, so single_ is left even when the
// owner deletes the dialog without unloading it.
CreateObjectClass::~CreateObjectClass() { Form_Unload(false); }

void CreateObjectClass::BuildControls() {
    auto box = [this] {
        auto* b = new QLineEdit(this);
        b->setFixedWidth(110);
        return b;
    };
    Text9 = box();
    Combo2 = new QComboBox(this);
    Combo2->setEditable(true);
    // Without NoInsert, pressing Enter in the editable list would add the typed text as a new
    // entry.
    Combo2->setInsertPolicy(QComboBox::NoInsert);
    Combo2->setMinimumWidth(150);
    Combo3 = new QComboBox(this);
    Combo3->setEditable(true);
    Combo3->setInsertPolicy(QComboBox::NoInsert);
    // activated reports choices by the user, not texts set by code, so Form_Load and Apply_Click
    // call SetPreview themselves.
    connect(Combo3, &QComboBox::activated, this, [this] { Combo3_Click(); });

    auto* top = new QHBoxLayout;
    auto single = [](QWidget* w) {
        auto* l = new QVBoxLayout;
        l->addWidget(w);
        return l;
    };
    top->addWidget(Group(this, "Object Class Name", single(Text9)), 2);
    top->addWidget(Group(this, "Reference Object", single(Combo2)), 2);
    top->addWidget(Group(this, "Color", single(Combo3)), 1);

    // A frame of a minimum and a maximum box and four unit options.
    auto rangeFrame = [this, &box](const char* caption, QLineEdit*& min, QLineEdit*& max,
                                   std::array<QRadioButton*, 4> options, std::array<const char*, 4> captions) {
        auto* grid = new QGridLayout;
        // min and max are references to the member pointers, so creating the boxes here also fills
        // in Text1, Text10 and the others passed by the callers.
        min = box();
        max = box();
        grid->addWidget(new QLabel("Minimum", this), 0, 0);
        grid->addWidget(min, 0, 1);
        grid->addWidget(new QLabel("Maximum", this), 1, 0);
        grid->addWidget(max, 1, 1);
        for (std::size_t k = 0; k < options.size(); ++k) {
            options[k]->setText(captions[k]);
            grid->addWidget(options[k], static_cast<int>(k), 2);
        }
        grid->setColumnStretch(2, 1);
        // Radio buttons exclude one another within one parent. Moving them into their own frame is
        // what lets mass, size and distance each keep a separate choice.
        return Group(this, caption, grid);
    };
    // The buttons must exist before the first rangeFrame call: MassOptions and its siblings return
    // copies of the pointers, and setText would otherwise run on null.
    for (QRadioButton** o : {&OpButEarthMasses, &OpButJupiterMasses, &OpButSunMasses, &OpButMassKilograms,
                             &OpButSizeKilometers, &OpButEarthDiameters, &OpButSunDiameters,
                             &OpButJupiterDiameters, &OpButLocMeters, &OpButLocKilometers, &OpButLocAU,
                             &OpButLocLY}) {
        *o = new QRadioButton(this);
    }
    QGroupBox* mass = rangeFrame("Mass", Text1, Text10, MassOptions(),
                                 {"Earth masses", "Jupiter Masses", "Sun Masses", "Kilograms"});
    QGroupBox* size = rangeFrame("Size (Diameter)", Text8, Text11, SizeOptions(),
                                 {"Kilometers", "Earth Diameters", "Sun Diameters", "Jupiter Diameters"});
    QGroupBox* distance = rangeFrame("Distance", Text2, Text3, DistanceOptions(),
                                     {"Meters", "Kilometers", "Astronomical Units (Earth to Sun = 1)", "Light Years"});

    Text4 = box();
    Check1 = new QCheckBox("Use in Current Simulation", this);
    auto* countLayout = new QVBoxLayout;
    countLayout->addWidget(Text4);
    countLayout->addWidget(Check1);
    countLayout->addStretch(1);

    auto* ranges = new QGridLayout;
    ranges->addWidget(mass, 0, 0);
    ranges->addWidget(size, 0, 1);
    ranges->addWidget(distance, 1, 0);
    ranges->addWidget(Group(this, "Number of Objects", countLayout), 1, 1);

    Apply = new QPushButton("Apply", this);
    OK = new QPushButton("OK", this);
    Cancel = new QPushButton("Cancel", this);
    connect(Apply, &QPushButton::clicked, this, [this] { Apply_Click(); });
    connect(OK, &QPushButton::clicked, this, [this] { OK_Click(); });
    connect(Cancel, &QPushButton::clicked, this, [this] { Cancel_Click(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Apply);
    buttons->addWidget(OK);
    buttons->addWidget(Cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(ranges);
    layout->addLayout(buttons);
    // Ties the dialog to the size its controls need, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// The order has to match two tables at once: the captions given to rangeFrame in BuildControls and
// bodies::MassFactors. The size and distance options follow the same rule.
std::array<QRadioButton*, 4> CreateObjectClass::MassOptions() const {
    return {OpButEarthMasses, OpButJupiterMasses, OpButSunMasses, OpButMassKilograms};
}
std::array<QRadioButton*, 4> CreateObjectClass::SizeOptions() const {
    return {OpButSizeKilometers, OpButEarthDiameters, OpButSunDiameters, OpButJupiterDiameters};
}
std::array<QRadioButton*, 4> CreateObjectClass::DistanceOptions() const {
    return {OpButLocMeters, OpButLocKilometers, OpButLocAU, OpButLocLY};
}

void CreateObjectClass::Form_Load() {
    single_.Enter(this);
    OpButEarthMasses->setChecked(true);
    OpButSizeKilometers->setChecked(true);
    OpButLocKilometers->setChecked(true);
    // An entry's text is its own palette index. Adding the first entry also puts it in the edit
    // field, so the default colour is written after the loop.
    for (int k = 0; k < static_cast<int>(bodies::ClassPalette.size()); ++k) Combo3->addItem(QString::number(k));
    Combo3->setEditText(QString::number(DefaultColor));
    SetPreview(DefaultColor);
    // Records that could be read are listed even when a reason for failure comes back; the message
    // waits until the dialog is filled.
    std::string why;
    for (const bodies::ClassRecord& r : bodies::ReadClassLibrary(bodies::ClassLibraryPath(), &why))
        Combo2->addItem(platform::ShownText(r.name));
    // The first name added would otherwise stand in the box as if it had been chosen.
    Combo2->setEditText(QString());
    if (!why.empty()) platform::MsgBox(why, "Orvalon", platform::MsgButtons::Ok, this);
}

void CreateObjectClass::SetPreview(int palette) {
    previewColor_ = palette;
    // palette must already be in range. The colour is written as six hexadecimal digits with
    // leading zeros, so 255 becomes #0000ff; without the padding the style sheet would get too few
    // digits.
    const int32_t rgb = bodies::ClassPalette[static_cast<std::size_t>(palette)];
    Combo3->setStyleSheet(QString("QComboBox, QComboBox QLineEdit { background-color: black; color: #%1; }")
                              .arg(rgb, 6, 16, QChar('0')));
}

void CreateObjectClass::Combo3_Click() {
    const std::string text = bodies::S(Combo3->currentText());
    // -1 fails the range test below and 40000 does not fit int16_t, so neither reaches the palette
    // table.
    const std::optional<int16_t> n = platform::ToInt16(platform::ReadTypedNumber(text));
    // A text that is no palette number leaves the preview as it was.
    if (platform::HoldsTypedNumber(text) && n && *n >= 0 && *n < static_cast<int>(bodies::ClassPalette.size())) SetPreview(*n);
    // A list left by Tab with a palette number typed in reports a choice
    // too; the keyboard then goes where Tab sent it.
    if (Combo3->hasFocus()) OK->setFocus();
}

std::optional<bodies::ClassRecord> CreateObjectClass::ReadRecord() {
    struct Field {
        QLineEdit* box;
        const char* name;
        double* target;
    };
    bodies::ClassRecord r;
    // The targets point into the local r, and reading stops at the first box that holds no number,
    // so a partly filled record never leaves the function.
    for (const Field& f : {Field{Text1, "Minimum mass", &r.minMass}, Field{Text10, "Maximum mass", &r.maxMass},
                           Field{Text8, "Minimum size", &r.minSize}, Field{Text11, "Maximum size", &r.maxSize},
                           Field{Text2, "Minimum distance", &r.minDistance},
                           Field{Text3, "Maximum distance", &r.maxDistance},
                           Field{Text4, "Number of Objects", &r.count}}) {
        const std::optional<double> v = platform::ReadNumberField(f.box, f.name);
        if (!v) return std::nullopt;
        *f.target = *v;
    }
    const std::optional<double> color = platform::ReadNumberField(Combo3, "Color");
    if (!color) return std::nullopt;
    // A colour number that does not fit int16_t is stored as 0.
    r.color = platform::ToInt16(*color).value_or(0);
    // One factor serves both ends of a range. With the third mass option on, Factor returns
    // MassFactors[2], and typed masses of 1 and 5 become one and five times that value. The count
    // is not scaled.
    const double mass = Factor(MassOptions(), bodies::MassFactors);
    const double size = Factor(SizeOptions(), bodies::SizeFactors);
    const double distance = Factor(DistanceOptions(), bodies::DistanceFactors);
    r.name = bodies::StoredClassName(bodies::S(Text9->text()));
    r.reference = bodies::S(Combo2->currentText());
    r.minMass *= mass;
    r.maxMass *= mass;
    r.minSize *= size;
    r.maxSize *= size;
    r.minDistance *= distance;
    r.maxDistance *= distance;
    r.useInCurrent = Check1->isChecked();
    return r;
}

bool CreateObjectClass::Apply_Click() {
    const std::optional<bodies::ClassRecord> r = ReadRecord();
    if (!r) return false;
    const std::string path = bodies::ClassLibraryPath();
    // On failure the boxes keep their contents, and the false result is what makes OK_Click leave
    // the dialog open for another try.
    if (std::string why; !bodies::AppendClassRecord(path, *r, &why)) {
        platform::MsgBox(why + "\nThe class was not added.", "Orvalon", platform::MsgButtons::Ok, this);
        return false;
    }
    // Reads the name from its box, so it has to come before the boxes are cleared.
    Combo2->addItem(platform::ShownText(bodies::S(Text9->text())));
    // The unit options and Check1 are not reset, so the next class starts with the same units.
    for (QLineEdit* b : {Text1, Text10, Text2, Text3, Text4, Text8, Text11, Text9}) b->clear();
    Combo2->setEditText(QString());
    Combo3->setEditText(QString::number(DefaultColor));
    SetPreview(DefaultColor);
    return true;
}

void CreateObjectClass::OK_Click() {
    // With an empty class name the dialog closes without storing anything, whatever the other
    // boxes hold. With a name, a failed Apply keeps it open.
    if (!Text9->text().isEmpty() && !Apply_Click()) return;
    Unload();
}

void CreateObjectClass::Cancel_Click() { Unload(); }

// Esc reaches a dialog as reject, which by default merely hides it; this sends it through Unload
// like the Cancel button.
void CreateObjectClass::reject() { Cancel_Click(); }

// No loop was paused for this dialog, so it makes no difference here whether the owner is still
// alive.
void CreateObjectClass::Form_Unload(bool) { single_.Leave(this); }
