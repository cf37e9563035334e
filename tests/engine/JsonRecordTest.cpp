/*
 * Checks that records survive the trip to JSON text and back, and what happens when the text
 * doesn't fit them. Each sample type lists its members in a registration macro. FromJson then
 * fills an existing record and gathers faults in an error string, ToJson and AppendJson write
 * text, and the JsonValue pair works on parsed values. The members' initial values are part of the
 * tests, since a field that is absent or refused must still hold what it held before.
 */
#include "engine/json/JsonRecord.h"
#include "engine/json/JsonRecordWriter.h"

#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace JsonRecordTestTypes {

// Laser skips to 7, so code that stored an enumerator's position instead of its value would fail.
enum class Kind { Gun = 0, Torch = 1, Laser = 7 };

struct Upgrade {
    int Money = 10;
    float Rate = 0.5f;
    Kind Type = Kind::Gun;
    std::string Name = "basic";
};
// The order of names here is the order in the written text, and tests compare whole strings, so
// moving a name changes the expected output.
ENGINE_JSON_RECORD(Upgrade, Money, Rate, Type, Name)

struct Entry {
    std::string K;
    Engine::Vec3 V{1.0f, 2.0f, 3.0f};
};
ENGINE_JSON_RECORD(Entry, K, V)

struct Extremes {
    int32_t Low = std::numeric_limits<int32_t>::min();
    uint64_t High = std::numeric_limits<uint64_t>::max();
    float Odd = 0.0f;
    double Wide = 0.0;
    Engine::Quat Turn{1.0f, 0.0f, 0.0f, 0.0f};
    std::map<std::string, std::vector<Kind>> Kinds;
    nlohmann::json Kept;
};
ENGINE_JSON_RECORD(Extremes, Low, High, Odd, Wide, Turn, Kinds, Kept)

struct Table {
    std::vector<Upgrade> UpgradeList;
    std::vector<std::vector<int>> Steps;
    std::vector<std::string> Names;
    std::vector<Entry> Entries;
    std::map<std::string, double> Prices;
    int64_t Big = 0;
    bool On = true;
    double Precise = 0.25;
};
// Reading visits the members in this order too, which fixes the order of messages in a combined
// error.
ENGINE_JSON_RECORD(Table, UpgradeList, Steps, Names, Entries, Prices, Big, On, Precise)

// A record with a private member, declared inside its body.
class Secret {
public:
    int Value() const { return mValue; }

private:
    int mValue = 4;
    // Registered inside the class body, so the generated code can reach mValue while it stays
    // private to others.
    ENGINE_JSON_RECORD_MEMBERS(Secret, mValue)
};

} // namespace JsonRecordTestTypes

using namespace JsonRecordTestTypes;

namespace {

TEST(JsonRecordTest, MissingMembersKeepTheirValuesAndUnknownOnesAreIgnored) {
    Upgrade upgrade;
    // 99 differs from the initial 10, so a value that was kept can be told from one that was
    // reset.
    upgrade.Money = 99;
    std::string error;
    // Rate is given as the integer 2, which a float field accepts.
    ASSERT_TRUE(Engine::FromJson(R"({"Rate":2,"Unknown":{"deep":[1,2]},"Type":7})", upgrade, error)) << error;
    EXPECT_EQ(upgrade.Money, 99);
    EXPECT_FLOAT_EQ(upgrade.Rate, 2.0f);
    EXPECT_EQ(upgrade.Type, Kind::Laser);
    EXPECT_EQ(upgrade.Name, "basic");
    EXPECT_EQ(error, "");
}

TEST(JsonRecordTest, WritesCompactInDeclarationOrderWithEnumsAsIntegers) {
    Upgrade upgrade;
    upgrade.Type = Kind::Torch;
    EXPECT_EQ(Engine::ToJson(upgrade), R"({"Money":10,"Rate":0.5,"Type":1,"Name":"basic"})");
    Entry entry{"FlagPosition", {0.1f, -2.5f, 3.0f}};
    EXPECT_EQ(Engine::ToJson(entry), R"({"K":"FlagPosition","V":{"x":0.1,"y":-2.5,"z":3.0}})");
}

TEST(JsonRecordTest, FloatsAreWrittenInTheirShortestForm) {
    // An integral float keeps its decimal point, so the text still reads as a float.
    const std::vector<std::pair<float, std::string>> cases = {
        {0.1f, "0.1"},   {1e-7f, "1e-07"}, {3.0f, "3.0"},        {-0.0f, "-0.0"},
        {0.3f, "0.3"},   {1.5e20f, "1.5e+20"}, {123456.79f, "123456.79"}, {16777216.0f, "16777216.0"},
    };
    // The text comparison is what checks the sign of -0.0, because -0.0f == 0.0f holds when the
    // value is read back. Starting from 42 shows that the read really stored something.
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(Engine::ToJson(value), text) << value;
        float back = 42.0f;
        std::string error;
        ASSERT_TRUE(Engine::FromJson(text, back, error)) << error;
        EXPECT_EQ(back, value) << text;
    }
    // The float 0.1f widened to double would print as 0.10000000149011612, so the two types need
    // separate shortest forms.
    EXPECT_EQ(Engine::ToJson(0.1), "0.1"); // doubles: nlohmann's own shortest form
}

TEST(JsonRecordTest, WrongTypesNameTheFieldPathAndLeaveTheFieldUnchanged) {
    Table table;
    // Set away from its initial 0, so a failed read that cleared the field would show.
    table.Big = 5;
    std::string error;
    const char* text = R"({
        "UpgradeList": [{}, {}, {}, {"Money": "lots", "Rate": 1.5}],
        "Big": 1.5,
        "Steps": [[1, 2], [3, false]],
        "Prices": {"gold": "x"},
        "On": 1,
        "Entries": [{"V": {"y": "up"}}]
    })";
    EXPECT_FALSE(Engine::FromJson(text, table, error));
    // One read reports every fault, joined by "; " in the order the members were registered: Big
    // comes second in the text but after Prices here.
    EXPECT_EQ(error, "UpgradeList[3].Money: expected integer; Steps[1][1]: expected integer; "
                     "Entries[0].V.y: expected number; Prices.gold: expected number; Big: expected integer; "
                     "On: expected boolean");
    ASSERT_EQ(table.UpgradeList.size(), 4u);
    EXPECT_EQ(table.UpgradeList[3].Money, 10); // the element's initial value
    // The bad Money doesn't stop the rest of the same element from being read.
    EXPECT_FLOAT_EQ(table.UpgradeList[3].Rate, 1.5f);
    // The refused false leaves a value-initialized 0 in its place, so the inner list keeps its
    // length.
    EXPECT_EQ(table.Steps, (std::vector<std::vector<int>>{{1, 2}, {3, 0}}));
    EXPECT_EQ(table.Big, 5);
    EXPECT_TRUE(table.On);
    EXPECT_EQ(table.Entries[0].V, Engine::Vec3(1.0f, 2.0f, 3.0f));
}

TEST(JsonRecordTest, RangeAndTopLevelErrors) {
    struct Case {
        std::string text;
        std::string error;
    };
    // 3000000000 is above the int limit of 2147483647 and 1e300 above the float limit of about
    // 3.4e38. A null counts as a wrong type, not as a missing member.
    const std::vector<Case> cases = {
        {R"({"Money": 3000000000})", "Money: integer out of range"},
        {R"({"Money": -3000000000})", "Money: integer out of range"},
        {R"({"Rate": 1e300})", "Rate: number out of range"},
        {R"({"Rate": null})", "Rate: expected number"},
        {R"([1, 2])", "expected object"},
        {R"({"Money": 1,})", "line 1, column 13: syntax error while parsing object key - unexpected '}'; "
                             "expected string literal"},
    };
    for (const Case& c : cases) {
        Upgrade upgrade;
        std::string error;
        EXPECT_FALSE(Engine::FromJson(c.text, upgrade, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        // Holds for the syntax error too: the 1 before the stray comma is never stored.
        EXPECT_EQ(upgrade.Money, 10) << c.text;
    }
}

TEST(JsonRecordTest, NestedContainersRoundTrip) {
    Table table;
    table.UpgradeList = {{1, 0.1f, Kind::Torch, "a"}, {2, 1e-7f, Kind::Laser, "b\"quoted\""}};
    table.Steps = {{1, 2, 3}, {}, {4}};
    table.Names = {"x", "", "ünïcode"};
    table.Entries = {{"p", {0.5f, -1.0f, 1e10f}}};
    table.Prices = {{"b", 2.5}, {"a", 1.0 / 3.0}};
    table.Big = int64_t{1} << 53;
    table.On = false;
    // The sum is 0.30000000000000004, which needs all 17 digits to come back equal.
    table.Precise = 0.1 + 0.2;

    const std::string text = Engine::ToJson(table);
    // Proves compact output only while no string in the table contains a space.
    EXPECT_EQ(text.find(' '), std::string::npos);
    Table back;
    back.UpgradeList.resize(7); // replaced, not merged
    std::string error;
    ASSERT_TRUE(Engine::FromJson(text, back, error)) << error;
    EXPECT_EQ(Engine::ToJson(back), text);
    ASSERT_EQ(back.UpgradeList.size(), 2u);
    EXPECT_EQ(back.UpgradeList[1].Rate, 1e-7f);
    EXPECT_EQ(back.UpgradeList[1].Name, "b\"quoted\"");
    EXPECT_EQ(back.Steps, table.Steps);
    EXPECT_EQ(back.Names, table.Names);
    EXPECT_EQ(back.Entries[0].V, table.Entries[0].V);
    EXPECT_EQ(back.Prices, table.Prices);
    EXPECT_EQ(back.Big, table.Big);
    EXPECT_FALSE(back.On);
    EXPECT_EQ(back.Precise, table.Precise);
}

// The save store is written through AppendJson on every change: its bytes must be ToJson's.
TEST(JsonRecordTest, AppendJsonWritesTheSameBytesAsToJson) {
    Table table;
    table.UpgradeList = {{1, 0.1f, Kind::Torch, "a"}, {-2, 1e-7f, Kind::Laser, "b\"quoted\"\n\x01"}};
    table.Steps = {{1, 2, 3}, {}, {4}};
    // \xC3 lacks its continuation byte and \xF0\x9F is half of a four-byte character, so both
    // writers must treat invalid UTF-8 alike.
    table.Names = {"x", "", "ünïcode", "bad \xC3\x28 and \xF0\x9F cut"};
    table.Entries = {{"p", {0.5f, -1.0f, 1e10f}}};
    table.Prices = {{"b", 2.5}, {"a", 1.0 / 3.0}, {"\t", -0.0}};
    table.Big = int64_t{1} << 53;
    table.Precise = 0.1 + 0.2;
    const std::string tableText = Engine::ToJson(table);

    std::vector<Extremes> extremes(6);
    // JSON has no number for infinity or NAN, so the writers must agree on a substitute. Both
    // arrays need one entry per element of extremes.
    const float floats[] = {1.5e20f, -0.0f, 16777216.0f, std::numeric_limits<float>::infinity(), NAN,
                            std::numeric_limits<float>::denorm_min()};
    const double doubles[] = {1e300, 5e-324, -1.0 / 3.0, NAN, 100.0, 0.0};
    for (size_t i = 0; i < extremes.size(); ++i) {
        extremes[i].Odd = floats[i];
        extremes[i].Wide = doubles[i];
    }
    extremes[1].Kinds = {{"z", {Kind::Laser}}, {"a", {}}};
    extremes[2].Kept = {{"b", 1}, {"a", {true, nullptr}}};
    extremes[3].Turn = {0.70710677f, 0.0f, 0.70710677f, 0.0f};

    // The text already in the string must survive, since AppendJson adds to the end.
    std::string out = "kept ";
    Engine::AppendJson(out, table);
    EXPECT_EQ(out, "kept " + tableText);
    out.clear();
    Engine::AppendJson(out, extremes);
    EXPECT_EQ(out, Engine::ToJson(extremes));
    for (const Upgrade& upgrade : table.UpgradeList) {
        out.clear();
        Engine::AppendJson(out, upgrade);
        EXPECT_EQ(out, Engine::ToJson(upgrade));
    }
}

TEST(JsonRecordTest, PrivateMembersAndJsonValues) {
    Secret secret;
    std::string error;
    ASSERT_TRUE(Engine::FromJson(R"({"mValue": 12})", secret, error)) << error;
    EXPECT_EQ(secret.Value(), 12);
    EXPECT_EQ(Engine::ToJson(secret), R"({"mValue":12})");

    // The nested braces make an object with one member, not an array.
    nlohmann::json value = {{"Money", 7}};
    Upgrade upgrade;
    ASSERT_TRUE(Engine::FromJsonValue(value, upgrade, error)) << error;
    EXPECT_EQ(upgrade.Money, 7);
    EXPECT_EQ(Engine::ToJsonValue(upgrade).begin().key(), "Money");
}

} // namespace
