#pragma once
// The pointer box ("Point to..."): the body the pointer points at, and
// whether the pointer stays visible when the box closes.
#include <QDialog>

#include <memory>
#include "platform/qt/windowregistry.h"

class Form1;
class QCheckBox;
class QComboBox;
class QPushButton;
namespace ui {
class ComboBodyList;
}

namespace overlays {

class frmPointer : public QDialog {
public:
    // Its row of platform::Windows(), Win::frmPointer: shown modeless, owned
    // by the main window; an open box comes forward.
    static platform::WindowKind WindowRow();
    ~frmPointer() override;

    void comboPointer_Click();
    void Command1_Click();

    QComboBox* comboPointer = nullptr;
    QCheckBox* Check1 = nullptr;
    QPushButton* Command1 = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    explicit frmPointer(Form1& form);
    void Form_Load();
    void Form_Unload();

    Form1& form_;
    std::unique_ptr<ui::ComboBodyList> list_;
    bool unloaded_ = false;
};

}  // namespace overlays
