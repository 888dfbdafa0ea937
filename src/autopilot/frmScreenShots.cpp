/*
 * Lets the user set up a timed series of screen shots and shows its progress. The window holds no
 * series of its own: Form_Load fills the controls from Module1::ScreenShots, and Apply writes the
 * maximum, interval and start time back there after checking them. ScreenShotService reads that
 * state on its passes, takes the shots and calls ShowCount to refresh the label. Intervals are
 * stored in seconds, and the unit matters only for typing and display. Closing the window
 * remembers the unit but leaves a running series alone.
 */
#include "autopilot/frmScreenShots.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <array>
#include <cmath>
#include <string>

#include "platform/qt/numberfield.h"
#include "autopilot/screenshots_state.h"
#include "engine/module1.h"
#include "mainwindow/keyforward.h"
#include "platform/core/numtext.h"
#include "platform/qt/prompts.h"
#include "platform/core/typednumber.h"

namespace autopilot {

namespace {

// A year of 365.25 days, 31,557,600 seconds. Form_Load divides by it and Apply multiplies by it,
// so an interval in years survives the round trip.
constexpr double kSecondsPerYear = 86400 * 365.25;

// The slash leads on to the maximum box at the label's right, so that 7 shots out of 100 read as
// "7 / 100".
std::string CountText(int16_t count) { return platform::StrInt(count) + " /"; }

// Interval texts are read back with "." as the decimal point, so they are
// written with it too.
QString IntervalText(double v) { return QString::number(v, 'g', 15); }

}  // namespace

// Supplies the registry with a way to create the window and a test for whether it is loaded.
platform::WindowKind frmScreenShots::WindowRow() {
    platform::WindowKind kind = instruments::ToolWindowRow([](QWidget& main) -> instruments::InstrumentWindow* {
        // The connection has w as its context object, so it ends with the window and cannot delete
        // it a second time.
        auto* w = new frmScreenShots(main);
        // Without an owner nothing else ends it before the application.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, w, [w] { delete w; });
        return w;
    });
    // The shown flag decides, not the existence of the object, because a closed window is kept
    // hidden and has to count as not loaded.
    kind.loaded = [](const QWidget&) { return Module1::ScreenShots.ScreenShotsShown; };
    return kind;
}

// Does nothing while the window is closed; Form_Load then writes the current count at the next
// opening.
void frmScreenShots::ShowCount() {
    const auto& s = Module1::ScreenShots;
    if (!s.ScreenShotsShown) return;
    if (auto* w = platform::Windows().Find<frmScreenShots>(platform::Win::frmScreenShots))
        w->lblScreenShotCount->setText(QString::fromStdString(CountText(s.ScreenShotCount)));
}

// Builds the controls once, with positions in twips; their values come from Form_Load at each
// opening. The null argument leaves the window without an owner.
frmScreenShots::frmScreenShots(QWidget& main) : InstrumentWindow(nullptr, &main) {
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Left open, it must not keep the program running once the main window
    // has closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    setObjectName("frmScreenShots");
    setWindowTitle("Screen Shots");
    SetClientTwips(3600, 3180);

    Frame1 = new QGroupBox("Every", this);
    PlaceTwips(Frame1, 120, 120, 3360, 1620);
    txtInterval = new QLineEdit(Frame1);
    PlaceTwips(txtInterval, 120, 360, 1200, 315);
    optSeconds = new QRadioButton("Seconds", Frame1);
    optMinutes = new QRadioButton("Minutes", Frame1);
    optHours = new QRadioButton("Hours", Frame1);
    optDays = new QRadioButton("Days", Frame1);
    optYears = new QRadioButton("Years", Frame1);
    const std::array<QRadioButton*, 5> options{optSeconds, optMinutes, optHours, optDays, optYears};
    // The options stand 255 twips apart, from 300 for seconds to 1320 for years, so the last one
    // ends at 1575, inside the frame's height of 1620.
    for (std::size_t i = 0; i < options.size(); ++i)
        PlaceTwips(options[i], 1560, 300 + 255 * static_cast<double>(i), 1680, 255);

    Frame2 = new QGroupBox("Maximum number of Screen Shots", this);
    PlaceTwips(Frame2, 120, 1860, 3360, 720);
    lblScreenShotCount = new QLabel(Frame2);
    lblScreenShotCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    PlaceTwips(lblScreenShotCount, 120, 330, 1200, 255);
    txtMax = new QLineEdit("100", Frame2);
    PlaceTwips(txtMax, 1440, 300, 900, 315);

    Command1 = new QPushButton("Apply", this);
    PlaceTwips(Command1, 120, 2700, 1215, 375);
    Command2 = new QPushButton("Close", this);
    PlaceTwips(Command2, 2265, 2700, 1215, 375);

    Frame1->setObjectName("Frame1");
    txtInterval->setObjectName("txtInterval");
    optSeconds->setObjectName("optSeconds");
    optMinutes->setObjectName("optMinutes");
    optHours->setObjectName("optHours");
    optDays->setObjectName("optDays");
    optYears->setObjectName("optYears");
    Frame2->setObjectName("Frame2");
    lblScreenShotCount->setObjectName("lblScreenShotCount");
    txtMax->setObjectName("txtMax");
    Command1->setObjectName("Command1");
    Command2->setObjectName("Command2");

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });

    // Every program shortcut works while the window has the keyboard, and
    // F8 / F9 line up the dash-board windows.
    ui::ForwardKeys({this, Command1, Command2, txtInterval, txtMax, optSeconds, optMinutes, optHours, optDays,
                     optYears},
                    ui::ForwardPresses | ui::ForwardAlignKeys);
}

void frmScreenShots::Form_Load() {
    auto& s = Module1::ScreenShots;
    s.ScreenShotsShown = true;
    // Before the first shot of a series the label stays empty instead of showing a zero.
    lblScreenShotCount->setText(s.ScreenShotCount > 0 ? QString::fromStdString(CountText(s.ScreenShotCount))
                                                      : QString());
    txtMax->setText(QString::number(s.ScreenShotMax));

    struct Choice {
        const char* unit;
        QRadioButton* option;
        double seconds;
    };
    // The factors must agree with SelectedUnitSeconds, or an interval would change its value
    // between Apply and the next opening.
    const std::array<Choice, 5> choices{{{"seconds", optSeconds, 1},
                                         {"minutes", optMinutes, 60},
                                         {"hours", optHours, 3600},
                                         {"days", optDays, 86400},
                                         {"years", optYears, kSecondsPerYear}}};
    // An unknown unit (none before the window has first been closed) shows
    // seconds.
    const Choice* chosen = &choices[0];
    for (const Choice& c : choices)
        if (s.ScreenShotUnit == c.unit) chosen = &c;
    chosen->option->setChecked(true);
    // The stored seconds are shown in the chosen unit: 7200 with "hours" gives 2, and 90 with an
    // unknown unit gives 90 seconds.
    txtInterval->setText(IntervalText(s.ScreenShotInterval / chosen->seconds));
}

// Saves the unit but not the typed interval, which only Apply stores. If 120 seconds were applied
// and Minutes is selected at closing, the next opening shows 2 minutes, whatever the box held.
void frmScreenShots::Form_Unload() {
    auto& s = Module1::ScreenShots;
    if (optSeconds->isChecked()) {
        s.ScreenShotUnit = "seconds";
    } else if (optMinutes->isChecked()) {
        s.ScreenShotUnit = "minutes";
    } else if (optHours->isChecked()) {
        s.ScreenShotUnit = "hours";
    } else if (optDays->isChecked()) {
        // Years also covers the case of no option being checked.
        s.ScreenShotUnit = "days";
    } else {
        s.ScreenShotUnit = "years";
    }
    s.ScreenShotsShown = false;
}

std::optional<double> frmScreenShots::SelectedUnitSeconds() const {
    if (optSeconds->isChecked()) return 1.0;
    if (optMinutes->isChecked()) return 60.0;
    if (optHours->isChecked()) return 3600.0;
    if (optDays->isChecked()) return 86400.0;
    if (optYears->isChecked()) return kSecondsPerYear;
    return std::nullopt;
}

// Tests everything before the first write to the shared state, so a refusal leaves a running
// series with its old settings.
bool frmScreenShots::Command1_Click() {
    auto& s = Module1::ScreenShots;
    if (!platform::CheckNumberFields({{txtInterval, "Every"}, {txtMax, "Maximum number of Screen Shots"}}))
        return false;
    // An empty result means that the number does not fit the 16-bit maximum. Zero and negative
    // values pass here and are dealt with below.
    const auto max = platform::ToInt16(platform::ReadTypedNumber(txtMax->text().toStdString()));
    if (!max) {
        platform::MsgBox("The maximum number of screen shots must be a whole number no larger than 32767.",
                         "Screen Shots", platform::MsgButtons::Ok, this);
        return false;
    }
    // Without a selected unit the typed interval has no meaning, so the stored one stays.
    double interval = s.ScreenShotInterval;
    if (const auto unit = SelectedUnitSeconds()) interval = platform::ReadTypedNumber(txtInterval->text().toStdString()) * *unit;
    // A finite number can still overflow once multiplied: 1e308 years becomes infinite in seconds.
    if (!std::isfinite(interval)) {
        platform::MsgBox("The interval between screen shots is too long.", "Screen Shots", platform::MsgButtons::Ok,
                         this);
        return false;
    }
    s.ScreenShotMax = *max;
    // Applying during a series starts it over from zero.
    s.ScreenShotCount = 0;
    // A series needs room for at least one shot.
    s.ScreenShotsOn = *max >= 1;
    s.ScreenShotInterval = interval;
    // The service waits until the clock is later than this time, so the first shot comes once
    // simulated time has moved on, and a stopped clock gives none.
    s.ScreenShotNextTime = Module1::Clock.SecondsElapsed;
    return true;
}

void frmScreenShots::Command2_Click() { Unload(); }

}  // namespace autopilot
