#include "platform/qt/prompts.h"

#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

#include <string_view>

#include "platform/core/modal.h"
#include "platform/qt/keyboard.h"
#include "platform/qt/questionbox.h"
#include "platform/qt/responders.h"

namespace platform {
void SetModalResponder(ModalResponder r) { Responders.modal = std::move(r); }

int RunModal(QDialog& dialog) {
    // Such a window may be shown from inside a pass (the output file's error
    // prompt): no slice may start while it is open.
    const ModalScope open;
    const KeyboardReturn back(dialog.parentWidget());
    if (!Responders.modal) return dialog.exec();
    Responders.modal(dialog);
    return dialog.result();
}

void SetPromptResponder(PromptResponder r) { Responders.prompt = std::move(r); }
void SetFileDialogResponder(FileDialogResponder r) { Responders.fileDialog = std::move(r); }

MsgResult MsgBox(const std::string& text, const std::string& title, MsgButtons buttons, QWidget* parent) {
    // A test's responder stands for the user at the open box, so it counts
    // as an open prompt too.
    const ModalScope open;
    const KeyboardReturn back(parent);
    const std::string shown = ElideMessage(text);
    const std::string shownTitle = ElideForDisplay(std::string_view(title).substr(0, title.find('\n')));
    if (Responders.prompt) return Responders.prompt(PromptRequest{shown, shownTitle, buttons});
    QMessageBox::StandardButtons qb = QMessageBox::Ok;
    switch (buttons) {
        case MsgButtons::Ok: qb = QMessageBox::Ok; break;
        case MsgButtons::YesNo:
        case MsgButtons::YesNoDefaultNo: qb = QMessageBox::Yes | QMessageBox::No; break;
        case MsgButtons::OkCancel: qb = QMessageBox::Ok | QMessageBox::Cancel; break;
        case MsgButtons::RetryCancel: qb = QMessageBox::Retry | QMessageBox::Cancel; break;
        case MsgButtons::YesNoCancel: qb = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
    }
    const bool leavesExitOpen = buttons == MsgButtons::YesNoDefaultNo;
    QMessageBox box(buttons == MsgButtons::Ok ? QMessageBox::Information : QMessageBox::Question,
                    QString::fromStdString(shownTitle), QString::fromStdString(shown), qb,
                    leavesExitOpen ? nullptr : parent);
    // Texts may carry names from someone else's file: never markup.
    box.setTextFormat(Qt::PlainText);
    if (leavesExitOpen) return AskLeavingExitOpen(box, parent) ? MsgResult::Yes : MsgResult::No;
    switch (box.exec()) {
        case QMessageBox::Yes: return MsgResult::Yes;
        case QMessageBox::No: return MsgResult::No;
        case QMessageBox::Cancel: return MsgResult::Cancel;
        case QMessageBox::Retry: return MsgResult::Retry;
        default: return MsgResult::Ok;
    }
}

std::string FileDialog(const FileDialogRequest& req, QWidget* parent) {
    const ModalScope open;
    const KeyboardReturn back(parent);
    if (Responders.fileDialog) return Responders.fileDialog(req);
    QString start = QString::fromStdString(req.directory);
    if (!req.fileName.empty()) {
        start = start.isEmpty() ? QString::fromStdString(req.fileName)
                                : start + "/" + QString::fromStdString(req.fileName);
    }
    const QString title = QString::fromStdString(req.title);
    const QString filter = QString::fromStdString(req.filter);
    const QString chosen = req.save ? QFileDialog::getSaveFileName(parent, title, start, filter)
                                    : QFileDialog::getOpenFileName(parent, title, start, filter);
    return chosen.toStdString();
}

}  // namespace platform
