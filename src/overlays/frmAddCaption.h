#pragma once
// The caption editor ("Add Caption"): one caption slot at a time, its text
// in a box of the caption's size, font and colour on the main window's
// background; resizing the editor resizes the caption; OK applies.
#include <QDialog>

#include <array>
#include "platform/qt/windowregistry.h"

class Form1;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace platform {
struct FontChoice;
}

namespace overlays {

class frmAddCaption : public QDialog {
public:
    // Its row of platform::Windows(), Win::frmAddCaption: View > "Add
    // Caption..." opens a new editor on slot 1; an open one comes forward
    // unchanged.
    static platform::WindowKind WindowRow();
    // A double-click on caption i: the editor on that caption, sized to it.
    static void OpenOn(int i);

    // Editor size in twips (the window's own width and height).
    double WidthTwips() const;
    double HeightTwips() const;
    void SetSizeTwips(double width, double height);

    void Option1_Click(int Index);
    void Command1_Click();
    void btnOK_Click();
    void btnCancel_Click();
    int SelectedSlot() const;

    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* Command1 = nullptr;
    std::array<QRadioButton*, 5> Option1{};  // 1..4
    QPlainTextEdit* Text1 = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    explicit frmAddCaption(Form1& form);
    void Form_Load();
    void Form_Resize();
    void Form_Unload();
    // Text1 takes caption i's font, colour and text.
    void LoadFrom(int i);
    void SizeTo(int i);
    platform::FontChoice Look() const;

    Form1& form_;
    bool unloaded_ = false;
};

}  // namespace overlays
