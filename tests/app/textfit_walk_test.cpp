// Every window of the program, opened as the user opens it, at the default
// font and at one half as large again: no caption, label, button text or
// read-out may be cut. A new window joins with one line in Windows().
#include <QApplication>
#include <QFont>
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
#include "platform/qt/textfit.h"
#include "platform/qt/windowkeys.h"
#include "program_fixture.h"
#include "support/bodies.h"

namespace {

// The newest shown top-level window of class W.
template <class W>
QWidget* Shown() {
    QWidget* found = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (dynamic_cast<W*>(w) && w->isVisible()) found = w;
    return found;
}

struct WindowFactory {
    const char* name;
    // Opens the window the way the program does and returns it; a window
    // the test owns goes into `kept`.
    std::function<QWidget*(Form1&, std::vector<std::unique_ptr<QWidget>>& kept)> open;
};

template <class W>
WindowFactory Seam(const char* name, ui::WindowSeam ui::WindowSeams::*seam) {
    return {name, [seam](Form1& f, auto&) {
                (f.windows.*seam).Show();
                return Shown<W>();
            }};
}

template <class W>
WindowFactory Box(const char* name, std::function<int()> ui::BoxSeams::*add) {
    return {name, [add](Form1& f, auto&) {
                (f.boxes.*add)();
                return Shown<W>();
            }};
}

const std::vector<WindowFactory>& Windows() {
    using S = ui::WindowSeams;
    using B = ui::BoxSeams;
    static const std::vector<WindowFactory> all = {
        {"main window", [](Form1& f, auto&) { return static_cast<QWidget*>(&f); }},
        {"Set Time", [](Form1& f, auto&) { return static_cast<QWidget*>(frmSetTime::ShowFrom(&f)); }},
        Seam<frmDescription>("description", &S::frmDescription),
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
         [](Form1& f, auto&) {
             f.windows.ObjEdit.ShowOn(2);
             return Shown<ObjEdit>();
         }},
        {"orbital elements",
         [](Form1& f, auto&) {
             f.windows.frmEditObjectsElements.ShowOn(2);
             return Shown<frmEditObjectsElements>();
         }},
        Seam<frmCreateMultipleObjects>("create many", &S::frmCreateMultipleObjects),
        {"class library",
         [](Form1& f, auto&) {
             QWidget* d = CreateObjectClass::Load(&f);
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
        Seam<autopilot::frmScreenShots>("screen shots", &S::frmScreenShots),
        Seam<instruments::RefBox>("reference box 1", &S::RefBox1),
        {"reference box 2",
         [](Form1& f, auto&) {
             f.windows.RefBox2.Show();
             return Shown<instruments::RefBox>();
         }},
        Seam<instruments::OrbitCalculator>("orbit calculator", &S::OrbitCalculator),
        Box<instruments::RefBoxS>("distance box", &B::addDistanceBox),
        Box<instruments::RefBoxOrbit1>("orbit box", &B::addOrbitBox),
        Box<instruments::frmDeltaLong>("delta-longitude box", &B::addDeltaLongBox),
        Box<autopilot::FormControlCenter>("thrust box", &B::addThrustBox),
        Seam<instruments::frmScreenScale>("screen width", &S::frmScreenScale),
        Seam<instruments::frmTimeRate>("time step", &S::frmTimeRate),
        Seam<instruments::frmFocusObject>("focus object", &S::frmFocusObject),
        Seam<instruments::frmDateAndTime>("date and time", &S::frmDateAndTime),
        Seam<instruments::frmGraphicsOptions>("graphics options", &S::frmGraphicsOptions),
        Seam<frmAutoSave>("auto save", &S::frmAutoSave),
        Seam<instruments::frmOutputFile>("output file", &S::frmOutputFile),
        Seam<instruments::frmSystemic>("systemic output file", &S::frmSystemic),
        Seam<instruments::frmSystemEnergy>("system energy", &S::frmSystemEnergy),
        Seam<instruments::frmSpectrum>("spectrum", &S::frmSpectrum),
        Seam<frmTimeStepControl>("time step control", &S::frmTimeStepControl),
        Seam<overlays::frmPreferences>("preferences", &S::frmPreferences),
        {"rotating frame", [](Form1& f, auto&) { f.mnuRotatingFrameAdjustment_Click(); return Shown<overlays::frmRotatingPeriod>(); }},
        {"pointer box", [](Form1& f, auto&) { overlays::frmPointer::Show(f); return Shown<overlays::frmPointer>(); }},
        {"caption editor", [](Form1& f, auto&) { f.mnuAddCaption_Click(); return Shown<overlays::frmAddCaption>(); }},
        {"about", [](Form1& f, auto&) { f.mnuAbout_Click(); return Shown<overlays::frmAbout>(); }},
        Seam<autopilot::frmAutoPilot>("autopilot editor", &S::frmAutoPilot),
        {"caption command",
         [](Form1& f, auto&) { return static_cast<QWidget*>(autopilot::frmAddCaptionAutopilot::Open(&f)); }},
    };
    return all;
}

class TextFitWalk : public ProgramTest, public ::testing::WithParamInterface<double> {};

TEST_P(TextFitWalk, NoWindowCutsItsText) {
    const QFont original = QApplication::font();
    QFont font = original;
    font.setPointSizeF(original.pointSizeF() * GetParam());
    QApplication::setFont(font);
    {
        auto form = Start();
        form->mnuNew_Click();
        testsupport::AddBody("Earth", 5.97e24, 1.496e8, 0, 0, 0, 29.78, 0);
        Module1::Bodies.objref[2] = "Sun";
        Module1::RefreshObjectLists();
        std::vector<std::unique_ptr<QWidget>> kept;
        for (const WindowFactory& w : Windows()) {
            QWidget* window = w.open(*form, kept);
            ASSERT_NE(window, nullptr) << w.name;
            if (form->refreshInstruments) form->refreshInstruments();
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
