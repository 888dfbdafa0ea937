/*
 * Copies the decimal and group marks of the default QLocale into the display marks, as UTF-8.
 */
#include "platform/qt/events.h"

#include <QLocale>

#include "platform/core/numtext.h"

namespace platform {

void UseLocaleDisplayMarks() {
    const QLocale loc;
    DisplayMarks m;
    m.decimal = loc.decimalPoint().toStdString();
    m.group = loc.groupSeparator().toStdString();
    SetDisplayMarks(m);
}

}  // namespace platform
