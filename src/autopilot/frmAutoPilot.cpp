// The editor window itself: its controls and frames, opening and closing,
// the command choice with its pre-fills, the default time and the small
// option handlers.
#include "autopilot/frmAutoPilot.h"

#include <QCheckBox>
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

#include "autopilot/autopilot_editor_state.h"
#include "autopilot/frmAddCaptionAutopilot.h"
#include "bodies/dialogkit.h"
#include "bodies/frmCreateMultipleObjects.h"
#include "engine/module1.h"
#include "engine/orbital.h"
#include "mainwindow/bodylists.h"
#include "platform/qt/colordialog.h"
#include "platform/qt/screenkeeper.h"
#include "platform/qt/textfit.h"
#include "platform/qt/windowkeys.h"

namespace autopilot {

namespace {

QPointer<frmAutoPilot> instance;

constexpr double kTwips = 15.0;
int Px(double twips) { return static_cast<int>(twips / kTwips + 0.5); }

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

QComboBox* Combo(QWidget* parent, bool editable = true) {
    auto* c = new QComboBox(parent);
    c->setEditable(editable);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMinimumWidth(Px(2400));
    return c;
}

// A label and its control on one row of a grid.
void Row(QGridLayout* g, int row, const char* label, QWidget* w, int span = 1) {
    auto* l = new QLabel(label, w->parentWidget());
    l->setBuddy(w);
    g->addWidget(l, row, 0);
    g->addWidget(w, row, 1, 1, span);
}

void Name(QObject* o, const char* name) { o->setObjectName(name); }

// The parameter frames' area: as wide as the frame it shows asks, so no
// frame is ever cut or squeezed at its side, and scrolled up and down where the window
// is too short for it.
class FramesArea : public QScrollArea {
public:
    explicit FramesArea(QWidget* parent) : QScrollArea(parent) {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    QSize minimumSizeHint() const override {
        QSize s = QScrollArea::minimumSizeHint();
        if (const QWidget* w = widget())
            s.setWidth(w->sizeHint().width() + verticalScrollBar()->sizeHint().width() + 2 * frameWidth());
        return s;
    }

protected:
    // Another frame shown: the window's least width follows it.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == widget() && e->type() == QEvent::LayoutRequest) updateGeometry();
        return QScrollArea::eventFilter(o, e);
    }
};

}  // namespace

frmAutoPilot* frmAutoPilot::Instance() { return Open() ? instance.data() : nullptr; }
bool frmAutoPilot::Open() {
    const frmAutoPilot* w = instance.data();
    return w != nullptr && !w->unloaded_;
}

frmAutoPilot* frmAutoPilot::Show(QWidget* owner) {
    // A closed editor may still wait for its deletion: a new one opens.
    if (!Open()) {
        instance = new frmAutoPilot(owner);
        instance->Form_Load();
        // The design size where the screen has room for it; the frames
        // scroll where it has not.
        instance->resize(platform::OpeningSize(instance, QSize(Px(12660), Px(9840))));
        // Placed at 200, 850 twips on the screen.
        instance->move(Px(200), Px(850));
    }
    instance->show();
    instance->raise();
    instance->activateWindow();
    return instance.data();
}

void frmAutoPilot::Unload() {
    if (Open()) instance->close();
}

frmAutoPilot::frmAutoPilot(QWidget* owner) : QWidget(owner, Qt::Tool), owner_(owner) {
    platform::UseWindowKeys(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setObjectName("frmAutoPilot");
    setWindowTitle("Auto Pilot");
    BuildControls();
}

frmAutoPilot::~frmAutoPilot() { Form_Unload(); }

// ---- Controls ----

void frmAutoPilot::BuildControls() {
    auto* main = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    main->addLayout(left, 0);

    FrameExecutionTime = new QGroupBox("Execution Time", this);
    Name(FrameExecutionTime, "FrameExecutionTime");
    auto* tg = new QGridLayout(FrameExecutionTime);
    ComboMonth = Combo(FrameExecutionTime);
    ComboDay = Combo(FrameExecutionTime);
    TextYear = new QLineEdit(FrameExecutionTime);
    ComboHour = Combo(FrameExecutionTime);
    ComboMinute = Combo(FrameExecutionTime);
    TextSeconds = new QLineEdit(FrameExecutionTime);
    const std::array<std::pair<const char*, QWidget*>, 6> dateFields = {{{"Month", ComboMonth},
                                                                        {"Day", ComboDay},
                                                                        {"Year", TextYear},
                                                                        {"Hour", ComboHour},
                                                                        {"Minute", ComboMinute},
                                                                        {"Seconds", TextSeconds}}};
    for (int k = 0; k < 6; ++k) {
        auto* l = new QLabel(dateFields[static_cast<std::size_t>(k)].first, FrameExecutionTime);
        QWidget* w = dateFields[static_cast<std::size_t>(k)].second;
        w->setMinimumWidth(Px(900));
        if (auto* c = qobject_cast<QComboBox*>(w)) c->setMinimumWidth(Px(900));
        tg->addWidget(l, 0, k);
        tg->addWidget(w, 1, k);
    }
    Name(ComboMonth, "ComboMonth");
    Name(ComboDay, "ComboDay");
    Name(TextYear, "TextYear");
    Name(ComboHour, "ComboHour");
    Name(ComboMinute, "ComboMinute");
    Name(TextSeconds, "TextSeconds");
    Command1 = new QPushButton("Current Time", FrameExecutionTime);
    Command2 = new QPushButton("After Last", FrameExecutionTime);
    Name(Command1, "Command1");
    Name(Command2, "Command2");
    tg->addWidget(Command1, 2, 0, 1, 3);
    tg->addWidget(Command2, 2, 3, 1, 3);
    left->addWidget(FrameExecutionTime);

    frameCommand = new QGroupBox("Command", this);
    Name(frameCommand, "frameCommand");
    auto* cl = new QHBoxLayout(frameCommand);
    ComboCommand = Combo(frameCommand, false);
    Name(ComboCommand, "ComboCommand");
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
    TextYear->setMinimumWidth(platform::BoxWidthFor(TextYear, QStringLiteral("-888888888")));

    auto* commentLabel = new QLabel("Caption", this);
    Text1 = new QPlainTextEdit(this);
    Name(Text1, "Text1");
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setFixedHeight(Px(900));
    left->addWidget(commentLabel);
    left->addWidget(Text1);

    auto* middle = new QVBoxLayout;
    btnAdd = new QPushButton("Add >>", this);
    btnReplace = new QPushButton("Replace >>", this);
    btnDelete = new QPushButton("Delete", this);
    btnNew = new QPushButton("New", this);
    btnEdit = new QPushButton("<< Edit", this);
    btnOK = new QPushButton("OK", this);
    btnClose = new QPushButton("Close", this);
    middle->addStretch();
    for (QPushButton* b : {btnAdd, btnReplace, btnDelete, btnNew, btnEdit}) middle->addWidget(b);
    middle->addStretch();
    middle->addWidget(btnOK);
    middle->addWidget(btnClose);
    Name(btnAdd, "btnAdd");
    Name(btnReplace, "btnReplace");
    Name(btnDelete, "btnDelete");
    Name(btnNew, "btnNew");
    Name(btnEdit, "btnEdit");
    Name(btnOK, "btnOK");
    Name(btnClose, "btnClose");
    main->addLayout(middle, 0);

    auto* right = new QVBoxLayout;
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The headings stand over the columns of the lines below.
    lblHeadings = new QLabel("Date" + QString(11, ' ') + "Time" + QString(5, ' ') + "Command", this);
    lblHeadings->setFont(fixed);
    ListOfCommands = new QListWidget(this);
    Name(ListOfCommands, "ListOfCommands");
    ListOfCommands->setFont(fixed);
    ListOfCommands->setMinimumWidth(Px(3600));
    ListOfCommands->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The headings start where the entries' text does.
    lblHeadings->setIndent(ListOfCommands->frameWidth() + 3);
    right->addWidget(lblHeadings);
    right->addWidget(ListOfCommands, 1);
    main->addLayout(right, 1);


    connect(ComboCommand, &QComboBox::activated, this, [this] { ComboCommand_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(btnAdd, &QPushButton::clicked, this, [this] { btnAdd_Click(); });
    connect(btnReplace, &QPushButton::clicked, this, [this] { btnReplace_Click(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { btnDelete_Click(); });
    connect(btnNew, &QPushButton::clicked, this, [this] { btnNew_Click(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOK_Click(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { btnClose_Click(); });
    connect(ListOfCommands, &QListWidget::itemClicked, this, [this] { ListOfCommands_Click(); });
}

QWidget* frmAutoPilot::BuildFrames() {
    auto* area = new QWidget(this);
    auto* v = new QVBoxLayout(area);
    v->setContentsMargins(0, 0, 0, 0);
    auto frame = [&](const char* caption, const char* name) {
        auto* f = new QGroupBox(caption, area);
        Name(f, name);
        v->addWidget(f);
        return f;
    };
    auto option = [](const char* caption, QWidget* parent, const char* name) {
        auto* o = new QRadioButton(caption, parent);
        Name(o, name);
        return o;
    };

    FrameThrust = frame("Thrust", "FrameThrust");
    {
        auto* g = new QGridLayout(FrameThrust);
        ComboThrustObject = Combo(FrameThrust);
        TextThrustRate = new QLineEdit(FrameThrust);
        OptionInitiateThrust = option("Initiate", FrameThrust, "OptionInitiateThrust");
        OptionCutOffThrust = option("Cut Off", FrameThrust, "OptionCutOffThrust");
        Row(g, 0, "Object", ComboThrustObject);
        Row(g, 1, "Meters / Second / Second", TextThrustRate);
        g->addWidget(OptionInitiateThrust, 2, 1);
        g->addWidget(OptionCutOffThrust, 3, 1);
        OptionInitiateThrust->setChecked(true);
        connect(OptionInitiateThrust, &QRadioButton::clicked, this, [this] { OptionInitiateThrust_Click(); });
        connect(OptionCutOffThrust, &QRadioButton::clicked, this, [this] { OptionCutOffThrust_Click(); });
    }
    Name(ComboThrustObject, "ComboThrustObject");
    Name(TextThrustRate, "TextThrustRate");

    const std::array<const char*, 4> orientCaptions = {"Orient Prograde", "Orient Retrograde", "Orient Toward",
                                                      "Orient Away"};
    const std::array<const char*, 4> orientNames = {"FrameOrient", "FrameOrientRetrograde", "frameOrientToward",
                                                   "FrameOrientAway"};
    const std::array<const char*, 4> objectNames = {"ComboOrientObject", "ComboOrientRetrogradeObject",
                                                   "ComboOrientTowardObject", "ComboOrientAwayObject"};
    const std::array<const char*, 4> referenceNames = {"ComboOrientReference", "ComboOrientRetrogradeReference",
                                                      "ComboOrientTowardReference", "ComboOrientAwayReference"};
    for (std::size_t k = 0; k < 4; ++k) {
        QGroupBox* f = frame(orientCaptions[k], orientNames[k]);
        auto* g = new QGridLayout(f);
        orientFrames[k] = f;
        orientObject[k] = Combo(f);
        orientReference[k] = Combo(f);
        Name(orientObject[k], objectNames[k]);
        Name(orientReference[k], referenceNames[k]);
        Row(g, 0, "Object", orientObject[k]);
        Row(g, 1, "Reference Object", orientReference[k]);
    }
    FrameOrient = orientFrames[0];
    FrameOrientRetrograde = orientFrames[1];
    frameOrientToward = orientFrames[2];
    FrameOrientAway = orientFrames[3];
    ComboOrientObject = orientObject[0];
    ComboOrientReference = orientReference[0];
    ComboOrientRetrogradeObject = orientObject[1];
    ComboOrientRetrogradeReference = orientReference[1];
    ComboOrientTowardObject = orientObject[2];
    ComboOrientTowardReference = orientReference[2];
    ComboOrientAwayObject = orientObject[3];
    ComboOrientAwayReference = orientReference[3];

    FrameOrientCustom = frame("Orient Custom", "FrameOrientCustom");
    {
        auto* g = new QGridLayout(FrameOrientCustom);
        ComboOrientCustom = Combo(FrameOrientCustom);
        txtAzimuth = new QLineEdit(FrameOrientCustom);
        txtAltitude = new QLineEdit(FrameOrientCustom);
        Name(ComboOrientCustom, "ComboOrientCustom");
        Name(txtAzimuth, "txtAzimuth");
        Name(txtAltitude, "txtAltitude");
        Row(g, 0, "Object", ComboOrientCustom);
        Row(g, 1, "Azimuth", txtAzimuth);
        g->addWidget(new QLabel("Degrees", FrameOrientCustom), 1, 2);
        Row(g, 2, "Altitude", txtAltitude);
        g->addWidget(new QLabel("Degrees", FrameOrientCustom), 2, 2);
        auto* note = new QLabel("Azimuth refers to degrees from the vernal equinox on the Ecliptic plane.  Altitude "
                                "refers to degrees of inclination from the Ecliptic plane.",
                                FrameOrientCustom);
        note->setWordWrap(true);
        g->addWidget(note, 3, 0, 1, 3);
    }

    FrameContinuousOrientation = frame("Continuous Orientation", "FrameContinuousOrientation");
    {
        auto* g = new QGridLayout(FrameContinuousOrientation);
        ComboContinuousOrientationObject = Combo(FrameContinuousOrientation);
        ComboContinuousOrientationReference = Combo(FrameContinuousOrientation);
        Name(ComboContinuousOrientationObject, "ComboContinuousOrientationObject");
        Name(ComboContinuousOrientationReference, "ComboContinuousOrientationReference");
        Row(g, 0, "Object", ComboContinuousOrientationObject);
        Row(g, 1, "Reference Object", ComboContinuousOrientationReference);
        optPrograde = option("Prograde", FrameContinuousOrientation, "optPrograde");
        optRetrograde = option("Retrograde", FrameContinuousOrientation, "optRetrograde");
        optTowards = option("Towards", FrameContinuousOrientation, "optTowards");
        optAway = option("Away", FrameContinuousOrientation, "optAway");
        auto* h = new QHBoxLayout;
        for (QRadioButton* o : {optPrograde, optRetrograde, optTowards, optAway}) h->addWidget(o);
        g->addLayout(h, 2, 0, 1, 2);
    }

    FrameRotatingFrame = frame("Rotating Frame", "FrameRotatingFrame");
    {
        auto* g = new QGridLayout(FrameRotatingFrame);
        ComboRotatingObject = Combo(FrameRotatingFrame);
        TextRotatePeriod = new QLineEdit(FrameRotatingFrame);
        Name(ComboRotatingObject, "ComboRotatingObject");
        Name(TextRotatePeriod, "TextRotatePeriod");
        g->addWidget(ComboRotatingObject, 0, 1);
        Row(g, 1, "Period", TextRotatePeriod);
        Option1 = option("Clockwise", FrameRotatingFrame, "Option1");
        Option2 = option("Counterclockwise", FrameRotatingFrame, "Option2");
        g->addWidget(Option1, 2, 1);
        g->addWidget(Option2, 3, 1);
        Option1->setChecked(true);
        connect(ComboRotatingObject, &QComboBox::activated, this, [this] { ComboRotatingObject_Click(); });
    }

    FrameZoom = frame("Zoom", "FrameZoom");
    {
        auto* g = new QGridLayout(FrameZoom);
        OptionDouble = option("Zoom in", FrameZoom, "OptionDouble");
        OptionHalf = option("Zoom Out", FrameZoom, "OptionHalf");
        OptionSpecify = option("Specify  . . .", FrameZoom, "OptionSpecify");
        g->addWidget(OptionDouble, 0, 0);
        g->addWidget(OptionHalf, 1, 0);
        g->addWidget(OptionSpecify, 2, 0);
        OptionDouble->setChecked(true);
        FrameSpecifyZoom = new QGroupBox("Specify Zoom", FrameZoom);
        Name(FrameSpecifyZoom, "FrameSpecifyZoom");
        auto* s = new QGridLayout(FrameSpecifyZoom);
        TextZoomValue = new QLineEdit(FrameSpecifyZoom);
        Name(TextZoomValue, "TextZoomValue");
        // The unit options are a group of their own inside the zoom frame.
        auto* units = new QWidget(FrameSpecifyZoom);
        auto* uv = new QVBoxLayout(units);
        uv->setContentsMargins(0, 0, 0, 0);
        OptionKM = option("Kilometers", units, "OptionKM");
        OptionAU = option("Astronomical Units", units, "OptionAU");
        OptionLY = option("Light Years", units, "OptionLY");
        for (QRadioButton* o : {OptionKM, OptionAU, OptionLY}) uv->addWidget(o);
        s->addWidget(TextZoomValue, 0, 0);
        s->addWidget(units, 0, 1);
        g->addWidget(FrameSpecifyZoom, 0, 1, 3, 1);
        for (QWidget* w : std::initializer_list<QWidget*>{FrameSpecifyZoom, TextZoomValue, OptionKM, OptionAU, OptionLY})
            w->setEnabled(false);
        connect(OptionDouble, &QRadioButton::clicked, this, [this] { OptionDouble_Click(); });
        connect(OptionHalf, &QRadioButton::clicked, this, [this] { OptionHalf_Click(); });
        connect(OptionSpecify, &QRadioButton::clicked, this, [this] { OptionSpecify_Click(); });
    }

    FrameGraphics = frame("Graphics", "FrameGraphics");
    {
        auto* g = new QVBoxLayout(FrameGraphics);
        CheckTrails = new QCheckBox("Trails", FrameGraphics);
        CheckLabels = new QCheckBox("Labels", FrameGraphics);
        CheckImage = new QCheckBox("Image", FrameGraphics);
        CheckPlot = new QCheckBox("Plot", FrameGraphics);
        CheckExaggerate = new QCheckBox("Exaggerate sizes", FrameGraphics);
        Name(CheckTrails, "CheckTrails");
        Name(CheckLabels, "CheckLabels");
        Name(CheckImage, "CheckImage");
        Name(CheckPlot, "CheckPlot");
        Name(CheckExaggerate, "CheckExaggerate");
        for (QCheckBox* c : {CheckTrails, CheckLabels, CheckImage, CheckPlot, CheckExaggerate}) g->addWidget(c);
        CheckPlot->setChecked(true);
    }

    FrameFocus = frame("Focus", "FrameFocus");
    {
        auto* g = new QGridLayout(FrameFocus);
        auto* f1 = new QGroupBox("Perspective", FrameFocus);
        Name(f1, "Frame1");
        auto* f1l = new QVBoxLayout(f1);
        OptionAbsolute = option("Absolute", f1, "OptionAbsolute");
        OptionFloating = option("Floating", f1, "OptionFloating");
        f1l->addWidget(OptionAbsolute);
        f1l->addWidget(OptionFloating);
        OptionAbsolute->setChecked(true);
        auto* f2 = new QGroupBox("Focus Object", FrameFocus);
        Name(f2, "Frame2");
        auto* f2l = new QVBoxLayout(f2);
        ComboFocusObject = Combo(f2);
        Name(ComboFocusObject, "ComboFocusObject");
        f2l->addWidget(ComboFocusObject);
        auto* f3 = new QGroupBox("Offset", FrameFocus);
        Name(f3, "Frame3");
        auto* f3l = new QGridLayout(f3);
        TextOffsetX = new QLineEdit(f3);
        TextOffsetY = new QLineEdit(f3);
        TextOffsetZ = new QLineEdit(f3);
        Name(TextOffsetX, "TextOffsetX");
        Name(TextOffsetY, "TextOffsetY");
        Name(TextOffsetZ, "TextOffsetZ");
        Row(f3l, 0, "X", TextOffsetX);
        Row(f3l, 1, "Y", TextOffsetY);
        Row(f3l, 2, "Z", TextOffsetZ);
        OptionOffsetKm = option("Kilometers", f3, "OptionOffsetKm");
        OptionOffsetAU = option("AU", f3, "OptionOffsetAU");
        OptionOffsetLY = option("Light Years", f3, "OptionOffsetLY");
        f3l->addWidget(OptionOffsetKm, 0, 2);
        f3l->addWidget(OptionOffsetAU, 1, 2);
        f3l->addWidget(OptionOffsetLY, 2, 2);
        OptionOffsetKm->setChecked(true);
        g->addWidget(f1, 0, 0);
        g->addWidget(f2, 0, 1);
        g->addWidget(f3, 1, 0, 1, 2);
    }

    FrameTimeScale = frame("Time Scale", "FrameTimeScale");
    {
        auto* g = new QGridLayout(FrameTimeScale);
        TextTimeScale = new QLineEdit(FrameTimeScale);
        Name(TextTimeScale, "TextTimeScale");
        g->addWidget(TextTimeScale, 0, 0);
        const std::array<const char*, 6> captions = {"Seconds", "Minutes", "Hours", "Days", "Months", "Years"};
        const std::array<const char*, 6> names = {"OptionSeconds", "OptionMinutes", "OptionHours",
                                                 "OptionDays",    "OptionMonths",  "OptionYears"};
        for (std::size_t k = 0; k < 6; ++k) {
            timeUnits[k] = option(captions[k], FrameTimeScale, names[k]);
            g->addWidget(timeUnits[k], static_cast<int>(k % 3), 1 + static_cast<int>(k / 3));
        }
        timeUnits[0]->setChecked(true);
        OptionSeconds = timeUnits[0];
        OptionMinutes = timeUnits[1];
        OptionHours = timeUnits[2];
        OptionDays = timeUnits[3];
        OptionMonths = timeUnits[4];
        OptionYears = timeUnits[5];
    }

    FrameReleaseProbe = frame("Release Probe", "FrameReleaseProbe");
    {
        auto* g = new QGridLayout(FrameReleaseProbe);
        ComboReleaseProbe = Combo(FrameReleaseProbe);
        txtProbeName = new QLineEdit(FrameReleaseProbe);
        Text6 = new QLineEdit(FrameReleaseProbe);
        Name(ComboReleaseProbe, "ComboReleaseProbe");
        Name(txtProbeName, "txtProbeName");
        Name(Text6, "Text6");
        Row(g, 0, "Release From:", ComboReleaseProbe);
        Row(g, 1, "Probe Name:", txtProbeName);
        Row(g, 2, "Size (meters):", Text6);
        auto* f5 = new QGroupBox("Color", FrameReleaseProbe);
        Name(f5, "Frame5");
        auto* f5l = new QHBoxLayout(f5);
        Shape1 = new platform::ColorSwatch(f5, false);
        Shape1->setMinimumSize(Px(400), Px(300));
        Command3 = new QPushButton("choose color...", f5);
        Name(Command3, "Command3");
        f5l->addWidget(Shape1);
        f5l->addWidget(Command3);
        g->addWidget(f5, 0, 2, 2, 1);
        auto* f4 = new QGroupBox("Mass", FrameReleaseProbe);
        Name(f4, "Frame4");
        auto* f4l = new QGridLayout(f4);
        Text4 = new QLineEdit("0", f4);
        Name(Text4, "Text4");
        opButMassKilograms = option("Kg", f4, "opButMassKilograms");
        opButEarthMasses = option("Earth Masses", f4, "opButEarthMasses");
        opButSunMasses = option("Solar Masses", f4, "opButSunMasses");
        opButJupiterMasses = option("Jupiter Masses", f4, "opButJupiterMasses");
        Check1 = new QCheckBox("Deduct mass from releasing body", f4);
        Name(Check1, "Check1");
        f4l->addWidget(Text4, 0, 0);
        f4l->addWidget(opButMassKilograms, 0, 1);
        f4l->addWidget(opButEarthMasses, 1, 1);
        f4l->addWidget(opButSunMasses, 2, 1);
        f4l->addWidget(opButJupiterMasses, 3, 1);
        f4l->addWidget(Check1, 4, 0, 1, 2);
        opButMassKilograms->setChecked(true);
        g->addWidget(f4, 3, 0, 1, 3);
        auto* f6 = new QGroupBox("Release direction", FrameReleaseProbe);
        Name(f6, "Frame6");
        auto* f6l = new QGridLayout(f6);
        Text3 = new QLineEdit("0", f6);
        Text5 = new QLineEdit("0", f6);
        Name(Text3, "Text3");
        Name(Text5, "Text5");
        Row(f6l, 0, "Az", Text3);
        Row(f6l, 1, "Alt", Text5);
        g->addWidget(f6, 4, 0, 1, 3);
        connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    }

    frameSave = frame("Save", "frameSave");
    {
        auto* g = new QGridLayout(frameSave);
        Text2 = new QLineEdit(frameSave);
        Name(Text2, "Text2");
        Text2->setMinimumWidth(Px(4000));
        Command4 = new QPushButton("Browse...", frameSave);
        Name(Command4, "Command4");
        Row(g, 0, "File Name:", Text2);
        g->addWidget(Command4, 0, 2);
        connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    }

    FrameOpen = frame("Open", "FrameOpen");
    {
        auto* g = new QGridLayout(FrameOpen);
        Text7 = new QLineEdit(FrameOpen);
        Name(Text7, "Text7");
        Text7->setMinimumWidth(Px(4000));
        btnBrowse = new QPushButton("Browse...", FrameOpen);
        Name(btnBrowse, "btnBrowse");
        Row(g, 0, "File", Text7);
        g->addWidget(btnBrowse, 0, 2);
        connect(btnBrowse, &QPushButton::clicked, this, [this] { btnBrowse_Click(); });
    }
    v->addStretch(1);
    return area;
}

std::vector<QGroupBox*> frmAutoPilot::AllFrames() const {
    return {FrameOrient,       FrameThrust,     FrameGraphics,   FrameZoom,         FrameFocus,
            FrameTimeScale,    FrameOrientRetrograde, FrameRotatingFrame, FrameReleaseProbe, frameSave,
            frameOrientToward, FrameOrientAway, FrameOrientCustom, FrameOpen,       FrameContinuousOrientation};
}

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
    bodies::PauseForEditor();
    btnEdit->setEnabled(false);
    btnAdd->setEnabled(false);
    btnReplace->setEnabled(false);
    btnDelete->setEnabled(false);
    btnNew->setEnabled(true);
    for (int k = 1; k <= 30; ++k) ComboDay->addItem(QString::number(k));
    for (int k = 1; k <= 12; ++k) ComboMonth->addItem(QString::number(k));
    for (int k = 0; k <= 23; ++k) ComboHour->addItem(QString::number(k));
    for (int k = 0; k <= 59; ++k) ComboMinute->addItem(QString::number(k));

    for (QComboBox* c : LoadedLists()) bodies::FillBodyLists({c});
    std::vector<ui::BodyList*> lists;
    for (QComboBox* c : RefilledLists()) {
        bodyLists_.push_back(std::make_unique<ui::ComboBodyList>(c));
        lists.push_back(bodyLists_.back().get());
    }
    ui::RegisterRefillOnly(this, ui::StepAutoPilot, lists);

    for (std::string_view c : engine::EditorCommandChoices()) ComboCommand->addItem(Q(std::string(c)));
    ClearCommandChoice();
    HideAllFrames();
    FillList();
    SetDefaultTime();
}

void frmAutoPilot::RestoreLoop() { bodies::ResumeAfterEditor(); }

void frmAutoPilot::Form_Unload() {
    if (unloaded_) return;
    unloaded_ = true;
    ui::ObjectLists().Remove(this);
    Module1::AutopilotEditor.AutoPilotWindowOpen = false;
    if (auto* d = frmAddCaptionAutopilot::Instance()) d->close();
}

void frmAutoPilot::closeEvent(QCloseEvent* e) {
    if (!unloaded_) {
        // Any way of closing does what Close does. An armed autopilot takes
        // its cursor from the list as it now stands, so a command changed or
        // deleted here does not run in its old form.
        if (Module1::Loop.ApcPending) Module1::FindNextAutopilotCommand();
        RestoreLoop();
        Form_Unload();
        if (owner_) owner_->activateWindow();
    }
    e->accept();
}

// ---- Frames and pre-fills ----

void frmAutoPilot::HideAllFrames() {
    for (QGroupBox* f : AllFrames()) f->setVisible(false);
}

void frmAutoPilot::ClearCommandChoice() {
    const QSignalBlocker block(ComboCommand);
    ComboCommand->setCurrentIndex(-1);
}

void frmAutoPilot::ComboCommand_Click() {
    HideAllFrames();
    btnAdd->setEnabled(true);
    const std::string choice = S(ComboCommand->currentText());
    engine::ApEditorFields f = ReadFields();
    const auto& t = Module1::Bodies;
    const auto name = [&](int i) { return t.IsBody(i) || i == 0 ? Q(t.objname[i]) : QString(); };
    if (choice == "Thrust") {
        FrameThrust->setVisible(true);
    } else if (choice == "Orient Prograde") {
        FrameOrient->setVisible(true);
        ComboOrientReference->setEditText(name(t.focusobj));
    } else if (choice == "Orient Retrograde") {
        FrameOrientRetrograde->setVisible(true);
        ComboOrientRetrogradeReference->setEditText(name(t.focusobj));
    } else if (choice == "Orient Toward") {
        frameOrientToward->setVisible(true);
    } else if (choice == "Orient Away") {
        FrameOrientAway->setVisible(true);
    } else if (choice == "Orient Custom") {
        FrameOrientCustom->setVisible(true);
    } else if (choice == "Continuous Orientation") {
        FrameContinuousOrientation->setVisible(true);
    } else if (choice == "Graphics") {
        FrameGraphics->setVisible(true);
    } else if (choice == "Save") {
        frameSave->setVisible(true);
    } else if (choice == "Open") {
        FrameOpen->setVisible(true);
    } else if (choice == "Rotating Frame") {
        FrameRotatingFrame->setVisible(true);
        bodies::FillBodyLists({ComboRotatingObject});
    } else if (choice == "Focus") {
        FrameFocus->setVisible(true);
        bodies::FillBodyLists({ComboFocusObject});
        const int last = Module1::View.LastFocusObj;
        engine::PrefillFocusOffsets(f, last);
        TextOffsetX->setText(Q(f.offsetX));
        TextOffsetY->setText(Q(f.offsetY));
        OptionOffsetKm->setChecked(f.offsetUnit == engine::LengthChoice::Km);
        OptionOffsetAU->setChecked(f.offsetUnit == engine::LengthChoice::AU);
        OptionOffsetLY->setChecked(f.offsetUnit == engine::LengthChoice::LY);
        ComboFocusObject->setEditText(t.IsBody(last) ? Q(t.objname[last]) : QString());
    } else if (choice == "Zoom") {
        FrameZoom->setVisible(true);
        auto& view = Module1::View;
        if (view.ScalePixel != 0 && std::isfinite(view.ScreenWidth / view.ScalePixel / 1000))
            view.scre = view.ScreenWidth / view.ScalePixel / 1000;
        for (QWidget* w : std::initializer_list<QWidget*>{FrameSpecifyZoom, TextZoomValue, OptionKM, OptionAU, OptionLY})
            w->setEnabled(false);
        engine::PrefillZoom(f, view.scre);
        TextZoomValue->setText(Q(f.zoomValue));
        OptionKM->setChecked(f.zoomUnit == engine::LengthChoice::Km);
        OptionAU->setChecked(f.zoomUnit == engine::LengthChoice::AU);
        OptionLY->setChecked(f.zoomUnit == engine::LengthChoice::LY);
    } else if (choice == "Time Scale") {
        FrameTimeScale->setVisible(true);
        engine::PrefillTimeScale(f, Module1::Clock.timescale);
        TextTimeScale->setText(Q(f.timeScale));
        if (f.timeUnit >= 1 && f.timeUnit <= 6) timeUnits[static_cast<std::size_t>(f.timeUnit - 1)]->setChecked(true);
    } else if (choice == "Release Probe") {
        FrameReleaseProbe->setVisible(true);
        txtProbeName->setText(Q(engine::NextProbeName(Module1::AutopilotEditor.ProbeCounter)));
        Shape1->SetColor(engine::DefaultProbeColor);
    } else if (choice == "Caption") {
        frmAddCaptionAutopilot::Open(this);
    } else if (choice == "Create Objects") {
        // A new command starts without a block: one comes only from Create.
        auto& hand = bodies::BodyDialogs;
        hand.CreateObjectsSpec.clear();
        createBlock_.clear();
        if (frmCreateMultipleObjects::ShowForAutopilot(this)) createBlock_ = hand.CreateObjectsSpec;
    }
}

void frmAutoPilot::SetDefaultTime() {
    engine::ApEditorFields f = ReadFields();
    engine::SetEditorDate(f, engine::DefaultCommandTime());
    WriteFields(f);
}

void frmAutoPilot::Command1_Click() {
    engine::ApEditorFields f = ReadFields();
    engine::SetEditorDate(f, Module1::Clock.SecondsElapsed + 1);
    WriteFields(f);
}

void frmAutoPilot::Command2_Click() {
    engine::ApEditorFields f = ReadFields();
    engine::SetEditorDate(f, engine::AfterLastTime());
    WriteFields(f);
}

void frmAutoPilot::ComboRotatingObject_Click() {
    const double period = Module1::GetOrbitalPeriodByName(S(ComboRotatingObject->currentText()));
    TextRotatePeriod->setText(Q(engine::PrefillText(period)));
}

void frmAutoPilot::OptionInitiateThrust_Click() { TextThrustRate->setEnabled(true); }
void frmAutoPilot::OptionCutOffThrust_Click() { TextThrustRate->setEnabled(false); }

void frmAutoPilot::OptionDouble_Click() {
    for (QWidget* w : std::initializer_list<QWidget*>{FrameSpecifyZoom, TextZoomValue, OptionKM, OptionAU, OptionLY})
        w->setEnabled(false);
    for (QRadioButton* o : {OptionKM, OptionAU, OptionLY}) {
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
}

void frmAutoPilot::OptionHalf_Click() { OptionDouble_Click(); }

void frmAutoPilot::OptionSpecify_Click() {
    for (QWidget* w : std::initializer_list<QWidget*>{FrameSpecifyZoom, TextZoomValue, OptionKM, OptionAU, OptionLY})
        w->setEnabled(true);
    OptionAU->setChecked(true);
}

// ---- Fields ----

namespace {

// Clears every option of a group (radio buttons cannot be unchecked while
// they are exclusive).
void Uncheck(std::initializer_list<QRadioButton*> options) {
    for (QRadioButton* o : options) {
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
}

}  // namespace

engine::ApEditorFields frmAutoPilot::ReadFields() const {
    engine::ApEditorFields f;
    f.month = S(ComboMonth->currentText());
    f.day = S(ComboDay->currentText());
    f.year = S(TextYear->text());
    f.hour = S(ComboHour->currentText());
    f.minute = S(ComboMinute->currentText());
    f.seconds = S(TextSeconds->text());
    f.command = S(ComboCommand->currentText());
    f.comment = S(Text1->toPlainText());
    f.thrustObject = S(ComboThrustObject->currentText());
    f.thrustRate = S(TextThrustRate->text());
    f.thrustInitiate = OptionInitiateThrust->isChecked();
    for (std::size_t k = 0; k < 4; ++k) {
        f.orientObject[k] = S(orientObject[k]->currentText());
        f.orientReference[k] = S(orientReference[k]->currentText());
    }
    f.customObject = S(ComboOrientCustom->currentText());
    f.azimuth = S(txtAzimuth->text());
    f.altitude = S(txtAltitude->text());
    f.contObject = S(ComboContinuousOrientationObject->currentText());
    f.contReference = S(ComboContinuousOrientationReference->currentText());
    f.contMode = optPrograde->isChecked()     ? 'P'
                 : optRetrograde->isChecked() ? 'R'
                 : optTowards->isChecked()    ? 'T'
                 : optAway->isChecked()       ? 'A'
                                              : 0;
    f.rotatingObject = S(ComboRotatingObject->currentText());
    f.rotatePeriod = S(TextRotatePeriod->text());
    f.clockwise = Option1->isChecked();
    f.zoom = OptionSpecify->isChecked() ? engine::ZoomChoice::Specify
             : OptionHalf->isChecked()  ? engine::ZoomChoice::Half
                                        : engine::ZoomChoice::Double;
    f.zoomValue = S(TextZoomValue->text());
    f.zoomUnit = OptionKM->isChecked()   ? engine::LengthChoice::Km
                 : OptionAU->isChecked() ? engine::LengthChoice::AU
                 : OptionLY->isChecked() ? engine::LengthChoice::LY
                                         : engine::LengthChoice::None;
    f.graphics = {CheckTrails->isChecked(), CheckLabels->isChecked(), CheckImage->isChecked(), CheckPlot->isChecked(),
                  CheckExaggerate->isChecked()};
    f.perspective = OptionAbsolute->isChecked() ? 'A' : OptionFloating->isChecked() ? 'F' : 0;
    f.focusObject = S(ComboFocusObject->currentText());
    f.offsetX = S(TextOffsetX->text());
    f.offsetY = S(TextOffsetY->text());
    f.offsetZ = S(TextOffsetZ->text());
    f.offsetUnit = OptionOffsetKm->isChecked()   ? engine::LengthChoice::Km
                   : OptionOffsetAU->isChecked() ? engine::LengthChoice::AU
                   : OptionOffsetLY->isChecked() ? engine::LengthChoice::LY
                                                 : engine::LengthChoice::None;
    f.timeScale = S(TextTimeScale->text());
    f.timeUnit = 0;
    for (std::size_t k = 0; k < 6; ++k) {
        if (timeUnits[k]->isChecked()) f.timeUnit = static_cast<int>(k) + 1;
    }
    f.probeFrom = S(ComboReleaseProbe->currentText());
    f.probeName = S(txtProbeName->text());
    f.probeSize = S(Text6->text());
    f.probeColor = Shape1->Color();
    f.probeMass = S(Text4->text());
    f.probeMassUnit = opButEarthMasses->isChecked()     ? engine::ProbeMassUnit::Earth
                      : opButSunMasses->isChecked()     ? engine::ProbeMassUnit::Solar
                      : opButJupiterMasses->isChecked() ? engine::ProbeMassUnit::Jupiter
                                                        : engine::ProbeMassUnit::Kg;
    f.deduct = Check1->isChecked();
    f.probeAzimuth = S(Text3->text());
    f.probeAltitude = S(Text5->text());
    f.savePath = S(Text2->text());
    f.openPath = S(Text7->text());
    f.createBlock = createBlock_;
    return f;
}

void frmAutoPilot::WriteFields(const engine::ApEditorFields& f) {
    ComboMonth->setEditText(Q(f.month));
    ComboDay->setEditText(Q(f.day));
    TextYear->setText(Q(f.year));
    ComboHour->setEditText(Q(f.hour));
    ComboMinute->setEditText(Q(f.minute));
    TextSeconds->setText(Q(f.seconds));
    Text1->setPlainText(Q(f.comment));
    ComboThrustObject->setEditText(Q(f.thrustObject));
    TextThrustRate->setText(Q(f.thrustRate));
    (f.thrustInitiate ? OptionInitiateThrust : OptionCutOffThrust)->setChecked(true);
    TextThrustRate->setEnabled(f.thrustInitiate);
    for (std::size_t k = 0; k < 4; ++k) {
        orientObject[k]->setEditText(Q(f.orientObject[k]));
        orientReference[k]->setEditText(Q(f.orientReference[k]));
    }
    ComboOrientCustom->setEditText(Q(f.customObject));
    txtAzimuth->setText(Q(f.azimuth));
    txtAltitude->setText(Q(f.altitude));
    ComboContinuousOrientationObject->setEditText(Q(f.contObject));
    ComboContinuousOrientationReference->setEditText(Q(f.contReference));
    Uncheck({optPrograde, optRetrograde, optTowards, optAway});
    if (f.contMode == 'P') optPrograde->setChecked(true);
    if (f.contMode == 'R') optRetrograde->setChecked(true);
    if (f.contMode == 'T') optTowards->setChecked(true);
    if (f.contMode == 'A') optAway->setChecked(true);
    ComboRotatingObject->setEditText(Q(f.rotatingObject));
    TextRotatePeriod->setText(Q(f.rotatePeriod));
    (f.clockwise ? Option1 : Option2)->setChecked(true);
    switch (f.zoom) {
        case engine::ZoomChoice::Double:
            OptionDouble->setChecked(true);
            break;
        case engine::ZoomChoice::Half:
            OptionHalf->setChecked(true);
            break;
        case engine::ZoomChoice::Specify:
            OptionSpecify->setChecked(true);
            break;
    }
    const bool specify = f.zoom == engine::ZoomChoice::Specify;
    for (QWidget* w : std::initializer_list<QWidget*>{FrameSpecifyZoom, TextZoomValue, OptionKM, OptionAU, OptionLY})
        w->setEnabled(specify);
    TextZoomValue->setText(Q(f.zoomValue));
    Uncheck({OptionKM, OptionAU, OptionLY});
    if (f.zoomUnit == engine::LengthChoice::Km) OptionKM->setChecked(true);
    if (f.zoomUnit == engine::LengthChoice::AU) OptionAU->setChecked(true);
    if (f.zoomUnit == engine::LengthChoice::LY) OptionLY->setChecked(true);
    CheckTrails->setChecked(f.graphics.trails);
    CheckLabels->setChecked(f.graphics.labels);
    CheckImage->setChecked(f.graphics.images);
    CheckPlot->setChecked(f.graphics.plot);
    CheckExaggerate->setChecked(f.graphics.exaggerate);
    Uncheck({OptionAbsolute, OptionFloating});
    if (f.perspective == 'A') OptionAbsolute->setChecked(true);
    if (f.perspective == 'F') OptionFloating->setChecked(true);
    ComboFocusObject->setEditText(Q(f.focusObject));
    TextOffsetX->setText(Q(f.offsetX));
    TextOffsetY->setText(Q(f.offsetY));
    TextOffsetZ->setText(Q(f.offsetZ));
    Uncheck({OptionOffsetKm, OptionOffsetAU, OptionOffsetLY});
    if (f.offsetUnit == engine::LengthChoice::Km) OptionOffsetKm->setChecked(true);
    if (f.offsetUnit == engine::LengthChoice::AU) OptionOffsetAU->setChecked(true);
    if (f.offsetUnit == engine::LengthChoice::LY) OptionOffsetLY->setChecked(true);
    TextTimeScale->setText(Q(f.timeScale));
    Uncheck({timeUnits[0], timeUnits[1], timeUnits[2], timeUnits[3], timeUnits[4], timeUnits[5]});
    if (f.timeUnit >= 1 && f.timeUnit <= 6) timeUnits[static_cast<std::size_t>(f.timeUnit - 1)]->setChecked(true);
    ComboReleaseProbe->setEditText(Q(f.probeFrom));
    txtProbeName->setText(Q(f.probeName));
    Text6->setText(Q(f.probeSize));
    Shape1->SetColor(f.probeColor);
    Text4->setText(Q(f.probeMass));
    switch (f.probeMassUnit) {
        case engine::ProbeMassUnit::Kg:
            opButMassKilograms->setChecked(true);
            break;
        case engine::ProbeMassUnit::Earth:
            opButEarthMasses->setChecked(true);
            break;
        case engine::ProbeMassUnit::Solar:
            opButSunMasses->setChecked(true);
            break;
        case engine::ProbeMassUnit::Jupiter:
            opButJupiterMasses->setChecked(true);
            break;
    }
    Check1->setChecked(f.deduct);
    Text3->setText(Q(f.probeAzimuth));
    Text5->setText(Q(f.probeAltitude));
    Text2->setText(Q(f.savePath));
    Text7->setText(Q(f.openPath));
    createBlock_ = f.createBlock;
}

}  // namespace autopilot
