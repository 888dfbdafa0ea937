/*
 * Lets the user choose the screen saver's start situation and whether to begin there each time or
 * to continue. ShowModal builds the dialog, Form_Load fills it from the settings file, and the
 * buttons act on the result. The path travels in chosenPath_, which Browse replaces and OK stores;
 * Text1 only displays it. OK makes the resume copy and then writes the settings, and a failure at
 * either step leaves the dialog open.
 */
#include "platform/qt/showntext.h"
#include "platform/qt/textfit.h"
#include "files/frmScreenSaverSettings.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/qt/prompts.h"
#include "platform/qt/windowkeys.h"

void frmScreenSaverSettings::ShowModal(QWidget* owner) {
    frmScreenSaverSettings d(owner);
    // The controls get their stored values before the fit, so the dialog is sized with its real
    // contents in place.
    d.Form_Load();
    platform::FitToText(&d);
    d.exec();
}

frmScreenSaverSettings::frmScreenSaverSettings(QWidget* owner) : QDialog(owner) {
    platform::UseWindowKeys(this);
    setWindowTitle("Screen Saver Settings");
    Frame1 = new QGroupBox("Startup File", this);
    Option1 = new QRadioButton("Always use this file", Frame1);
    Option2 = new QRadioButton("Continue where screensaver last terminated", Frame1);
    auto* frameLayout = new QVBoxLayout(Frame1);
    frameLayout->addWidget(Option1);
    frameLayout->addWidget(Option2);

    Text1 = new QLineEdit(this);
    // The path comes from Browse, so what OK stores is what is shown.
    Text1->setReadOnly(true);
    Text1->setMinimumWidth(320);
    Command1 = new QPushButton("Browse...", this);
    Command2 = new QPushButton("OK", this);
    Command3 = new QPushButton("Cancel", this);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });

    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(Text1, 1);
    pathRow->addWidget(Command1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command2);
    buttons->addWidget(Command3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addLayout(pathRow);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void frmScreenSaverSettings::Form_Load() {
    if (parentWidget()) setWindowIcon(parentWidget()->windowIcon());
    // Stands as the default when the settings cannot be read; chosenPath_ is then still empty and
    // OK will ask for a file.
    Option1->setChecked(true);
    if (!files::ReadScreenSaverIni(read_)) return;
    chosenPath_ = read_.path;
    Text1->setText(platform::ShownText(chosenPath_));
    (read_.always ? Option1 : Option2)->setChecked(true);
}

void frmScreenSaverSettings::Command1_Click() {
    platform::FileDialogRequest req;
    req.title = "Startup File";
    req.filter = "Orvalon (*.orvl)";
    req.fileName = chosenPath_;
    const std::string chosen = platform::FileDialog(req, this);
    // An empty result keeps the earlier choice, both in chosenPath_ and on screen.
    if (chosen.empty()) return;
    chosenPath_ = chosen;
    Text1->setText(platform::ShownText(chosenPath_));
}

// Each failed step reports and returns before ScreenSaverQuit, so the user can choose again and
// retry.
void frmScreenSaverSettings::Command2_Click() {
    auto say = [this](const std::string& text) {
        platform::MsgBox(text, "Orvalon", platform::MsgButtons::Ok, this);
    };
    if (chosenPath_.empty()) {
        say("Please choose the start situation with Browse... first.");
        return;
    }
    // The copy comes first, so a settings file never names a start for which
    // the continue mode has no resume copy.
    if (!files::CopyToScreenSaverResume(chosenPath_)) {
        say(chosenPath_ + " could not be copied to " + files::ScreenSaverResumePath(chosenPath_) + ".");
        return;
    }
    // One flag carries both options: true for Option1, false for Option2. If this write fails, the
    // resume copy has already been made.
    if (!files::WriteScreenSaverIni({chosenPath_, Option1->isChecked()})) {
        say(files::ScreenSaverIniPath() + " could not be written.");
        return;
    }
    files::ScreenSaverQuit();
    done(QDialog::Accepted);
}

void frmScreenSaverSettings::Command3_Click() {
    files::ScreenSaverQuit();
    done(QDialog::Rejected);
}
