/*
 * Shows the help page and the About box. OpenHelpPage checks the page, offers it to the desktop,
 * and falls back on a browser window inside the program that loads local files under the same size
 * limit. That browser and frmAbout are each described by a WindowKind row, whose functions make,
 * fill and show the window for platform::Windows().
 */
#include "overlays/help.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

#include "files/filestate.h"
#include "mainwindow/Form1.h"
#include "overlays/dialogrow.h"
#include "platform/qt/textfit.h"
#include "platform/core/progfolder.h"
#include "platform/core/safeopen.h"
#include "platform/qt/placement.h"
#include "platform/qt/prompts.h"
#include "platform/qt/urlopener.h"
#include "platform/qt/windowregistry.h"

namespace overlays {

namespace {

// The help browser reads its pages, and what they link to, as the program
// reads every file: only regular files of a help page's size.
class HelpPageBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

protected:
    // A relative link is resolved against the page being shown: "img/a.png" on
    // /opt/app/tutorials.html becomes /opt/app/img/a.png. Local files are then read here under the
    // size limit, and other addresses go to the base class.
    QVariant loadResource(int type, const QUrl& name) override {
        const QUrl url = name.isRelative() ? source().resolved(name) : name;
        if (!url.isLocalFile()) return QTextBrowser::loadResource(type, name);
        std::string bytes;
        // An empty QVariant tells QTextBrowser that there is nothing to show for this name.
        if (!platform::ReadRegular(url.toLocalFile().toStdString(), platform::kMaxHelpPageBytes, bytes)) return {};
        // The length is passed explicitly, so image data with zero bytes in it is not cut short.
        return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }
};

}  // namespace

std::string HelpPagePath() { return platform::ExecutableFolder() + "/tutorials.html"; }

QTextBrowser* HelpBrowser() { return platform::Windows().Find<QTextBrowser>(platform::Win::HelpBrowser); }

platform::WindowKind HelpBrowserRow() {
    platform::WindowKind kind;
    kind.make = [](QWidget& main) -> QWidget* {
        auto* b = new HelpPageBrowser(&main);
        // A widget with a parent would otherwise be drawn inside the main window; this flag gives
        // it a window of its own while the parent still owns it.
        b->setWindowFlag(Qt::Window);
        b->setAttribute(Qt::WA_DeleteOnClose);
        b->setWindowTitle("Orvalon Help");
        b->resize(640, 520);
        b->setOpenExternalLinks(false);
        // The page itself has the keyboard (Enter follows a link), so Esc
        // closes the window as a shortcut of its own.
        auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), b);
        QObject::connect(esc, &QShortcut::activated, b, &QWidget::close);
        return b;
    };
    kind.keysOfItsOwn = true;
    // Beside the main window, below its menu bar.
    kind.load = [](QWidget& b) { platform::PlaceBesideOwner(&b); };
    return kind;
}

// Returns true as soon as one of the two browsers has taken the page. If the page fails the check,
// neither browser is tried and the user gets a message; path is used both for the check and for
// the file handed on.
bool OpenHelpPage(Form1& form, const std::string& path) {
    const QString file = QString::fromStdString(path);
    // Neither the desktop's browser nor the program's own is given anything
    // but a regular file of a page's size.
    const platform::RegularFile page = platform::OpenRegular(path, platform::OpenMode::Read, platform::kMaxHelpPageBytes);
    if (page && platform::OpenUrl(QUrl::fromLocalFile(file).toString().toStdString())) return true;
    // The desktop could not show it: the program's own browser reads the
    // same pages and follows their links.
    auto& windows = platform::Windows();
    if (page) {
        if (auto* b = windows.Obtain<QTextBrowser>(platform::Win::HelpBrowser)) {
            // The source is set before the window is opened, so it comes up with its page. The
            // load goes through HelpPageBrowser::loadResource, which reads the file again.
            b->setSource(QUrl::fromLocalFile(file));
            windows.Open(platform::Win::HelpBrowser);
            return true;
        }
    }
    // A missing or unreadable file gets a sentence that names the path; for other refusals the
    // reason given by OpenRegular is shown.
    const bool missing = page.refusal() == platform::OpenRefusal::Missing || page.refusal() == platform::OpenRefusal::Failed;
    platform::MsgBox(missing ? "The help page " + path + " could not be opened." : page.message(), "Orvalon Help",
                     platform::MsgButtons::Ok, &form);
    return false;
}

// The build gives the version; a compile without it shows 0.0.0.
std::string VersionText() {
#ifdef ORVALON_VERSION_MAJOR
    // Values 2, 1 and 0 give "Version 2.1.0". Only the major number is tested above, so a build
    // that defines it has to define the other two as well.
    return "Version " + std::to_string(ORVALON_VERSION_MAJOR) + "." + std::to_string(ORVALON_VERSION_MINOR) + "." +
           std::to_string(ORVALON_VERSION_PATCH);
#else
    return "Version 0.0.0";
#endif
}

// ---- About ---------------------------------------------------------------------


frmAbout::frmAbout(Form1& form) : QDialog(&form), form_(form) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("About Orvalon");
    auto* picIcon = new QLabel(this);
    picIcon->setPixmap(form.windowIcon().pixmap(32, 32));
    lblTitle = new QLabel("Orvalon", this);
    QFont big = lblTitle->font();
    // Relative to the dialog's own font: a 10 point font gives a 16 point title.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    lblTitle->setFont(big);
    lblVersion = new QLabel(this);
    // Makes a new line at each call, since one widget can stand in only one place of a layout.
    auto line = [this] {
        auto* l = new QFrame(this);
        l->setFrameShape(QFrame::HLine);
        l->setFrameShadow(QFrame::Sunken);
        return l;
    };
    cmdOK = new QPushButton("OK", this);
    cmdSysInfo = new QPushButton("&System Info...", this);
    auto* top = new QHBoxLayout;
    top->addWidget(picIcon);
    auto* texts = new QVBoxLayout;
    texts->addWidget(lblTitle);
    texts->addWidget(lblVersion);
    top->addLayout(texts, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdSysInfo);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addWidget(line());
    all->addStretch();
    all->addWidget(line());
    all->addLayout(buttons);
    // The box is at least as wide as its title needs.
    setMinimumWidth(std::max(fontMetrics().averageCharWidth() * 40, platform::TextRoom(this).width()));
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdSysInfo, &QPushButton::clicked, this, [this] { cmdSysInfo_Click(); });
}

platform::WindowKind frmAbout::WindowRow() {
    platform::WindowKind kind = DialogRow([](Form1& form) { return new frmAbout(form); }, &frmAbout::Form_Load);
    // The capture copies the load function set by DialogRow before this one replaces it, so the
    // inner call reaches the original and not itself. The width is measured again afterwards
    // because Form_Load has only then set the version text, which the constructor could not count.
    kind.load = [load = kind.load](QWidget& w) {
        load(w);
        w.setMinimumWidth(std::max(w.minimumWidth(), platform::TextRoom(&w).width()));
    };
    kind.open = [](QWidget& w) {
        w.show();
        w.raise();
    };
    return kind;
}

void frmAbout::Form_Load() {
    setWindowIcon(form_.windowIcon());
    lblVersion->setText(QString::fromStdString(VersionText()));
}

void frmAbout::cmdOK_Click() { close(); }

void frmAbout::closeEvent(QCloseEvent* e) {
    // Gives up the window's place in the registry before the base class handles the close, after
    // which Qt deletes the dialog.
    platform::Windows().Release(this);
    QDialog::closeEvent(e);
}
void frmAbout::cmdSysInfo_Click() { StartSysInfo(); }

bool frmAbout::GetKeyValue(long /*root*/, const std::string& /*key*/, const std::string& /*value*/,
                           std::string& result) {
    result.clear();
    return false;
}

void frmAbout::StartSysInfo() {
    constexpr long kLocalMachine = 0x80000002L;
    std::string path;
    if (GetKeyValue(kLocalMachine, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH", path)) return;
    // In screen-saver mode the function ends without a message box.
    if (Module1::Files.ScreenSaverMode) return;
    platform::MsgBox("System Information Is Unavailable At This Time", "About Orvalon", platform::MsgButtons::Ok,
                     this);
}

}  // namespace overlays
