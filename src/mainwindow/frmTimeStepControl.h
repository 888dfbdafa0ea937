#pragma once
// The "Time Step Control" dialog: switches the automatic time-step control
// on or off and sets its fast, medium and slow steps (seconds), the cutoff
// distance it keeps and whether each change is reported. Modeless, owned by
// the main window; created when the menu opens it and destroyed when it
// closes.
#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmTimeStepControl : public QDialog {
public:
    // Time > "Time Step Control..." opens its row Win::frmTimeStepControl of
    // platform::Windows().
    explicit frmTimeStepControl(QWidget* owner);
    void Form_Load();
    // OK: stores the settings and closes; a box holding no number is refused
    // with a message naming it, and nothing is stored.
    bool btnOK_Click();
    void btnCancel_Click();

    QGroupBox* Frame1 = nullptr;
    QRadioButton* optTimeStepControlOn = nullptr;
    QRadioButton* optTimeStepControlOff = nullptr;
    QLineEdit* txtCutoffDistance = nullptr;
    QLineEdit* txtTimeStepFast = nullptr;
    QLineEdit* txtTimeStepSlow = nullptr;
    QLineEdit* txtTimeStepMedium = nullptr;
    QCheckBox* ckTimeStepReport = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
};
