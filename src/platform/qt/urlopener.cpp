#include "platform/qt/urlopener.h"

#include <QDesktopServices>
#include <QUrl>

namespace platform {
namespace {
UrlResponder urlResponder;
}

void SetUrlResponder(UrlResponder r) { urlResponder = std::move(r); }

bool OpenUrl(const std::string& url) {
    if (urlResponder) return urlResponder(url);
    return QDesktopServices::openUrl(QUrl::fromUserInput(QString::fromStdString(url)));
}

}  // namespace platform
