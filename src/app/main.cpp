#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QStringList>

#include <cstdlib>
#include <string>

#include "app/wiring.h"
#include "mainwindow/Form1.h"
#include "platform/core/progfolder.h"

namespace {

// Stored window positions only work on X11; a Wayland session runs the
// program through its X server unless the user chose a platform.
void PreferX11OnWayland() {
    if (std::getenv("QT_QPA_PLATFORM")) return;
    const char* session = std::getenv("XDG_SESSION_TYPE");
    const bool wayland = std::getenv("WAYLAND_DISPLAY") || (session && std::string(session) == "wayland");
    if (wayland && std::getenv("DISPLAY")) ::setenv("QT_QPA_PLATFORM", "xcb", 0);
}

}  // namespace

int main(int argc, char** argv) {
    PreferX11OnWayland();
    QApplication app(argc, argv);
    QApplication::setApplicationName("Orvalon");
    // Start-up makes the program folder current; a relative path on the
    // command line means one relative to where the program was started.
    const std::string startFolder = QDir::currentPath().toStdString();
    const std::string exeDir = QCoreApplication::applicationDirPath().toStdString();
    const std::string dataDir =
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString();
    platform::SetProgramFolder(platform::ChooseProgramFolder(exeDir, dataDir));
    platform::SetExecutableFolder(exeDir);
    platform::SetUserDataFolder(dataDir);

    QStringList args = QCoreApplication::arguments();
    args.removeFirst();

    Form1 w;
    WireProgram(w);
    w.SetCommandLine(args.join(' ').toStdString(), startFolder);
    w.Form_Load();
    // Closed during start-up (while its prompt was open): the main event
    // loop must not start, or the process would stay behind the closed window.
    if (w.ShutDownDone()) return 0;
    return QApplication::exec();
}
