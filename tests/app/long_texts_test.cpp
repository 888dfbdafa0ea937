// A body name, caption or command comment of any length: every window
// shows at most a few hundred characters of it, while the body table, the
// editors and the files keep it whole.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

#include <functional>
#include <string>
#include <vector>

#include "autopilot/frmAutoPilot.h"
#include "bodies/ObjEdit.h"
#include "bodies/frmDeleteObjects.h"
#include "engine/autopilot.h"
#include "files/situation.h"
#include "overlays/captions.h"
#include "overlays/frmAddCaption.h"
#include "platform/core/elide.h"
#include "platform/core/textfile.h"
#include "program_fixture.h"
#include "support/bodies.h"
#include "platform/qt/windowregistry.h"
#include "support/windows.h"

namespace {

// Where a window shows text, and what it shows there.
std::vector<std::pair<std::string, QString>> ShownTexts(QWidget* window) {
    // Each entry pairs a widget's object name and a word for the kind of text with the text
    // itself, so a failed bound can say which widget broke it.
    std::vector<std::pair<std::string, QString>> texts;
    auto add = [&](const QObject* o, const char* what, const QString& s) {
        texts.emplace_back(o->objectName().toStdString() + " " + what, s);
    };
    add(window, "title", window->windowTitle());
    // findChildren goes down through all descendants but leaves out the window itself, which is
    // added so that its own actions are read too.
    QList<QWidget*> all = window->findChildren<QWidget*>();
    all.push_back(window);
    for (QWidget* w : all) {
        if (auto* l = qobject_cast<QLabel*>(w)) add(l, "label", l->text());
        if (auto* b = qobject_cast<QAbstractButton*>(w)) add(b, "button", b->text());
        if (auto* g = qobject_cast<QGroupBox*>(w)) add(g, "frame", g->title());
        if (auto* e = qobject_cast<QLineEdit*>(w)) add(e, "box", e->text());
        if (auto* e = qobject_cast<QPlainTextEdit*>(w)) add(e, "text", e->toPlainText());
        // The current text is read apart from the entries, since an editable box can show a text
        // that is in none of them.
        if (auto* c = qobject_cast<QComboBox*>(w)) {
            add(c, "list box", c->currentText());
            for (int i = 0; i < c->count(); ++i) add(c, "list entry", c->itemText(i));
        }
        if (auto* l = qobject_cast<QListWidget*>(w))
            for (int i = 0; i < l->count(); ++i) add(l, "list entry", l->item(i)->text());
        // A menu is a widget as well, so a menu below the window gives up its entries through its
        // own actions.
        for (const QAction* a : w->actions()) add(a, "menu entry", a->text());
    }
    return texts;
}

// The three long texts have a 300000-character filler between a start and an end of their own, so
// a text shortened in the middle can be told from one cut off at the end.
class LongTextsTest : public ProgramTest {
protected:
    // Long enough that a copy per widget would show, short enough for a
    // test: the bound does not depend on the length.
    const std::string longName = "Comet " + std::string(300000, 'n') + " tail";
    const std::string longComment = "note " + std::string(300000, 'c') + " end";
    const std::string longCaption = "caption " + std::string(300000, 'x') + " end";

    // The bound is inclusive. QString counts UTF-16 units, which for these ASCII texts is the same
    // as characters.
    static void ExpectBounded(QWidget* window, const std::string& name) {
        for (const auto& [where, text] : ShownTexts(window))
            EXPECT_LE(static_cast<std::size_t>(text.size()), platform::kShownChars) << name << ": " << where;
    }
};

// The situation is saved and loaded before the windows open, so the name they show has been
// through the file. Three editors then apply without touching the long texts, and a second save is
// searched for them.
TEST_F(LongTextsTest, EveryWindowShowsALongNameBoundedAndTheFileKeepsItWhole) {
    auto form = Start();
    form->mnuNew_Click();
    const int comet = testsupport::AddBody(longName, 1, 1.5e8, 0, 0, 0, 30, 0);
    Module1::Bodies.objref[comet] = "Sun";
    const int moon = testsupport::AddBody("Moon", 0.01, 1.504e8, 0, 0, 0, 31, 0);
    // The long name now stands in two places, as the comet's own name and as the moon's reference,
    // and both must survive the edits below.
    Module1::Bodies.objref[moon] = longName;
    Module1::Bodies.focusobj = comet;
    Module1::View.llabels = true;
    engine::InsertAutopilotCommand(Module1::Autopilot, Module1::MakeDateText(5000) + " Pause", 5000, longComment);
    Module1::ResetObjectLabels();
    Module1::RefreshObjectLists();
    // The file name is long too, 3 + 200 + 5 = 208 characters, yet below the 255 that common file
    // systems allow.
    const std::string path = (dir_ / ("sit" + std::string(200, 'p') + ".orvl")).string();
    ASSERT_TRUE(Module1::SaveSituation(path));
    ASSERT_EQ(Module1::OpenSituation(path), Module1::OpenResult::Loaded);
    ASSERT_EQ(Module1::Bodies.objname[comet], longName);
    // The caption editor's OK, further down, must leave this same caption 1 whole.
    if (overlays::CaptionLabel* c = overlays::labelCaption(1)) c->SetText(longCaption);

    for (const MenuEntry entry : {MenuEntry::mnuFocusObject, MenuEntry::mnuRefBoxS, MenuEntry::mnuAddOEB, MenuEntry::mnuOrbitRef1, MenuEntry::mnuAddThrustBox,
                              MenuEntry::mnuShowControlPanel, MenuEntry::mnuSpectrum, MenuEntry::mnuOutputFile, MenuEntry::mnuSystemicOutputFile,
                              MenuEntry::mnuEditObjectElements, MenuEntry::mnuAutoPilot, MenuEntry::mnuAddCaption})
        form->MenuItem(entry)->trigger();
    // Opened on the comet, so that the editor's name box has the long name to shorten.
    platform::Windows().OpenOn(platform::Win::ObjEdit, comet);
    // Declared after form, the dialog is destroyed before it when the test ends.
    frmDeleteObjects deletion(form.get());
    deletion.show();
    if (form->Hooks().refreshInstruments) form->Hooks().refreshInstruments();

    int windows = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible()) continue;
        ++windows;
        ExpectBounded(w, w->windowTitle().toStdString());
    }
    // Twelve menu entries and two windows opened directly make 14. Without this count, entries
    // that opened nothing would leave the loop little to check and the test would still pass.
    EXPECT_GE(windows, 14);
    for (int i = 1; i <= Module1::Bodies.objects; ++i)
        EXPECT_LE(static_cast<std::size_t>(form->ObjectLabels()[i].Caption().size()), platform::kShownChars) << i;
    // The title and the lists show the start and the end of the name.
    ObjEdit* edit = platform::Windows().Find<ObjEdit>(platform::Win::ObjEdit);
    ASSERT_NE(edit, nullptr);
    const QString shown = edit->Combo1->currentText();
    EXPECT_TRUE(shown.startsWith("Comet nnn"));
    EXPECT_TRUE(shown.endsWith("nnn tail"));

    // An edit applied elsewhere in the editor keeps the whole name, and the
    // autopilot editor's Replace the whole comment.
    edit->Text1->setText("2");
    edit->Apply_Click();
    // The editor's box shows only the shortened name, so an Apply that stored what the box shows
    // would lose the middle of the name here, or in the moon's reference to it.
    EXPECT_EQ(Module1::Bodies.objname[comet], longName);
    EXPECT_EQ(Module1::Bodies.objref[moon], longName);
    autopilot::frmAutoPilot* pilot = testsupport::Opened<autopilot::frmAutoPilot>(platform::Win::frmAutoPilot);
    // Rows count from 0 and commands from 1, so row 0 is the command whose comment is
    // ApcComment[1]. Setting the row in code sends no click, hence the handler is called by hand.
    pilot->ListOfCommands->setCurrentRow(0);
    pilot->ListOfCommands_Click();
    pilot->btnEdit_Click();
    pilot->btnReplace_Click();
    EXPECT_EQ(Module1::Autopilot.ApcComment[1], longComment);
    auto* captionEditor = platform::Windows().Find<overlays::frmAddCaption>(platform::Win::frmAddCaption);
    ASSERT_NE(captionEditor, nullptr);
    captionEditor->btnOK_Click();
    EXPECT_EQ(overlays::labelCaption(1)->Text(), longCaption);

    ASSERT_TRUE(Module1::SaveSituation(path));
    std::string bytes;
    ASSERT_TRUE(platform::ReadFileBytes(path, bytes));
    // The line ends on both sides make the name match only as a whole line of the file, neither
    // shortened nor joined to other text.
    EXPECT_NE(bytes.find("\r\n" + longName + "\r\n"), std::string::npos);
    EXPECT_NE(bytes.find(longComment), std::string::npos);
    form->close();
}

}  // namespace
