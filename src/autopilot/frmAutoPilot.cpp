// The editor window itself: its controls, opening and closing, the command
// choice with its frame and pre-fill, the default time and the small option
// handlers.
#include "autopilot/frmAutoPilot.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

#include "autopilot/autopilot_editor_state.h"
#include "autopilot/frmAddCaptionAutopilot.h"
#include "autopilot/frmAutoPilot_parts.h"
#include "bodies/dialogkit.h"
#include "bodies/frmCreateMultipleObjects.h"
#include "engine/module1.h"
#include "engine/orbital.h"
#include "mainwindow/bodylists.h"
#include "platform/qt/colordialog.h"
#include "platform/qt/screenkeeper.h"
#include "platform/qt/textfit.h"
#include "platform/qt/windowregistry.h"

namespace autopilot {

namespace {

// The parameter frames' area: as wide as the frame it shows asks, so no
// frame is ever cut or squeezed at its side, and scrolled up and down where
// the window is too short for it.
class FramesArea : public QScrollArea {
public:
    // The horizontal bar can stay off because minimumSizeHint asks for the content's full width;
    // without that, wide frames would be cut with no way to reach the rest.
    explicit FramesArea(QWidget* parent) : QScrollArea(parent) {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    QSize minimumSizeHint() const override {
        // The scroll bar's width is counted even while the bar is hidden, so its appearing does
        // not squeeze the frame: content 600 wide and a bar of 16 ask for 616, the frame width
        // being 0 here. With no widget set, the base hint stands.
        QSize s = QScrollArea::minimumSizeHint();
        if (const QWidget* w = widget())
            s.setWidth(w->sizeHint().width() + verticalScrollBar()->sizeHint().width() + 2 * frameWidth());
        return s;
    }

protected:
    // Another frame shown: the window's least width follows it.
    bool eventFilter(QObject* o, QEvent* e) override {
        // QScrollArea watches its widget through this filter, so no extra installation is needed.
        // A LayoutRequest means the content's wish may have changed, and updateGeometry makes the
        // outer layout ask for the hint again.
        if (o == widget() && e->type() == QEvent::LayoutRequest) updateGeometry();
        // The base filter must still run, as it resizes the content on the same events.
        return QScrollArea::eventFilter(o, e);
    }
};

}  // namespace

platform::WindowKind frmAutoPilot::WindowRow() {
    platform::WindowKind kind;
    kind.make = [](QWidget& main) -> QWidget* { return new frmAutoPilot(&main); };
    kind.load = [](QWidget& w) {
        auto& editor = static_cast<frmAutoPilot&>(w);
        editor.Form_Load();
        // The design size where the screen has room for it; the frames
        // scroll where it has not.
        editor.resize(platform::OpeningSize(&editor, QSize(parts::Px(12660), parts::Px(9840))));
        // Placed at 200, 850 twips on the screen.
        editor.move(parts::Px(200), parts::Px(850));
    };
    return kind;
}

frmAutoPilot::frmAutoPilot(QWidget* owner) : QWidget(owner, Qt::Tool), owner_(owner) {
    // Deletion follows the close event later, so closeEvent does the unloading itself and does not
    // wait for the destructor.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setObjectName("frmAutoPilot");
    setWindowTitle("Auto Pilot");
    BuildControls();
}

// Covers a window destroyed without being closed, for example together with its owner. After a
// normal close the unloaded_ flag makes this call do nothing.
frmAutoPilot::~frmAutoPilot() { Form_Unload(); }

// ---- Controls ----

void frmAutoPilot::BuildControls() {
    auto* main = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    // The left column and the buttons get stretch 0 and the command list 1, so a wider window
    // gives its extra width to the list.
    main->addLayout(left, 0);
    left->addWidget(BuildExecutionTime());
    frameCommand = new QGroupBox("Command", this);
    parts::Name(frameCommand, "frameCommand");
    auto* cl = new QHBoxLayout(frameCommand);
    ComboCommand = parts::Combo(frameCommand, "ComboCommand", false);
    cl->addWidget(ComboCommand);
    cl->addStretch();
    left->addWidget(frameCommand);
    // The parameter frames scroll when the window is too short for the
    // largest of them.
    auto* frames = new FramesArea(this);
    frames->setObjectName("FramesArea");
    frames->setWidget(BuildFrames());
    left->addWidget(frames, 1);
    // The number boxes show every digit of the values read back into them.
    for (QLineEdit* box : {TextThrustRate, txtAzimuth, txtAltitude, TextRotatePeriod, TextZoomValue, TextOffsetX,
                           TextOffsetY, TextOffsetZ, TextTimeScale, Text6, Text4, Text3, Text5})
        platform::HoldsNumbers(box);
    // The string is only measured, not shown: it makes room for a sign and nine digits.
    TextYear->setMinimumWidth(platform::BoxWidthFor(TextYear, QStringLiteral("-888888888")));
    auto* commentLabel = new QLabel("Caption", this);
    Text1 = new QPlainTextEdit(this);
    parts::Name(Text1, "Text1");
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setFixedHeight(parts::Px(900));
    left->addWidget(commentLabel);
    left->addWidget(Text1);
    main->addLayout(BuildButtons(), 0);
    main->addLayout(BuildList(), 1);

    // The activated signal comes from the user's choice, not from setting the index in code, so
    // clearing the choice does not run the pre-fill.
    connect(ComboCommand, &QComboBox::activated, this, [this] { ComboCommand_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(btnAdd, &QPushButton::clicked, this, [this] { btnAdd_Click(); });
    connect(btnReplace, &QPushButton::clicked, this, [this] { btnReplace_Click(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { btnDelete_Click(); });
    connect(btnNew, &QPushButton::clicked, this, [this] { btnNew_Click(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOK_Click(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { btnClose_Click(); });
    // Unlike a selection change, itemClicked also comes when the user clicks the line already
    // selected, and not when code moves the selection.
    connect(ListOfCommands, &QListWidget::itemClicked, this, [this] { ListOfCommands_Click(); });
}

QWidget* frmAutoPilot::BuildExecutionTime() {
    FrameExecutionTime = new QGroupBox("Execution Time", this);
    parts::Name(FrameExecutionTime, "FrameExecutionTime");
    auto* tg = new QGridLayout(FrameExecutionTime);
    ComboMonth = parts::Combo(FrameExecutionTime);
    ComboDay = parts::Combo(FrameExecutionTime);
    TextYear = new QLineEdit(FrameExecutionTime);
    ComboHour = parts::Combo(FrameExecutionTime);
    ComboMinute = parts::Combo(FrameExecutionTime);
    TextSeconds = new QLineEdit(FrameExecutionTime);
    const std::array<std::tuple<const char*, QWidget*, const char*>, 6> dateFields = {{
        {"Month", ComboMonth, "ComboMonth"},
        {"Day", ComboDay, "ComboDay"},
        {"Year", TextYear, "TextYear"},
        {"Hour", ComboHour, "ComboHour"},
        {"Minute", ComboMinute, "ComboMinute"},
        {"Seconds", TextSeconds, "TextSeconds"},
    }};
    // Each field takes one column, its label in row 0 and its box in row 1, so the order of the
    // table is the order on screen.
    for (int k = 0; k < 6; ++k) {
        const auto& [label, w, name] = dateFields[static_cast<std::size_t>(k)];
        w->setMinimumWidth(parts::Px(900));
        parts::Name(w, name);
        tg->addWidget(new QLabel(label, FrameExecutionTime), 0, k);
        tg->addWidget(w, 1, k);
    }
    Command1 = new QPushButton("Current Time", FrameExecutionTime);
    Command2 = new QPushButton("After Last", FrameExecutionTime);
    parts::Name(Command1, "Command1");
    parts::Name(Command2, "Command2");
    // The two buttons share the six columns, three each.
    tg->addWidget(Command1, 2, 0, 1, 3);
    tg->addWidget(Command2, 2, 3, 1, 3);
    return FrameExecutionTime;
}

QVBoxLayout* frmAutoPilot::BuildButtons() {
    auto* middle = new QVBoxLayout;
    const auto button = [this](const char* caption, const char* name) {
        auto* b = new QPushButton(caption, this);
        parts::Name(b, name);
        return b;
    };
    btnAdd = button("Add >>", "btnAdd");
    btnReplace = button("Replace >>", "btnReplace");
    btnDelete = button("Delete", "btnDelete");
    btnNew = button("New", "btnNew");
    btnEdit = button("<< Edit", "btnEdit");
    btnOK = button("OK", "btnOK");
    btnClose = button("Close", "btnClose");
    middle->addStretch();
    for (QPushButton* b : {btnAdd, btnReplace, btnDelete, btnNew, btnEdit}) middle->addWidget(b);
    middle->addStretch();
    middle->addWidget(btnOK);
    middle->addWidget(btnClose);
    return middle;
}

QVBoxLayout* frmAutoPilot::BuildList() {
    auto* right = new QVBoxLayout;
    // The headings and the list must share this fixed-width font, because the headings are lined
    // up with spaces alone: "Date" and 11 spaces put "Time" at column 15, and "Time" and 5 spaces
    // put "Command" at column 24.
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The headings stand over the columns of the lines below.
    lblHeadings = new QLabel("Date" + QString(11, ' ') + "Time" + QString(5, ' ') + "Command", this);
    lblHeadings->setFont(fixed);
    ListOfCommands = new QListWidget(this);
    parts::Name(ListOfCommands, "ListOfCommands");
    ListOfCommands->setFont(fixed);
    ListOfCommands->setMinimumWidth(parts::Px(3600));
    ListOfCommands->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The headings start where the entries' text does.
    lblHeadings->setIndent(ListOfCommands->frameWidth() + 3);
    right->addWidget(lblHeadings);
    right->addWidget(ListOfCommands, 1);
    return right;
}

// Body lists filled once while loading. Eleven of the thirteen are also in RefilledLists, so a new
// body list has to be entered in each of the two that should cover it.
std::vector<QComboBox*> frmAutoPilot::LoadedLists() const {
    return {ComboOrientTowardObject,         ComboOrientTowardReference,
            ComboOrientObject,               ComboOrientReference,
            ComboOrientRetrogradeObject,     ComboOrientRetrogradeReference,
            ComboOrientAwayObject,           ComboOrientAwayReference,
            ComboThrustObject,               ComboOrientCustom,
            ComboReleaseProbe,               ComboContinuousOrientationObject,
            ComboContinuousOrientationReference};
}

// The refresh leaves the continuous-orientation lists alone and refills the
// focus and rotating-frame lists, which opening leaves empty.
std::vector<QComboBox*> frmAutoPilot::RefilledLists() const {
    return {ComboOrientObject,           ComboOrientReference,           ComboThrustObject,
            ComboFocusObject,            ComboRotatingObject,            ComboOrientRetrogradeObject,
            ComboOrientRetrogradeReference, ComboReleaseProbe,           ComboOrientTowardObject,
            ComboOrientTowardReference,  ComboOrientAwayObject,          ComboOrientAwayReference,
            ComboOrientCustom};
}

// ---- Opening and closing ----

void frmAutoPilot::Form_Load() {
    if (owner_) setWindowIcon(owner_->windowIcon());
    auto& editor = Module1::AutopilotEditor;
    editor.AutoPilotWindowOpen = true;
    // Paired with ResumeAfterEditor, which closeEvent reaches through RestoreLoop; an early exit
    // added between the two must keep the pair balanced.
    bodies::PauseForEditor();
    // With no command chosen there is nothing to add or replace, so New alone starts enabled. Add
    // comes on in ComboCommand_Click.
    btnEdit->setEnabled(false);
    btnAdd->setEnabled(false);
    btnReplace->setEnabled(false);
    btnDelete->setEnabled(false);
    btnNew->setEnabled(true);
    for (int k = 1; k <= 30; ++k) ComboDay->addItem(QString::number(k));
    for (int k = 1; k <= 12; ++k) ComboMonth->addItem(QString::number(k));
    // Hours and minutes start at 0, so an entry's index equals its number; for days and months the
    // index is one less, month 5 standing at index 4.
    for (int k = 0; k <= 23; ++k) ComboHour->addItem(QString::number(k));
    for (int k = 0; k <= 59; ++k) ComboMinute->addItem(QString::number(k));

    for (QComboBox* c : LoadedLists()) bodies::FillBodyLists({c});
    std::vector<ui::BodyList*> lists;
    for (QComboBox* c : RefilledLists()) {
        // The window owns these adapters and hands out raw pointers to them. Holding each by
        // unique_ptr keeps its address fixed while the vector grows, and they have to live until
        // Form_Unload removes the registration.
        bodyLists_.push_back(std::make_unique<ui::ComboBodyList>(c));
        lists.push_back(bodyLists_.back().get());
    }
    ui::RegisterRefillOnly(this, ui::StepAutoPilot, lists);

    for (std::string_view c : engine::EditorCommandChoices()) ComboCommand->addItem(parts::Q(std::string(c)));
    // Qt selects the first entry by itself when an empty combo box gets its items, so the choice
    // is cleared after filling, not before.
    ClearCommandChoice();
    HideAllFrames();
    FillList();
    // Comes after the month, day, hour and minute lists have their entries, since the date is
    // written into them.
    SetDefaultTime();
}

void frmAutoPilot::RestoreLoop() { bodies::ResumeAfterEditor(); }

void frmAutoPilot::Form_Unload() {
    // Reached from closeEvent and again from the destructor; the flag lets the steps below run
    // once.
    if (unloaded_) return;
    unloaded_ = true;
    // Both registrations go before the window is deleted, so that neither a lookup nor a list
    // refill reaches a window on its way out.
    platform::Windows().Release(this);
    ui::ObjectLists().Remove(this);
    Module1::AutopilotEditor.AutoPilotWindowOpen = false;
    // The caption dialog writes its record on OK alone, so closing it here drops what was being
    // composed.
    if (QWidget* d = platform::Windows().Find(platform::Win::frmAddCaptionAutopilot)) d->close();
}

void frmAutoPilot::closeEvent(QCloseEvent* e) {
    if (!unloaded_) {
        // Any way of closing does what Close does. An armed autopilot takes
        // its cursor from the list as it now stands, so a command changed or
        // deleted here does not run in its old form.
        if (Module1::Loop.ApcPending) Module1::FindNextAutopilotCommand();
        // The loop resumes after the cursor has been renewed, so it does not start again with one
        // that points at an edited or deleted command.
        RestoreLoop();
        Form_Unload();
        // Has to follow Form_Unload: closing the caption dialog there activates this editor, and
        // the main window must get the keyboard last.
        if (owner_) owner_->activateWindow();
    }
    e->accept();
}

// ---- Frames and pre-fills ----

void frmAutoPilot::ClearCommandChoice() {
    // Keeps index-change signals from reaching any listener. Index -1 means no choice, for which
    // currentText is empty.
    const QSignalBlocker block(ComboCommand);
    ComboCommand->setCurrentIndex(-1);
}

void frmAutoPilot::ComboCommand_Click() {
    // Everything is hidden before the lookup, so a choice without a row leaves no frame of the
    // previous command on screen.
    HideAllFrames();
    // Enabled before the row is looked up, so a choice that has no row can be added too.
    btnAdd->setEnabled(true);
    const engine::ApCommandSpec* row = engine::ChoiceSpec(parts::S(ComboCommand->currentText()));
    if (!row) return;
    ShowFrame(row->frame);
    if (row->prefill == engine::ApPrefill::None) return;
    // A list filled afresh holds no choice until the pre-fill gives one.
    if (row->prefill == engine::ApPrefill::BodyList) bodies::FillBodyLists({ComboRotatingObject});
    if (row->prefill == engine::ApPrefill::FocusView) bodies::FillBodyLists({ComboFocusObject});
    // Reads all fields, changes some and writes all back, so entries the pre-fill does not touch
    // keep what the user typed. The read must follow the list filling above, or the fields would
    // carry a choice from the old list.
    engine::ApEditorFields f = ReadFields();
    engine::PrefillChoice(*row, f, Module1::AutopilotEditor.ProbeCounter);
    WriteFields(f);
    // The width is shown for Specify, which the user still has to choose.
    if (row->prefill == engine::ApPrefill::ViewWidth) EnableSpecifyZoom(false);
    // Comes last, when the frame and its fields are complete. The empty second argument says that
    // there is no listed command to show.
    OpenCommandDialog(row->prefill, {});
}

void frmAutoPilot::SetDefaultTime() {
    // The date is changed within a full set of fields, so writing it back leaves the command's
    // parameters as they were. Command1_Click and Command2_Click work the same way.
    engine::ApEditorFields f = ReadFields();
    engine::SetEditorDate(f, engine::DefaultCommandTime());
    WriteFields(f);
}

void frmAutoPilot::Command1_Click() {
    engine::ApEditorFields f = ReadFields();
    // One second past the clock, so at 500 elapsed seconds the command is set for 501 and still
    // lies ahead.
    engine::SetEditorDate(f, Module1::Clock.SecondsElapsed + 1);
    WriteFields(f);
}

void frmAutoPilot::Command2_Click() {
    engine::ApEditorFields f = ReadFields();
    // The time comes from the engine's command list, not from the clock or from the date now in
    // the boxes.
    engine::SetEditorDate(f, engine::AfterLastTime());
    WriteFields(f);
}

void frmAutoPilot::ComboRotatingObject_Click() {
    // Looks the period up by the chosen body's name and replaces anything typed in the box. The
    // text is made for the Period key of the RotatingFrame command, so it has the form that
    // command's pre-fill uses.
    const double period = Module1::GetOrbitalPeriodByName(parts::S(ComboRotatingObject->currentText()));
    TextRotatePeriod->setText(
        parts::Q(engine::PrefillText(period, engine::ApCommand::RotatingFrame, engine::ApKey::Period)));
}

void frmAutoPilot::OptionInitiateThrust_Click() { TextThrustRate->setEnabled(true); }
// Disabling the box keeps its text, so the rate is there again when the user goes back to
// initiating thrust.
void frmAutoPilot::OptionCutOffThrust_Click() { TextThrustRate->setEnabled(false); }

void frmAutoPilot::OptionDouble_Click() {
    EnableSpecifyZoom(false);
    // Qt does not let setChecked(false) clear the chosen button of an exclusive group, so the
    // units are cleared through a helper. Doubling and halving need no unit.
    parts::Uncheck({OptionKM, OptionAU, OptionLY});
}

void frmAutoPilot::OptionHalf_Click() { OptionDouble_Click(); }

void frmAutoPilot::OptionSpecify_Click() {
    EnableSpecifyZoom(true);
    // Doubling and halving leave no unit chosen, so one is set here for the width to have a unit.
    // It also replaces a unit chosen earlier.
    OptionAU->setChecked(true);
}

}  // namespace autopilot
