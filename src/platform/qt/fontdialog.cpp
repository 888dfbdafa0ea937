#include "platform/qt/fontdialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

#include "platform/qt/colordialog.h"
#include "platform/qt/keyboard.h"
#include "platform/qt/modalbox.h"
#include "platform/qt/responders.h"
#include "platform/qt/rgbcolor.h"

namespace platform {

namespace {

// The font page is a part of the chooser's window, not a window of its own:
// as a dialog it would take Escape for itself and hide, leaving the chooser
// open and empty. Escape goes on to the chooser, which closes.
class FontPage : public QFontDialog {
public:
    using QFontDialog::QFontDialog;

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (e->matches(QKeySequence::Cancel)) {
            e->ignore();
            return;
        }
        QFontDialog::keyPressEvent(e);
    }
};

}  // namespace

void SetFontResponder(FontResponder r) { Responders.font = std::move(r); }

FontChoice ChoiceOfFont(const QFont& f, int32_t color) {
    FontChoice c;
    c.name = f.family().toStdString();
    c.size = f.pointSizeF();
    c.bold = f.bold();
    c.italic = f.italic();
    c.strikethru = f.strikeOut();
    c.underline = f.underline();
    c.color = color;
    return c;
}

QFont FontOfChoice(QFont f, const FontChoice& c) {
    if (!c.name.empty()) f.setFamily(QString::fromStdString(c.name));
    if (c.size > 0 && std::isfinite(c.size)) f.setPointSizeF(c.size);
    f.setBold(c.bold);
    f.setItalic(c.italic);
    f.setStrikeOut(c.strikethru);
    f.setUnderline(c.underline);
    return f;
}

std::optional<FontChoice> ChooseFont(const FontChoice& initial, QWidget* parent) {
    const KeyboardReturn back(parent);
    if (Responders.font) return AnswerInPlace([&] { return Responders.font(initial); });

    const QFont start = FontOfChoice(QFont(QString::fromStdString(initial.name)), initial);

    // The font page has the effects; a colour button beside OK and Cancel
    // picks the text colour.
    QDialog dialog(parent);
    dialog.setWindowTitle("Font");
    auto* fonts = new FontPage(start, &dialog);
    fonts->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    fonts->setWindowFlags(Qt::Widget);
    int32_t color = initial.color;
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    auto* colorButton = buttons->addButton("Color...", QDialogButtonBox::ActionRole);
    QObject::connect(colorButton, &QPushButton::clicked, &dialog, [&] {
        if (const auto c = ChooseColor(color, &dialog)) color = *c;
    });
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(fonts);
    layout->addWidget(buttons);
    if (RunModalBox(dialog, parent) != QDialog::Accepted) return std::nullopt;

    return ChoiceOfFont(fonts->currentFont(), color);
}

}  // namespace platform
