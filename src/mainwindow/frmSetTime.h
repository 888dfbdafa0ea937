#pragma once
// The Set Time dialog: sets the simulated clock (SecondsElapsed) from a date
// and time the user enters. Modeless; created when the menu opens it and
// destroyed when it closes.
#include <QDialog>

#include <optional>
#include <string>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

class frmSetTime : public QDialog {
public:
    // Time > "Set Time..." opens its row Win::frmSetTime of platform::Windows():
    // the dialog loaded when it is not open (modeless, owned by the main
    // window), shown and brought forward.
    explicit frmSetTime(QWidget* owner);

    // Fills the lists and opens the fields at 1 January of year 0, 00:00:00.
    void Form_Load();
    // OK: the clock takes the fields' date and time and the dialog closes.
    // Fields the clock cannot take are refused with a message saying which,
    // and the dialog stays open. Returns whether the clock was set.
    bool Command2_Click();
    // Cancel: the dialog closes and nothing changes.
    void Command3_Click();

    // The simulated time of the fields as typed (a text that is not a number
    // counts as 0; the seconds are rounded to a whole number, halves to the
    // even neighbour). Whole fields of up to two digits go through the date
    // text exactly as the date-and-time box would read them; a day, hour,
    // minute or second beyond that (negative, fractional or larger) is added
    // as the number it is. Nothing, with the reason in problem, for a month
    // that is not a whole number from 1 to 12, a year that is not a whole
    // number of at most eight digits, or a time too far from year 0.
    static std::optional<double> TimeFromFields(const std::string& year, const std::string& month,
                                                const std::string& day, const std::string& hour,
                                                const std::string& minute, const std::string& second,
                                                std::string& problem);

    // ---- Controls --------------------------------------------------------
    QGroupBox* Frame1 = nullptr;
    QComboBox* ComboMonth = nullptr;
    QComboBox* ComboDay = nullptr;
    QLineEdit* TextYear = nullptr;
    QComboBox* ComboHour = nullptr;
    QComboBox* ComboMinute = nullptr;
    QComboBox* ComboSecond = nullptr;
    QPushButton* Command2 = nullptr;  // OK
    QPushButton* Command3 = nullptr;  // Cancel
};
