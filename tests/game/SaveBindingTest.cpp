// Keyed values of a level: indexed from the level's Save components, read and changed by key,
// each change told to the holding component's callback; a set taken from a JSON text.
#include "support/GameFixture.h"

#include "core/level/InGameSaveSystemManager.h"
#include "core/level/Save.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <string>
#include <vector>

using Zalt::InGame::InGameSaveSystemManager;
using Zalt::InGame::Save;
using Zalt::InGame::SaveBindingError;

namespace {

// Boots the game into play and drives the level's keyed values through hand-made Save components.
// A test fills a component's key and value entries first, then calls Index(), which builds the
// lookup and reports the current values; reading, setting and assigning by key come after that,
// because they rely on the lookup.
class SaveBindingTest : public TestSupport::GameFixture {
protected:
    void SetUp() override {
        Boot();
        ASSERT_TRUE(StepUntilPlaying());
        mBindings = Game().GetInGameManager<InGameSaveSystemManager>();
        ASSERT_NE(mBindings, nullptr);
    }
    Save& AddSave(const std::string& name) {
        Save& save = Scene().CreateObject(name).AddComponent<Save>();
        // Indexing works from this list, so a component made here has to be put into it by hand;
        // the list gets its address, while the scene object holds the component.
        mBindings->_saveList.push_back(&save);
        return save;
    }
    InGameSaveSystemManager* mBindings = nullptr;
};

TEST_F(SaveBindingTest, IndexingTellsEachUsedCallbackItsValueOnce) {
    Save& door = AddSave("Door");
    door.IntegerData = {"doorHits", 3};
    std::vector<int> ints;
    std::vector<float> floats;
    door.CallbackInt = [&](int v) { ints.push_back(v); };
    door.CallbackFloat = [&](float v) { floats.push_back(v); }; // its float entry has no key
    mBindings->Index();
    EXPECT_EQ(ints, std::vector<int>{3});
    EXPECT_TRUE(floats.empty());
    EXPECT_EQ(mBindings->GetData<int>("doorHits"), 3);
}

TEST_F(SaveBindingTest, SetDataChangesBothEntriesAndTellsTheHolderOnce) {
    Save& door = AddSave("Door");
    door.IntegerData = {"doorHits", 3};
    Save& lamp = AddSave("Lamp");
    lamp.BooleanData = {"lampOn", false};
    lamp.Vector3Data = {"lampAt", Engine::Vec3(1.0f, 2.0f, 3.0f)};
    int doorCalls = 0;
    int lastHits = 0;
    door.CallbackInt = [&](int v) {
        ++doorCalls;
        lastHits = v;
    };
    mBindings->Index();
    // Index() has just called the callback with 3, so the count starts again from 0 and the next
    // expectation counts the SetData call alone.
    doorCalls = 0;

    mBindings->SetData<int>("doorHits", 7);
    EXPECT_EQ(doorCalls, 1);
    EXPECT_EQ(lastHits, 7);
    EXPECT_EQ(door.IntegerData.V, 7);
    EXPECT_EQ(mBindings->GetData<int>("doorHits"), 7);
    // The lamp has no callback set, so this also covers a change that nobody listens to.
    mBindings->SetData<bool>("lampOn", true);
    EXPECT_TRUE(lamp.BooleanData.V);
    EXPECT_EQ(doorCalls, 1) << "another component's value tells only its holder";
    EXPECT_EQ(mBindings->GetData<Engine::Vec3>("lampAt"), Engine::Vec3(1.0f, 2.0f, 3.0f));
}

TEST_F(SaveBindingTest, AssignHandsEachValueToItsHolderAndReadsBackTheNewSet) {
    Save& door = AddSave("Door");
    door.IntegerData = {"doorHits", 3};
    door.StringData = {"doorName", "north"};
    mBindings->Index();
    std::vector<std::string> names;
    // Attached after Index(), so the first value "north" is not recorded and the list ends up with
    // "south" alone.
    door.CallbackString = [&](const std::string& v) { names.push_back(v); };

    // The text brings only a text list and an integer list; the other lists may be left out.
    mBindings->Assign(R"({"SD":[{"K":"doorName","V":"south"}],"ID":[{"K":"doorHits","V":9}]})");
    EXPECT_EQ(door.IntegerData.V, 9);
    EXPECT_EQ(names, std::vector<std::string>{"south"});
    EXPECT_EQ(mBindings->GetData<int>("doorHits"), 9);
    EXPECT_EQ(mBindings->GetData<std::string>("doorName"), "south");
}

TEST_F(SaveBindingTest, UnknownKeysTwiceHeldKeysAndBadTextAreErrors) {
    Save& door = AddSave("Door");
    door.IntegerData = {"doorHits", 3};
    mBindings->Index();
    EXPECT_THROW(mBindings->GetData<int>("nothing"), SaveBindingError);
    EXPECT_THROW(mBindings->SetData<float>("doorHits", 1.0f), SaveBindingError) << "the key holds an integer";
    // Well-formed text, but no component holds this key, so there is no entry to hand the value
    // to.
    EXPECT_THROW(mBindings->Assign(R"({"ID":[{"K":"nothing","V":1}]})"), SaveBindingError);
    EXPECT_THROW(mBindings->Assign("not json"), SaveBindingError);

    // The twin joins after Index() has passed, so the clash over "doorHits" shows only when the
    // dictionary is built again.
    AddSave("Twin").IntegerData = {"doorHits", 4};
    EXPECT_THROW(mBindings->CreateSaveDictionary(), SaveBindingError);
}

} // namespace
