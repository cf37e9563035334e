// The save store on the stored preferences: defaults, typed reads and writes, restarts and
// damaged saves.
#include "support/GameFixture.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

using namespace Zalt::Core;
using Engine::Log::Level;

namespace {

// Gives the keys in list order, so comparing them with a literal vector checks order, number and
// duplicates and not just presence.
template <class T> std::vector<std::string> Keys(const std::vector<Data<T>>& list) {
    std::vector<std::string> keys;
    keys.reserve(list.size());
    for (const Data<T>& entry : list) keys.push_back(entry.K);
    return keys;
}

// Files "Save.damaged-*" in a folder.
std::vector<std::filesystem::path> DamagedSaveCopies(const std::filesystem::path& folder) {
    return TestSupport::FilesStartingWith(folder, "Save.damaged-");
}

// Each test boots the game itself, so that content edits and a stored save can be in place before
// the store loads them.
class SaveStoreTest : public TestSupport::GameFixture {
protected:
    // Launches and runs start-up up to the end of the save store's own routine.
    void BootToLoadedStore() {
        Boot();
        // A failed ASSERT in a helper returns from the helper alone: the calling test runs on,
        // with the failure recorded.
        ASSERT_TRUE(StepUntil([this] { return StartedService("DataManager"); }));
    }
    // Parses the stored text again on every call, so a test compares what was written and not the
    // store in memory. Text that is not JSON makes parse throw.
    nlohmann::json StoredSaveJson() { return nlohmann::json::parse(StoredSave()); }
};

TEST_F(SaveStoreTest, FirstLaunchWithEmptyDefaultListsHoldsOnlyTheBuiltInKeys) {
    UseContentCopy();
    EditContent("settings/GeneralGameSettings.json", [](nlohmann::json& settings) {
        // With all six default lists emptied, whatever the store holds after the boot cannot have
        // come from the settings.
        for (const char* list : {"StringData", "IntegerData", "FloatData", "BooleanData", "Vector3Data", "Vector2Data"})
            settings[list] = nlohmann::json::array();
    });
    BootToLoadedStore();
    EXPECT_EQ(Data().GetLevel(), 1);
    EXPECT_EQ(Data().GetLevelName(), 1);
    EXPECT_EQ(Data().GetValue<int>("Money"), 0);
    EXPECT_TRUE(Data().GetValue<bool>("Haptic"));
    EXPECT_TRUE(Data().GetValue<bool>("Sound"));
    EXPECT_FALSE(Data().GetWholeGameCompleted());

    // The six lists are public members, one per value type, so the test can tell which list a key
    // landed in and in what order.
    const ::Data<>& store = Data().Store();
    EXPECT_EQ(Keys(store.ID), (std::vector<std::string>{"Level", "LevelName", "Money"}));
    EXPECT_EQ(Keys(store.BD), (std::vector<std::string>{"WholeGameCompleted", "Haptic", "Sound"}));
    EXPECT_TRUE(store.SD.empty() && store.FD.empty() && store.V3D.empty() && store.V2D.empty());
    EXPECT_FALSE(World().Prefs().HasKey("Save")) << "loading alone must write nothing";
}

TEST_F(SaveStoreTest, ASettingsDefaultWinsOverTheBuiltInDefault) {
    UseContentCopy();
    EditContent("settings/GeneralGameSettings.json", [](nlohmann::json& settings) {
        // Both values differ from the built-in ones (Money 0, Sound true), so reading 500 and
        // false shows that the settings won.
        settings["IntegerData"].push_back({{"K", "Money"}, {"V", 500}});
        settings["BooleanData"].push_back({{"K", "Sound"}, {"V", false}});
    });
    BootToLoadedStore();
    EXPECT_EQ(Data().GetValue<int>("Money"), 500);
    EXPECT_FALSE(Data().GetValue<bool>("Sound"));
}

TEST_F(SaveStoreTest, ADefaultAddedAfterASaveExistsAppearsAndStoredValuesAreKept) {
    UseContentCopy();
    BootToLoadedStore();
    // One write stores the whole store and not just Money, so Power goes into the save with its
    // value of 0.
    Data().SetValue<int>("Money", 77);
    // The first run has to end before the content is edited: its save must lack NewCounter and
    // NewText, or the next start would have nothing to add.
    Shutdown();

    EditContent("settings/GeneralGameSettings.json", [](nlohmann::json& settings) {
        settings["IntegerData"].push_back({{"K", "NewCounter"}, {"V", 42}});
        settings["StringData"].push_back({{"K", "NewText"}, {"V", "hello"}});
        for (auto& entry : settings["IntegerData"])
            if (entry["K"] == "Power") entry["V"] = 9; // a changed default does not touch the stored value
    });
    // The second start merges both sources by key. Power is in the save, so its 0 stays although
    // the default is now 9; NewCounter is not, so it comes in with 42.
    BootToLoadedStore();
    EXPECT_EQ(Data().GetValue<int>("NewCounter"), 42);
    EXPECT_EQ(Data().GetValue<std::string>("NewText"), "hello");
    EXPECT_EQ(Data().GetValue<int>("Power"), 0);
    EXPECT_EQ(Data().GetValue<int>("Money"), 77);
    EXPECT_EQ(Data().Store().ID.back().K, "NewCounter") << "new defaults go after the stored entries";
}

TEST_F(SaveStoreTest, ReadingAMissingKeyOfAnyNonTextTypeThrowsAndMissingTextIsEmpty) {
    BootToLoadedStore();
    const DataManager& data = Data();
    // Each read sits in a lambda so that it runs inside EXPECT_THROW, with a label naming the type
    // that failed. In the last row the key does exist, but as an int: the lookup goes by type as
    // well as key, so reading Money as a float throws too.
    const std::vector<std::pair<const char*, std::function<void()>>> reads = {
        {"int", [&] { (void)data.GetValue<int>("NoSuchKey"); }},
        {"float", [&] { (void)data.GetValue<float>("NoSuchKey"); }},
        {"bool", [&] { (void)data.GetValue<bool>("NoSuchKey"); }},
        {"Vector3", [&] { (void)data.GetValue<Engine::Vec3>("NoSuchKey"); }},
        {"Vector2", [&] { (void)data.GetValue<Engine::Vec2>("NoSuchKey"); }},
        {"int key read as float", [&] { (void)data.GetValue<float>("Money"); }},
    };
    for (const auto& [what, read] : reads) EXPECT_THROW(read(), InvalidCastError) << what;
    EXPECT_EQ(data.GetValue<std::string>("NoSuchKey"), "");
}

TEST_F(SaveStoreTest, AnIntAndATextUnderTheSameKeyAreIndependent) {
    // Level stands in the text list and in the int list. Writing "eight" must leave the int at 2,
    // and writing 3 must then leave the text at "eight".
    WriteStoredSave(R"({"SD":[{"K":"Level","V":"seven"}],"FD":[],"ID":[{"K":"Level","V":2}],"BD":[],"V3D":[],"V2D":[]})");
    BootToLoadedStore();
    EXPECT_EQ(Data().GetValue<std::string>("Level"), "seven");
    EXPECT_EQ(Data().GetLevel(), 2);
    Data().SetValue<std::string>("Level", "eight");
    EXPECT_EQ(Data().GetLevel(), 2);
    Data().SetValue<int>("Level", 3);
    EXPECT_EQ(Data().GetValue<std::string>("Level"), "eight");
    EXPECT_EQ(Data().GetLevel(), 3);
}

TEST_F(SaveStoreTest, WritingAMissingKeyAddsNothingButStillRewritesTheStoredText) {
    BootToLoadedStore();
    // Removing the stored text first makes the HasKey check below meaningful: the text can be
    // there again only because the SetValue in between wrote it.
    World().Prefs().DeleteKey("Save");
    Data().SetValue<int>("NotAKey", 5);
    ASSERT_TRUE(World().Prefs().HasKey("Save"));
    const nlohmann::json stored = StoredSaveJson();
    EXPECT_EQ(stored["ID"].size(), Data().Store().ID.size());
    for (const auto& entry : stored["ID"]) EXPECT_NE(entry["K"], "NotAKey");
    EXPECT_THROW((void)Data().GetValue<int>("NotAKey"), InvalidCastError);
}

TEST_F(SaveStoreTest, StoredTextIsTheCompactObjectWithAllSixListsInOrder) {
    BootToLoadedStore();
    Data().SetValue<int>("Money", 12);
    const std::string text = StoredSave();
    // The search covers the values too, so a stored text with a space in it would also fail here.
    EXPECT_EQ(text.find_first_of(" \n\t"), std::string::npos) << text;
    // Starting at 0 works for the first member as well, because the opening brace puts "SD" at
    // position 1 at the earliest. Each later member must lie beyond the one before.
    size_t last = 0;
    for (const char* member : {"\"SD\":[", "\"FD\":[", "\"ID\":[", "\"BD\":[", "\"V3D\":[", "\"V2D\":["}) {
        const size_t at = text.find(member);
        // Must stop here when a member is lacking: npos is the largest size_t and would pass the
        // order check below.
        ASSERT_NE(at, std::string::npos) << member;
        EXPECT_GT(at, last) << member << " out of order";
        last = at;
    }
    const nlohmann::json stored = nlohmann::json::parse(text);
    bool found = false;
    for (const auto& entry : stored["ID"])
        if (entry["K"] == "Money") found = entry["V"] == 12;
    EXPECT_TRUE(found);
    EXPECT_EQ(stored["V2D"], nlohmann::json::array()) << "empty lists are written as empty arrays";
}

TEST_F(SaveStoreTest, WrittenValuesOfEveryTypeSurviveARestart) {
    BootToLoadedStore();
    Data().SetValue<int>("Money", 321);
    // 2.5 and 30.5 have exact binary forms, so the values can be compared with == after the trip
    // through text.
    Data().SetValue<float>("Flag", 2.5f);
    Data().SetValue<bool>("Haptic", false);
    // The value is JSON text itself, so its quotes have to be escaped inside the save and come
    // back unchanged.
    Data().SetValue<std::string>("SkinData", R"({"Owned":[1,2]})");
    Data().SetValue<Engine::Vec3>("FlagPosition", Engine::Vec3(1.0f, -2.0f, 30.5f));
    Restart();
    ASSERT_TRUE(StepUntil([this] { return StartedService("DataManager"); }));
    EXPECT_EQ(Data().GetValue<int>("Money"), 321);
    EXPECT_EQ(Data().GetValue<float>("Flag"), 2.5f);
    EXPECT_FALSE(Data().GetValue<bool>("Haptic"));
    EXPECT_EQ(Data().GetValue<std::string>("SkinData"), R"({"Owned":[1,2]})");
    EXPECT_TRUE(Data().GetValue<Engine::Vec3>("FlagPosition") == Engine::Vec3(1.0f, -2.0f, 30.5f));
    EXPECT_TRUE(DamagedSaveCopies(DataPath()).empty());
}

struct DamagedCase {
    const char* name;
    std::string saveText;
    int level; // what the game starts at
    int money;
    bool sound;
};

TEST_F(SaveStoreTest, ADamagedSaveIsKeptBesideThePreferencesAndTheGameStillStarts) {
    // The first text breaks off inside an entry and the second is valid JSON of the wrong kind, so
    // both start from the defaults. The third is an object with two of the six lists: it still
    // counts as damaged and is kept, yet its level 4, money 250 and sound off are used.
    const DamagedCase cases[] = {
        {"not JSON", R"({"SD":[{"K":"Skin)", 1, 0, true},
        {"not an object", "[1,2,3]", 1, 0, true},
        {"lacking members", R"({"ID":[{"K":"Level","V":4},{"K":"Money","V":250}],"BD":[{"K":"Sound","V":false}]})", 4,
         250, false},
    };
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The game is stopped and its data folder emptied for each case, so a copy kept for the
        // case before cannot upset the count of one.
        Shutdown();
        std::filesystem::remove_all(DataPath());
        std::filesystem::create_directories(DataPath());
        WriteStoredSave(c.saveText);

        // Capturing has to begin before the boot, since the damaged save is reported while it
        // loads.
        Engine::Log::Capture log;
        Boot();
        ASSERT_TRUE(StepUntilPlaying());
        const auto copies = DamagedSaveCopies(DataPath());
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(copies.front().parent_path(), PreferencesFile().parent_path());
        EXPECT_EQ(TestSupport::ReadTextFile(copies.front()), c.saveText);
        bool named = false;
        for (const auto& line : log.Lines())
            named |= line.level == Level::Error && line.text.find(copies.front().filename().string()) != std::string::npos;
        EXPECT_TRUE(named) << "no error names the kept copy";

        EXPECT_EQ(Data().GetLevel(), c.level);
        EXPECT_EQ(Game().GetCurrentLevelNumber(), c.level);
        EXPECT_EQ(Data().GetValue<int>("Money"), c.money);
        EXPECT_EQ(Data().GetValue<bool>("Sound"), c.sound);
        // Haptic and Power are in none of the three texts, so they show that defaults fill the
        // gaps even where part of the save was used.
        EXPECT_TRUE(Data().GetValue<bool>("Haptic"));
        EXPECT_EQ(Data().GetValue<int>("Power"), 0);

        const nlohmann::json stored = StoredSaveJson(); // the level change wrote a whole store again
        for (const char* member : {"SD", "FD", "ID", "BD", "V3D", "V2D"}) EXPECT_TRUE(stored.contains(member)) << member;
    }
}

TEST_F(SaveStoreTest, AGoodSaveAfterADamagedOneLeavesTheKeptCopyAlone) {
    WriteStoredSave("garbage");
    Boot();
    ASSERT_TRUE(StepUntilPlaying());
    Data().SetValue<int>("Money", 5);
    // Begins after the first run, whose error about the garbage text would otherwise be counted
    // below.
    Engine::Log::Capture log;
    Restart();
    ASSERT_TRUE(StepUntilPlaying());
    EXPECT_EQ(Data().GetValue<int>("Money"), 5);
    const auto copies = DamagedSaveCopies(DataPath());
    // Still one copy with the old text: the second start neither added a copy nor wrote over the
    // first.
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(TestSupport::ReadTextFile(copies.front()), "garbage");
    EXPECT_EQ(log.Count(Level::Error), 0u);
}

} // namespace
