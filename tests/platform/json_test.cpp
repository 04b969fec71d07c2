/*
 * Checks how JSON text is read into typed fields and written back. Reading is forgiving: a field
 * with a missing or wrongly typed value keeps what it had, and numbers out of range are clamped.
 * Parsing is strict and reports a reason through the error string. Writing keeps insertion order
 * and gives floats their shortest form.
 */
#include "platform/json.h"

#include <gtest/gtest.h>

namespace Rimefold {
namespace {

// Most defaults differ from zero or empty, so a field that was wrongly cleared can be told from
// one left alone.
struct Sample {
    int32_t count = 7;
    int64_t big = -1;
    bool flag = true;
    float ratio = 0.5f;
    std::string name = "x";
    std::vector<int32_t> list;
    std::array<int32_t, 3> triple{1, 2, 3};
};

// A failed parse is recorded as a test failure and returns the defaults, so the empty result is
// never dereferenced.
Sample ReadSample(std::string_view text) {
    Sample s;
    const auto v = Json::Parse(text);
    EXPECT_TRUE(v) << text;
    if (!v) return s;
    Json::Read(*v, "count", s.count);
    Json::Read(*v, "big", s.big);
    Json::Read(*v, "flag", s.flag);
    Json::Read(*v, "ratio", s.ratio);
    Json::Read(*v, "name", s.name);
    Json::Read(*v, "list", s.list);
    Json::Read(*v, "triple", s.triple);
    return s;
}

TEST(JsonTest, WrongTypesKeepDefaults) {
    // Nothing is converted: "12" is no number and 1 is no bool. The triple has two of its three
    // elements and so stays 1, 2, 3 as a whole.
    const Sample s = ReadSample(
        R"({"count":"12","big":null,"flag":1,"ratio":"half","name":5,"list":{},"triple":[9,9],"extra":true})");
    const Sample defaults;
    EXPECT_EQ(s.count, defaults.count);
    EXPECT_EQ(s.big, defaults.big);
    EXPECT_EQ(s.flag, defaults.flag);
    EXPECT_EQ(s.ratio, defaults.ratio);
    EXPECT_EQ(s.name, defaults.name);
    EXPECT_TRUE(s.list.empty());
    EXPECT_EQ(s.triple, defaults.triple);
}

TEST(JsonTest, NumbersAreClampedToTheFieldsRange) {
    // Fractions are cut towards zero, so 4.9 gives 4 and -2.5 gives -2. An element of the wrong
    // type becomes 0 and keeps its place, so those after it do not shift.
    const Sample s = ReadSample(
        R"({"count":99999999999,"big":18446744073709551615,"ratio":2,"list":[-3000000000,4.9,"q",-2.5]})");
    EXPECT_EQ(s.count, INT32_MAX);
    EXPECT_EQ(s.big, INT64_MAX);
    EXPECT_FLOAT_EQ(s.ratio, 2.0f);
    EXPECT_EQ(s.list, (std::vector<int32_t>{INT32_MIN, 4, 0, -2}));
}

TEST(JsonTest, NonObjectsAndMissingKeysChangeNothing) {
    // An array parses well but has no keys, so each Read finds nothing.
    const Sample fromArray = ReadSample("[1,2,3]");
    EXPECT_EQ(fromArray.count, 7);
    const Sample fromEmpty = ReadSample("{}");
    EXPECT_EQ(fromEmpty.name, "x");
}

TEST(JsonTest, ParseReportsTheParsersMessage) {
    std::string error;
    EXPECT_FALSE(Json::Parse(R"({"a":)", &error));
    EXPECT_NE(error.find("parse"), std::string::npos) << error;
}

TEST(JsonTest, WriteIsCompactInInsertionOrderWithShortFloats) {
    Json::Value v;
    v["zeta"] = 1;
    // Stored as a plain double, 0.55f would be written as 0.550000011920929, which is why floats
    // go through FromFloat.
    v["alpha"] = Json::FromFloat(0.55f);
    v["list"] = Json::Value::array({1, 2});
    v["text"] = "a\"b";
    EXPECT_EQ(Json::Write(v), R"({"zeta":1,"alpha":0.55,"list":[1,2],"text":"a\"b"})");
}

TEST(JsonTest, ParseObjectRefusesOtherValuesWithTheCallersReason) {
    struct Case { const char* text; bool parses; const char* error; };
    const Case cases[] = {
        {R"({"a":1})", true, ""},
        {"[1,2]", false, "not an object"},
        {"3", false, "not an object"},
        {R"({"a":)", false, "parse"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(Json::ParseObject(c.text, "not an object", &error).has_value(), c.parses) << c.text;
        // Searching for the empty text of the first row always succeeds, so for that row only the
        // parse result is really checked.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << ": " << error;
    }
}

TEST(JsonTest, PutWritesFloatsShortAndOtherValuesAsTheyAre) {
    Json::Value v = Json::Value::object();
    // Put takes the float directly and shortens it itself, without a call to FromFloat here.
    Json::Put(v, "ratio", 0.55f);
    Json::Put(v, "count", int32_t{3});
    Json::Put(v, "name", std::string("x"));
    Json::Put(v, "list", std::vector<int32_t>{1, 2});
    EXPECT_EQ(Json::Write(v), R"({"ratio":0.55,"count":3,"name":"x","list":[1,2]})");
}

}  // namespace
}  // namespace Rimefold
