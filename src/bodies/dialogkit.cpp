/*
 * Gives the body dialogs their common behaviour: pausing the loop around an editor, unloading on
 * close, keeping an editor on its body while the table changes, and making Qt controls at fixed
 * places. Names go from Module1::Bodies into combo boxes through FillBodyLists and ShowName,
 * possibly elided, and BoxName turns them back into whole names. An edited body is held by index
 * and name together, since a deletion can shift indexes. The pause state lives in Module1::Loop,
 * so PauseForEditor has to run before ResumeAfterEditor.
 */
#include "bodies/dialogkit.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>

#include <algorithm>

#include "engine/bodyedit.h"
#include "engine/module1.h"
#include "platform/core/guard.h"
#include "platform/qt/colordialog.h"
#include "platform/qt/showntext.h"
#include "platform/qt/windowkeys.h"

namespace bodies {

int Slot(int i) { return platform::InRange(i, 0, engine::MaxBodyIndex) ? i : 0; }

// ---- Pausing ------------------------------------------------------------------

void PauseForEditor() {
    auto& loop = Module1::Loop;
    // Saved before Paused is overwritten below; in the other order UserPaused would be true each
    // time and closing the editor would not start the timer again.
    loop.UserPaused = loop.Paused;
    engine::Hooks().StopTimer();
    loop.Paused = true;
}

void ResumeAfterEditor() {
    auto& loop = Module1::Loop;
    if (!loop.UserPaused) {
        engine::Hooks().StartTimer();
        loop.Paused = false;
    }
}

// ---- One window of a kind -------------------------------------------------------

BodyDialog::BodyDialog(QWidget* owner) : QDialog(owner), owner_(owner) {
    // Qt deletes the dialog once it has closed, so it has to come from new, as SingleDialog makes
    // it.
    setAttribute(Qt::WA_DeleteOnClose);
    platform::UseWindowKeys(this);
}

void BodyDialog::Unload() {
    // close() leads to closeEvent, which calls Form_Unload again, so an implementation must bear a
    // second call; SingleDialog::Leave answers that one with false.
    Form_Unload(true);
    close();
}

void BodyDialog::closeEvent(QCloseEvent* e) {
    Form_Unload(true);
    e->accept();
}

// ---- The edited body ------------------------------------------------------------

void FillBodyLists(std::initializer_list<QComboBox*> lists) {
    const auto& t = Module1::Bodies;
    QStringList names;
    names.reserve(t.objects);
    for (int i = 1; i <= t.objects; ++i) names.push_back(platform::ShownText(t.objname[i]));
    for (QComboBox* c : lists) {
        c->clear();
        c->addItems(names);
        // Qt selects the first entry added to an empty list, so the selection is taken back here.
        c->setCurrentIndex(-1);
    }
}

void ShowName(QComboBox* box, const std::string& name) { platform::SetWholeText(box, name); }

std::string BoxName(const QComboBox* box) {
    std::string text = platform::WholeText(box);
    // An exact name is tried first, so a body really called by the shown text wins over one whose
    // elided name looks the same.
    if (Module1::FindObjectByName(text) > 0) return text;
    if (const int k = Module1::FindObjectShownAs(text); k > 0) return Module1::Bodies.objname[k];
    return text;
}

bool FollowEditedBody(int& index, const std::string& editedName) {
    const auto& t = Module1::Bodies;
    // The index is tried before the search, so among bodies of one name the edited one is kept. If
    // body 3 is deleted while 7 is edited, the name has moved and the search finds it at 6.
    if (t.IsBody(index) && t.objname[index] == editedName) return true;
    if (!editedName.empty()) {
        if (const int j = Module1::FindObjectByName(editedName); j > 0) {
            index = j;
            return true;
        }
    }
    index = std::clamp(index, 0, t.objects);
    return false;
}

bool RefillEditorLists(QComboBox* body, QComboBox* reference, int& index, const std::string& editedName) {
    // Read before the refill, which empties both boxes.
    const QString bodyText = body->currentText();
    const QString refText = reference->currentText();
    FillBodyLists({body, reference});
    if (!FollowEditedBody(index, editedName)) {
        ShowName(body, Module1::Bodies.objname[index]);
        return false;
    }
    body->setEditText(bodyText);
    reference->setEditText(refText);
    return true;
}

int FollowName(const std::string& name) { return name.empty() ? 0 : Module1::FindObjectByName(name); }

void TakeListedBody(int& index, const QComboBox* list) {
    if (const int found = Module1::FindObjectByName(BoxName(list)); found > 0) index = found;
}

void ChooseBodyColour(int s, platform::ColorSwatch* swatch, QWidget* parent) {
    auto& t = Module1::Bodies;
    if (!t.IsBody(s)) return;
    const auto c = platform::ChooseColor(std::nullopt, parent);
    if (!c) return;
    swatch->SetColor(*c);
    t.objcolor[s] = *c;
    t.ObjTrailColor[s] = Module1::MakeTrailColor(*c);
}

void ShowAppliedBody(QComboBox* body, QComboBox* reference, int s) {
    const auto& t = Module1::Bodies;
    // Refreshed first, because a refill can put back the texts the boxes showed before the Apply.
    Module1::RefreshObjectLists();
    ShowName(body, t.objname[s]);
    ShowName(reference, t.objref[s]);
}

bool DeleteEditedBody(int& index) {
    const auto& t = Module1::Bodies;
    if (!t.IsBody(index)) return false;
    Module1::DeleteObject(index);
    // t.objects is already the new count here: deleting body 5 of 5 leaves index at 4, deleting 2
    // of 5 leaves it at 2.
    if (index > t.objects) index = t.objects;
    Module1::RefreshObjectLists();
    return true;
}

void SplitPastedList(QPlainTextEdit* first, const std::array<QLineEdit*, 5>& rest, bool& splitting) {
    // Setting the text of first below fires the change that calls this again; the flag ends that
    // inner call.
    if (splitting) return;
    const QString text = first->toPlainText();
    if (!text.contains(' ')) return;
    const engine::ValueList list = engine::SplitValueList(S(text));
    splitting = true;
    for (int k = 0; k < list.count; ++k) {
        const QString v = Q(engine::BoxNumber(list.values[static_cast<std::size_t>(k)]));
        if (k == 0) {
            first->setPlainText(v);
        } else {
            // Value 0 stays in first, so value k goes to rest[k - 1], and the five boxes there
            // allow six values in all. Pasting "1 2 3" fills first, rest[0] and rest[1] and leaves
            // the others as they were.
            rest[static_cast<std::size_t>(k - 1)]->setText(v);
        }
    }
    splitting = false;
}

// ---- Controls ---------------------------------------------------------------------

QGroupBox* Frame(QWidget* parent, const char* caption, int x, int y, int w, int h) {
    auto* g = new QGroupBox(caption, parent);
    g->setGeometry(x, y, w, h);
    return g;
}

QLineEdit* Box(QWidget* parent, int x, int y, int w) {
    auto* e = new QLineEdit(parent);
    e->setGeometry(x, y, w, 20);
    return e;
}

QLineEdit* NumberBox(QWidget* parent, int x, int y, int w) {
    QLineEdit* e = Box(parent, x, y, w);
    platform::HoldsNumbers(e);
    return e;
}

QRadioButton* Option(QWidget* parent, const QString& caption, int x, int y, int w, std::function<void()> onChosen) {
    auto* o = new QRadioButton(caption, parent);
    o->setGeometry(x, y, w, 18);
    if (onChosen) {
        // toggled fires on losing the check too, hence the test of on.
        QObject::connect(o, &QRadioButton::toggled, o, [run = std::move(onChosen)](bool on) {
            if (on) run();
        });
    }
    return o;
}

QPushButton* Button(QWidget* parent, const char* caption, const QRect& place, std::function<void()> onClick) {
    auto* b = new QPushButton(caption, parent);
    b->setGeometry(place);
    QObject::connect(b, &QPushButton::clicked, b, std::move(onClick));
    return b;
}

QComboBox* BodyCombo(QWidget* parent, int x, int y, int w) {
    auto* c = new QComboBox(parent);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setGeometry(x, y, w, 22);
    return c;
}

QPlainTextEdit* PasteBox(QWidget* parent, int x, int y, int w) {
    auto* e = new QPlainTextEdit(parent);
    e->setGeometry(x, y, w, 22);
    e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    e->setTabChangesFocus(true);
    return e;
}

}  // namespace bodies
