#pragma once
// The preferences dialog ("Preferences"): the colours of the main window's
// background, scale bar and pointer, the drawn sizes of bodies, the loop's
// two intervals and whether Save and Archive writes an archive copy.
#include <QDialog>

#include <cstdint>
#include "platform/qt/windowregistry.h"

class Form1;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace platform {
class ColorSwatch;
}

namespace overlays {

class frmPreferences : public QDialog {
public:
    // Its row of platform::Windows(), Win::frmPreferences: shown modeless,
    // owned by the main window; an open one comes forward.
    static platform::WindowKind WindowRow();

    void Command3_Click();  // background colour
    void Command4_Click();  // scale-bar colour
    void Command5_Click();  // pointer colour
    void Option1_Click();   // archive: Yes
    void Option2_Click();   // archive: No
    void Command1_Click();  // OK
    void Command2_Click();  // Cancel

    platform::ColorSwatch* Shape1 = nullptr;
    platform::ColorSwatch* Shape2 = nullptr;
    platform::ColorSwatch* Shape3 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command5 = nullptr;
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo2 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    explicit frmPreferences(Form1& form);
    void Form_Load();
    void Form_Unload();
    void ChangeColor(platform::ColorSwatch* swatch);

    Form1& form_;
    bool unloaded_ = false;
};

}  // namespace overlays
