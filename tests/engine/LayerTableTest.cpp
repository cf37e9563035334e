// The layer-pair table of the physics world (content/settings/PhysicsLayers.json) and the overlap
// test that trigger pairs take instead of contact generation.
#include "support/WorldFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// Layer numbers as PhysicsLayers.json assigns them. They go straight into SetLayer and Pairs, so
// they must be changed together with that file.
constexpr int cDefault = 0, cWeldSurface = 6, cMoney = 8, cMoneyStack = 9;

// Notes each trigger-enter as "self<other". Both objects of a pair carry one, so a single meeting
// gives two lines. Only a reference to the list is kept, so the list must outlive the component.
class Enters : public Component {
public:
    explicit Enters(std::vector<std::string>& heard) : mHeard(heard) {}

protected:
    void OnTriggerEnter(Collider& other) override {
        mHeard.push_back(GetGameObject().Name() + "<" + other.GetGameObject().Name());
    }

private:
    std::vector<std::string>& mHeard;
};

class LayerTableTest : public TestSupport::WorldFixture {
protected:
    void SetUp() override {
        std::string error;
        LayerTable table;
        // Reads the game's own table instead of a made-up one, so a change to the content file
        // that breaks these rules fails here. A failed load ends SetUp before the table is
        // installed, and the test body is then skipped.
        ASSERT_TRUE(LayerTable::Load(std::filesystem::path(WELDRUN_CONTENT_DIR) / "settings/PhysicsLayers.json", table,
                                     error))
            << error;
        World().Physics().SetLayerTable(table);
    }
    // A trigger box of edge 1 with a kinematic body (as notes and the hand have), or without.
    GameObject& Trigger(const std::string& name, int layer, const Vec3& position, bool body = true) {
        GameObject& object = Scene().CreateObject(name);
        object.SetLayer(layer);
        object.GetTransform().SetPosition(position);
        object.AddComponent<BoxCollider>(Vec3(1.0f)).isTrigger = true;
        if (body) object.AddComponent<Rigidbody>().type = BodyType::Kinematic;
        object.AddComponent<Enters>(heard);
        return object;
    }
    std::vector<std::string> heard;
};

TEST_F(LayerTableTest, TheGameTableKeepsNotesApartButLetsThemMeetTheHandGatesAndObstacles) {
    const LayerTable& table = World().Physics().GetLayerTable();
    EXPECT_FALSE(table.Pairs(cMoney, cMoney));
    EXPECT_FALSE(table.Pairs(cMoney, cWeldSurface));
    EXPECT_TRUE(table.Pairs(cMoney, cMoneyStack));
    EXPECT_TRUE(table.Pairs(cMoney, cDefault));

    Trigger("note1", cMoney, Vec3(0.0f));
    Trigger("note2", cMoney, Vec3(0.5f, 0.0f, 0.0f)); // overlaps note1
    GameObject& seam = Scene().CreateObject("seam");
    seam.SetLayer(cWeldSurface);
    // A solid box without a body, lying across both notes. The notes are triggers with bodies, so
    // only the layer table keeps this pair from being reported.
    seam.AddComponent<BoxCollider>(Vec3(4.0f, 0.2f, 4.0f));
    World().Step(1.0f / 60.0f);
    // The message is evaluated only when the check fails, which means the list has an entry, so
    // front() is never called on an empty one.
    EXPECT_TRUE(heard.empty()) << heard.front();

    // The hand (a body), a gate and an obstacle (static triggers) all still meet a note.
    Trigger("hand", cDefault, Vec3(0.0f, 0.8f, 0.0f));
    Trigger("gate", cDefault, Vec3(-0.8f, -0.4f, 0.0f), false);
    Trigger("obstacle", cDefault, Vec3(0.0f, -0.8f, 0.0f), false);
    World().Step(1.0f / 60.0f);
    // Boxes of edge 1 meet when their centres are less than 1 apart on every axis. The gate at x
    // -0.8 reaches note1 but not note2 at 0.5, which is 1.3 away. Gate and obstacle overlap each
    // other, yet stay silent because neither has a body.
    const std::vector<std::string> expected = {"note1<hand", "hand<note1", "note2<hand", "hand<note2",
                                               "note1<gate", "gate<note1", "note1<obstacle", "obstacle<note1",
                                               "note2<obstacle", "obstacle<note2"};
    // Sorted copies are compared because the order of delivery is not what this test is about.
    std::vector<std::string> sortedHeard = heard, sortedExpected = expected;
    std::sort(sortedHeard.begin(), sortedHeard.end());
    std::sort(sortedExpected.begin(), sortedExpected.end());
    EXPECT_EQ(sortedHeard, sortedExpected);
}

TEST_F(LayerTableTest, ANoteThatIsPickedUpMeetsTheLooseNoteItAlreadyTouches) {
    GameObject& carried = Trigger("carried", cMoney, Vec3(0.0f));
    Trigger("loose", cMoney, Vec3(0.5f, 0.0f, 0.0f));
    World().Step(1.0f / 60.0f);
    EXPECT_TRUE(heard.empty());
    carried.SetLayer(cMoneyStack); // standing still: the pair is found all the same
    World().Step(1.0f / 60.0f);
    EXPECT_EQ(heard.size(), 2u);
    heard.clear();
    carried.SetLayer(cMoney); // dropped: no new events while they stay together
    // This step lets the world see the pair while it is forbidden. Without it the layer would
    // change and change back unnoticed, and the pair would count as one long contact. The count of
    // 2 below also shows that dropping the note added no lines.
    World().Step(1.0f / 60.0f);
    carried.SetLayer(cMoneyStack);
    World().Step(1.0f / 60.0f);
    EXPECT_EQ(heard.size(), 2u) << "a pair that was forbidden and allowed again begins again";
}

TEST(LayerTableFileTest, BadFilesAreRejectedNamingTheField) {
    TestSupport::TempFolder folder;
    const struct {
        const char* text;
        const char* field;
    } cases[] = {
        {R"({"noPairs": []})", "layers"},
        {R"({"layers": {"Money": 40}})", "layers.Money"},
        {R"({"layers": {"Money": 8}, "noPairs": [["Money"]]})", "noPairs[0]"},
        {R"({"layers": {"Money": 8}, "noPairs": [["Money", "Nope"]]})", "'Nope'"},
    };
    for (const auto& c : cases) {
        const auto file = folder.Path() / "layers.json";
        // The stream is a temporary that closes at the end of this statement, so the text is in
        // the file before Load opens it. Each row overwrites the file of the one before.
        std::ofstream(file) << c.text;
        LayerTable table;
        std::string error;
        EXPECT_FALSE(LayerTable::Load(file, table, error)) << c.text;
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
        // A rejected file leaves the table as it was built, with this pair allowed, whereas the
        // game's own table forbids it.
        EXPECT_TRUE(table.Pairs(cMoney, cMoney));
    }
}

// The overlap test at the edges of touching, for the shapes the game uses.
class OverlapTest : public TestSupport::WorldFixture {};

TEST_F(OverlapTest, TriggersOverlapExactlyWhenTheirShapesDo) {
    // Every shape reaches 0.5 from its centre, so faces touch at x = 1.0. Turned by 45 degrees, a
    // box reaches 0.707 and touches at 1.207, which lies between 1.19 and 1.23. However a box is
    // turned, it reaches at most half its diagonal, 0.866, so 1.40 is clear of the first box's
    // face at 0.5.
    const struct {
        const char* name;
        Vec3 euler;  // of the second box
        float x;     // of the second shape
        bool sphere; // the second shape is a sphere of radius 0.5
        bool overlaps;
    } cases[] = {
        {"boxes side by side, a gap", Vec3(0.0f), 1.02f, false, false},
        {"boxes side by side, overlapping", Vec3(0.0f), 0.98f, false, true},
        {"a turned box's corner reaching in", Vec3(0.0f, 45.0f, 0.0f), 1.19f, false, true},
        {"a turned box's corner just short", Vec3(0.0f, 45.0f, 0.0f), 1.23f, false, false},
        {"a box turned on two axes, clear of the first", Vec3(45.0f, 45.0f, 0.0f), 1.40f, false, false},
        {"a sphere touching a face", Vec3(0.0f), 0.98f, true, true},
        {"a sphere off a face", Vec3(0.0f), 1.03f, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> heard;
        GameObject& a = Scene().CreateObject("a");
        a.AddComponent<BoxCollider>(Vec3(1.0f)).isTrigger = true;
        a.AddComponent<Rigidbody>().type = BodyType::Kinematic;
        // Only the first object listens, so one line is enough to show an overlap. It is also the
        // only one with a body, which the pair needs to be reported.
        a.AddComponent<Enters>(heard);
        GameObject& b = Scene().CreateObject("b");
        b.GetTransform().SetPosition(Vec3(c.x, 0.0f, 0.0f));
        b.GetTransform().SetEulerAngles(c.euler);
        if (c.sphere)
            b.AddComponent<SphereCollider>(0.5f).isTrigger = true;
        else
            b.AddComponent<BoxCollider>(Vec3(1.0f)).isTrigger = true;
        World().Step(1.0f / 60.0f);
        EXPECT_EQ(!heard.empty(), c.overlaps);
        Scene().Destroy(a);
        Scene().Destroy(b);
        // Destroyed objects go away during a step. Taking it here keeps them out of the next row
        // and removes the listener before the list it refers to ends with this pass.
        World().Step(1.0f / 60.0f);
    }
}

} // namespace
