#pragma once
// "Auto Pilot": the editor of the autopilot command list. The user picks an
// execution date and a command, fills the command's frame, and adds,
// replaces and deletes lines; selecting a listed line reads it back for a
// change; OK arms the autopilot. Opening it pauses the simulation; OK and
// Close let it run on unless the user had paused it. Modeless, owned by the
// main window, created when opened and destroyed when closed.
//
// The window only copies between its controls and engine::ApEditorFields
// and maps the command table's frames to its group boxes; what each command
// shows, checks, pre-fills, composes and reads back is the engine's
// (autopilot_commands.h, autopilot_edit.h).
// Its code is split by topic: the window, the command choice and the small
// handlers (frmAutoPilot.cpp), the parameter frames (frmAutoPilot_frames.cpp),
// the fields (frmAutoPilot_fields.cpp), the list operations
// (frmAutoPilot_list.cpp), the read-back (frmAutoPilot_readback.cpp) and the
// file and colour choices (frmAutoPilot_browse.cpp).
#include <QWidget>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/autopilot_commands.h"
#include "engine/autopilot_edit.h"
#include "platform/qt/windowregistry.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace platform {
class ColorSwatch;
}
namespace ui {
class BodyList;
}

namespace autopilot {

class frmAutoPilot : public QWidget {
public:
    // Its row of platform::Windows(), Win::frmAutoPilot: Auto Pilot... opens
    // the editor owned by the main window, or brings the open one forward;
    // unloading closes it as its close box does. An editor that closed is
    // no longer the row's window, even while it waits for its deletion.
    static platform::WindowKind WindowRow();

    // ---- Window (frmAutoPilot.cpp) ----
    void ComboCommand_Click();
    void SetDefaultTime();
    void HideAllFrames();
    void Command1_Click();  // "Current Time"
    void Command2_Click();  // "After Last"
    void ComboRotatingObject_Click();
    void OptionInitiateThrust_Click();
    void OptionCutOffThrust_Click();
    void OptionDouble_Click();
    void OptionHalf_Click();
    void OptionSpecify_Click();

    // ---- List operations (frmAutoPilot_list.cpp) ----
    void btnAdd_Click();
    void btnReplace_Click();
    void btnDelete_Click();
    void btnNew_Click();
    void btnOK_Click();
    void btnClose_Click();
    void ListOfCommands_Click();
    void DeleteCommand(int index);
    void FillList();
    int EditedIndex() const { return EditedIndex_; }

    // ---- Read-back (frmAutoPilot_readback.cpp) ----
    void btnEdit_Click();

    // ---- Browse (frmAutoPilot_browse.cpp) ----
    void btnBrowse_Click();  // Open frame
    void Command4_Click();   // Save frame
    void Command3_Click();   // probe colour

    // The fields as the controls hold them, and back.
    engine::ApEditorFields ReadFields() const;
    void WriteFields(const engine::ApEditorFields& f);

    // ---- Controls ----
    QGroupBox* FrameExecutionTime = nullptr;
    QComboBox *ComboMonth = nullptr, *ComboDay = nullptr, *ComboHour = nullptr, *ComboMinute = nullptr;
    QLineEdit *TextYear = nullptr, *TextSeconds = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr;
    QGroupBox* frameCommand = nullptr;
    QComboBox* ComboCommand = nullptr;
    QPlainTextEdit* Text1 = nullptr;  // the comment, labelled "Caption"
    QLabel* lblHeadings = nullptr;
    QListWidget* ListOfCommands = nullptr;
    QPushButton *btnAdd = nullptr, *btnReplace = nullptr, *btnDelete = nullptr, *btnNew = nullptr,
                *btnEdit = nullptr, *btnOK = nullptr, *btnClose = nullptr;

    QGroupBox* FrameThrust = nullptr;
    QComboBox* ComboThrustObject = nullptr;
    QLineEdit* TextThrustRate = nullptr;
    QRadioButton *OptionInitiateThrust = nullptr, *OptionCutOffThrust = nullptr;

    // Orient Prograde (FrameOrient), Retrograde, Toward, Away.
    std::array<QGroupBox*, 4> orientFrames{};
    std::array<QComboBox*, 4> orientObject{}, orientReference{};
    QGroupBox *FrameOrient = nullptr, *FrameOrientRetrograde = nullptr, *frameOrientToward = nullptr,
              *FrameOrientAway = nullptr;
    QComboBox *ComboOrientObject = nullptr, *ComboOrientReference = nullptr;
    QComboBox *ComboOrientRetrogradeObject = nullptr, *ComboOrientRetrogradeReference = nullptr;
    QComboBox *ComboOrientTowardObject = nullptr, *ComboOrientTowardReference = nullptr;
    QComboBox *ComboOrientAwayObject = nullptr, *ComboOrientAwayReference = nullptr;

    QGroupBox* FrameOrientCustom = nullptr;
    QComboBox* ComboOrientCustom = nullptr;
    QLineEdit *txtAzimuth = nullptr, *txtAltitude = nullptr;

    QGroupBox* FrameContinuousOrientation = nullptr;
    QComboBox *ComboContinuousOrientationObject = nullptr, *ComboContinuousOrientationReference = nullptr;
    QRadioButton *optPrograde = nullptr, *optRetrograde = nullptr, *optTowards = nullptr, *optAway = nullptr;

    QGroupBox* FrameRotatingFrame = nullptr;
    QComboBox* ComboRotatingObject = nullptr;
    QLineEdit* TextRotatePeriod = nullptr;
    QRadioButton *Option1 = nullptr, *Option2 = nullptr;

    QGroupBox* FrameZoom = nullptr;
    QRadioButton *OptionDouble = nullptr, *OptionHalf = nullptr, *OptionSpecify = nullptr;
    QGroupBox* FrameSpecifyZoom = nullptr;
    QLineEdit* TextZoomValue = nullptr;
    QRadioButton *OptionKM = nullptr, *OptionAU = nullptr, *OptionLY = nullptr;

    QGroupBox* FrameGraphics = nullptr;
    QCheckBox *CheckTrails = nullptr, *CheckLabels = nullptr, *CheckImage = nullptr, *CheckPlot = nullptr,
              *CheckExaggerate = nullptr;

    QGroupBox* FrameFocus = nullptr;
    QRadioButton *OptionAbsolute = nullptr, *OptionFloating = nullptr;
    QComboBox* ComboFocusObject = nullptr;
    QLineEdit *TextOffsetX = nullptr, *TextOffsetY = nullptr, *TextOffsetZ = nullptr;
    QRadioButton *OptionOffsetKm = nullptr, *OptionOffsetAU = nullptr, *OptionOffsetLY = nullptr;

    QGroupBox* FrameTimeScale = nullptr;
    QLineEdit* TextTimeScale = nullptr;
    std::array<QRadioButton*, 6> timeUnits{};  // Seconds .. Years
    QRadioButton *OptionSeconds = nullptr, *OptionMinutes = nullptr, *OptionHours = nullptr,
                 *OptionDays = nullptr, *OptionMonths = nullptr, *OptionYears = nullptr;

    QGroupBox* FrameReleaseProbe = nullptr;
    QComboBox* ComboReleaseProbe = nullptr;
    QLineEdit *txtProbeName = nullptr, *Text6 = nullptr, *Text4 = nullptr, *Text3 = nullptr, *Text5 = nullptr;
    platform::ColorSwatch* Shape1 = nullptr;
    QPushButton* Command3 = nullptr;
    QRadioButton *opButMassKilograms = nullptr, *opButEarthMasses = nullptr, *opButSunMasses = nullptr,
                 *opButJupiterMasses = nullptr;
    QCheckBox* Check1 = nullptr;

    QGroupBox* frameSave = nullptr;
    QLineEdit* Text2 = nullptr;
    QPushButton* Command4 = nullptr;

    QGroupBox* FrameOpen = nullptr;
    QLineEdit* Text7 = nullptr;
    QPushButton* btnBrowse = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    explicit frmAutoPilot(QWidget* owner);
    ~frmAutoPilot() override;
    void BuildControls();
    QWidget* BuildExecutionTime();
    QVBoxLayout* BuildButtons();
    QVBoxLayout* BuildList();

    // ---- Frames (frmAutoPilot_frames.cpp) ----
    QWidget* BuildFrames();
    // A frame of the table, captioned as the table says, in the frames' column.
    QGroupBox* NewFrame(engine::ApFrame id, const char* name);
    void BuildThrustFrame();
    void BuildOrientFrames();
    void BuildCustomFrame();
    void BuildContinuousFrame();
    void BuildRotatingFrame();
    void BuildZoomFrame();
    void BuildGraphicsFrame();
    void BuildFocusFrame();
    void BuildTimeScaleFrame();
    void BuildProbeFrame();
    void BuildFileFrames();
    void ShowFrame(engine::ApFrame id);
    // The specified-zoom box, its value and its three units.
    void EnableSpecifyZoom(bool on);

    // ---- Fields by frame (frmAutoPilot_fields.cpp) ----
    void ReadDate(engine::ApEditorFields& f) const;
    void WriteDate(const engine::ApEditorFields& f);
    void ReadThrustAndOrient(engine::ApEditorFields& f) const;
    void WriteThrustAndOrient(const engine::ApEditorFields& f);
    void ReadView(engine::ApEditorFields& f) const;
    void WriteView(const engine::ApEditorFields& f);
    void ReadProbeAndFiles(engine::ApEditorFields& f) const;
    void WriteProbeAndFiles(const engine::ApEditorFields& f);
    // The control that holds an editor value (for a refused number); nullptr
    // when none does.
    QWidget* FieldWidget(const engine::ApValue& v) const;

    // Caption and Create Objects are composed in dialogs of their own: opens
    // the command's dialog on a new command (line empty) or on a listed line.
    void OpenCommandDialog(engine::ApPrefill dialog, const std::string& line);
    void Form_Load();
    void Form_Unload();
    // The steps of Close: the loop runs on unless the user had paused it.
    void RestoreLoop();
    // Empties the command choice without running its handler.
    void ClearCommandChoice();
    // The line the fields make; nothing (and a message shown) when they are
    // refused. A read-back entry whose fields were left as read keeps its
    // line as written.
    std::optional<std::string> LineOfFields();
    // The number fields of the date and of the chosen command hold numbers
    // (empty counts as 0); a field that does not is named and nothing is
    // stored.
    bool NumberFieldsHoldNumbers() const;

    // The body lists opening fills, and those the refresh refills.
    std::vector<QComboBox*> LoadedLists() const;
    std::vector<QComboBox*> RefilledLists() const;

    QWidget* owner_ = nullptr;
    std::array<QGroupBox*, engine::ApFrameCount> frames_{};
    QVBoxLayout* framesLayout_ = nullptr;
    int EditedIndex_ = 0;
    bool unloaded_ = false;
    bool choosing_ = false;
    // The Create Objects block of the command being composed or edited.
    std::string createBlock_;
    // The entry last read back, as read: Replace keeps its line when the
    // fields are still what the read-back gave them.
    engine::ApEditorFields readBack_;
    engine::CaptionCommandRecord readBackCaption_;
    std::string readBackLine_;
    std::vector<std::unique_ptr<ui::BodyList>> bodyLists_;
};

}  // namespace autopilot
