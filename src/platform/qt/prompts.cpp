#include "platform/qt/prompts.h"

#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>

#include <string_view>

#include "platform/qt/keyboard.h"
#include "platform/qt/modalbox.h"
#include "platform/qt/responders.h"
#include "platform/qt/windowregistry.h"

namespace platform {
void SetModalResponder(ModalResponder r) { Responders.modal = std::move(r); }

int RunModal(QDialog& dialog) {
    const KeyboardReturn back(dialog.parentWidget());
    if (!Responders.modal) return RunModalBox(dialog, dialog.parentWidget());
    AnswerInPlace([&] { Responders.modal(dialog); });
    return dialog.result();
}

void SetPromptResponder(PromptResponder r) { Responders.prompt = std::move(r); }
void SetFileDialogResponder(FileDialogResponder r) { Responders.fileDialog = std::move(r); }

MsgResult MsgBox(const std::string& text, const std::string& title, MsgButtons buttons, QWidget* parent) {
    const KeyboardReturn back(parent);
    const std::string shown = ElideMessage(text);
    const std::string shownTitle = ElideForDisplay(std::string_view(title).substr(0, title.find('\n')));
    if (Responders.prompt) return AnswerInPlace([&] { return Responders.prompt(PromptRequest{shown, shownTitle, buttons}); });
    QMessageBox::StandardButtons qb = QMessageBox::Ok;
    // What a box closed without an answer (the program ended meanwhile)
    // says: the answer that does nothing.
    MsgResult none = MsgResult::Ok;
    switch (buttons) {
        case MsgButtons::Ok: break;
        case MsgButtons::YesNo:
        case MsgButtons::YesNoDefaultNo:
            qb = QMessageBox::Yes | QMessageBox::No;
            none = MsgResult::No;
            break;
        case MsgButtons::OkCancel:
            qb = QMessageBox::Ok | QMessageBox::Cancel;
            none = MsgResult::Cancel;
            break;
        case MsgButtons::RetryCancel:
            qb = QMessageBox::Retry | QMessageBox::Cancel;
            none = MsgResult::Cancel;
            break;
        case MsgButtons::YesNoCancel:
            qb = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
            none = MsgResult::Cancel;
            break;
    }
    // Its owner may take it along if it goes while the box is open.
    const QPointer<QMessageBox> box =
        new QMessageBox(buttons == MsgButtons::Ok ? QMessageBox::Information : QMessageBox::Question,
                        QString::fromStdString(shownTitle), QString::fromStdString(shown), qb, parent);
    // Texts may carry names from someone else's file: never markup.
    box->setTextFormat(Qt::PlainText);
    // A question a file may bring up again and again: the keys pressed
    // without reading answer No.
    if (buttons == MsgButtons::YesNoDefaultNo) {
        box->setDefaultButton(QMessageBox::No);
        box->setEscapeButton(QMessageBox::No);
    }
    RunModalBox(*box, parent);
    if (!box) return none;
    const QMessageBox::StandardButton answer = box->standardButton(box->clickedButton());
    delete box.data();
    switch (answer) {
        case QMessageBox::Ok: return MsgResult::Ok;
        case QMessageBox::Yes: return MsgResult::Yes;
        case QMessageBox::No: return MsgResult::No;
        case QMessageBox::Cancel: return MsgResult::Cancel;
        case QMessageBox::Retry: return MsgResult::Retry;
        default: return none;
    }
}

std::string FileDialog(const FileDialogRequest& req, QWidget* parent) {
    const KeyboardReturn back(parent);
    if (Responders.fileDialog) return AnswerInPlace([&] { return Responders.fileDialog(req); });
    QString start = QString::fromStdString(req.directory);
    if (!req.fileName.empty()) {
        start = start.isEmpty() ? QString::fromStdString(req.fileName)
                                : start + "/" + QString::fromStdString(req.fileName);
    }
    QFileDialog dialog(parent, QString::fromStdString(req.title), start, QString::fromStdString(req.filter));
    dialog.setAcceptMode(req.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(req.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The chooser's own question whether to replace a file would be a box
    // outside the program's: Ctrl+Q and closing the main window would not
    // reach through it. It is asked as every question is.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    for (;;) {
        if (RunModalBox(dialog, parent) != QDialog::Accepted) return {};
        const QStringList chosen = dialog.selectedFiles();
        if (chosen.isEmpty()) return {};
        const QFileInfo file(chosen.first());
        if (!req.save || !file.exists()) return chosen.first().toStdString();
        const std::string question = file.fileName().toStdString() + " already exists.\nDo you want to replace it?";
        if (MsgBox(question, req.title, MsgButtons::YesNoDefaultNo, parent) == MsgResult::Yes)
            return chosen.first().toStdString();
        // A No is the way back to the chooser, unless the program is ending.
        const QWidget* main = Windows().Main();
        if (!main || !main->isVisible()) return {};
    }
}

}  // namespace platform
