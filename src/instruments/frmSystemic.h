#pragma once
// The "Systemic Output File" window: the velocity file's switch, period,
// maximum, observer body and "Error" value. Modeless, owned by the main
// window; every opening starts from the design values.
#include "instruments/toolwindow.h"
#include "platform/qt/periodfield.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace instruments {

class frmSystemic : public InstrumentWindow {
public:
    // Its row of platform::Windows(), Win::frmSystemic (File > "Systemic Output
    // File...").
    static platform::WindowKind WindowRow();

    void FillBodyList();
    // OK: stores the settings and closes; input that cannot be stored is
    // refused with a message naming its field, and nothing is stored.
    bool Command1_Click();
    void Command2_Click();
    void btnSelectAll_Click();
    void btnSelectNone_Click();

    QCheckBox* ckReport = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLineEdit* txtSamplePeriod = nullptr;
    QRadioButton* optSeconds = nullptr;
    QRadioButton* optMinutes = nullptr;
    QRadioButton* optHours = nullptr;
    QRadioButton* optDays = nullptr;
    QRadioButton* optYears = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* txtMaxDataSamples = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLineEdit* txtSystemicError = nullptr;
    QListWidget* List1 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* btnSelectAll = nullptr;
    QPushButton* btnSelectNone = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

protected:
    explicit frmSystemic(QWidget* owner);
    void Form_Load() override;
    void Form_Unload() override {}

private:
    platform::PeriodBox period_{txtSamplePeriod, optSeconds, optMinutes, optHours, optDays, optYears};
};

}  // namespace instruments
