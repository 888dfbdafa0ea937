#pragma once
// "Add Caption": composes the caption a Caption command sets. It opens on
// caption 1's current look (or on a listed command's), lets the user type
// the text, choose font and colour, type Left and Top and size the preview
// by sizing the window, and on OK writes the editor's caption record. Cancel
// and the close box write nothing. Modeless, owned by the autopilot editor.
#include <QWidget>

#include <array>

#include "engine/autopilot_edit.h"
#include "platform/qt/windowregistry.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace platform {
struct FontChoice;
}

namespace autopilot {

class frmAddCaptionAutopilot : public QWidget {
public:
    // Its row of platform::Windows(), Win::frmAddCaptionAutopilot: the dialog
    // opens beside its owner with the keyboard.
    static platform::WindowKind WindowRow();
    // Opens a new dialog on owner (the autopilot editor; an open one closes
    // first without writing), its load steps run.
    static frmAddCaptionAutopilot* Open(QWidget* owner);

    // What the editor's read-back sets: the slot option (its click runs),
    // then the preview's look and text, Left and Top, and the window's size
    // from the record's width and height.
    void ShowRecord(const engine::CaptionCommandRecord& r);

    void Option1_Click(int Index);
    void Command1_Click();  // "Font..."
    void btnOK_Click();
    void btnCancel_Click();

    // The preview's size in twips.
    int Text1WidthTwips() const;
    int Text1HeightTwips() const;
    // The window's client size in twips.
    void SetSizeTwips(double width, double height);
    int Text1TopTwips() const;

    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* Command1 = nullptr;
    std::array<QRadioButton*, 5> Option1{};  // 1..4
    QLabel* Label1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Text3 = nullptr;
    QPlainTextEdit* Text1 = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    explicit frmAddCaptionAutopilot(QWidget* owner);
    void Form_Load();
    // Steps 2 to 6 of loading for caption k; limited by the main window's
    // size only when loading.
    void TakeCaptionLook(int k, bool limitToMainWindow);
    // The preview's font and text colour.
    void SetPreviewLook(const platform::FontChoice& look);
    void Form_Resize();

    QWidget* top_ = nullptr;
    QWidget* owner_ = nullptr;
    int32_t foreColor_ = 0;
};

}  // namespace autopilot
