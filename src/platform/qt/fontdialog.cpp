#include "platform/qt/fontdialog.h"

#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/qt/responders.h"
#include "platform/qt/rgbcolor.h"

namespace platform {

void SetFontResponder(FontResponder r) { Responders.font = std::move(r); }

std::optional<FontChoice> ChooseFont(const FontChoice& initial, QWidget* parent) {
    if (Responders.font) return Responders.font(initial);

    QFont start(QString::fromStdString(initial.name));
    if (initial.size > 0) start.setPointSizeF(initial.size);
    start.setBold(initial.bold);
    start.setItalic(initial.italic);
    start.setStrikeOut(initial.strikethru);
    start.setUnderline(initial.underline);

    // The font page has the effects; a colour button beside OK and Cancel
    // picks the text colour.
    QDialog dialog(parent);
    dialog.setWindowTitle("Font");
    auto* fonts = new QFontDialog(start, &dialog);
    fonts->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    fonts->setWindowFlags(Qt::Widget);
    QColor color = FromRgb(initial.color);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    auto* colorButton = buttons->addButton("Color...", QDialogButtonBox::ActionRole);
    QObject::connect(colorButton, &QPushButton::clicked, &dialog, [&] {
        const QColor c = QColorDialog::getColor(color, &dialog);
        if (c.isValid()) color = c;
    });
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(fonts);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;

    const QFont f = fonts->currentFont();
    FontChoice out;
    out.name = f.family().toStdString();
    out.size = f.pointSizeF();
    out.bold = f.bold();
    out.italic = f.italic();
    out.strikethru = f.strikeOut();
    out.underline = f.underline();
    out.color = ToRgb(color);
    return out;
}

}  // namespace platform
