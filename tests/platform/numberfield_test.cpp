#include "platform/qt/numberfield.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QString>

#include "platform/core/numtext.h"
#include "platform/qt/prompts.h"
#include "support/qt_app.h"

namespace {

struct FieldCase {
    const char* text;
    bool refused;
    double value;
};

TEST(NumberField, RefusesOnlyTextHoldingNoNumber) {
    TestApp();
    std::vector<std::string> told;
    platform::SetPromptResponder([&](const platform::PromptRequest& r) {
        told.push_back(r.text);
        return platform::MsgResult::Ok;
    });
    const FieldCase cases[] = {
        {"abc", true, 0},    {"-", true, 0},        {".", true, 0},        {"+.x", true, 0},
        {"", false, 7},      {"   ", false, 7},     {"12abc", false, 12},  {" -.5 km", false, -0.5},
        {"1.5E+11", false, 1.5e11}, {"0", false, 0}, {"- 3", false, -3},
    };
    for (const auto& c : cases) {
        told.clear();
        QLineEdit edit;
        edit.setText(c.text);
        const auto v = platform::ReadNumberField(&edit, "Location X", 7.0);
        EXPECT_EQ(!v.has_value(), c.refused) << '"' << c.text << '"';
        if (c.refused) {
            ASSERT_EQ(told.size(), 1u);
            EXPECT_NE(told[0].find("Location X"), std::string::npos);
        } else {
            EXPECT_TRUE(told.empty());
            EXPECT_DOUBLE_EQ(*v, c.value) << '"' << c.text << '"';
        }
    }
    platform::SetPromptResponder({});
}

TEST(NumberField, HoldsNumberAgreesWithVal) {
    for (const char* t : {"1", " 2x", "-.5", ".5", "+0", "1E3"}) EXPECT_TRUE(platform::HoldsNumber(t)) << t;
    for (const char* t : {"", "e5", "x1", "..5", "-", "+-1"}) EXPECT_FALSE(platform::HoldsNumber(t)) << t;
}

}  // namespace
