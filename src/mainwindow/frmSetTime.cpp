/*
 * Builds a dialog of five editable number lists and a year box, and turns what is typed there into
 * one count of simulated seconds. Command2_Click first has the fields checked, then passes their
 * texts to TimeFromFields, and writes Module1::Clock.SecondsElapsed only when a time comes back.
 * TimeFromFields has two routes: short whole fields pass through the date text, while others are
 * added as numbers to the start of the month. The constructor does not run Form_Load, which must
 * follow it to give the fields their starting values.
 */
#include "platform/qt/numberfield.h"
#include "mainwindow/frmSetTime.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <cstdint>

#include "engine/module1.h"
#include "platform/core/numtext.h"
#include "platform/qt/prompts.h"
#include "platform/core/typednumber.h"


namespace {

// Years of at most eight digits keep every whole second of the clock exact.
constexpr double kMaxYear = 99999999;
// A year of about 31,557,600 seconds times 99,999,999 is roughly 3.16e15, so the largest year fits
// under this bound. The bound itself lies below 2^53 (about 9.0e15), up to which a double holds
// every whole number.
constexpr double kMaxSeconds = 4.0e15;

// The list entries: the last two characters of the number's text form
// (" 1" to " 9", then "10" upwards).
QString ListEntry(int n) {
    // A three-character text such as " 12" loses its leading space, while " 7" has just two
    // characters and keeps it.
    const std::string s = platform::StrInt(n);
    return QString::fromStdString(s.size() > 2 ? s.substr(s.size() - 2) : s);
}

QComboBox* NumberList(QWidget* parent, int from, int to) {
    auto* combo = new QComboBox(parent);
    combo->setEditable(true);
    // Without this, pressing Enter on a typed value would append it to the list.
    combo->setInsertPolicy(QComboBox::NoInsert);
    for (int n = from; n <= to; ++n) combo->addItem(ListEntry(n));
    return combo;
}

// NaN fails this test because it equals nothing, but an infinity passes, so the callers here pair
// it with a range check.
bool IsWhole(double v) { return v == std::floor(v); }

// A field the date text carries as it stands: a whole number of up to two
// digits.
bool FitsTwoDigits(double v) { return IsWhole(v) && v >= 0 && v <= 99; }

}  // namespace

frmSetTime::frmSetTime(QWidget* owner) : QDialog(owner) {
    // Closing deletes the object, so it has to be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Set Time");

    Frame1 = new QGroupBox("Set Time", this);
    ComboMonth = NumberList(Frame1, 1, 12);
    ComboDay = NumberList(Frame1, 1, 31);
    TextYear = new QLineEdit(Frame1);
    ComboHour = NumberList(Frame1, 0, 23);
    ComboMinute = NumberList(Frame1, 0, 59);
    ComboSecond = NumberList(Frame1, 0, 59);

    auto* grid = new QGridLayout(Frame1);
    const std::pair<const char*, QWidget*> fields[] = {
        {"Month", ComboMonth}, {"Day", ComboDay},       {"Year", TextYear},
        {"Hour", ComboHour},   {"Minute", ComboMinute}, {"Seconds", ComboSecond},
    };
    int column = 0;
    for (const auto& [label, field] : fields) {
        grid->addWidget(new QLabel(label, Frame1), 0, column);
        grid->addWidget(field, 1, column);
        ++column;
    }

    Command2 = new QPushButton("OK", this);
    Command3 = new QPushButton("Cancel", this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command2);
    buttons->addWidget(Command3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addLayout(buttons);

    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
}

void frmSetTime::Form_Load() {
    if (parentWidget()) setWindowIcon(parentWidget()->windowIcon());
    // An editable combo box returns this edit text from currentText, which is what Command2_Click
    // reads; the selected list row plays no part.
    ComboMonth->setEditText("1");
    ComboDay->setEditText("1");
    TextYear->setText("0");
    ComboHour->setEditText("0");
    ComboMinute->setEditText("0");
    ComboSecond->setEditText("0");
}

std::optional<double> frmSetTime::TimeFromFields(const std::string& year, const std::string& month,
                                                 const std::string& day, const std::string& hour,
                                                 const std::string& minute, const std::string& second,
                                                 std::string& problem) {
    const double y = platform::ReadTypedNumber(year);
    const double mo = platform::ReadTypedNumber(month);
    const double d = platform::ReadTypedNumber(day);
    const double h = platform::ReadTypedNumber(hour);
    const double mi = platform::ReadTypedNumber(minute);
    // Rounding comes before the two-digit test, so 30.5 becomes 30 and can still take the date
    // text route.
    const double s = std::nearbyint(platform::ReadTypedNumber(second));

    // Both routes below put the month into the date text, so a bad one is refused before either
    // runs.
    if (!IsWhole(mo) || mo < 1 || mo > 12) {
        problem = "The month must be a whole number from 1 to 12.";
        return std::nullopt;
    }
    if (!IsWhole(y) || std::fabs(y) > kMaxYear) {
        problem = "The year must be a whole number from -99999999 to 99999999.";
        return std::nullopt;
    }
    // The limit is the width of the text, not the calendar: hour 30 can go this way, hour 100
    // cannot. The test also keeps s within 0 to 99, so the cast to int16_t cannot overflow.
    if (FitsTwoDigits(d) && FitsTwoDigits(h) && FitsTwoDigits(mi) && FitsTwoDigits(s)) {
        return Module1::ParseDateText(Module1::FormatDateText(y, mo, d, h, mi, static_cast<int16_t>(s)));
    }
    // The date text holds two digits a field; larger, negative or fractional
    // fields are added to the start of the month as numbers.
    const double dayZero = Module1::ParseDateText(Module1::FormatDateText(y, mo, 0, 0, 0, 0));
    // dayZero is built with day 0, so the full day number is added, not the day less one: day 100
    // with hour 1.5 adds 8640000 + 5400 = 8645400 seconds.
    const double t = dayZero + (d * 86400.0 + h * 3600.0 + mi * 60.0 + s);
    // An infinite day or hour would fail the two-digit limit and arrive here; opposite infinities
    // sum to NaN, which isfinite also stops.
    if (!std::isfinite(t) || std::fabs(t) > kMaxSeconds) {
        problem = "The day, hour, minute or seconds take the date too far from year 0.";
        return std::nullopt;
    }
    return t;
}

bool frmSetTime::Command2_Click() {
    if (!platform::CheckNumberFields({{ComboMonth, "Month"},
                                      {ComboDay, "Day"},
                                      {TextYear, "Year"},
                                      {ComboHour, "Hour"},
                                      {ComboMinute, "Minute"},
                                      {ComboSecond, "Seconds"}}))
        return false;
    std::string problem;
    const std::optional<double> t =
        TimeFromFields(TextYear->text().toStdString(), ComboMonth->currentText().toStdString(),
                       ComboDay->currentText().toStdString(), ComboHour->currentText().toStdString(),
                       ComboMinute->currentText().toStdString(), ComboSecond->currentText().toStdString(), problem);
    if (!t) {
        platform::MsgBox(problem, "Set Time", platform::MsgButtons::Ok, this);
        return false;
    }
    // Each refusal has returned by now, so a failed OK leaves the clock as it was.
    Module1::Clock.SecondsElapsed = *t;
    close();
    return true;
}

void frmSetTime::Command3_Click() { close(); }
