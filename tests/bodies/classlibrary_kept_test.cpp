// Classes added while another program holds the class library are the
// user's classes at once: the class dialog lists them, whether they wait in
// memory or, after the program ended with the library held, on disk; and
// once the library is free each is listed once.
#include <QComboBox>
#include <QLineEdit>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "bodies/CreateObjectClass.h"
#include "bodies/classlibrary.h"
#include "bodies_fixture.h"
#include "platform/core/append.h"
#include "platform/core/keptstore.h"
#include "platform/qt/windowregistry.h"
#include "support/temp_folder.h"
#include "support/windows.h"

namespace {

class KeptClassesTest : public BodiesTest {
protected:
    void SetUp() override {
        BodiesTest::SetUp();
        platform::DropKeptAppends();
        folder_.Make("keptclasses");
    }
    void TearDown() override {
        Close();
        platform::DropKeptAppends();
        BodiesTest::TearDown();
    }
    static void Close() {
        if (auto* d = platform::Windows().Find<CreateObjectClass>(platform::Win::CreateObjectClass)) d->Unload();
    }
    // The classes the dialog lists when it opens.
    static std::vector<std::string> Listed() {
        Close();
        auto* d = testsupport::Obtained<CreateObjectClass>(platform::Win::CreateObjectClass);
        std::vector<std::string> names;
        for (int i = 0; i < d->Combo2->count(); ++i) names.push_back(d->Combo2->itemText(i).toStdString());
        Close();
        return names;
    }

    TempProgramFolder folder_;
};

TEST_F(KeptClassesTest, ClassesWaitingForTheLibraryAreListed) {
    const std::string library = bodies::ClassLibraryPath();
    ASSERT_TRUE(bodies::AppendClassRecord(library, bodies::ClassRecord{"Belt_A", "Sun", 3}));
    const int holder = ::open(library.c_str(), O_RDONLY);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    auto* d = testsupport::Obtained<CreateObjectClass>(platform::Win::CreateObjectClass);
    d->Text9->setText("Belt_B");
    ASSERT_TRUE(d->Apply_Click());
    const std::vector<std::string> both{"Belt_A", "Belt_B"};
    EXPECT_EQ(Listed(), both) << "kept in memory";

    // The program ends with the library held: a later start lists the class
    // from the store, before and after taking the store up.
    platform::FlushKeptAppends(0);
    platform::DropKeptAppends();
    EXPECT_EQ(Listed(), both) << "stored on disk";
    EXPECT_EQ(platform::ClaimStoredAppends(), "");
    EXPECT_EQ(Listed(), both) << "taken up";

    ::close(holder);
    for (int k = 0; k < 10 && platform::KeptAppendBytes() > 0; ++k) platform::RetryKeptAppends();
    EXPECT_EQ(platform::KeptAppendBytes(), 0u);
    EXPECT_EQ(bodies::ReadClassLibrary(library).size(), 2u);
    EXPECT_EQ(Listed(), both) << "added to the file, and listed once";
}

}  // namespace
