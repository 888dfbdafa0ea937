/*
 * Lets the user choose what is recorded to the output file: the sampling interval, the sample
 * limit, the bodies and the columns. Form_Load copies the settings from Module1 into the controls,
 * and OK copies them back only after its checks have passed. Until then edits live in the controls
 * alone, so Cancel merely closes the window. Columns are matched by index with
 * engine::OutputColumns(), and bodies by row number.
 */
#include "instruments/frmOutputFile.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "instruments/recordpick.h"

namespace instruments {
namespace {

// One column's check box. The tip may be null, in which case no tool tip is set; symbol marks a
// caption whose letter has to be turned into Greek.
struct ColumnBox {
    const char* name;
    const char* caption;
    const char* tip;
    bool symbol;
};
// In the order of engine::OutputColumns().
constexpr std::array<ColumnBox, engine::OutputColumnCount> kColumnBoxes{{
    {"ckSMA", "a", "semi-major axis", false},
    {"ckEcc", "e", "eccentricity", false},
    {"ckInc", "i", "inclination", false},
    {"ckAp", " w", "argument of periapsis", true},
    {"ckLan", " W", "longitude of ascending node", true},
    {"ckMA", " M", "mean anomoly", false},
    {"ckTA", "f", "true anomoly", false},
    {"CkTL", " q", "true longitude", true},
    {"ckP", " P", "period", false},
    {"ckRx", "Rx", nullptr, false},
    {"ckRy", "Ry", nullptr, false},
    {"ckRz", "Rz", nullptr, false},
    {"ckVx", "Vx", nullptr, false},
    {"ckVy", "Vy", nullptr, false},
    {"ckVz", "Vz", nullptr, false},
}};

// The Greek letters the older symbol font drew for these captions.
QString ColumnCaption(const ColumnBox& c) {
    if (!c.symbol) return c.caption;
    const QString s = c.caption;
    // The comparison is case-sensitive, so " w" becomes small omega and " W" capital omega.
    // Whatever else is marked as a symbol falls through to theta, so a further Greek caption needs
    // its own case.
    if (s.endsWith('w')) return QString(" ") + QChar(0x03C9);
    if (s.endsWith('W')) return QString(" ") + QChar(0x03A9);
    return QString(" ") + QChar(0x03B8);
}

}  // namespace

platform::WindowKind frmOutputFile::WindowRow() {
    return ToolWindowRow([](QWidget& main) -> InstrumentWindow* { return new frmOutputFile(&main); });
}

frmOutputFile::frmOutputFile(QWidget* owner) : InstrumentWindow(owner) {
    setObjectName("frmOutputFile");
    setWindowTitle("Output File");
    ckReport = new QCheckBox("Create Data File", this);
    ckCopy = new QCheckBox("Create Data File Copy", this);
    Label1 = new QLabel("sample every:", this);
    QVBoxLayout* units = period_.Create(this, "Text1");
    Label3 = new QLabel("Maximum data samples:", this);
    Text2 = new QLineEdit("100", this);
    List1 = new QListWidget(this);
    List1->setSelectionMode(QAbstractItemView::MultiSelection);
    btnSelectAll = new QPushButton("Select All", this);
    btnSelectNone = new QPushButton("Select None", this);
    Command1 = new QPushButton("OK", this);
    Command2 = new QPushButton("Cancel", this);
    toggle = new ui::RangeToggle(List1, range_);

    auto* columnBox = new QGridLayout;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const ColumnBox& d = kColumnBoxes[c];
        columns[c] = new QCheckBox(ColumnCaption(d), this);
        columns[c]->setObjectName(d.name);
        if (d.tip) columns[c]->setToolTip(d.tip);
        // Fills the grid downwards, five boxes to a column: index 7, the true longitude, goes to
        // row 2 of column 1.
        columnBox->addWidget(columns[c], static_cast<int>(c % 5), static_cast<int>(c / 5));
    }

    ckReport->setObjectName("ckReport");
    ckCopy->setObjectName("ckCopy");
    Label1->setObjectName("Label1");
    Label3->setObjectName("Label3");
    Text2->setObjectName("Text2");
    List1->setObjectName("List1");
    btnSelectAll->setObjectName("btnSelectAll");
    btnSelectNone->setObjectName("btnSelectNone");
    Command1->setObjectName("Command1");
    Command2->setObjectName("Command2");

    auto* period = new QGridLayout;
    period->addWidget(Label1, 0, 0);
    period->addWidget(Text1, 1, 0);
    period->addLayout(units, 0, 1, 3, 1);
    period->addWidget(Label3, 3, 0, 1, 2);
    period->addWidget(Text2, 4, 0);

    auto* left = new QVBoxLayout;
    left->addWidget(ckReport);
    left->addWidget(ckCopy);
    left->addLayout(period);
    left->addLayout(columnBox);
    left->addStretch();

    ui::LayOutPickWindow(this, left, nullptr, List1, btnSelectAll, btnSelectNone, Command1, Command2);
    setMinimumSize(TwipsToPixels(6000), TwipsToPixels(4800));

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(btnSelectAll, &QPushButton::clicked, this, [this] { btnSelectAll_Click(); });
    connect(btnSelectNone, &QPushButton::clicked, this, [this] { btnSelectNone_Click(); });
}

void frmOutputFile::FillBodyList() { ui::FillBodyRefList(List1); }

void frmOutputFile::Form_Load() {
    const auto& s = Module1::Recording;
    const auto& t = Module1::Bodies;
    // The list has to be filled before the loop below can select rows in it.
    FillBodyList();
    ckReport->setChecked(s.OutputOn);
    ckCopy->setChecked(s.OutputCopy);
    period_.Show(s.OutputInterval);
    Text2->setText(QString::number(s.OutputMax));
    // Body i stands in row i - 1. A row the list does not have gives a null item and is skipped.
    for (int i = 1; i <= t.objects; ++i)
        if (QListWidgetItem* item = List1->item(i - 1)) item->setSelected(t.OutputBody[i]);
    for (std::size_t c = 0; c < columns.size(); ++c)
        columns[c]->setChecked(s.*engine::OutputColumns()[c].flag);
}

// The three checks come before the first write, so a refused entry returns false with the window
// still open and the recording settings as they were.
bool frmOutputFile::Command1_Click() {
    auto& s = Module1::Recording;
    auto& t = Module1::Bodies;
    const auto interval = period_.Read("sample every", s.OutputInterval);
    if (!interval) return false;
    // Rows are tied to bodies by position alone, so the list must still match the body table
    // before its ticks are stored.
    if (!PickedBodiesCurrent(List1, "Output File", this)) return false;
    const auto max = ReadMaxSamples(Text2);
    if (!max) return false;

    // Each OK starts the sampling afresh, even when no setting was changed.
    s.OutputCount = 0;
    s.OutputNextTime = 0;
    s.OutputInterval = *interval;
    s.OutputMax = *max;
    s.OutputOn = ckReport->isChecked();
    s.OutputCopy = ckCopy->isChecked();
    // Cleared so that a failure in the new recording can be told again.
    s.OutputFailureTold = false;
    // Runs over the whole table and not just the present bodies, so that a body added later does
    // not inherit an old tick. With three bodies, body 3 reads row 2 and body 4 onwards gets
    // false; the bound is tested first, so rows past the last body are not asked for.
    for (int i = 1; i <= engine::MaxBodyIndex; ++i) t.OutputBody[i] = i <= t.objects && ui::RowSelected(List1, i - 1);
    for (std::size_t c = 0; c < columns.size(); ++c) s.*engine::OutputColumns()[c].flag = columns[c]->isChecked();
    Unload();
    return true;
}

void frmOutputFile::Command2_Click() { Unload(); }

// Changes only the selection in the list; the bodies' own flags follow when OK is pressed.
void frmOutputFile::btnSelectAll_Click() { ui::SelectAllRows(List1, true); }

void frmOutputFile::btnSelectNone_Click() { ui::SelectAllRows(List1, false); }

}  // namespace instruments
