// Once the watch is in, a window that hides takes its open popups with it:
// a list of its own with no parent that stands in for one of its boxes, and
// the menus and lists Qt closes with their windows anyway.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QStringList>
#include <QVBoxLayout>

#include "platform/qt/popups.h"
#include "support/qt_app.h"

namespace {


TEST(PopupsWithTheirWindows, AWindowThatHidesClosesItsOpenPopupsAndNoOthers) {
    TestApp();
    platform::KeepPopupsWithTheirWindows();
    QWidget window, other;
    auto* list = new QComboBox(&window);
    list->addItems({"January", "February"});
    auto* name = new QLineEdit(&window);
    auto* completer = new QCompleter(QStringList{"existing.orvl", "earlier.orvl"}, name);
    name->setCompleter(completer);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(list);
    layout->addWidget(name);
    other.show();

    struct Case {
        const char* what;
        std::function<QWidget*()> open;  // the popup's window
    };
    // A list of its own standing in for the name box, with no parent and no
    // completer watching the box: only the watch takes it along.
    QListWidget ownList;
    ownList.setWindowFlags(Qt::Popup);
    ownList.addItem("existing.orvl");
    ownList.setFocusProxy(name);
    auto* menu = new QMenu(&window);
    menu->addAction("Open");
    const Case cases[] = {
        {"a menu",
         [&] {
             menu->popup(window.mapToGlobal(QPoint(10, 10)));
             return menu;
         }},
        {"a list of its own with no parent",
         [&] {
             ownList.show();
             return &ownList;
         }},
        {"a drop-down list",
         [&] {
             list->showPopup();
             return list->view()->window();
         }},
        {"a completion list",
         [&] {
             name->setFocus();
             completer->complete();
             return completer->popup();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window.show();
        QApplication::processEvents();
        const QPointer<QWidget> popup = c.open();
        ASSERT_TRUE(testsupport::IsShown(popup)) << "it did not open";
        // Another window hiding leaves it open.
        other.hide();
        QApplication::processEvents();
        EXPECT_TRUE(testsupport::IsShown(popup)) << "another window's hiding closed it";
        other.show();
        window.hide();
        QApplication::processEvents();
        EXPECT_FALSE(testsupport::IsShown(popup)) << "it outlived its window's showing";
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    }
}

}  // namespace
