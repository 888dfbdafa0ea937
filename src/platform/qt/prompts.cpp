#include "platform/qt/prompts.h"

#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

#include <string_view>
#include <vector>

#include "platform/core/modal.h"
#include "platform/qt/responders.h"

namespace platform {
namespace {

constexpr std::size_t kMaxLineChars = 200;
constexpr std::size_t kMaxLines = 30;
constexpr const char* kEllipsis = "\u2026";

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Byte offsets of the first n characters and of the last n characters of a
// UTF-8 line.
std::size_t HeadEnd(std::string_view s, std::size_t n) {
    std::size_t i = 0;
    for (std::size_t k = 0; k < n && i < s.size(); ++k) {
        ++i;
        while (i < s.size() && IsContinuation(s[i])) ++i;
    }
    return i;
}

std::size_t TailStart(std::string_view s, std::size_t n) {
    std::size_t i = s.size();
    for (std::size_t k = 0; k < n && i > 0; ++k) {
        --i;
        while (i > 0 && IsContinuation(s[i])) --i;
    }
    return i;
}

std::size_t CharCount(std::string_view s) {
    std::size_t n = 0;
    for (const char c : s) n += IsContinuation(c) ? 0 : 1;
    return n;
}

std::string ElideLine(std::string_view line) {
    if (line.size() <= kMaxLineChars || CharCount(line) <= kMaxLineChars) return std::string(line);
    const std::size_t keep = (kMaxLineChars - 1) / 2;
    const std::size_t head = HeadEnd(line, keep);
    const std::size_t tail = TailStart(line, keep);
    return std::string(line.substr(0, head)) + kEllipsis + std::string(line.substr(tail));
}

}  // namespace

std::string ElideMessage(const std::string& text) {
    std::vector<std::string_view> lines;
    std::string_view rest(text);
    for (;;) {
        const std::size_t end = rest.find('\n');
        lines.push_back(rest.substr(0, end));
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    // Past kMaxLines, the first half and the last lines stay around one
    // line holding the ellipsis.
    const std::size_t n = lines.size();
    const std::size_t head = n > kMaxLines ? kMaxLines / 2 : n;
    const std::size_t tailFrom = n > kMaxLines ? n - (kMaxLines - head - 1) : n;
    std::string out;
    for (std::size_t i = 0; i < n; ++i) {
        if (i > head && i < tailFrom) continue;
        if (i > 0) out += '\n';
        out += i == head && head < tailFrom ? std::string(kEllipsis) : ElideLine(lines[i]);
    }
    return out;
}

void SetModalResponder(ModalResponder r) { Responders.modal = std::move(r); }

int RunModal(QDialog& dialog) {
    // Such a window may be shown from inside a pass (the output file's error
    // prompt): no slice may start while it is open.
    const ModalScope open;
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
    const std::string shown = ElideMessage(text);
    const std::string shownTitle = ElideLine(title.substr(0, title.find('\n')));
    if (Responders.prompt) return Responders.prompt(PromptRequest{shown, shownTitle, buttons});
    QMessageBox::StandardButtons qb = QMessageBox::Ok;
    switch (buttons) {
        case MsgButtons::Ok: qb = QMessageBox::Ok; break;
        case MsgButtons::YesNo: qb = QMessageBox::Yes | QMessageBox::No; break;
        case MsgButtons::OkCancel: qb = QMessageBox::Ok | QMessageBox::Cancel; break;
        case MsgButtons::RetryCancel: qb = QMessageBox::Retry | QMessageBox::Cancel; break;
        case MsgButtons::YesNoCancel: qb = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
    }
    QMessageBox box(buttons == MsgButtons::Ok ? QMessageBox::Information : QMessageBox::Question,
                    QString::fromStdString(shownTitle), QString::fromStdString(shown), qb, parent);
    // Texts may carry names from someone else's file: never markup.
    box.setTextFormat(Qt::PlainText);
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
