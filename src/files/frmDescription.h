#pragma once
// The description window ("Description"): the current situation's free-text
// description, edited and saved beside its file. Modeless and owned by the
// main window; the simulation keeps running while it is open. It keeps the
// description file it loaded from, so opening another situation meanwhile
// never writes this text into that one's description.
#include <QDialog>

#include <string>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class frmDescription : public QDialog {
public:
    // File > "Description..." opens the window's row (closing it asks about
    // unsaved changes): the open window brought forward, or a new one loaded
    // (its file read) and shown.
    explicit frmDescription(QWidget* owner);

    // ---- Event handlers ------------------------------------------------------
    void Form_Load();
    void btnSave_Click();
    void btnClose_Click();
    // The closing question for unsaved changes; true when the window may
    // close. The main window gets the input focus back in every case.
    bool Form_QueryUnload();
    void Form_Resize();
    void txtDescription_Change();

    bool Changed() const { return changed_; }
    // The description file this window loaded from and saves to; empty when
    // the situation had no path yet.
    const std::string& FilePath() const { return path_; }
    // The text box's text with CR LF line breaks.
    std::string Text() const;

    // ---- Controls ------------------------------------------------------------
    QPlainTextEdit* txtDescription = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnClose = nullptr;
    // Says why Save is not available.
    QLabel* lblNote = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void reject() override;
    // Closing the main window first asks about this window's unsaved changes.
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // Writes the text; false (reported) when nothing was written.
    bool Save();
    void GiveFocusToOwner();
    void ShowNote(const QString& note);

    std::string path_;
    bool changed_ = false;
    bool unreadable_ = false;
};
