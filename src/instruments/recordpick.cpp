/*
 * Guards a recording window's OK: a stale body list is refilled before the user is told, and a
 * sample count is read within fixed limits.
 */
#include "instruments/recordpick.h"

#include <QListWidget>

#include "mainwindow/bodypicklist.h"
#include "platform/qt/periodfield.h"
#include "platform/qt/prompts.h"

namespace instruments {

bool PickedBodiesCurrent(QListWidget* list, const std::string& caption, QWidget* window) {
    if (ui::BodyRefListCurrent(list)) return true;
    ui::FillBodyRefList(list);
    platform::MsgBox("The bodies have changed since this window opened. Please choose them again.", caption,
                     platform::MsgButtons::Ok, window);
    return false;
}

std::optional<int32_t> ReadMaxSamples(QLineEdit* box) {
    const auto max = platform::ReadWholeField(box, "Maximum data samples", INT32_MIN, INT32_MAX);
    if (!max) return std::nullopt;
    // The limits given to ReadWholeField are those of int32_t, so this cast loses nothing.
    return static_cast<int32_t>(*max);
}

}  // namespace instruments
