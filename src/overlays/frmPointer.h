#pragma once
// The pointer box ("Point to..."): the body the pointer points at, and
// whether the pointer stays visible when the box closes.
#include <QDialog>
#include <QPointer>

#include <memory>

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
    // Shown modeless, owned by the main window; an open box comes forward.
    static void Show(Form1& form);
    static frmPointer* Instance();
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
    static QPointer<frmPointer> instance_;
};

}  // namespace overlays
