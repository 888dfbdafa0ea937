#pragma once
// The Help menu's pages and the About box. The program ships its own short
// help pages beside the executable ("tutorials.html" and the pages it links);
// both help entries open that page in the desktop's browser, or, when the
// desktop cannot, in a window of the program's own.
#include <QDialog>
#include <QString>

#include <string>
#include "platform/qt/windowregistry.h"

class Form1;
class QLabel;
class QPushButton;
class QTextBrowser;

namespace overlays {

// The shipped start page: "tutorials.html" in the executable's folder.
std::string HelpPagePath();
// Opens the page: the browser, else the program's own help browser, else a
// message that says it could not be shown. Returns whether a page is shown.
bool OpenHelpPage(Form1& form, const std::string& path);
// The help browser that stands in for the desktop's (nullptr when closed).
QTextBrowser* HelpBrowser();

// The version text of the About box: "Version " and major.minor.revision.
std::string VersionText();

// The help browser's row of platform::Windows(), Win::HelpBrowser.
platform::WindowKind HelpBrowserRow();

// The About box ("About Orvalon"), modeless; one at a time.
class frmAbout : public QDialog {
public:
    // Its row of platform::Windows(), Win::frmAbout.
    static platform::WindowKind WindowRow();

    void cmdOK_Click();
    void cmdSysInfo_Click();
    // Starts the system-information tool; there is no registry here, so its
    // look-ups find nothing and the message says it is unavailable.
    void StartSysInfo();
    // One registry value; always false without a registry.
    static bool GetKeyValue(long root, const std::string& key, const std::string& value, std::string& result);

    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdSysInfo = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    explicit frmAbout(Form1& form);
    void Form_Load();
    Form1& form_;
};

}  // namespace overlays
