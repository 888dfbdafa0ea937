#pragma once
// The "Output File" window: which bodies and which of fifteen quantities the
// orbital-elements table records, how often and how many rows at most, and
// whether a copy follows every row. Modeless, owned by the main window; its
// OK stores the settings the loop acts on from its next pass.
#include <array>

#include "engine/recording.h"
#include "instruments/toolwindow.h"
#include "mainwindow/bodypicklist.h"
#include "platform/qt/periodfield.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace instruments {

class frmOutputFile : public InstrumentWindow {
public:
    // Its row of platform::Windows(), Win::frmOutputFile (File > "Output
    // File...").
    static platform::WindowKind WindowRow();

    void FillBodyList();
    // OK: stores every setting and closes; input that cannot be stored is
    // refused with a message naming its field, and nothing is stored.
    bool Command1_Click();
    void Command2_Click();
    void btnSelectAll_Click();
    void btnSelectNone_Click();

    QCheckBox* ckReport = nullptr;
    QCheckBox* ckCopy = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QRadioButton* optSeconds = nullptr;
    QRadioButton* optMinutes = nullptr;
    QRadioButton* optHours = nullptr;
    QRadioButton* optDays = nullptr;
    QRadioButton* optYears = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Text2 = nullptr;
    QListWidget* List1 = nullptr;
    QPushButton* btnSelectAll = nullptr;
    QPushButton* btnSelectNone = nullptr;
    // ckSMA, ckEcc, ckInc, ckAp, ckLan, ckMA, ckTA, CkTL, ckP, ckRx .. ckVz in
    // the table's column order.
    std::array<QCheckBox*, engine::OutputColumnCount> columns{};
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    ui::RangeToggle* toggle = nullptr;

protected:
    explicit frmOutputFile(QWidget* owner);
    // Shows the stored settings: switch, period in seconds, maximum, bodies,
    // columns and copy box.
    void Form_Load() override;
    void Form_Unload() override {}

private:
    ui::RangeState range_;
    platform::PeriodBox period_{Text1, optSeconds, optMinutes, optHours, optDays, optYears};
};

}  // namespace instruments
