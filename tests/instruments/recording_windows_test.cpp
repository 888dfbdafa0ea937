// The recording windows: the output-file and systemic settings with their
// conversions and refusals, the output-file error prompt, the energy window
// and the spectrum.
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "engine/recording.h"
#include "instruments/frmOutputFile.h"
#include "instruments/frmOutputFileError.h"
#include "instruments/frmSpeedAnalysis.h"
#include "instruments/frmSystemEnergy.h"
#include "instruments/frmSystemic.h"
#include "instruments_fixture.h"
#include "platform/core/period.h"
#include "platform/qt/windowregistry.h"
#include "support/windows.h"

using instruments::frmOutputFile;
using instruments::frmSpectrum;
using instruments::frmSystemEnergy;
using instruments::frmSystemic;

namespace {

// Runs body once in the C locale and once in one whose decimal mark is ",".
template <class F>
void InBothLocales(F body) {
    // The default decides what a QLocale() built afterwards uses, so body has to build its locales
    // and do its reading inside the call. A failing ASSERT returns from body alone, so the C
    // locale is still put back after the loop.
    for (QLocale::Language lang : {QLocale::C, QLocale::German}) {
        QLocale::setDefault(QLocale(lang));
        SCOPED_TRACE(lang == QLocale::C ? "C locale" : "comma locale");
        body();
    }
    QLocale::setDefault(QLocale(QLocale::C));
}

}  // namespace

class RecordingWindowsTest : public InstrumentsTest {
protected:
    void SetUp() override {
        InstrumentsTest::SetUp();
        // List rows count from 0 and bodies from 1, so row 3 is Mars, body 4. The five share the
        // origin; tests that need distances or speeds set them.
        for (const char* n : {"Sun", "Earth", "Moon", "Mars", "Venus"}) AddBody(n, 0, 0, 0);
    }
    void TearDown() override {
        platform::Windows().Unload(platform::Win::frmSpectrum);
        // A responder may hold references to locals of the test that set it, so it is dropped
        // before a later dialog could call it.
        platform::SetModalResponder({});
        InstrumentsTest::TearDown();
    }
};

TEST_F(RecordingWindowsTest, OutputFilePeriodsInBothLocales) {
    // Text after the number is passed over, so "10 days" reads as 10, and an empty text counts as
    // 0. The unit is a pointer to member, so that a case can name its button before the window
    // exists.
    struct Case {
        const char* text;
        QRadioButton* frmOutputFile::*unit;
        float seconds;
    } cases[] = {
        {"1.5", &frmOutputFile::optHours, 5400},
        {"2", &frmOutputFile::optYears, static_cast<float>(2 * platform::SecondsPerYear)},
        {"1,5", &frmOutputFile::optSeconds, 1.5f},  // the comma read as the point
        {"", &frmOutputFile::optMinutes, 0},
        {"10 days", &frmOutputFile::optDays, 864000},
    };
    InBothLocales([&] {
        for (const Case& c : cases) {
            platform::Windows().Open<frmOutputFile>(platform::Win::frmOutputFile);
            auto* w = testsupport::Obtained<frmOutputFile>(platform::Win::frmOutputFile);
            w->Text1->setText(c.text);
            (w->*c.unit)->setChecked(true);
            ASSERT_TRUE(w->Command1_Click()) << c.text;
            // An exact comparison works because both sides are single precision: 1.5 hours is 1.5
            // * 3600 = 5400.
            EXPECT_EQ(Module1::Recording.OutputInterval, c.seconds) << c.text;
            // Shown back in seconds, it reads back the same.
            platform::Windows().Open<frmOutputFile>(platform::Win::frmOutputFile);
            // The interval is kept in seconds whatever unit was typed, and the text must carry
            // enough digits to give the same float again. Using w here relies on the window object
            // outliving its closing.
            EXPECT_TRUE(w->optSeconds->isChecked());
            EXPECT_EQ(static_cast<float>(platform::Val(w->Text1->text().toStdString())), c.seconds);
            w->Command2_Click();
        }
    });
    EXPECT_TRUE(messages.empty());
}

TEST_F(RecordingWindowsTest, OutputFileRefusalsStoreNothing) {
    // 1e38 itself fits single precision, which ends near 3.4e38, but not once multiplied by the
    // roughly 3.15e7 seconds of a year. 3000000000 is above 2147483647, the largest signed 32-bit
    // number.
    struct Case {
        const char* period;
        const char* max;
        const char* field;
    } cases[] = {
        {"abc", "5", "sample every"},
        {"1e38", "5", "sample every"},  // years of it pass single precision
        {"1", "3000000000", "Maximum data samples"},
        {"1", "x", "Maximum data samples"},
    };
    for (const Case& c : cases) {
        platform::Windows().Open<frmOutputFile>(platform::Win::frmOutputFile);
        auto* w = testsupport::Obtained<frmOutputFile>(platform::Win::frmOutputFile);
        // With the report ticked, an OK that went through would switch OutputOn on, so the flag
        // staying false shows that the refusal came before any storing.
        w->ckReport->setChecked(true);
        w->Text1->setText(c.period);
        w->optYears->setChecked(true);
        w->Text2->setText(c.max);
        messages.clear();
        EXPECT_FALSE(w->Command1_Click()) << c.period << " " << c.max;
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find(c.field), std::string::npos) << messages[0];
        EXPECT_FALSE(Module1::Recording.OutputOn);
        EXPECT_TRUE(w->Loaded()) << "the window stays open for a correction";
        w->Command2_Click();
    }
}

TEST_F(RecordingWindowsTest, OutputFileKeepsBodiesAndColumnsAndClearsThoseAbove) {
    auto& t = Module1::Bodies;
    // Five bodies are in the table, so no list row stands for entry 9 and OK itself has to clear
    // it. Left set, it would apply to whichever body later took number 9.
    t.OutputBody[9] = true;  // from an earlier, larger table
    platform::Windows().Open<frmOutputFile>(platform::Win::frmOutputFile);
    auto* w = testsupport::Obtained<frmOutputFile>(platform::Win::frmOutputFile);
    ASSERT_EQ(w->List1->count(), 5);
    EXPECT_EQ(w->List1->item(0)->text(), "Sun  (  )");
    w->List1->item(1)->setSelected(true);
    w->List1->item(3)->setSelected(true);
    w->columns[3]->setChecked(true);  // argument of periapsis
    w->ckCopy->setChecked(true);
    w->Text2->setText("7");
    ASSERT_TRUE(w->Command1_Click());
    // Indexed by body number, so entry 0 is filler. The selected rows 1 and 3 are bodies 2 and 4.
    const std::vector<bool> expected{false, false, true, false, true, false};
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(t.OutputBody[i], expected[static_cast<std::size_t>(i)]) << i;
    EXPECT_FALSE(t.OutputBody[9]);
    EXPECT_TRUE(Module1::Recording.OutArgPeri);
    EXPECT_EQ(Module1::Recording.OutputMax, 7);

    // Opening again shows them, so OK at once keeps them.
    platform::Windows().Open<frmOutputFile>(platform::Win::frmOutputFile);
    EXPECT_TRUE(w->List1->item(1)->isSelected());
    EXPECT_FALSE(w->List1->item(2)->isSelected());
    EXPECT_TRUE(w->columns[3]->isChecked());
    EXPECT_TRUE(w->ckCopy->isChecked());
    ASSERT_TRUE(w->Command1_Click());
    EXPECT_TRUE(t.OutputBody[4]);
    EXPECT_TRUE(Module1::Recording.OutArgPeri);

    // The range toggling the delete dialog uses: entry 1, then with a key
    // held entry 4, inverts 2 and 3.
    platform::Windows().Open<frmOutputFile>(platform::Win::frmOutputFile);
    // The toggle's handlers are called by hand, in the order a user would cause them. The first
    // MouseUp marks the starting row; KeyDown has to come before the second one, which then
    // inverts the rows between the two.
    w->btnSelectNone_Click();
    w->List1->setCurrentRow(1);
    w->toggle->MouseUp();
    w->toggle->KeyDown();
    w->List1->setCurrentRow(4);
    w->toggle->MouseUp();
    w->toggle->KeyUp();
    EXPECT_TRUE(w->List1->item(2)->isSelected());
    EXPECT_TRUE(w->List1->item(3)->isSelected());
    EXPECT_FALSE(w->List1->item(1)->isSelected());
    w->Command2_Click();
}

TEST_F(RecordingWindowsTest, SystemicErrorFollowsTheLocaleAndRefusesNonNumbers) {
    InBothLocales([&] {
        const bool comma = QLocale().decimalPoint() == ",";
        platform::Windows().Open<frmSystemic>(platform::Win::frmSystemic);
        auto* w = testsupport::Obtained<frmSystemic>(platform::Win::frmSystemic);
        // No unit is preselected here, unlike in the output window. Without one, OK leaves the
        // sample period unread, as the end of this test shows.
        EXPECT_FALSE(w->optSeconds->isChecked());
        EXPECT_EQ(w->txtMaxDataSamples->text(), "100");
        w->txtSystemicError->setText(comma ? "2,5" : "2.5");
        w->btnSelectAll_Click();  // the highest selected body is the observer
        ASSERT_TRUE(w->Command1_Click());
        EXPECT_EQ(Module1::Recording.SystemicError, 2.5);
        EXPECT_EQ(Module1::Recording.SystemicObserver, 5);
        EXPECT_EQ(Module1::Recording.SystemicMax, 100);
        // An empty error is refused, whereas an empty period in the output window counts as 0.
        for (const char* bad : {"", "abc"}) {
            platform::Windows().Open<frmSystemic>(platform::Win::frmSystemic);
            w->txtSystemicError->setText(bad);
            // A valid number next to the bad one: if OK stored each field as it read it,
            // SystemicMax could turn to 4. Staying at 100 shows that the refusal leaves the good
            // field alone too.
            w->txtMaxDataSamples->setText("4");
            messages.clear();
            EXPECT_FALSE(w->Command1_Click());
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_NE(messages[0].find("Error"), std::string::npos);
            EXPECT_EQ(Module1::Recording.SystemicMax, 100) << "nothing stored";
            w->Command2_Click();
        }
    });
    // A unit picked: the period is read; none picked keeps it.
    platform::Windows().Open<frmSystemic>(platform::Win::frmSystemic);
    auto* w = testsupport::Obtained<frmSystemic>(platform::Win::frmSystemic);
    w->txtSamplePeriod->setText("0.5");
    w->optYears->setChecked(true);
    ASSERT_TRUE(w->Command1_Click());
    EXPECT_EQ(Module1::Recording.SystemicInterval, static_cast<float>(0.5 * platform::SecondsPerYear));
    // The choice of years does not survive into this opening, so the 9 typed below has no unit, is
    // ignored, and the half year stands.
    platform::Windows().Open<frmSystemic>(platform::Win::frmSystemic);
    w->txtSamplePeriod->setText("9");
    ASSERT_TRUE(w->Command1_Click());
    EXPECT_EQ(Module1::Recording.SystemicInterval, static_cast<float>(0.5 * platform::SecondsPerYear));
}

// The prompt's three ways out, as the loop sees them, against a table whose
// file refuses access.
TEST_F(RecordingWindowsTest, OutputFileErrorRetryCancelAndCloseBox) {
    auto& s = Module1::Recording;
    s.OutputOn = true;
    s.OutputMax = 10;
    const std::string situation = (dir_ / "sol.orvl").string();
    // Counts the appends still to be refused. Later ones reach the real file, so a retry can end
    // in a written record.
    int refusals = 0;
    engine::RecordingPrompts io;
    io.append = [&refusals](const std::string& path, const std::string& text) {
        if (refusals > 0) {
            --refusals;
            return platform::AppendResult::Denied;
        }
        return platform::AppendRecord(path, text);
    };
    io.denied = [this](const std::string& path) { return frmOutputFileError::Ask(path, form.get()); };
    std::vector<std::string> shownPaths;
    std::vector<std::string> answers;
    // Plays the user at each prompt and takes the next answer. There must be at least one answer
    // per prompt, because front() on an empty vector is undefined.
    platform::SetModalResponder([&](QDialog& d) {
        auto* prompt = dynamic_cast<frmOutputFileError*>(&d);
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(prompt->windowTitle(), "Output File Error");
        shownPaths.push_back(prompt->lblOpFile->text().toStdString());
        const std::string a = answers.front();
        answers.erase(answers.begin());
        if (a == "retry") prompt->brnRetry->click();
        if (a == "cancel") prompt->btnCancel->click();
        if (a == "close") prompt->close();
    });

    // Three appends follow: refused, then "retry", refused again, then "close", and the third is
    // written. Closing the prompt therefore counts as a retry and not as a cancel: the service
    // returns true with one record counted.
    refusals = 2;
    answers = {"retry", "close"};
    Module1::Clock.SecondsElapsed = 1;
    EXPECT_TRUE(engine::OutputTableService(situation, io));
    // Two prompts, both naming the table: the situation's path with its extension changed to .txt.
    EXPECT_EQ(shownPaths, std::vector<std::string>(2, (dir_ / "sol.txt").string()));
    EXPECT_EQ(s.OutputCount, 1);

    // Cancel ends the recording: the service returns false, OutputOn goes off and the count stays
    // at 1. The settings window opened afterwards shows the report unticked.
    refusals = 1;
    answers = {"cancel"};
    Module1::Clock.SecondsElapsed = 2;
    EXPECT_FALSE(engine::OutputTableService(situation, io));
    EXPECT_FALSE(s.OutputOn);
    EXPECT_EQ(s.OutputCount, 1);
    platform::Windows().Open<frmOutputFile>(platform::Win::frmOutputFile);
    EXPECT_FALSE(testsupport::Obtained<frmOutputFile>(platform::Win::frmOutputFile)->ckReport->isChecked());
    testsupport::Obtained<frmOutputFile>(platform::Win::frmOutputFile)->Command2_Click();
}

TEST_F(RecordingWindowsTest, EnergyLabelsLineUpAndKeepTextsForNonFiniteTotals) {
    form->MenuItem(MenuEntry::mnuEnergy)->trigger();
    EXPECT_TRUE(Module1::Recording.EnergyShown);
    auto* w = testsupport::Obtained<frmSystemEnergy>(platform::Win::frmSystemEnergy);
    EXPECT_EQ(w->windowTitle(), "Energy (Joules)");
    auto& t = Module1::Bodies;
    // Two masses 1e9 m apart have a negative potential energy. The sign is written out for plus as
    // well, so both labels can be checked by their first character.
    t.objmass[1] = 1;
    t.objmass[2] = 1;
    t.objx[2] = 1e9;
    w->tick();
    EXPECT_EQ(Text(w->Label1).substr(0, 1), "-");
    EXPECT_EQ(Text(w->Label3).substr(0, 1), "+");
    // Label widths follow their texts, so the places have to be worked out from them: Label4
    // begins where Label1 ends, Label3 no sooner than Label4 ends, and the window reaches past
    // Label3.
    EXPECT_EQ(w->Label4->x(), w->Label1->x() + w->Label1->width());
    EXPECT_GE(w->Label3->x(), w->Label4->x() + w->Label4->width());
    EXPECT_GE(w->width(), w->Label3->x() + w->Label3->width());
    const std::string before = Text(w->Label1);
    // An infinite speed on a body with mass makes the kinetic energy infinite. The x of 5 set
    // below keeps body 3 apart from body 1 at the origin, so that the speed, not a zero distance,
    // is the cause.
    t.objvx[3] = std::numeric_limits<double>::infinity();
    t.objmass[3] = 1;
    t.objx[3] = 5;
    w->tick();
    EXPECT_EQ(Text(w->Label1), before);
    w->close();
    EXPECT_FALSE(Module1::Recording.EnergyShown);
}

TEST_F(RecordingWindowsTest, SpectrumLoadPickClearAndPlot) {
    auto& t = Module1::Bodies;
    auto& s = Module1::Recording;
    t.objvx[1] = 30;  // Sun - Earth: 30 m/s; Sun - Moon: 12345 m/s
    t.objvx[3] = 30 - 12345;
    platform::Windows().Open<frmSpectrum>(platform::Win::frmSpectrum);
    auto* w = testsupport::Obtained<frmSpectrum>(platform::Win::frmSpectrum);
    EXPECT_TRUE(s.SpectrumShown);
    EXPECT_EQ(s.SpectrumObjA, 1);
    EXPECT_EQ(s.SpectrumObjB, 2);
    EXPECT_EQ(Text(w->Combo2), "Earth");
    EXPECT_EQ(s.SpectrumOffset, 30);
    // The bar counts in tens of m/s, so 30 m/s is position 3.
    EXPECT_EQ(w->VScroll1->value(), 3);
    EXPECT_EQ(w->Text3->text(), "30");

    // A pick that moves the bar: the offset becomes ten times its position.
    Pick(w->Combo2, 2);
    EXPECT_EQ(s.SpectrumObjB, 3);
    // 12345 / 10 is cut to 1234, and the offset read back from the bar is 12340: the last digit of
    // the speed is lost.
    EXPECT_EQ(w->VScroll1->value(), 1234);
    EXPECT_EQ(s.SpectrumOffset, 12340);

    // Beyond the bar's range the bar goes to its end and the offset stays.
    t.objvx[4] = 30 - 5e6;
    Pick(w->Combo2, 3);
    // 5e6 m/s would need position 500000. Ten times the bar's end would be just 200000, so the
    // offset must keep the speed itself and not follow the bar.
    EXPECT_EQ(w->VScroll1->value(), 20000);
    EXPECT_EQ(s.SpectrumOffset, 5e6f);

    // These fields take effect as their text changes, with no OK. 70000 is above 32767, so the
    // period stays 1, while the 4 below is taken at once.
    w->Text1->setText("70000");  // outside 16 bits: not taken
    EXPECT_EQ(s.SpectrumPeriodDays, 1);
    w->Text2->setText("4");
    EXPECT_EQ(s.SpectrumAmplitude, 4);

    // Two samples make one segment of the picture; a clear starts afresh.
    Module1::Clock.SecondsElapsed = 1;
    frmSpectrum::SampleService();
    Module1::Clock.SecondsElapsed = 1e6;
    frmSpectrum::SampleService();
    EXPECT_EQ(s.SpectrumSampleX, 2);
    EXPECT_EQ(w->Plot->Picture().elementCount(), 2);  // the first point, then a segment
    w->Command1_Click();
    // Position, next time and picture are reset together; a picture or position left over would
    // carry the old trace into the new one.
    EXPECT_EQ(s.SpectrumSampleX, 0);
    EXPECT_EQ(s.SpectrumNextTime, 0);
    EXPECT_TRUE(w->Plot->Picture().isEmpty());

    // Deleting a body moves the pair with its bodies.
    Module1::DeleteObject(2);
    EXPECT_EQ(s.SpectrumObjB, 3);
    w->close();
    EXPECT_FALSE(s.SpectrumShown);
}

// Every opening sets the offset the way the first one does: the relative
// speed rounded to the bar's tens. The window object outlives a close, and
// its bar, still where the last opening left it, used not to move.
TEST_F(RecordingWindowsTest, SpectrumOffsetIsTheRoundedSpeedAtEveryOpening) {
    auto& t = Module1::Bodies;
    auto& s = Module1::Recording;
    t.objvx[1] = 1234.5;  // Sun - Earth
    // 1234.5 / 10 is cut to 123, which gives 1230. At the second opening the bar already stands at
    // 123, and a Qt slider set to the value it has emits no valueChanged, so the rounding cannot
    // depend on that signal alone.
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        platform::Windows().Open<frmSpectrum>(platform::Win::frmSpectrum);
        auto* w = testsupport::Obtained<frmSpectrum>(platform::Win::frmSpectrum);
        EXPECT_EQ(w->VScroll1->value(), 123);
        EXPECT_EQ(s.SpectrumOffset, 1230);
        EXPECT_EQ(w->Text3->text(), "1230");
        w->close();
    }
}

TEST_F(RecordingWindowsTest, SpectrumWithOneBodyPairsItWithItself) {
    while (Module1::Bodies.objects > 1) Module1::DeleteObject(Module1::Bodies.objects);
    platform::Windows().Open<frmSpectrum>(platform::Win::frmSpectrum);
    // The pair starts as bodies 1 and 2 when there are enough. With one body left the second index
    // comes down to 1, so it still names a body in the table.
    EXPECT_EQ(Module1::Recording.SpectrumObjB, 1);
    EXPECT_EQ(Text(testsupport::Obtained<frmSpectrum>(platform::Win::frmSpectrum)->Combo2), "Sun");
}

TEST_F(RecordingWindowsTest, ListsThatNoLongerMatchTheBodiesAreRefilledNotApplied) {
    platform::Windows().Open<frmOutputFile>(platform::Win::frmOutputFile);
    platform::Windows().Open<frmSystemic>(platform::Win::frmSystemic);
    auto* out = testsupport::Obtained<frmOutputFile>(platform::Win::frmOutputFile);
    auto* sys = testsupport::Obtained<frmSystemic>(platform::Win::frmSystemic);
    out->List1->item(4)->setSelected(true);
    sys->List1->item(4)->setSelected(true);
    // Ticked so that a wrongly accepted OK would show as OutputOn turning true.
    out->ckReport->setChecked(true);
    // Deleting behind the open windows leaves five rows for four bodies. Applied as they stand,
    // the selected row 4 would mean body 5, which is gone, and the rows after the Sun would stand
    // for the wrong bodies.
    Module1::DeleteObject(2);
    messages.clear();
    // Each window refuses once with its own message and refills its own list to four rows. The
    // selection made on the old rows is not applied: the observer stays 0.
    EXPECT_FALSE(out->Command1_Click());
    EXPECT_FALSE(sys->Command1_Click());
    EXPECT_EQ(messages.size(), 2u);
    EXPECT_FALSE(Module1::Recording.OutputOn);
    EXPECT_EQ(Module1::Recording.SystemicObserver, 0);
    EXPECT_EQ(out->List1->count(), 4);
    EXPECT_EQ(sys->List1->count(), 4);
    EXPECT_TRUE(out->Command1_Click()) << "the refilled list is taken";
    EXPECT_TRUE(sys->Command1_Click());
}
