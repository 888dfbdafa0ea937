// The recording windows beside a body pick list: OK refuses a list that no
// longer stands for the bodies, fills it again and stores nothing.
#include <QCheckBox>
#include <QListWidget>

#include <string>
#include <vector>

#include "engine/recording.h"
#include "instruments/frmOutputFile.h"
#include "instruments/frmSystemic.h"
#include "instruments_fixture.h"
#include "platform/qt/windowregistry.h"
#include "support/windows.h"

namespace {

class RecordPickTest : public InstrumentsTest {
protected:
    void SetUp() override {
        InstrumentsTest::SetUp();
        for (const char* n : {"Sun", "Earth", "Moon"}) AddBody(n, 0, 0, 0);
        platform::SetPromptResponder([this](const platform::PromptRequest& r) {
            told.push_back(r);
            return platform::MsgResult::Ok;
        });
    }

    // A body renamed while the window is open: OK is refused under the
    // window's caption, the list shows the bodies as they are now with none
    // chosen, and OK once they are chosen again goes through.
    template <class W>
    void RenamedBodyRefused(platform::Win kind, const std::string& caption, bool engine::RecordingSettings::*on) {
        SCOPED_TRACE(std::string(platform::KindName(kind)));
        platform::Windows().Open<W>(kind);
        auto* w = testsupport::Obtained<W>(kind);
        w->ckReport->setChecked(true);
        w->List1->item(1)->setSelected(true);
        Module1::Bodies.objname[2] = "Luna";
        told.clear();
        EXPECT_FALSE(w->Command1_Click());
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].title, caption);
        EXPECT_NE(told[0].text.find("choose them again"), std::string::npos) << told[0].text;
        EXPECT_FALSE(Module1::Recording.*on) << "nothing stored";
        EXPECT_TRUE(w->Loaded());
        ASSERT_EQ(w->List1->count(), 3);
        EXPECT_EQ(w->List1->item(1)->text(), "Luna  (  )");
        EXPECT_FALSE(w->List1->item(1)->isSelected());

        w->List1->item(1)->setSelected(true);
        told.clear();
        EXPECT_TRUE(w->Command1_Click());
        EXPECT_TRUE(told.empty());
        EXPECT_TRUE(Module1::Recording.*on);
        Module1::Bodies.objname[2] = "Earth";  // the next window opens on the first names
    }

    std::vector<platform::PromptRequest> told;
};

TEST_F(RecordPickTest, ARenamedBodyRefusesOkInBothWindows) {
    RenamedBodyRefused<instruments::frmOutputFile>(platform::Win::frmOutputFile, "Output File",
                                                   &engine::RecordingSettings::OutputOn);
    RenamedBodyRefused<instruments::frmSystemic>(platform::Win::frmSystemic, "Systemic Output File",
                                                 &engine::RecordingSettings::SystemicOn);
}

}  // namespace
