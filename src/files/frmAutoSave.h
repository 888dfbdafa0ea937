#pragma once
// The "Auto Save" dialog: whether the loop autosaves the situation, how much
// simulated time lies between two autosaves and how many it writes at most.
// Modeless, owned by the main window; created when the menu opens it and
// destroyed when it closes.
#include <QDialog>

#include "platform/qt/periodfield.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmAutoSave : public QDialog {
public:
    explicit frmAutoSave(QWidget* owner);
    // The current settings, the period in seconds.
    void Form_Load();
    // OK: restarts the count and stores the settings (autosave off below one
    // second); input that cannot be stored is refused with a message naming
    // its field, and nothing is stored.
    bool Command1_Click();
    void Command2_Click();

    QCheckBox* Check1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QRadioButton* optSeconds = nullptr;
    QRadioButton* optMinutes = nullptr;
    QRadioButton* optHours = nullptr;
    QRadioButton* optDays = nullptr;
    QRadioButton* optYears = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Text2 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

private:
    platform::PeriodBox period_{Text1, optSeconds, optMinutes, optHours, optDays, optYears};
};
