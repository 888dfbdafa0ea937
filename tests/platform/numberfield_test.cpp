#include "platform/qt/numberfield.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QString>

#include "platform/core/numtext.h"
#include "platform/core/typednumber.h"
#include "platform/qt/prompts.h"
#include "support/qt_app.h"

namespace {

struct FieldCase {
    const char* text;
    bool refused;
    double value;
};

// Text with no number, and a number too large for any value, are refused
// alike; everything else is read.
TEST(NumberField, RefusesTextHoldingNoNumberOrOneTooLarge) {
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
        {"1e99999", true, 0}, {"-1e99999", true, 0}, {"1E+400 m", true, 0}, {"1.8e308", true, 0},
        {"1e308", false, 1e308}, {"1e-99999", false, 0},
    };
    for (const auto& c : cases) {
        told.clear();
        QLineEdit edit;
        edit.setText(c.text);
        const auto v = platform::ReadNumberField(&edit, "Location X", 7.0);
        EXPECT_EQ(!v.has_value(), c.refused) << '"' << c.text << '"';
        if (c.refused) {
            ASSERT_EQ(told.size(), 1u);
            EXPECT_EQ(told[0], "Location X: please type a number.");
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

// One reading of decimal and group marks for every field. The point of files
// and the program's own texts always reads as the point; a comma is the
// decimal mark unless it stands where the locale's display masks put group
// marks, so a read-out copied back into a field keeps its value.
TEST(NumberField, DecimalAndGroupMarks) {
    const platform::DisplayMarks english{".", ","};
    const platform::DisplayMarks german{",", "."};
    const platform::DisplayMarks french{",", "\u202f"};
    struct Case {
        const platform::DisplayMarks* marks;
        const char* text;
        double value;
    };
    const Case cases[] = {
        {&english, "2,5", 2.5},          {&english, "1,5", 1.5},
        {&english, ",5", 0.5},           {&english, "0,250", 0.25},
        {&english, "12,34", 12.34},      {&english, "1,2345", 1.2345},
        {&english, "1,234", 1234},       {&english, "1,234,567", 1234567},
        {&english, "-1,234.5 km", -1234.5}, {&english, "1,234.5", 1234.5},
        {&english, "1.234,5", 1234.5},   {&english, "1.234", 1.234},
        {&english, "1.234.567", 1.234},  {&english, "1,5E+3", 1500},
        {&english, "1,234E3", 1234},     {&english, "2,5 minutes", 2.5},
        {&english, "1,23,456", 1.23},    {&english, "1, 234", 1.234},
        {&german, "2,5", 2.5},           {&german, "1,234", 1.234},
        {&german, "1.234", 1.234},       {&german, "1.234.567", 1234567},
        {&german, "1.234.567,5", 1234567.5}, {&german, "1,234,567", 1.234},
        {&french, "1\u202f234,5", 1234.5}, {&french, "2,5", 2.5},
    };
    for (const Case& c : cases) {
        platform::SetDisplayMarks(*c.marks);
        EXPECT_EQ(platform::ReadTypedNumber(c.text), c.value) << '"' << c.text << "\" with group mark \""
                                                             << c.marks->group << '"';
    }
    platform::SetDisplayMarks(english);
    for (const char* t : {",5", "-,5", "1,"}) EXPECT_TRUE(platform::HoldsTypedNumber(t)) << t;
    for (const char* t : {",", ",,", "-,x", "abc"}) EXPECT_FALSE(platform::HoldsTypedNumber(t)) << t;

    // A field reads the same way.
    TestApp();
    QLineEdit edit;
    edit.setText("2,5");
    EXPECT_EQ(platform::ReadNumberField(&edit, "Every"), 2.5);
    platform::SetDisplayMarks(platform::DisplayMarks{});
}

}  // namespace
