#include <QApplication>
#include <QStandardPaths>

#include "mainwindow/Form1.h"
#include "platform/core/progfolder.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Orvalon");
    const std::string exeDir = QCoreApplication::applicationDirPath().toStdString();
    const std::string dataDir =
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString();
    platform::SetProgramFolder(platform::ChooseProgramFolder(exeDir, dataDir));

    Form1 w;
    w.Form_Load();
    w.show();
    return QApplication::exec();
}
