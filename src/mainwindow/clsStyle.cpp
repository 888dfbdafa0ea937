#include "mainwindow/clsStyle.h"

#include <QWidget>

#include "platform/qt/screenkeeper.h"

bool clsStyle::Titlebar() const {
    if (!client_) return false;
    return !client_->windowFlags().testFlag(Qt::FramelessWindowHint);
}

void clsStyle::SetTitlebar(bool on) {
    if (!client_ || Titlebar() == on) return;
    const bool wasVisible = client_->isVisible();
    // Changing the frame recreates the native window, which hides it.
    client_->setWindowFlag(Qt::FramelessWindowHint, !on);
    if (!wasVisible) return;
    client_->show();
    // The windows it owns must stay above it.
    platform::ReattachOwnedWindows(client_);
}
