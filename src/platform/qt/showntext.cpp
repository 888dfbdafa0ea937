#include "platform/qt/showntext.h"

#include <string>

namespace platform {

QString ShownText(std::string_view text) {
    const std::string kept = ElideForDisplay(text);
    return QString::fromUtf8(kept.data(), static_cast<qsizetype>(kept.size()));
}

bool ShowsText(const QString& shown, std::string_view text) {
    const QByteArray utf8 = shown.toUtf8();
    return ShowsText(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())), text);
}

}  // namespace platform
