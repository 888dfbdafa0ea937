/*
 * Checks how the program shows its help pages, its About box and its help window, and that the
 * shipped pages agree with the real menus. The fixture points the program at a temporary folder
 * and answers in place of the desktop, recording the addresses it is asked to open. A help command
 * looks at the page first, then offers it to the desktop, and shows it in its own browser if the
 * desktop declines; a page it cannot use ends in one message and goes to neither.
 */
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTextBrowser>

#include <fstream>
#include <set>
#include <string>

#include "overlays/frmHelp.h"
#include "overlays/help.h"
#include "overlays_fixture.h"
#include "platform/core/elide.h"
#include "platform/core/progfolder.h"
#include "platform/qt/urlopener.h"
#include "platform/qt/windowregistry.h"
#include "support/nonregular_files.h"

// The responder reads desktopOpens at the time of the call, so a test can change the desktop's
// answer after SetUp has run.
class HelpTest : public OverlaysTest {
protected:
    void SetUp() override {
        OverlaysTest::SetUp();
        platform::SetExecutableFolder(dir_.string());
        platform::SetUrlResponder([this](const std::string& url) {
            urls.push_back(url);
            return desktopOpens;
        });
    }
    // The responder holds a pointer to this fixture, so it has to be gone before the fixture is
    // destroyed.
    void TearDown() override {
        platform::SetUrlResponder({});
        platform::SetExecutableFolder("");
        OverlaysTest::TearDown();
    }
    // The stream is a temporary that closes at the end of the statement, so the page is complete
    // on disk before a menu command looks for it.
    void ShipPage() { std::ofstream(dir_ / "tutorials.html") << "<html><body><h1>Orvalon Help</h1></body></html>"; }
    std::vector<std::string> urls;
    bool desktopOpens = true;
};

TEST_F(HelpTest, BothEntriesOpenTheShippedPageInTheBrowser) {
    ShipPage();
    form->mnuOrvlHelp_Click();
    form->mnuOnlineHelp_Click();
    ASSERT_EQ(urls.size(), 2u);
    EXPECT_EQ(urls[0], urls[1]);
    EXPECT_TRUE(urls[0].starts_with("file://"));
    EXPECT_TRUE(urls[0].ends_with("/tutorials.html"));
    EXPECT_EQ(overlays::HelpBrowser(), nullptr);
    EXPECT_TRUE(messages.empty());
}

TEST_F(HelpTest, WhenTheDesktopSaysNoTheProgramShowsThePageItself) {
    ShipPage();
    desktopOpens = false;
    form->mnuOrvlHelp_Click();
    QTextBrowser* b = overlays::HelpBrowser();
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->toPlainText().contains("Orvalon Help"));
    EXPECT_TRUE(messages.empty());
    b->close();
}

// No address was recorded, so the missing file is noticed before the desktop is asked at all.
TEST_F(HelpTest, AMissingPageIsReportedNotCrashed) {
    form->mnuOnlineHelp_Click();
    EXPECT_TRUE(urls.empty());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("tutorials.html"), std::string::npos);
}

TEST_F(HelpTest, APageThatIsNoRegularFileIsShownNowhere) {
    const std::string page = (dir_ / "tutorials.html").string();
    // Opening a named pipe to read waits until someone opens it to write, so code that opened the
    // page without looking at its kind first could hang here.
    MakePipe(page);
    const PipeWatchdog dog(page);
    // Both answers of the desktop must give the same result, because the kind of file is checked
    // before that answer matters.
    for (const bool desktop : {true, false}) {
        desktopOpens = desktop;
        messages.clear();
        form->mnuOrvlHelp_Click();
        EXPECT_TRUE(urls.empty());
        EXPECT_EQ(overlays::HelpBrowser(), nullptr);
        ASSERT_EQ(messages.size(), 1u);
        // The expected text goes through the same shortening as the message, so the length of the
        // temporary folder's path makes no difference.
        EXPECT_EQ(messages[0], platform::ElideMessage(page + " could not be read: it is a named pipe, not a file."));
    }
}

TEST_F(HelpTest, TheProgramsBrowserFollowsLinksOnlyToRegularFiles) {
    std::ofstream(dir_ / "tutorials.html") << "<html><body><a href=\"next.html\">next</a></body></html>";
    std::ofstream(dir_ / "next.html") << "<html><body><h1>Next Page</h1></body></html>";
    MakePipe((dir_ / "pipe.html").string());
    const PipeWatchdog dog((dir_ / "pipe.html").string());
    desktopOpens = false;
    form->mnuOrvlHelp_Click();
    QTextBrowser* b = overlays::HelpBrowser();
    ASSERT_TRUE(b);
    // Setting a relative source has the effect of a click on a link: it is resolved against the
    // page now shown, so next.html is found in the same folder.
    b->setSource(QUrl("next.html"));
    EXPECT_TRUE(b->toPlainText().contains("Next Page"));
    b->setSource(QUrl("pipe.html"));
    // The refused page must not leave the previous one standing as if the link had worked; what is
    // shown in its place is not fixed here.
    EXPECT_FALSE(b->toPlainText().contains("Next Page"));
    b->close();
}

TEST_F(HelpTest, TheAboutBoxShowsTheVersionAndNoSystemInformation) {
    form->MenuItem(MenuEntry::mnuAbout)->trigger();
    auto* a = platform::Windows().Find<overlays::frmAbout>(platform::Win::frmAbout);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->lblTitle->text().toStdString(), "Orvalon");
    EXPECT_EQ(a->lblVersion->text().toStdString(), overlays::VersionText());
    // Just the start of the version is fixed, so the last part can change without touching the
    // test.
    EXPECT_TRUE(overlays::VersionText().starts_with("Version 0.1."));
    form->MenuItem(MenuEntry::mnuAbout)->trigger();
    EXPECT_EQ(platform::Windows().Find<overlays::frmAbout>(platform::Win::frmAbout), a);  // no second box
    a->cmdSysInfo_Click();
    // One message in total: opening the box twice raised none, and the button gives this notice
    // instead of any details of the system.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "System Information Is Unavailable At This Time");
    a->cmdOK_Click();
    EXPECT_EQ(platform::Windows().Find<overlays::frmAbout>(platform::Win::frmAbout), nullptr);
}

TEST_F(HelpTest, TheHelpWindowsTopicsOpenTheirFrames) {
    // The window is given the form as its parent but lives on the stack; it is destroyed at the
    // end of the test, before the form, and takes itself off the parent's list of children.
    overlays::frmHelp help(form.get());
    help.OpenTopic("Open");
    help.OpenTopic("Keyboard Shortcuts");
    help.OpenTopic("Orient Prograde");  // opens nothing
    // Opening a second topic does not hide the first one's frame. The test asks isHidden because
    // the help window is never shown, and isVisible would be false for its children in any case.
    EXPECT_FALSE(help.Frame("FrameFileOpen")->isHidden());
    help.HideAllFrames();
    EXPECT_TRUE(help.Frame("FrameFileOpen")->isHidden());
    // Despite its name, HideAllFrames leaves the keyboard shortcuts visible.
    EXPECT_FALSE(help.Frame("FrameKeyboardShortcuts")->isHidden());
}

namespace {

// Every path a user can see on the menu bar, "Objects > Create Objects...",
// captions without their access-key marks.
void CollectMenuPaths(const QList<QAction*>& actions, const QString& prefix, std::set<std::string>& paths) {
    for (const QAction* a : actions) {
        // What the user cannot see does not count as a path, so a page that names a hidden entry
        // fails.
        if (!a->isVisible() || a->isSeparator()) continue;
        const QString path = prefix + QString(a->text()).remove('&');
        paths.insert(path.toStdString());
        // A submenu adds its own path first and then those of its entries, so "Objects" and
        // "Objects > Create Objects..." are both in the set.
        if (const QMenu* m = a->menu()) CollectMenuPaths(m->actions(), path + " > ", paths);
    }
}

}  // namespace

// The pages that ship beside the program name each menu entry as the menu
// bar shows it, and tell that bodies are made by Create Objects (the first
// of them about the floating focus point) and edited (not added) by the two
// editors.
TEST_F(HelpTest, ShippedPagesUseTheRealMenuNames) {
    std::set<std::string> paths;
    CollectMenuPaths(form->menuBar()->actions(), QString(), paths);
    // Proves that the walk reached the submenus; otherwise the failures below would seem to blame
    // the pages.
    ASSERT_TRUE(paths.count("Objects > Create Objects..."));

    // The lazy match ends at the first closing tag, so two marked names in a paragraph stay apart,
    // and the option lets a name run over a line break, which simplified() then turns into one
    // space.
    const QRegularExpression marked(R"re(<b class="menu">(.*?)</b>)re",
                                    QRegularExpression::DotMatchesEverythingOption);
    std::string tutorial;
    for (const char* page : {"tutorials.html", "menus.html", "shortcuts.html", "autopilot.html"}) {
        SCOPED_TRACE(page);
        // This reads the real pages from beside the test program, not from the temporary folder
        // that SetUp gives to the help commands.
        QFile f(QCoreApplication::applicationDirPath() + "/" + page);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "the build puts the pages beside the programs";
        const QString html = QString::fromUtf8(f.readAll());
        // Runs of white space are folded to one space, so the phrases looked up at the end are
        // found even where the page breaks the line inside them.
        if (std::string(page) == "tutorials.html") tutorial = html.simplified().toStdString();
        for (const char* gone : {"Edit Objects...", "Create Multiple Objects", "Save and Archive",
                                 "Edit Orbital Elements", "adds and changes bodies"})
            EXPECT_FALSE(html.contains(gone)) << gone;
        // Each pass must call next() exactly once, as it also moves the iterator on. "&amp;" is
        // replaced last, so an escaped "&amp;gt;" becomes the text "&gt;" and not an arrow.
        for (auto m = marked.globalMatch(html); m.hasNext();) {
            const QString path =
                m.next().captured(1).replace("&gt;", ">").replace("&amp;", "&").simplified();
            EXPECT_TRUE(paths.count(path.toStdString())) << path.toStdString();
        }
    }
    // The tutorial is still markup here, so the phrases are written with its entities and tags.
    for (const char* named : {"Objects &gt; Create Objects...", "Objects &gt; Edit Object (state vectors)...",
                              "renames the body", "add no bodies", "The first body of an empty situation",
                              "Reference object <b>Floating</b>"})
        EXPECT_NE(tutorial.find(named), std::string::npos) << named;
}
