#pragma once
// What answers the platform layer's prompts, dialogs and links in place of
// the user, and the screens a test lays out: empty in the program, so the
// real windows open and the real screens count; a test installs what it
// wants. Module1::ResetAllState leaves them alone: whoever installs one takes
// it out again. Beside them, the filter that keeps every window on those
// screens, made once for the whole run.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>

#include "platform/qt/colordialog.h"
#include "platform/qt/fontdialog.h"
#include "platform/qt/prompts.h"
#include "platform/qt/urlopener.h"

namespace platform {

struct ResponderState {
    PromptResponder prompt;
    FileDialogResponder fileDialog;
    ModalResponder modal;
    ColorResponder color;
    FontResponder font;
    UrlResponder url;
    QList<QRect> screenAreas;  // SetScreenAreasForTesting
    QPointer<QObject> screenKeeper;  // KeepWindowsOnScreen
};

extern ResponderState Responders;

}  // namespace platform
