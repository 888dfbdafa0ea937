/*
 * Shows and edits the description text kept in a file beside the current situation, in at most one
 * window at a time. Show creates the window and loads the text once; later calls only bring it
 * forward. A changed flag, set by each edit and cleared by loading and by a successful save,
 * decides whether closing asks to save. Closing this window and closing its owner both go through
 * that question, and either can be refused.
 */
#include "platform/qt/textfit.h"
#include "files/frmDescription.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextOption>

#include <algorithm>

#include "files/description.h"
#include "files/filestate.h"
#include "platform/qt/prompts.h"
#include "platform/qt/windowkeys.h"

namespace {

// Twips in one pixel: the client area of 7080 by 5445 twips is 472 by 363 pixels.
constexpr int Twips = 15;
// The window's client area when it opens, and its controls, in twips.
constexpr int ClientWidth = 7080, ClientHeight = 5445;
constexpr int Margin = 240, ButtonWidth = 615, ButtonHeight = 375;
constexpr int SaveTop = 240, CloseTop = 720;

// The editor works with LF line ends; Text() puts the CR LF back for the file.
QString FromFileText(const std::string& s) {
    QString q = QString::fromStdString(s);
    q.replace("\r\n", "\n");
    return q;
}

}  // namespace

// Becomes null by itself when the window is destroyed, so it never points to a deleted one.
QPointer<frmDescription> frmDescription::instance_;

void frmDescription::Show(QWidget* owner) {
    frmDescription* d = instance_.data();
    if (!d) {
        d = new frmDescription(owner);
        d->setAttribute(Qt::WA_DeleteOnClose);
        // Set before Form_Load, which may show a message, so that Loaded and Instance already know
        // the window meanwhile.
        instance_ = d;
        d->Form_Load();
        platform::FitToText(d);
    }
    d->show();
    d->raise();
    d->activateWindow();
}

// Only a request: the window stays when the user cancels the question or the save fails.
void frmDescription::Unload() {
    if (instance_) instance_->close();
}

bool frmDescription::Loaded() { return !instance_.isNull(); }

frmDescription* frmDescription::Instance() { return instance_.data(); }

frmDescription::frmDescription(QWidget* owner) : QDialog(owner) {
    platform::UseWindowKeys(this);
    setWindowTitle("Description");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    txtDescription = new QPlainTextEdit(this);
    txtDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Lines wrap between words only: breaking a line without blanks
    // anywhere costs time that grows with the square of its length (a
    // megabyte froze the window for half a minute), while this stays in
    // step with the text; such a line scrolls sideways instead.
    txtDescription->setWordWrapMode(QTextOption::WordWrap);
    txtDescription->move(Margin / Twips, Margin / Twips);
    btnSave = new QPushButton("Save", this);
    btnClose = new QPushButton("Close", this);
    lblNote = new QLabel(this);
    lblNote->setWordWrap(true);
    lblNote->hide();
    // Twips sizes are minimums: a button grows to its caption at larger fonts.
    const int bw = std::max({ButtonWidth / Twips, btnSave->sizeHint().width(), btnClose->sizeHint().width()});
    const int bh = std::max({ButtonHeight / Twips, btnSave->sizeHint().height(), btnClose->sizeHint().height()});
    btnSave->setGeometry(0, SaveTop / Twips, bw, bh);
    // Close keeps its place at 48 pixels while Save is 25 high, as 16 + 25 + 6 is 47; a Save
    // button 30 high moves it to 52.
    btnClose->setGeometry(0, std::max(CloseTop / Twips, SaveTop / Twips + bh + 6), bw, bh);
    connect(btnSave, &QPushButton::clicked, this, [this] { btnSave_Click(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { btnClose_Click(); });
    connect(txtDescription, &QPlainTextEdit::textChanged, this, [this] { txtDescription_Change(); });
    setFixedSize(ClientWidth / Twips + (bw - ButtonWidth / Twips), ClientHeight / Twips);
    // Lets eventFilter see the owner's close, which would otherwise take unsaved text with it.
    if (owner) owner->installEventFilter(this);
}

void frmDescription::Form_Load() {
    if (parentWidget()) setWindowIcon(parentWidget()->windowIcon());
    path_ = files::DescriptionPath(Module1::Files.isitname);
    std::string text;
    if (path_.empty()) {
        btnSave->setEnabled(false);
        ShowNote("Save the situation first to keep a description.");
    } else if (std::string why; files::LoadDescription(path_, text, &why) == files::DescriptionLoad::Unreadable) {
        // Keeps Save from overwriting the file with the empty text shown in its place.
        unreadable_ = true;
        btnSave->setEnabled(false);
        ShowNote("The description file could not be read; it is left as it is.");
        platform::MsgBox(why, "Orvalon", platform::MsgButtons::Ok, this);
    }
    txtDescription->setPlainText(FromFileText(text));
    // Filling the editor has just set the flag through its textChanged signal; without this,
    // closing an untouched description would ask to save it.
    changed_ = false;
    Form_Resize();
}

std::string frmDescription::Text() const {
    QString q = txtDescription->toPlainText();
    q.replace("\n", "\r\n");
    return q.toStdString();
}

// Both refusals are needed although the Save button is disabled in these cases: a Yes to the
// closing question comes here as well.
bool frmDescription::Save() {
    if (path_.empty()) {
        platform::MsgBox("This situation has not been saved yet. Save the situation first, then its description.",
                         "Orvalon", platform::MsgButtons::Ok, this);
        return false;
    }
    if (unreadable_) {
        platform::MsgBox(path_ + " could not be read when this window opened, so it is not overwritten.", "Orvalon",
                         platform::MsgButtons::Ok, this);
        return false;
    }
    if (!files::SaveDescription(path_, Text())) {
        platform::MsgBox(path_ + " could not be saved.", "Orvalon", platform::MsgButtons::Ok, this);
        return false;
    }
    changed_ = false;
    return true;
}

void frmDescription::btnSave_Click() { Save(); }

void frmDescription::btnClose_Click() { close(); }

// Escape calls reject, which in QDialog hides the window without a close event; going through
// close() keeps the question about changes.
void frmDescription::reject() { close(); }

bool frmDescription::Form_QueryUnload() {
    bool mayClose = true;
    if (changed_) {
        switch (platform::MsgBox("Do you want to save the changes you made to the description?", "Orvalon",
                                 platform::MsgButtons::YesNoCancel, this)) {
            // A save that fails keeps the window open, so the text is not lost.
            case platform::MsgResult::Yes: mayClose = Save(); break;
            case platform::MsgResult::No: break;
            default: mayClose = false; break;
        }
    }
    GiveFocusToOwner();
    return mayClose;
}

// The base class is not called: its handler would call reject(), and that closes again from inside
// the close.
void frmDescription::closeEvent(QCloseEvent* e) {
    if (Form_QueryUnload()) {
        e->accept();
        // The deletion comes later, so the pointer is cleared now; a Show in between makes a new
        // window instead of raising the closed one.
        instance_ = nullptr;
    } else {
        e->ignore();
    }
}

bool frmDescription::eventFilter(QObject* watched, QEvent* e) {
    if (watched == parentWidget() && e->type() == QEvent::Close) {
        // Returning true keeps the close event from the owner, and ignoring it marks the close as
        // refused, so both windows stay.
        if (!Form_QueryUnload()) {
            e->ignore();
            return true;
        }
        // Answered: the window goes with its owner without asking again.
        changed_ = false;
    }
    return QDialog::eventFilter(watched, e);
}

void frmDescription::GiveFocusToOwner() {
    if (QWidget* owner = parentWidget()) {
        owner->activateWindow();
        owner->setFocus();
    }
}

void frmDescription::ShowNote(const QString& note) {
    lblNote->setText(note);
    lblNote->show();
}

// Works in twips and divides back to pixels. At 472 pixels wide the text box gets 472 - 80 = 392.
// With buttons 60 wide instead of 41 the constructor makes the window 491, and 491 - 80 - 19 is
// again 392. The note takes the space below the text box, with its height taken from its text, so
// Form_Load calls this after setting the note.
void frmDescription::Form_Resize() {
    const int W = width() * Twips, H = height() * Twips;
    const int bw = btnSave->width();
    const int extra = bw - ButtonWidth / Twips;  // a wider button narrows the text box
    const int textW = (W - 1200) / Twips - extra;
    const int textH = (H - 1000) / Twips;
    txtDescription->resize(textW, textH);
    btnSave->move((W - btnSave->width() * Twips - 200) / Twips, btnSave->y());
    btnClose->move((W - btnClose->width() * Twips - 200) / Twips, btnClose->y());
    const int noteTop = txtDescription->y() + textH + 2;
    lblNote->setGeometry(txtDescription->x(), noteTop, W / Twips - 2 * txtDescription->x(),
                         std::max(lblNote->sizeHint().height(), height() - noteTop - 2));
}

void frmDescription::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    Form_Resize();
}

void frmDescription::txtDescription_Change() { changed_ = true; }
