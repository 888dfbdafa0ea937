/*
 * Asks whether to try a denied file again or to give up the output table, and hands the choice
 * back as a return value. Ask builds the dialog on the stack, runs it modally and then reads the
 * answer that the two button handlers leave behind. That answer starts as Retry, so a dismissal
 * that reaches neither handler also reads as Retry.
 */
#include "instruments/frmOutputFileError.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/qt/prompts.h"
#include "platform/qt/showntext.h"
#include "platform/qt/windowkeys.h"

engine::DeniedAnswer frmOutputFileError::Ask(const std::string& path, QWidget* owner) {
    frmOutputFileError prompt(owner);
    prompt.lblOpFile->setText(platform::ShownText(path));
    platform::RunModal(prompt);
    return prompt.Answer();
}

frmOutputFileError::frmOutputFileError(QWidget* owner) : QDialog(owner) {
    platform::UseWindowKeys(this);
    setObjectName("frmOutputFileError");
    setWindowTitle("Output File Error");
    if (owner) setWindowIcon(owner->windowIcon());
    Label2 = new QLabel("ERROR: Permission denied.  Orvalon can not open the file", this);
    lblOpFile = new QLabel(this);
    lblOpFile->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Label3 = new QLabel("Please make sure the file is not opened in another application.", this);
    brnRetry = new QPushButton("Retry", this);
    btnCancel = new QPushButton("Cancel Output File", this);
    Label2->setObjectName("Label2");
    lblOpFile->setObjectName("lblOpFile");
    Label3->setObjectName("Label3");
    brnRetry->setObjectName("brnRetry");
    btnCancel->setObjectName("btnCancel");

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(brnRetry);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label2);
    layout->addWidget(lblOpFile);
    layout->addWidget(Label3);
    layout->addLayout(buttons);
    // The window is held at its layout's size hint, so it grows to fit the path that Ask sets
    // after construction.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(brnRetry, &QPushButton::clicked, this, [this] { brnRetry_Click(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancel_Click(); });
}

void frmOutputFileError::brnRetry_Click() {
    // The answer is set before done ends the modal run, because Ask reads it and not the dialog's
    // result code.
    answer_ = engine::DeniedAnswer::Retry;
    done(QDialog::Accepted);
}

void frmOutputFileError::btnCancel_Click() {
    answer_ = engine::DeniedAnswer::Cancel;
    done(QDialog::Rejected);
}
