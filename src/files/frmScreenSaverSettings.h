#pragma once
// The screen saver's settings window ("Screen Saver Settings"): the start
// situation and whether the screen saver always starts from it or continues
// where it last stopped. Shown modal in screen-saver mode only; OK and
// Cancel both end the program.
#include <QDialog>

#include <string>

#include "files/screensaver.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmScreenSaverSettings : public QDialog {
public:
    explicit frmScreenSaverSettings(QWidget* owner);

    // ---- Event handlers ------------------------------------------------------
    void Form_Load();
    void Command1_Click();  // Browse...
    void Command2_Click();  // OK: writes the settings and the resume copy, ends the program
    void Command3_Click();  // Cancel: ends the program, writing nothing

    // The file dialog's file name: the path OK stores.
    const std::string& ChosenPath() const { return chosenPath_; }

    // ---- Controls ------------------------------------------------------------
    QGroupBox* Frame1 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;

private:
    std::string chosenPath_;
    files::ScreenSaverSettings read_;  // what the settings file held at opening
};
