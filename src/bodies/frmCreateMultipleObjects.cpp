/*
 * Runs the dialog that describes a batch of bodies and either generates them at once or, when
 * opened for the autopilot, writes the description as a command into
 * BodyDialogs.CreateObjectsSpec. BuildControls makes the controls, Form_Load fills them from a
 * command or from CreateMemory, and ReadForm gathers them when Create is pressed. Controls of the
 * parameters sit in arrays indexed by engine::ParamIndex, and the caption of a distribution label
 * is itself the record of the chosen kind. Spreads and units go into CreateMemory as they change,
 * so they outlast the window, even a cancelled one.
 */
#include "bodies/frmCreateMultipleObjects.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <functional>
#include <tuple>

#include "platform/qt/numberfield.h"
#include "bodies/bodies_state.h"
#include "engine/bodyedit.h"
#include "engine/generate.h"
#include "engine/module1.h"
#include "platform/core/random.h"
#include "platform/qt/colordialog.h"
#include "platform/qt/prompts.h"

using engine::CreateParam;
using engine::LengthUnit;
using engine::MassUnit;
using engine::SpreadKind;

using bodies::Q;

// The menu's dialog and the autopilot's share this one row and loaded flag, so code that reads the
// flag need not know which of them is open.
const bodies::SingleDialog<frmCreateMultipleObjects> frmCreateMultipleObjects::single_{
    platform::Win::frmCreateMultipleObjects, &bodies::BodyDialogState::CreateObjectsLoaded};

namespace {

// Indexes 0 to kParams - 1 and CreateParam values are cast into each other, so the tables indexed
// by parameter must follow the order semi-major axis, size, eccentricity, inclination, mass, node,
// periapsis, mean anomaly.
constexpr int kParams = engine::CreateParamCount;

// A label that reports a click.
class ClickLabel : public QLabel {
public:
    using QLabel::QLabel;
    // May be left empty; a click then does nothing.
    std::function<void()> onClick;

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        QLabel::mouseReleaseEvent(e);
        // Form_Load disables these labels in autopilot mode, and a disabled label must leave its
        // caption as it is.
        if (e->button() == Qt::LeftButton && isEnabled() && onClick) onClick();
    }
};

// A negative index would wrap to a huge one here, so the click handlers that take an index test
// its range before they use it.
std::size_t U(int i) { return static_cast<std::size_t>(i); }

// The spread each parameter remembers, by parameter index.
std::string& RememberedSpread(int i) {
    auto& m = bodies::CreateMemory;
    switch (static_cast<CreateParam>(i)) {
        case CreateParam::SemiMajorAxis: return m.LastSpreadSMA;
        case CreateParam::Size: return m.LastSpreadSize;
        case CreateParam::Eccentricity: return m.LastSpreadEcc;
        case CreateParam::Inclination: return m.LastSpreadIncl;
        case CreateParam::Mass: return m.LastSpreadMass;
        case CreateParam::LonAscNode: return m.LastSpreadLAN;
        case CreateParam::ArgPeriapsis: return m.LastSpreadArgPeri;
        case CreateParam::MeanAnomaly: return m.LastSpreadMeanAnom;
    }
    // Reached only when the index matches no case; a reference has to name some string, so the
    // semi-major axis stands in.
    return m.LastSpreadSMA;
}

// Spread box texts of the first opening in a run, by parameter index.
constexpr std::array<const char*, kParams> FirstSpread = {"0", "100", "0", "100", "0", "100", "100", "100"};

}  // namespace

// ---- Opening and closing ----------------------------------------------------

platform::WindowKind frmCreateMultipleObjects::WindowRow() {
    platform::WindowKind kind = single_.WindowRow();
    // Answers from the flag that Enter sets and Leave clears, not from the window's existence: a
    // dialog that has unloaded counts as gone although Qt may delete it later.
    kind.loaded = [](const QWidget&) { return bodies::BodyDialogs.CreateObjectsLoaded; };
    return kind;
}

// True only when the user pressed Create and the command was composed; the caller then finds it in
// BodyDialogs.CreateObjectsSpec. The same field is read on opening, so a command already there is
// shown for editing.
bool frmCreateMultipleObjects::ShowForAutopilot(QWidget* owner) {
    // One dialog at a time: the autopilot's takes the place of the menu's.
    if (frmCreateMultipleObjects* open = single_.Get()) open->Unload();
    auto& s = bodies::BodyDialogs;
    // Set before the window is made, because Form_Load, run by LoadOwnedBy, copies it into forApc_
    // and chooses the command or the defaults by it.
    s.CreateObjectsForApc = true;
    frmCreateMultipleObjects* d = single_.LoadOwnedBy(owner);
    // The result is taken from RunModal, since the dialog may already be deleted when that
    // returns. A window that could not be made counts as cancelled.
    const int result = d ? platform::RunModal(*d) : QDialog::Rejected;
    // Cleared so that a later opening from the menu is an ordinary one; the dialog itself went by
    // its own copy.
    s.CreateObjectsForApc = false;
    return result == QDialog::Accepted;
}

void frmCreateMultipleObjects::RefreshIfLoaded() {
    if (frmCreateMultipleObjects* d = single_.IfLoaded()) d->RefreshLists();
}

frmCreateMultipleObjects::frmCreateMultipleObjects(QWidget* owner) : BodyDialog(owner) {
    // A tool window: small title bar, no minimise or maximise box.
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(748, 480);
    // The controls have to exist before Form_Load runs, since that only fills them.
    BuildControls();
}

// Covers a dialog destroyed without being closed, such as with its owner; false keeps the owner
// from being activated. After a normal close Leave has already returned true once, so this does
// nothing. The call belongs in this class because Form_Unload is pure in the base.
frmCreateMultipleObjects::~frmCreateMultipleObjects() { Form_Unload(false); }

void frmCreateMultipleObjects::Form_Load() {
    auto& s = bodies::BodyDialogs;
    // First of all, so that the loaded flag is set when the list refresh further down looks for
    // open dialogs to fill.
    single_.Enter(this);
    forApc_ = s.CreateObjectsForApc;
    setWindowTitle(forApc_ ? "Create Objects through Autopilot" : "Create Objects");

    std::string reference;
    bool loaded = false;
    // A text that is no create command is left alone, and the dialog opens with its defaults and
    // the focused body as reference.
    if (forApc_ && engine::IsCreateObjectsLine(s.CreateObjectsSpec)) {
        reference = LoadCommand(s.CreateObjectsSpec);
        loaded = true;
    }
    // The block cannot carry a distribution kind, so in autopilot mode every
    // parameter keeps the even spread.
    if (forApc_) {
        for (int i = 0; i < kParams; ++i) {
            btnDist[U(i)]->setEnabled(false);
            lblrnd[U(i)]->setEnabled(false);
        }
        // The buttons for random, 0% and 100% stay usable, because they leave the percent caption
        // in place.
        btnGaussian->setEnabled(false);
        btnLinear->setEnabled(false);
    }

    // Fills Combo1 before the reference name is shown in it; a refill afterwards would clear the
    // box and put back only its visible text.
    Module1::RefreshObjectLists();
    const auto& t = Module1::Bodies;
    if (!loaded) {
        // The focus index is tested before it reads the name table. Body 0 is allowed, and an
        // index outside the table gives an empty reference.
        const int f = t.focusobj;
        reference = (f >= 0 && f <= engine::MaxBodyIndex) ? t.objname[f] : std::string();
    }
    bodies::ShowName(Combo1, reference);

    platform::RandomizeFromTimeOfDay();

    for (const CreateParam p : {CreateParam::Mass, CreateParam::LonAscNode, CreateParam::ArgPeriapsis,
                                CreateParam::MeanAnomaly, CreateParam::Inclination, CreateParam::Eccentricity,
                                CreateParam::SemiMajorAxis, CreateParam::Size}) {
        const int i = engine::ParamIndex(p);
        // After LoadCommand the memory already holds the command's spreads, so they are written
        // back unchanged. An empty one takes the first-opening text: with nothing remembered, size
        // starts at 100 and mass at 0.
        const std::string& last = RememberedSpread(i);
        SetSpread(i, last.empty() ? QString(FirstSpread[U(i)]) : Q(last));
    }
    // LoadCommand has stored the units it found, so these two calls repeat them; otherwise they
    // bring back the last choice.
    ChooseLengthUnit(bodies::CreateMemory.LastLengthUnit);
    ChooseMassUnit(bodies::CreateMemory.LastMassUnit);
}

// Fills the boxes from a command but hands the reference name back instead of showing it, because
// the body list is refreshed only later in Form_Load.
std::string frmCreateMultipleObjects::LoadCommand(const std::string& line) {
    const engine::LoadedCreateCommand c = engine::ReadCreateCommand(line);
    Text18->setText(Q(c.name));
    Text3->setText(Q(c.count));
    for (int i = 0; i < kParams; ++i) {
        SetValueText(i, Q(c.value[U(i)]));
        SetSpread(i, Q(c.spread[U(i)]));
    }
    // The block holds a diameter.
    optDiameter->setChecked(true);
    // From here on the parts are optional: one the command did not give leaves its control as it
    // was built, and the units are then chosen from memory.
    if (c.length) ChooseLengthUnit(static_cast<int16_t>(*c.length));
    if (c.mass) ChooseMassUnit(static_cast<int16_t>(*c.mass));
    if (c.barycentre) (*c.barycentre ? OptionBarycenter : optionObject)->setChecked(true);
    if (c.radians) (*c.radians ? Option1 : Option2)->setChecked(true);
    if (c.color) Shape1->SetColor(*c.color);
    return c.reference;
}

void frmCreateMultipleObjects::Form_Unload(bool ownerAlive) {
    // Several ways lead here, among them Unload, the close event and the destructor; Leave lets
    // the first one through and stops the rest.
    if (!single_.Leave(this)) return;
    // Only the menu's dialog gives the focus back, and only while the owner lives; owner_ turns
    // null when the owner is deleted.
    if (ownerAlive && !forApc_ && owner_) owner_->activateWindow();
}

void frmCreateMultipleObjects::Unload() {
    Form_Unload(true);
    if (forApc_) {
        // Ends the modal loop of ShowForAutopilot with the result set earlier. Command1_Click and
        // btnCancel_Click therefore call setResult before Unload; a result other than Accepted
        // counts as cancelled.
        done(result() == QDialog::Accepted ? QDialog::Accepted : QDialog::Rejected);
    } else {
        close();
    }
}

// Qt turns the Escape key into reject(), so it takes the same path as Cancel and the unload step
// runs at once.
void frmCreateMultipleObjects::reject() { btnCancel_Click(); }

void frmCreateMultipleObjects::btnCancel_Click() {
    setResult(QDialog::Rejected);
    Unload();
}

// ---- Lists ------------------------------------------------------------------

void frmCreateMultipleObjects::RefreshLists() {
    // Kept over the refill, which empties the box, so a name the user is typing survives a change
    // of the body table.
    const QString text = Combo1->currentText();
    bodies::FillBodyLists({Combo1});
    Combo1->setEditText(text);
}

// ---- Create -------------------------------------------------------------------

bool frmCreateMultipleObjects::CheckNumbers() {
    // The frames' captions, in the order of the parameters.
    static constexpr const char* names[kParams] = {"Semi-major axis", "Size", "Eccentricity",
                                                   "Inclination", "Mass", "Longitude of the ascending node",
                                                   "Arg. of perifocus", "Mean anomaly"};
    // An empty box counts as 0; a text that holds no number is a slip the
    // user would not want read as 0.
    std::vector<platform::NumberFieldSpec> fields{{Text3, "Number of Objects"}};
    for (int i = 0; i < kParams; ++i) {
        const std::string name = names[U(i)];
        // The semi-major axis is typed in a multi-line box of another type and has no entry in
        // valueBox_, so it is named here.
        QWidget* value = i == engine::ParamIndex(CreateParam::SemiMajorAxis) ? static_cast<QWidget*>(Text6)
                                                                              : valueBox_[U(i)];
        fields.push_back({value, name});
        // The label's present caption goes into the field's name, so a message can tell the spread
        // from the value of the same parameter.
        fields.push_back({spreadBox_[U(i)], name + " (" + lblrnd[U(i)]->text().toStdString() + ")"});
    }
    return platform::CheckNumberFields(fields);
}

// Takes the texts as typed and converts none of them; the engine reads the numbers. Spread boxes
// hidden by the linear kind are read as well.
engine::CreateObjectsForm frmCreateMultipleObjects::ReadForm() const {
    engine::CreateObjectsForm f;
    f.name = Text18->text().toStdString();
    f.reference = bodies::BoxName(Combo1);
    f.count = Text3->text().toStdString();
    for (int i = 0; i < kParams; ++i) {
        f.value[U(i)] = ValueText(i).toStdString();
        f.spread[U(i)] = spreadBox_[U(i)]->text().toStdString();
        // The kind is kept nowhere else, so the caption must be one that engine::SpreadKindOf
        // knows.
        f.kind[U(i)] = engine::SpreadKindOf(lblrnd[U(i)]->text().toStdString());
    }
    // The last branch also serves when no option is checked: lengths fall to astronomical units
    // and, below, masses to Earth masses, as in the Choose methods.
    f.length = OpButLocMeters->isChecked()       ? LengthUnit::Meters
               : OpButLocKilometers->isChecked() ? LengthUnit::Kilometers
               : OpButLocLY->isChecked()         ? LengthUnit::LightYears
                                                 : LengthUnit::AU;
    f.mass = OptionSunMass->isChecked()       ? MassUnit::Sun
             : optionJupiterMass->isChecked() ? MassUnit::Jupiter
             : OptionKilograms->isChecked()   ? MassUnit::Kilograms
                                              : MassUnit::Earth;
    f.barycentre = OptionBarycenter->isChecked();
    f.radians = Option1->isChecked();
    f.radius = optRadius->isChecked();
    f.color = Shape1->Color();
    return f;
}

// Creates the bodies, or composes the command in autopilot mode. Each failure returns before
// Unload, so the dialog stays open with its entries for the user to correct.
void frmCreateMultipleObjects::Command1_Click() {
    // A command carries the boxes as typed; the autopilot reads them when
    // the command runs.
    if (!forApc_ && !CheckNumbers()) return;
    platform::RandomizeFromTimeOfDay();
    const engine::CreateObjectsForm f = ReadForm();
    if (forApc_) {
        // Tested before composing, because a command has a fixed 20 characters for each text; the
        // first one found too long is named to the user.
        if (const auto k = engine::CreateBlockOverflow(f)) {
            platform::MsgBox("The text of \"" + std::string(engine::CreateColumnName(*k)) +
                                 "\" is longer than the 20 characters an autopilot command holds for it.",
                             "Orvalon", platform::MsgButtons::Ok, this);
            return;
        }
        bodies::BodyDialogs.CreateObjectsSpec = engine::ComposeCreateBlock(f);
        // Has to come before Unload, which passes this result on to the waiting ShowForAutopilot.
        setResult(QDialog::Accepted);
        Unload();
        return;
    }
    const engine::GenerateOutcome out = engine::GenerateBodies(f);
    // An empty refusal means the engine took the form, and the dialog then closes.
    if (!out.refusal.empty()) {
        platform::MsgBox(out.refusal, "Orvalon", platform::MsgButtons::Ok, this);
        return;
    }
    Unload();
}

// ---- Distributions ------------------------------------------------------------

void frmCreateMultipleObjects::SetKind(int i, SpreadKind k, bool spreadShown) {
    // Caption and visibility change together: the linear kind takes no spread, so its box is
    // hidden, yet the text in it stays and returns when another kind is chosen.
    lblrnd[U(i)]->setText(Q(engine::SpreadCaption(k)));
    spreadBox_[U(i)]->setVisible(spreadShown);
}

// Steps through the kinds in a ring by the caption now shown: percent, standard deviation, linear,
// then percent again. The last branch takes linear.
void frmCreateMultipleObjects::btnDist_Click(int i) {
    if (i < 0 || i >= kParams) return;
    const std::string caption = lblrnd[U(i)]->text().toStdString();
    if (caption == engine::PercentCaption) {
        SetKind(i, SpreadKind::StdDev, true);
    } else if (caption == engine::StdDevCaption) {
        SetKind(i, SpreadKind::Linear, false);
    } else {
        SetKind(i, SpreadKind::Percent, true);
    }
}

void frmCreateMultipleObjects::lblrnd_Click(int i) {
    if (i < 0 || i >= kParams) return;
    const bool sd = lblrnd[U(i)]->text().toStdString() == engine::StdDevCaption;
    // Only the meaning of the spread changes; the number typed in the box stays and is read under
    // the new caption.
    lblrnd[U(i)]->setText(Q(sd ? engine::PercentCaption : engine::StdDevCaption));
}

void frmCreateMultipleObjects::btnRandom_Click() {
    for (int i = 0; i < kParams; ++i) SetKind(i, SpreadKind::Percent, true);
}

void frmCreateMultipleObjects::btnGaussian_Click() {
    for (int i = 0; i < kParams; ++i) SetKind(i, SpreadKind::StdDev, true);
}

void frmCreateMultipleObjects::btnLinear_Click() {
    for (int i = 0; i < kParams; ++i) SetKind(i, SpreadKind::Linear, false);
}

void frmCreateMultipleObjects::ResetDistributions() {
    for (int i = 0; i < kParams; ++i) lblrnd[U(i)]->setText(Q(engine::PercentCaption));
}

// Sets the spreads alone. The kinds stay as chosen, and the values in the boxes above are not
// touched.
void frmCreateMultipleObjects::btnSetAllTo0_Click() {
    for (const CreateParam p : {CreateParam::Size, CreateParam::SemiMajorAxis, CreateParam::Eccentricity,
                                CreateParam::Inclination, CreateParam::Mass, CreateParam::LonAscNode,
                                CreateParam::ArgPeriapsis, CreateParam::MeanAnomaly})
        SetSpread(engine::ParamIndex(p), "0");
}

void frmCreateMultipleObjects::btnSetAllTo100_Click() {
    for (const CreateParam p : {CreateParam::Size, CreateParam::SemiMajorAxis, CreateParam::Eccentricity,
                                CreateParam::Inclination, CreateParam::Mass, CreateParam::LonAscNode,
                                CreateParam::ArgPeriapsis, CreateParam::MeanAnomaly})
        SetSpread(engine::ParamIndex(p), "100");
}

void frmCreateMultipleObjects::SetSpread(int i, const QString& text) {
    spreadBox_[U(i)]->setText(text);
    // Stored directly as well, since QLineEdit sends textChanged only for a real change: putting
    // an empty text into a new, empty box sends nothing, and the memory would keep its old spread.
    RememberedSpread(i) = text.toStdString();
}

// ---- Colour ---------------------------------------------------------------------

void frmCreateMultipleObjects::Command2_Click() {
    // A cancelled choice returns no colour and leaves the swatch as it is.
    if (const auto c = platform::ChooseColor(std::nullopt, this)) Shape1->SetColor(*c);
}

// ---- Units ------------------------------------------------------------------------

void frmCreateMultipleObjects::ChooseLengthUnit(int16_t code) {
    // Codes are 1 metres, 2 kilometres, 3 astronomical units and 4 light years, the same as in the
    // table at the end of BuildControls; the two must agree.
    QRadioButton* opt = code == 1 ? OpButLocMeters : code == 2 ? OpButLocKilometers : code == 4 ? OpButLocLY : OpButLocAU;
    opt->setChecked(true);
    // Stored here too, because checking an option that is already checked sends no signal. A code
    // outside 1 to 4 is put right: 0 checks OpButLocAU and is remembered as 3.
    bodies::CreateMemory.LastLengthUnit = (code >= 1 && code <= 4) ? code : 3;
}

void frmCreateMultipleObjects::ChooseMassUnit(int16_t code) {
    // Code 3 and codes outside 1 to 4 give Earth masses; 7, for one, checks OptionEarthMass and is
    // remembered as 3.
    QRadioButton* opt = code == 1 ? OptionSunMass : code == 2 ? optionJupiterMass : code == 4 ? OptionKilograms
                                                                                             : OptionEarthMass;
    opt->setChecked(true);
    bodies::CreateMemory.LastMassUnit = (code >= 1 && code <= 4) ? code : 3;
}

// ---- Value boxes and the element-list split -------------------------------------------

QString frmCreateMultipleObjects::ValueText(int i) const {
    // Must come before the lookup, because the entry of the semi-major axis in valueBox_ is null.
    if (i == engine::ParamIndex(CreateParam::SemiMajorAxis)) return Text6->toPlainText();
    return valueBox_[U(i)]->text();
}

void frmCreateMultipleObjects::SetValueText(int i, const QString& text) {
    if (i == engine::ParamIndex(CreateParam::SemiMajorAxis)) {
        // This fires Text6_Change, so a text holding a blank is split over the other boxes just
        // like a pasted one.
        Text6->setPlainText(text);
    } else {
        valueBox_[U(i)]->setText(text);
    }
}

void frmCreateMultipleObjects::Text6_Change() {
    // A pasted element list in its order: the semi-major axis, then these.
    bodies::SplitPastedList(Text6, {Text1, Text8, Text12, Text10, Text14}, splitting_);
}

// ---- Controls ------------------------------------------------------------------------

void frmCreateMultipleObjects::BuildControls() {
    auto group = [this](const char* caption, int x, int y, int w, int h) {
        return bodies::Frame(this, caption, x, y, w, h);
    };
    auto edit = [](QWidget* parent, int x, int y, int w = 70) { return bodies::Box(parent, x, y, w); };
    auto label = [](QWidget* parent, const char* text, int x, int y, int w = 84) {
        auto* l = new QLabel(text, parent);
        l->setGeometry(x, y, w, 16);
        return l;
    };
    auto option = [](QWidget* parent, const char* text, int x, int y, int w = 150) {
        return bodies::Option(parent, text, x, y, w);
    };
    // The distribution label beside the spread box and the distribution
    // button after it, clear of the group's title.
    auto distribution = [this](QGroupBox* g, CreateParam p, QLineEdit* spread) {
        const int i = engine::ParamIndex(p);
        // The width keeps 8 pixels free at the right: in a frame 272 wide the button runs from 176
        // over 88 to 264.
        btnDist[U(i)] = bodies::Button(g, "Distribution", QRect(176, spread->y() - 1, g->width() - 184, 22),
                                       [this, i] { btnDist_Click(i); });
        // Each parameter starts as percent, which is also the kind autopilot mode keeps.
        auto* l = new ClickLabel(Q(engine::PercentCaption), g);
        l->setGeometry(86, spread->y() + 2, 84, 16);
        l->onClick = [this, i] { lblrnd_Click(i); };
        lblrnd[U(i)] = l;
        spreadBox_[U(i)] = spread;
        // Typing goes straight into the memory, without waiting for Create. The index is captured
        // by value because the handler outlives this function.
        connect(spread, &QLineEdit::textChanged, this,
                [i](const QString& t) { RememberedSpread(i) = t.toStdString(); });
    };
    // A parameter's own frame: its value box with a caption beside it, and its
    // spread below.
    auto parameter = [&](const char* title, int x, int y, const char* caption, CreateParam p) {
        QGroupBox* frame = group(title, x, y, 272, 72);
        QLineEdit* value = edit(frame, 10, 20);
        QLabel* beside = label(frame, caption, 86, 22);
        QLineEdit* spread = edit(frame, 10, 46);
        distribution(frame, p, spread);
        // Given in the order value, caption, spread; the std::tie calls below must list their
        // members the same way.
        return std::tuple{value, beside, spread};
    };

    // Left column.
    QGroupBox* g = group("Number of Objects", 6, 4, 272, 48);
    Text3 = edit(g, 10, 20);
    Text3->setText("1");

    g = group("Size", 6, 56, 272, 112);
    Text17 = edit(g, 10, 20);
    Label16 = label(g, "Size (Km)", 86, 22);
    Text16 = edit(g, 10, 46);
    distribution(g, CreateParam::Size, Text16);
    // Qt makes radio buttons with the same parent exclude each other, so each frame holds one
    // independent set of choices.
    optDiameter = option(g, "Diameter", 10, 70);
    optRadius = option(g, "Radius", 10, 88);
    // A new dialog starts with the radius; LoadCommand switches to the diameter.
    optRadius->setChecked(true);

    g = group("Semi-major axis", 6, 172, 272, 150);
    Text6 = bodies::PasteBox(g, 10, 20, 70);
    connect(Text6, &QPlainTextEdit::textChanged, this, [this] { Text6_Change(); });
    Label5 = label(g, "SMA", 86, 24);
    Text7 = edit(g, 10, 48);
    distribution(g, CreateParam::SemiMajorAxis, Text7);
    // None of the four is checked here, nor in the mass frame; Form_Load does that from the memory
    // or the command.
    OpButLocMeters = option(g, "Meters", 10, 72);
    OpButLocKilometers = option(g, "Kilometers", 10, 90);
    OpButLocAU = option(g, "Astronomical Units", 10, 108);
    OpButLocLY = option(g, "Light Years", 10, 126);

    std::tie(Text1, Label1, Text2) = parameter("Eccentricity", 6, 326, "Eccentricity ", CreateParam::Eccentricity);
    std::tie(Text8, Label7, Text9) = parameter("Inclination", 6, 402, "Inclination", CreateParam::Inclination);

    // Middle column.
    g = group("Reference object", 284, 4, 272, 92);
    Combo1 = bodies::BodyCombo(g, 10, 20, 252);
    optionObject = option(g, "Object", 10, 48);
    OptionBarycenter = option(g, "Barycenter", 10, 68);
    optionObject->setChecked(true);

    g = group("Mass", 284, 100, 272, 150);
    Text4 = edit(g, 10, 20);
    Text5 = edit(g, 10, 46);
    distribution(g, CreateParam::Mass, Text5);
    OptionSunMass = option(g, "Sun Masses", 10, 70);
    optionJupiterMass = option(g, "Jupiter Masses", 10, 88);
    OptionEarthMass = option(g, "Earth Masses", 10, 106);
    OptionKilograms = option(g, "Kilograms", 10, 124);

    std::tie(Text10, Label9, Text11) =
        parameter("Longitude of the ascending node", 284, 254, "", CreateParam::LonAscNode);
    std::tie(Text12, Label11, Text13) = parameter("Arg. of perifocus", 284, 328, "", CreateParam::ArgPeriapsis);
    std::tie(Text14, Label13, Text15) = parameter("Mean anomaly", 284, 402, "Mean anomaly", CreateParam::MeanAnomaly);
    // Half a turn in degrees, the angle unit checked further down.
    for (QLineEdit* angle : {Text10, Text12, Text14}) angle->setText("180");

    // Right column.
    g = group("Name", 562, 4, 180, 48);
    Text18 = edit(g, 10, 20, 160);
    Text18->setText("Object");

    g = group("Color", 562, 56, 180, 76);
    Shape1 = new platform::ColorSwatch(g, true);
    Shape1->setGeometry(10, 22, 44, 44);
    Shape1->SetColor(engine::DefaultCreateColor);
    Command2 = bodies::Button(g, "choose color...", QRect(62, 32, 110, 24), [this] { Command2_Click(); });

    g = group("Random Distribution", 562, 136, 180, 156);
    auto button = [this](QWidget* parent, const char* text, int y, void (frmCreateMultipleObjects::*handler)()) {
        // The member pointer is called on this, so one lambda serves five handlers. Tops 26 apart
        // with a height of 24 leave gaps of 2 pixels.
        return bodies::Button(parent, text, QRect(10, y, 160, 24), [this, handler] { (this->*handler)(); });
    };
    btnRandom = button(g, "Set All to Random", 20, &frmCreateMultipleObjects::btnRandom_Click);
    btnGaussian = button(g, "Set All to RandomGaussian", 46, &frmCreateMultipleObjects::btnGaussian_Click);
    btnSetAllTo0 = button(g, "Set All to 0%", 72, &frmCreateMultipleObjects::btnSetAllTo0_Click);
    btnSetAllTo100 = button(g, "Set All to 100%", 98, &frmCreateMultipleObjects::btnSetAllTo100_Click);
    btnLinear = button(g, "Set All to Linear", 124, &frmCreateMultipleObjects::btnLinear_Click);

    AngleUnits = group("Angle Units", 562, 296, 180, 64);
    Option2 = option(AngleUnits, "Degrees", 10, 20);
    Option1 = option(AngleUnits, "Radians", 10, 40);
    Option2->setChecked(true);
    // Hidden but still in use: ReadForm reads Option1, and LoadCommand checks it for a command in
    // radians. Otherwise the angles are in degrees.
    AngleUnits->hide();

    Command1 = bodies::Button(this, "Create", QRect(572, 408, 160, 28), [this] { Command1_Click(); });
    btnCancel = bodies::Button(this, "Cancel", QRect(572, 442, 160, 28), [this] { btnCancel_Click(); });

    // In parameter order. The first entry stands for the semi-major axis, whose box is Text6, so
    // code that walks this array must step round the null.
    valueBox_ = {nullptr, Text17, Text1, Text8, Text4, Text10, Text12, Text14};

    // Unit choices are remembered as they are made.
    const std::pair<QRadioButton*, int16_t> lengths[] = {
        {OpButLocMeters, 1}, {OpButLocKilometers, 2}, {OpButLocAU, 3}, {OpButLocLY, 4}};
    for (const auto& [opt, code] : lengths) {
        // Connected after the controls are built, so building cannot overwrite the remembered
        // unit. The option losing its check fires too, and without the test of on it would store
        // its own code.
        connect(opt, &QRadioButton::toggled, this, [code = code](bool on) {
            if (on) bodies::CreateMemory.LastLengthUnit = code;
        });
    }
    // These codes must match those in ChooseMassUnit, or a remembered unit would come back as
    // another one at the next opening.
    const std::pair<QRadioButton*, int16_t> masses[] = {
        {OptionSunMass, 1}, {optionJupiterMass, 2}, {OptionEarthMass, 3}, {OptionKilograms, 4}};
    for (const auto& [opt, code] : masses) {
        connect(opt, &QRadioButton::toggled, this, [code = code](bool on) {
            if (on) bodies::CreateMemory.LastMassUnit = code;
        });
    }
}
