/*
 * Hands an address to the installed responder when there is one, otherwise to the desktop,
 * completing loosely typed input first.
 */
#include "platform/qt/urlopener.h"

#include <QDesktopServices>
#include <QUrl>

#include "platform/qt/responders.h"

namespace platform {

void SetUrlResponder(UrlResponder r) { Responders.url = std::move(r); }

bool OpenUrl(const std::string& url) {
    if (Responders.url) return Responders.url(url);
    return QDesktopServices::openUrl(QUrl::fromUserInput(QString::fromStdString(url)));
}

}  // namespace platform
