#pragma once
// The delete and hide dialog ("Delete Objects"): every body in a list whose
// rows are selected independently; the selection is deleted in one pass, or
// its sizes change sign (a body of negative size is not drawn).
#include <QDialog>

#include "bodies/bodies_state.h"
#include "mainwindow/bodypicklist.h"

#include <string>
#include <vector>

class QListWidget;
class QProgressBar;
class QPushButton;

class frmDeleteObjects : public QDialog {
public:
    // Objects > "Delete Objects..." shows it modal, owned by the main window,
    // and returns when it closes.
    explicit frmDeleteObjects(QWidget* owner);

    // ---- Event handlers ------------------------------------------------------
    void FillList();
    void btnSelectAll_Click();
    void btnSelectNone_Click();
    void btnDelete_Click();
    void btnNegateSize_Click();
    void btnClose_Click();
    void List1_KeyDown();
    void List1_KeyUp();
    // After the list took a click: with a key held, every row strictly
    // between the anchor row and the clicked one is inverted.
    void List1_MouseUp();

    // Survive the dialog, as its fields did.
    static bool KeyHeld() { return bodies::BodyDialogs.DeleteRange.keyHeld; }
    static int AnchorRow() { return bodies::BodyDialogs.DeleteRange.anchor; }

    // ---- Controls ------------------------------------------------------------
    QListWidget* List1 = nullptr;
    QPushButton* btnSelectAll = nullptr;
    QPushButton* btnSelectNone = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnNegateSize = nullptr;
    QPushButton* btnClose = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

protected:
    void reject() override;

private:
    // True while the rows still stand for the bodies they name; otherwise
    // the list is filled again and the user told.
    bool RowsStillMatch();
    int SelectedCount() const;

    std::vector<std::string> rowNames_;  // the body names when the list was filled

    ui::RangeToggle* toggle_ = nullptr;
};
