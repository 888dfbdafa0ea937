#pragma once
// What the body dialogs share. The two editors pause the simulation while
// they are open and let it run on when they close, unless the user had
// paused it. Every dialog is the one window of its kind, marked loaded for
// the body-list refresh while it is, and its unload step runs once. The
// editors keep their body through changes of the body table and fill their
// lists, colour and pasted value lists the same way.
#include <QDialog>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/qt/textfit.h"
#include "bodies/bodies_state.h"

// The controls of the body dialogs.
class QCloseEvent;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
namespace platform {
class ColorSwatch;
}

namespace bodies {

// Text between the body table (UTF-8) and the controls.
inline QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
inline std::string S(const QString& s) { return s.toStdString(); }

// A slot of the body table that may be read (body 0 included); 0 for any
// other index.
int Slot(int i);

// ---- Pausing ------------------------------------------------------------------

// An editor opens: the loop stops, remembering whether the user had paused it.
void PauseForEditor();
// An editor closes: the loop runs on unless the user had paused it before
// the editor opened.
void ResumeAfterEditor();

// ---- One window of a kind -------------------------------------------------------

// Shows w, brings it to the front and gives it the keyboard.
void BringForward(QWidget* w);

template <class Dialog>
class SingleDialog;

// A body dialog: owned by the window that opened it and deleted when it
// closes; its unload step runs however it closes (a button, the close box,
// the owner going away), the bookkeeping in it once.
class BodyDialog : public QDialog {
protected:
    explicit BodyDialog(QWidget* owner);
    // ownerAlive is false while the owner itself is going away.
    virtual void Form_Unload(bool ownerAlive) = 0;
    void closeEvent(QCloseEvent* e) override;

    QPointer<QWidget> owner_;

private:
    template <class Dialog>
    friend class SingleDialog;
    bool unloaded_ = false;
};

// The open window of one dialog kind and the loaded flag the body-list
// refresh reads. Dialog (a BodyDialog) befriends it for its constructor and
// Form_Load.
template <class Dialog>
class SingleDialog {
public:
    explicit SingleDialog(bool BodyDialogState::*loaded) : loaded_(loaded) {}

    Dialog* Get() const { return window_.data(); }
    // The window while its loaded flag is set.
    Dialog* IfLoaded() const { return BodyDialogs.*loaded_ ? window_.data() : nullptr; }

    // The open window, or a new one on owner with its opening steps run.
    Dialog* Load(QWidget* owner) {
        if (window_) return window_.data();
        auto* d = new Dialog(owner);
        d->Form_Load();
        platform::FitToText(d);
        return d;
    }

    // The opening's bookkeeping: d is the loaded window and takes its
    // owner's icon.
    void Enter(Dialog* d) {
        const BodyDialog& b = *d;
        if (b.owner_) d->setWindowIcon(b.owner_->windowIcon());
        window_ = d;
        BodyDialogs.*loaded_ = true;
    }
    // The unload's bookkeeping, once per window: false when d has already
    // left.
    bool Leave(Dialog* d) {
        BodyDialog& b = *d;
        if (b.unloaded_) return false;
        b.unloaded_ = true;
        BodyDialogs.*loaded_ = false;
        if (window_ == d) window_ = nullptr;
        return true;
    }

private:
    bool BodyDialogState::*loaded_;
    QPointer<Dialog> window_;
};

// The menu's opening of an editor: an open one is unloaded (the simulation
// resumes as with Cancel), then a new one opens on the focus body, body 1
// when the focus is below 1.
void SetEditIndexToFocus();
template <class Editor>
Editor* OpenOnFocusBody(SingleDialog<Editor>& single, QWidget* owner) {
    if (Editor* open = single.Get()) open->Unload();
    SetEditIndexToFocus();
    Editor* d = single.Load(owner);
    BringForward(d);
    return d;
}

// ---- The edited body ------------------------------------------------------------

// Fills each list with the names of bodies 1..objects (a long name
// elided), nothing selected.
void FillBodyLists(std::initializer_list<QComboBox*> lists);

// A body name shown in a list's box: a long name elided, and kept whole
// beside the box (platform::SetWholeText).
void ShowName(QComboBox* box, const std::string& name);
// The name a list's box holds: the whole name it was given while it still
// shows it; for an entry showing a long name elided, that body's whole
// name; otherwise the text as it stands.
std::string BoxName(const QComboBox* box);

// After the body table changed: true when the body last shown under
// editedName is still there (index follows it by name when it moved);
// false when it has gone, index then naming the body now at its place
// (or body 0).
bool FollowEditedBody(int& index, const std::string& editedName);
// The body now carrying a name that was shown; 0 for none (or an empty name).
int FollowName(const std::string& name);
// index takes the body the list's text names, when it names one.
void TakeListedBody(int& index, const QComboBox* list);

// The colour choice for body s: the swatch, the body's colour and its trail
// colour take the chosen colour; nothing when s is not a body or the choice
// is cancelled.
void ChooseBodyColour(int s, platform::ColorSwatch* swatch, QWidget* parent);

// Deletes body index and keeps index inside the table; the body-list
// refresh runs. False, and nothing done, when index is not a body.
bool DeleteEditedBody(int& index);

// A list of numbers pasted into first (a text holding a blank): its numbers
// go into first and then into rest in order. splitting guards the text
// changes this makes.
void SplitPastedList(QPlainTextEdit* first, const std::array<QLineEdit*, 5>& rest, bool& splitting);

// ---- Controls ---------------------------------------------------------------------

QGroupBox* Frame(QWidget* parent, const char* caption, int x, int y, int w, int h);
// A text box, 20 high.
QLineEdit* Box(QWidget* parent, int x, int y, int w);
// A text box, 20 high, that shows the body's numbers: fitting keeps it wide
// enough for every digit and the exponent.
QLineEdit* NumberBox(QWidget* parent, int x, int y, int w);
// The width a number box takes in the designs: the widest number at the
// common default font.
inline constexpr int NumberBoxWidth = 160;
// A radio button, 18 high; onChosen runs each time it becomes checked.
QRadioButton* Option(QWidget* parent, const QString& caption, int x, int y, int w,
                     std::function<void()> onChosen = {});
QPushButton* Button(QWidget* parent, const char* caption, const QRect& place, std::function<void()> onClick);
// An editable list of body names that adds nothing typed into it.
QComboBox* BodyCombo(QWidget* parent, int x, int y, int w);
// A one-line box that takes pasted lists: no scroll bars, Tab moves on.
QPlainTextEdit* PasteBox(QWidget* parent, int x, int y, int w);

}  // namespace bodies
