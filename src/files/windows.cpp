/*
 * Adds the autosave, description and screen saver settings windows to the shared window registry,
 * each with its own way of being made.
 */
#include "files/windows.h"

#include "files/frmAutoSave.h"
#include "files/frmDescription.h"
#include "files/frmScreenSaverSettings.h"
#include "files/screensaver.h"
#include "platform/qt/windowregistry.h"

namespace files {

void AddWindowRows() {
    auto& windows = platform::Windows();
    windows.Add(platform::Win::frmAutoSave, platform::OwnedDialog<frmAutoSave>(false));
    platform::WindowKind description = platform::OwnedDialog<frmDescription>();
    // Replaces the maker that OwnedDialog supplied, so it has to be set before the row is moved
    // into the registry.
    description.make = [](QWidget& main) -> QWidget* {
        auto* d = new frmDescription(&main);
        // Qt deletes the dialog once it closes, so a pointer to it must not be kept beyond that.
        d->setAttribute(Qt::WA_DeleteOnClose);
        return d;
    };
    windows.Add(platform::Win::frmDescription, std::move(description));
    windows.Add(platform::Win::frmScreenSaverSettings,
                platform::ModalDialog<frmScreenSaverSettings>([](frmScreenSaverSettings& d) { d.Form_Load(); },
                                                              [] { ScreenSaverQuit(); }));
}

}  // namespace files
