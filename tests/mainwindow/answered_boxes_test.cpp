// A test's answer to a box stands for the user at the open box: while it
// answers, the box counts as open, and the run of passes waits as it waits
// for a box on the screen. Otherwise a test could start passes a user never
// could, in the middle of the code that asked.
#include <QDialog>

#include <functional>
#include <optional>
#include <string>

#include "engine/loop.h"
#include "form_fixture.h"
#include "platform/core/modal.h"
#include "platform/qt/colordialog.h"
#include "platform/qt/fontdialog.h"
#include "platform/qt/prompts.h"
#include "support/run_slices.h"

namespace {

class AnsweredBoxTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        form->SetCommandLine("", "/nowhere");
        form->Form_Load();
        form->StopTimer();
        // A run started here ends after its first slice.
        Module1::Loop.Paused = true;
        AddBody("Earth", 1e5, 0, 0);
    }
    void TearDown() override {
        platform::SetFileDialogResponder({});
        platform::SetModalResponder({});
        platform::SetColorResponder({});
        platform::SetFontResponder({});
        FormTest::TearDown();
    }

    // What the answer saw: the box counted as open, and the main window's
    // timer tick, which starts a run, starting none.
    struct Seen {
        bool answered = false;
        int depth = 0;
        bool runStarted = false;
    };
    void Answering() {
        seen.answered = true;
        seen.depth = platform::ModalDepth();
        const long long passes = Module1::Loop.PassCount;
        form->Timer1_Timer();
        seen.runStarted = Module1::Loop.RunActive || Module1::Loop.PassCount != passes;
    }
    Seen seen;
};

TEST_F(AnsweredBoxTest, EveryTestAnswerCountsAsAnOpenBoxAndNoRunStartsWhileItAnswers) {
    // Out of any box the same tick starts a run: what the answers must not
    // see.
    form->Timer1_Timer();
    ASSERT_TRUE(Module1::Loop.RunActive || Module1::Loop.PassCount > 0);
    ASSERT_TRUE(RunSlicesToEnd());

    struct Case {
        const char* what;
        std::function<void()> answerWith;  // installs the answer, which calls Answering
        std::function<void()> ask;         // what the program does that raises the box
    };
    const Case cases[] = {
        {"a message",
         [this] {
             platform::SetPromptResponder([this](const platform::PromptRequest&) {
                 Answering();
                 return platform::MsgResult::Ok;
             });
         },
         [] { platform::MsgBox("Something to say"); }},
        {"the file chooser",
         [this] {
             platform::SetFileDialogResponder([this](const platform::FileDialogRequest&) {
                 Answering();
                 return std::string();
             });
         },
         [] { platform::FileDialog(platform::FileDialogRequest{}); }},
        {"a modal window",
         [this] {
             platform::SetModalResponder([this](QDialog& d) {
                 Answering();
                 d.reject();
             });
         },
         [] {
             QDialog d;
             platform::RunModal(d);
         }},
        {"the colour chooser",
         [this] {
             platform::SetColorResponder([this](const platform::ColorRequest&) {
                 Answering();
                 return std::optional<int32_t>();
             });
         },
         [] { platform::ChooseColor(std::nullopt); }},
        {"the font chooser",
         [this] {
             platform::SetFontResponder([this](const platform::FontChoice&) {
                 Answering();
                 return std::optional<platform::FontChoice>();
             });
         },
         [] { platform::ChooseFont(platform::FontChoice{}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        seen = {};
        c.answerWith();
        const long long passes = Module1::Loop.PassCount;
        c.ask();
        ASSERT_TRUE(seen.answered);
        EXPECT_GT(seen.depth, 0) << "the answer did not count as an open box";
        EXPECT_FALSE(seen.runStarted) << "a run started while the box was being answered";
        EXPECT_EQ(Module1::Loop.PassCount, passes);
        EXPECT_EQ(platform::ModalDepth(), 0) << "the box still counts once answered";
        ASSERT_TRUE(RunSlicesToEnd());
    }
}

}  // namespace
