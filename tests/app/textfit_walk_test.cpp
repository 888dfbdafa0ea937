// Every window of the program, opened as the user opens it, at the default
// font and at one half as large again: no caption, label, button text,
// read-out or number in a text box may be cut, and the window lies wholly on
// a 1280 x 800 screen shown at 150 %. A new window joins with one line in
// Windows().
#include <QApplication>
#include <QFont>
#include <QComboBox>
#include <QGroupBox>
#include <QEventLoop>
#include <QScreen>
#include <QTimer>
#include <cstdlib>

#include <functional>
#include <string>
#include <vector>

#include "autopilot/FormControlCenter.h"
#include "autopilot/frmAddCaptionAutopilot.h"
#include "autopilot/frmAutoPilot.h"
#include "autopilot/frmScreenShots.h"
#include "bodies/CreateObjectClass.h"
#include "bodies/ObjEdit.h"
#include "bodies/frmCreateMultipleObjects.h"
#include "bodies/frmDeleteObjects.h"
#include "bodies/frmEditObjectsElements.h"
#include "files/frmAutoSave.h"
#include "files/frmDescription.h"
#include "files/frmScreenSaverSettings.h"
#include "instruments/OrbitCalculator.h"
#include "instruments/RefBox.h"
#include "instruments/RefBoxOrbit1.h"
#include "instruments/RefBoxS.h"
#include "instruments/dashboard.h"
#include "instruments/frmDeltaLong.h"
#include "instruments/frmOutputFile.h"
#include "instruments/frmSpeedAnalysis.h"
#include "instruments/frmSystemEnergy.h"
#include "instruments/frmSystemic.h"
#include "mainwindow/frmSetTime.h"
#include "mainwindow/frmTimeStepControl.h"
#include "overlays/frmAddCaption.h"
#include "overlays/frmPointer.h"
#include "overlays/frmPreferences.h"
#include "overlays/frmRotatingPeriod.h"
#include "overlays/help.h"
#include "platform/qt/framegeometry.h"
#include "platform/qt/screenkeeper.h"
#include "platform/qt/textfit.h"
#include "platform/qt/windowkeys.h"
#include "program_fixture.h"
#include "support/bodies.h"
#include "platform/qt/windowregistry.h"
#include "support/windows.h"

namespace {

using testsupport::Shown;

struct WindowFactory {
    const char* name;
    // Opens the window the way the program does and returns it; a window
    // the test owns goes into `kept`.
    std::function<QWidget*(Form1&, std::vector<std::unique_ptr<QWidget>>& kept)> open;
};

// A window opened through its row of platform::Windows(), as its menu
// entry opens it.
template <class W>
WindowFactory Row(const char* name, platform::Win kind) {
    return {name, [kind](Form1&, auto&) {
                platform::Windows().Open(kind);
                return Shown<W>();
            }};
}

template <class W>
WindowFactory Box(const char* name, std::function<int()> ui::BoxSeams::*add) {
    return {name, [add](Form1& f, auto&) {
                (f.Hooks().boxes.*add)();
                return Shown<W>();
            }};
}

// The autopilot editor with the parameter frame of one command shown, as
// choosing the command (or reading its line back) shows it.
WindowFactory AutopilotFrame(const char* frame) {
    return {frame, [frame](Form1&, auto&) {
                auto* editor = testsupport::Opened<autopilot::frmAutoPilot>(platform::Win::frmAutoPilot);
                const int command = editor->ComboCommand->findText(frame);
                if (command >= 0) {
                    editor->ComboCommand->setCurrentIndex(command);
                    editor->ComboCommand_Click();
                } else {
                    editor->HideAllFrames();
                    for (QGroupBox* g : editor->findChildren<QGroupBox*>())
                        if (g->title() == frame) g->setVisible(true);
                }
                return static_cast<QWidget*>(editor);
            }};
}

const std::vector<WindowFactory>& Windows() {
    using B = ui::BoxSeams;
    static const std::vector<WindowFactory> all = {
        {"main window", [](Form1& f, auto&) { return static_cast<QWidget*>(&f); }},
        Row<frmSetTime>("Set Time", platform::Win::frmSetTime),
        Row<frmDescription>("description", platform::Win::frmDescription),
        {"screen saver settings",
         [](Form1& f, auto& kept) {
             auto d = std::make_unique<frmScreenSaverSettings>(&f);
             d->Form_Load();
             platform::FitToText(d.get());
             d->show();
             kept.push_back(std::move(d));
             return kept.back().get();
         }},
        {"state vectors",
         [](Form1&, auto&) {
             platform::Windows().OpenOn(platform::Win::ObjEdit, 2);
             return Shown<ObjEdit>();
         }},
        {"orbital elements",
         [](Form1&, auto&) {
             platform::Windows().OpenOn(platform::Win::frmEditObjectsElements, 2);
             return Shown<frmEditObjectsElements>();
         }},
        Row<frmCreateMultipleObjects>("create many", platform::Win::frmCreateMultipleObjects),
        {"class library",
         [](Form1&, auto&) {
             QWidget* d = testsupport::Obtained<CreateObjectClass>(platform::Win::CreateObjectClass);
             d->show();
             return d;
         }},
        {"delete",
         [](Form1& f, auto& kept) {
             auto d = std::make_unique<frmDeleteObjects>(&f);
             platform::FitToText(d.get());
             d->show();
             kept.push_back(std::move(d));
             return kept.back().get();
         }},
        Row<autopilot::frmScreenShots>("screen shots", platform::Win::frmScreenShots),
        Row<instruments::RefBox>("reference box 1", platform::Win::RefBox1),
        Row<instruments::RefBox>("reference box 2", platform::Win::RefBox2),
        Row<instruments::OrbitCalculator>("orbit calculator", platform::Win::OrbitCalculator),
        Box<instruments::RefBoxS>("distance box", &B::addDistanceBox),
        Box<instruments::RefBoxOrbit1>("orbit box", &B::addOrbitBox),
        Box<instruments::frmDeltaLong>("delta-longitude box", &B::addDeltaLongBox),
        Box<autopilot::FormControlCenter>("thrust box", &B::addThrustBox),
        Row<instruments::frmScreenScale>("screen width", platform::Win::frmScreenScale),
        Row<instruments::frmTimeRate>("time step", platform::Win::frmTimeRate),
        Row<instruments::frmFocusObject>("focus object", platform::Win::frmFocusObject),
        Row<instruments::frmDateAndTime>("date and time", platform::Win::frmDateAndTime),
        Row<instruments::frmGraphicsOptions>("graphics options", platform::Win::frmGraphicsOptions),
        Row<frmAutoSave>("auto save", platform::Win::frmAutoSave),
        Row<instruments::frmOutputFile>("output file", platform::Win::frmOutputFile),
        Row<instruments::frmSystemic>("systemic output file", platform::Win::frmSystemic),
        Row<instruments::frmSystemEnergy>("system energy", platform::Win::frmSystemEnergy),
        Row<instruments::frmSpectrum>("spectrum", platform::Win::frmSpectrum),
        Row<frmTimeStepControl>("time step control", platform::Win::frmTimeStepControl),
        Row<overlays::frmPreferences>("preferences", platform::Win::frmPreferences),
        {"rotating frame", [](Form1& f, auto&) { f.MenuItem(MenuEntry::mnuRotatingFrameAdjustment)->trigger(); return Shown<overlays::frmRotatingPeriod>(); }},
        Row<overlays::frmPointer>("pointer box", platform::Win::frmPointer),
        {"caption editor", [](Form1& f, auto&) { f.MenuItem(MenuEntry::mnuAddCaption)->trigger(); return Shown<overlays::frmAddCaption>(); }},
        {"about", [](Form1& f, auto&) { f.MenuItem(MenuEntry::mnuAbout)->trigger(); return Shown<overlays::frmAbout>(); }},
        Row<autopilot::frmAutoPilot>("autopilot editor", platform::Win::frmAutoPilot),
        AutopilotFrame("Thrust"), AutopilotFrame("Orient Prograde"), AutopilotFrame("Orient Custom"),
        AutopilotFrame("Continuous Orientation"), AutopilotFrame("Rotating Frame"), AutopilotFrame("Zoom"),
        AutopilotFrame("Graphics"), AutopilotFrame("Focus"), AutopilotFrame("Time Scale"), AutopilotFrame("Save"),
        AutopilotFrame("Open"), AutopilotFrame("Release Probe"),
        {"caption command",
         [](Form1& f, auto&) { return static_cast<QWidget*>(autopilot::frmAddCaptionAutopilot::Open(&f)); }},
    };
    return all;
}

// What a 1280 x 800 screen offers at 150 %, in the pixels of a run at
// `font` times the default font: at the default font the scale makes every
// pixel half as large again; at 1.5 the larger font stands for the scale.
QRect Screen150(double font) {
    const double scale = 1.5 / font;
    return {0, 0, static_cast<int>(1280 / scale), static_cast<int>(800 / scale)};
}

std::string Describe(const QRect& r) {
    return std::to_string(r.width()) + "x" + std::to_string(r.height()) + " at " + std::to_string(r.x()) + "," +
           std::to_string(r.y());
}

// The body of the walk: values whose texts take every digit and an exponent.
void AddLongValuedBody() {
    const int i = testsupport::AddBody("Earth", 3.8372434278123e20, 1.49597870691e8, 2.5e-3, 1.5e-2, 3.2e-5, 29.7847213,
                                       1.2e-4);
    Module1::Bodies.objref[i] = "Sun";
    Module1::Bodies.objsize[i] = 12742.0123456789;
}

// Under a window manager a window is framed, and then brought onto the
// screen, a moment after it shows; its layouts settle from the event loop.
void SettleOnScreen(QWidget* window) {
    // Layouts apply what was shown or hidden from the event loop.
    QEventLoop layouts;
    QTimer::singleShot(0, &layouts, &QEventLoop::quit);
    layouts.exec();
    for (int tries = 0; tries < 100 && window->isVisible(); ++tries) {
        if (platform::FrameMargins(window) && !platform::OnScreenPending(window)) return;
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

class TextFitWalk : public ProgramTest, public ::testing::WithParamInterface<double> {};

TEST_P(TextFitWalk, NoWindowCutsItsText) {
    const QFont original = QApplication::font();
    QFont font = original;
    font.setPointSizeF(original.pointSizeF() * GetParam());
    QApplication::setFont(font);
    const QRect screen = Screen150(GetParam());
    platform::SetScreenAreasForTesting({screen});
    {
        auto form = Start();
        form->mnuNew_Click();
        AddLongValuedBody();
        Module1::RefreshObjectLists();
        std::vector<std::unique_ptr<QWidget>> kept;
        for (const WindowFactory& w : Windows()) {
            QWidget* window = w.open(*form, kept);
            ASSERT_NE(window, nullptr) << w.name;
            if (form->Hooks().refreshInstruments) form->Hooks().refreshInstruments();
            SettleOnScreen(window);
            if (const char* dir = std::getenv("ORVALON_SHOTS")) {
                window->show();
                window->raise();
                QEventLoop loop;
                QTimer::singleShot(700, &loop, &QEventLoop::quit);
                loop.exec();
                QGuiApplication::primaryScreen()->grabWindow(0).save(
                    QString("%1/%2_%3.png").arg(dir, QString(w.name).replace(' ', '_')).arg(GetParam()));
                if (window != form.get()) window->hide();
            }
            for (const std::string& cut : platform::CutTexts(window))
                ADD_FAILURE() << w.name << " at " << GetParam() << "x: " << cut;
            const QRect frame = window->frameGeometry();
            EXPECT_TRUE(screen.contains(frame))
                << w.name << " at " << GetParam() << "x: its frame, " << Describe(frame) << " (at least "
                << window->minimumWidth() << "x" << window->minimumHeight() << "), leaves the screen "
                << Describe(screen);
            // Esc and Enter act as the window's own rules say, not as Qt's
            // dialog habits would.
            EXPECT_TRUE(platform::HasWindowKeys(window)) << w.name;
            for (const std::string& b : platform::AutoDefaultButtons(window))
                ADD_FAILURE() << w.name << ": Enter would press \"" << b << "\"";
        }
        kept.clear();
        form->close();
    }
    QApplication::setFont(original);
}

INSTANTIATE_TEST_SUITE_P(Fonts, TextFitWalk, ::testing::Values(1.0, 1.5));

}  // namespace
