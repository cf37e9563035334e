/*
 * Feeds JSON text to LoadPrefab, instantiates the resulting templates in a scene and compares the
 * live objects with what the text asked for; refused input is judged by its error text instead.
 * The fixture owns the component registry, the load options and a map of in-memory assets, and the
 * loads in its tests go through these three. Text for includes and animator controllers therefore
 * has to be in the map before the load that names it. The asset store test stands apart: it builds
 * its own world and registry and reads real files from a content folder.
 */
#include "support/WorldFixture.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/json/JsonRecord.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/AssetStore.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/prefab/EngineComponents.h"
#include "engine/prefab/PrefabLoader.h"
#include "engine/render/Environment.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/WorldText.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <string>
#include <vector>

using namespace Engine;

namespace PrefabTestTypes {

// The enumerators count from 0, so the integer 0 in a JSON mood means Calm. The tests mix names
// and integers in one list.
enum class Mood { Calm, Angry, Sleepy };

// A nested record that JSON fills member by member. Members may be left out, as the tests do with
// tint in one place.
struct Look {
    float size = 1.0f;
    Vec3 tint{1.0f};
    std::vector<int> steps;
};
// Lists the members that JSON may name. A key outside this list, such as "sise", is refused with
// its full path ending in look.sise.
ENGINE_JSON_RECORD(Look, size, tint, steps)

class Marker : public Component {
public:
    // Declared here but given to the registry through SpecialMarker, because this type is
    // registered as a base and cannot be created from JSON.
    int id = 0;
};
// The creatable kind of Marker. Fields typed Marker* end up pointing at one of these, which
// exercises references through a base type.
class SpecialMarker : public Marker {};
// Unrelated to Marker on purpose: it sits ahead of a marker on some objects to prove that lookups
// pass over it, and serves as the wrong type in the error cases.
class Other : public Component {};

// Every kind of field, and what its references were when Awake ran.
class Probe : public Component {
public:
    bool flag = false;
    int count = 0;
    float speed = 0.0f;
    double precise = 0.0;
    std::string label;
    Vec2 v2{0.0f};
    Vec3 v3{0.0f};
    Vec4 v4{0.0f};
    Quat turn = Identity();
    Mood mood = Mood::Calm;
    std::vector<float> weights;
    std::vector<Mood> moods;
    // Two registered fields write here: "look" fills the record and "tint" reaches into its tint
    // member, so the order in which they are applied shows in the result.
    Look look;
    GameObject* target = nullptr;
    Transform* anchor = nullptr;
    Marker* marker = nullptr;
    std::vector<GameObject*> targets;
    std::vector<Marker*> markers;
    int secret = 0; // set through a setter

    // Left out of the registry, so JSON cannot set it. It tells an object that was created once
    // (1) from one that is still inactive (0).
    int awakeCount = 0;
    // A copy of target taken inside Awake. Comparing target alone after instantiation could not
    // tell whether the reference was set before or after the hook ran.
    GameObject* targetAtAwake = nullptr;

protected:
    void Awake() override {
        ++awakeCount;
        targetAtAwake = target;
    }
};

} // namespace PrefabTestTypes

using namespace PrefabTestTypes;

namespace {

// Malformed text makes parse throw, so a typo in a test's literal shows up as an exception and not
// as a loader error.
nlohmann::json Json(const char* text) { return nlohmann::json::parse(text); }

// A registry with the test types, and in-memory files for includes.
class PrefabTest : public TestSupport::WorldFixture {
protected:
    // GoogleTest builds a new fixture for each test, so registrations, options and in-memory files
    // set by one test do not reach the next.
    PrefabTest() {
        // Many tests provoke errors on purpose. The one that checks a logged message reads it
        // through Log::Capture.
        Log::SetConsoleEnabled(false);
        RegisterEngineComponents(mRegistry);
        // A base registration gives the type a name for references such as
        // "@Canvas/Panel:MarkerBase". Using that name as a component's "type" is an error, which
        // the "base type created" case checks.
        mRegistry.RegisterBase<Marker>("MarkerBase");
        // Base<Marker>() is what lets a Marker* field accept a SpecialMarker. The inherited id has
        // to be registered here for JSON to set it on this type.
        mRegistry.Register<SpecialMarker>("SpecialMarker").Base<Marker>().Field("id", &SpecialMarker::id);
        mRegistry.Register<Other>("Other");
        // The order of these calls is part of the behaviour: fields are applied in registration
        // order, so "tint" has to come after "look" for its value to be the last one written. The
        // two mood fields carry separate name tables, and the one for "moods" has no "Sleepy".
        // "secret" goes through a function that multiplies by 10, so a stored value shows whether
        // the setter ran.
        mRegistry.Register<Probe>("Probe")
            .Field("flag", &Probe::flag)
            .Field("count", &Probe::count)
            .Field("speed", &Probe::speed)
            .Field("precise", &Probe::precise)
            .Field("label", &Probe::label)
            .Field("v2", &Probe::v2)
            .Field("v3", &Probe::v3)
            .Field("v4", &Probe::v4)
            .Field("turn", &Probe::turn)
            .Field("mood", &Probe::mood,
                   EnumNames<Mood>{{"Calm", Mood::Calm}, {"Angry", Mood::Angry}, {"Sleepy", Mood::Sleepy}})
            .Field("weights", &Probe::weights)
            .Field("moods", &Probe::moods, EnumNames<Mood>{{"Calm", Mood::Calm}, {"Angry", Mood::Angry}})
            .Field("look", &Probe::look)
            .Field("tint", [](Probe& probe) -> Vec3& { return probe.look.tint; })
            .Field("target", &Probe::target)
            .Field("anchor", &Probe::anchor)
            .Field("marker", &Probe::marker)
            .Field("targets", &Probe::targets)
            .Field("markers", &Probe::markers)
            .Property<int>("secret", [](Probe& probe, int value) { probe.secret = value * 10; });
        // Stands in for the asset store. It captures the fixture and looks in mFiles when called,
        // so tests can add assets after construction. On a miss it sets error and returns false;
        // the loader puts the file and field path in front of that message.
        mOptions.source = [this](std::string_view key, nlohmann::json& out, std::string& file, std::string& error) {
            // The map compares std::string keys, so the string_view has to be converted before the
            // lookup.
            const auto found = mFiles.find(std::string(key));
            if (found == mFiles.end()) {
                error = "no asset '" + std::string(key) + "'";
                return false;
            }
            // Keeps what follows the last slash: "Assets/Props/Door.prefab" becomes
            // "content/props/Door.prefab.json". Without a slash, rfind gives npos, adding 1 wraps
            // to 0 and the whole key is kept. Controllers get the same "content/props/" prefix
            // whatever folder their key names, and expected error texts depend on that.
            file = "content/props/" + std::string(key.substr(key.rfind('/') + 1)) + ".json";
            out = Json(found->second.c_str());
            return true;
        };
    }

    // Loads text as "test.json"; fails the test with the loader's error when it does not load.
    Template Load(const char* text) {
        // Uses EXPECT and not ASSERT because GoogleTest's fatal assertions need a function
        // returning void. After a failure the test goes on with the template as the loader left
        // it.
        Template loaded;
        std::string error;
        EXPECT_TRUE(LoadPrefab(Json(text), "test.json", mRegistry, loaded, error, mOptions)) << error;
        return loaded;
    }
    // The counterpart of Load for input that must be refused. It returns the error text for the
    // caller to compare, after checking that the load failed and that the template tests false.
    std::string LoadError(const char* text) {
        Template loaded;
        std::string error;
        EXPECT_FALSE(LoadPrefab(Json(text), "test.json", mRegistry, loaded, error, mOptions));
        EXPECT_FALSE(static_cast<bool>(loaded)) << "a failed load leaves no template";
        return error;
    }
    // Takes a slash-separated path below the object, such as "Lane/Stripe", and finds inactive
    // objects too. The path must exist, because the result is dereferenced after the check.
    static GameObject& Child(GameObject& object, const char* path) {
        Transform* found = object.GetTransform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found->GetGameObject();
    }

    ComponentRegistry mRegistry;
    // Tests may also set key, the asset key of the text being loaded itself. With it the loader
    // can spot a file that includes itself directly.
    PrefabLoadOptions mOptions;
    // Asset key to JSON text, for prefabs and animator controllers alike. Entries are parsed again
    // on each request to the source.
    std::map<std::string, std::string> mFiles;
};

// One document that sets each registered Probe field except the object, transform and marker
// references, which have tests of their own.
TEST_F(PrefabTest, BuildsTheTreeWithTransformsFlagsComponentsAndFields) {
    const Template tree = Load(R"({
        "name": "Road", "tag": "Ground", "layer": 3, "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2,
        "components": [
            { "type": "Probe", "flag": true, "count": -7, "speed": 2.5, "precise": 0.125, "label": "hi",
              "v2": [1, 2], "v3": [1, 2, 3], "v4": [1, 2, 3, 4], "turn": [30, 0, 0], "mood": "Angry",
              "weights": [0.5, 1], "moods": ["Angry", 0], "look": { "size": 3, "steps": [1, 2] },
              "tint": [0.5, 0.25, 0], "secret": 4 },
            { "type": "MeshRenderer", "shape": "Sphere", "color": [1, 0, 0, 1], "enabled": false }
        ],
        "children": [
            { "name": "Lane", "scale": [1, 2, 3], "children": [ { "name": "Stripe" } ] },
            { "name": "Hidden", "active": false, "components": [ { "type": "Probe" } ] }
        ]
    })");
    GameObject& root = Scene().Instantiate(tree);

    EXPECT_EQ(root.Name(), "Road");
    EXPECT_EQ(root.Tag(), "Ground");
    EXPECT_EQ(root.Layer(), 3);
    EXPECT_EQ(root.GetTransform().LocalPosition(), Vec3(1, 2, 3));
    // The dot product of two unit quaternions is the cosine of half the angle between them, so a
    // value near 1 means the same rotation. Comparing components exactly would trip over rounding.
    EXPECT_NEAR(glm::dot(root.GetTransform().LocalRotation(), Euler(0, 90, 0)), 1.0f, 1e-6f);
    // A single number scales all three axes, so 2 becomes (2, 2, 2). Lane below uses the
    // three-number form.
    EXPECT_EQ(root.GetTransform().LocalScale(), Vec3(2.0f));
    ASSERT_EQ(root.GetTransform().ChildCount(), 2u);
    GameObject& lane = Child(root, "Lane");
    // Lane gives no tag and does not take "Ground" from its parent.
    EXPECT_EQ(lane.Tag(), "Untagged");
    EXPECT_EQ(lane.GetTransform().LocalScale(), Vec3(1, 2, 3));
    EXPECT_EQ(Child(root, "Lane/Stripe").GetTransform().Parent(), &lane.GetTransform());
    GameObject& hidden = Child(root, "Hidden");
    EXPECT_FALSE(hidden.ActiveSelf());
    // The component already exists and can be fetched; what has not happened is its Awake.
    EXPECT_EQ(hidden.GetComponent<Probe>()->awakeCount, 0) << "an inactive object is not created yet";

    const Probe& probe = *root.GetComponent<Probe>();
    EXPECT_EQ(probe.awakeCount, 1);
    EXPECT_TRUE(probe.flag);
    EXPECT_EQ(probe.count, -7);
    // 2.5 and the 0.125 below are exact in binary, so plain equality is enough.
    EXPECT_EQ(probe.speed, 2.5f);
    EXPECT_EQ(probe.precise, 0.125);
    EXPECT_EQ(probe.label, "hi");
    EXPECT_EQ(probe.v2, Vec2(1, 2));
    EXPECT_EQ(probe.v3, Vec3(1, 2, 3));
    EXPECT_EQ(probe.v4, Vec4(1, 2, 3, 4));
    EXPECT_NEAR(glm::dot(probe.turn, Euler(30, 0, 0)), 1.0f, 1e-6f);
    EXPECT_EQ(probe.mood, Mood::Angry);
    EXPECT_EQ(probe.weights, (std::vector<float>{0.5f, 1.0f}));
    // "Angry" is matched by name and 0 is taken as an integer, which is Calm.
    EXPECT_EQ(probe.moods, (std::vector<Mood>{Mood::Angry, Mood::Calm}));
    EXPECT_EQ(probe.look.size, 3.0f);
    EXPECT_EQ(probe.look.steps, (std::vector<int>{1, 2}));
    // The text order of the keys could not decide this, since nlohmann::json keeps object keys
    // sorted and the written order is gone after parsing.
    EXPECT_EQ(probe.look.tint, Vec3(0.5f, 0.25f, 0.0f)) << "fields are set in the order they were registered";
    // The JSON says 4 and the setter stores 4 * 10. A direct write to the member would leave 4.
    EXPECT_EQ(probe.secret, 40);

    const MeshRenderer& mesh = *root.GetComponent<MeshRenderer>();
    EXPECT_EQ(mesh.shape, MeshShape::Sphere);
    EXPECT_EQ(mesh.color, Vec4(1, 0, 0, 1));
    EXPECT_FALSE(mesh.Enabled());
}

// Instantiates one template twice, because a reference that leaked from one instance into the
// other would go unnoticed with a single copy.
TEST_F(PrefabTest, ReferencesPointIntoTheirOwnInstanceAndAreSetBeforeAwake) {
    const Template tree = Load(R"({
        "name": "Root",
        "components": [ { "type": "Probe", "target": "@Canvas/Panel", "marker": "@Canvas/Panel:MarkerBase",
                          "anchor": "@", "targets": ["@Canvas", null, "@/Canvas/Panel"],
                          "markers": ["@Canvas/Panel", "@Canvas:SpecialMarker"] } ],
        "children": [
            { "name": "Canvas", "components": [ { "type": "SpecialMarker", "id": 1 } ],
              "children": [
                { "name": "Panel",
                  "components": [ { "type": "Other" }, { "type": "SpecialMarker", "id": 2 },
                                  { "type": "Probe", "target": "@.", "anchor": "@..", "marker": "@../Panel" } ] }
              ] }
        ]
    })");
    GameObject& first = Scene().Instantiate(tree);
    GameObject& second = Scene().Instantiate(tree);
    ASSERT_NE(&first, &second);

    // The same checks run against each root's own children, so a pointer into the other instance
    // fails here.
    for (GameObject* root : {&first, &second}) {
        GameObject& canvas = Child(*root, "Canvas");
        GameObject& panel = Child(*root, "Canvas/Panel");
        const Probe& probe = *root->GetComponent<Probe>();
        EXPECT_EQ(probe.target, &panel);
        EXPECT_EQ(probe.targetAtAwake, &panel) << "references are set before the creation hooks";
        // Panel's first component is an Other, so the lookup has to pass over it. "MarkerBase" is
        // the base's name and still finds the SpecialMarker.
        EXPECT_EQ(probe.marker, panel.GetComponent<SpecialMarker>()) << "the first component of the named type";
        EXPECT_EQ(probe.marker->id, 2);
        EXPECT_EQ(probe.anchor, &root->GetTransform());
        // "@/Canvas/Panel" with a leading slash reaches the same object as "@Canvas/Panel". The
        // null keeps its place, so the list still has three entries.
        EXPECT_EQ(probe.targets, (std::vector<GameObject*>{&canvas, nullptr, &panel}));
        // The first entry names no type, so the field's own element type picks the component; the
        // second asks for SpecialMarker by name.
        EXPECT_EQ(probe.markers, (std::vector<Marker*>{panel.GetComponent<Marker>(), canvas.GetComponent<Marker>()}));

        const Probe& inner = *panel.GetComponent<Probe>();
        // Relative paths start at the object that holds the component: "@." is Panel itself, "@.."
        // is Canvas, and "@../Panel" goes up and comes back down to Panel.
        EXPECT_EQ(inner.target, &panel);
        EXPECT_EQ(inner.anchor, &canvas.GetTransform());
        EXPECT_EQ(inner.marker, panel.GetComponent<Marker>());
    }
}

// Names starting with "#" are resolved when the template is instantiated. Load runs here before
// Player or Hud exist and must still succeed.
TEST_F(PrefabTest, SceneReferencesFindLiveObjectsAtInstantiation) {
    const Template tree = Load(R"({
        "name": "Level",
        "components": [ { "type": "Probe", "target": "#Player", "marker": "#Hud/Bar:SpecialMarker",
                          "targets": ["#Missing"] } ]
    })");
    GameObject& player = Scene().CreateObject("Player");
    player.SetActive(false); // inactive objects are found too
    GameObject& hud = Scene().CreateObject("Hud");
    GameObject& bar = Scene().CreateObject("Bar", &hud.GetTransform());
    // Added ahead of the marker so that ":SpecialMarker" has to choose by type and not take the
    // first component.
    bar.AddComponent<Other>();
    bar.AddComponent<SpecialMarker>();

    // Has to exist before Instantiate, since the missing object is reported during that call.
    Log::Capture capture;
    const Probe& probe = *Scene().Instantiate(tree).GetComponent<Probe>();
    EXPECT_EQ(probe.target, &player);
    EXPECT_EQ(probe.marker, bar.GetComponent<SpecialMarker>());
    // A scene object that is not found leaves a null entry and a logged error. The instance is
    // still built, unlike a dangling "@" path, which makes the load fail.
    EXPECT_EQ(probe.targets, (std::vector<GameObject*>{nullptr}));
    EXPECT_TRUE(capture.Contains("test.json: components[0] (Probe).targets: no object '#Missing' in the scene",
                                 Log::Level::Error));
}

// Includes the same Gate file twice, once changing only its name and once overriding pose, active
// flag, tag and layer, to show that overrides stay with their own include.
TEST_F(PrefabTest, IncludesNestOtherPrefabsWithRootOverrides) {
    mFiles["Assets/Props/Door.prefab"] =
        R"({ "name": "Door", "components": [ { "type": "SpecialMarker", "id": 5 } ] })";
    mFiles["Assets/Props/Gate.prefab"] = R"({
        "name": "Gate", "position": [0, 0, 1],
        "components": [ { "type": "Probe", "target": "@Door", "anchor": "@" } ],
        "children": [ { "prefab": "Assets/Props/Door.prefab" } ]
    })";
    // The outer references use "Gate1" and "Gate2", the names given at the include, not the "Gate"
    // written in the file.
    const Template tree = Load(R"({
        "name": "Level",
        "components": [ { "type": "Probe", "marker": "@Gate2/Door", "target": "@Gate1" } ],
        "children": [
            { "prefab": "Assets/Props/Gate.prefab", "name": "Gate1" },
            { "prefab": "Assets/Props/Gate.prefab", "name": "Gate2", "position": [4, 0, 0], "rotation": [0, 180, 0],
              "active": false, "tag": "Finish", "layer": 2 }
        ]
    })");
    GameObject& level = Scene().Instantiate(tree);
    GameObject& gate1 = Child(level, "Gate1");
    GameObject& gate2 = Child(level, "Gate2");
    // Gate1 gives no position, so the (0, 0, 1) from the file stays. Gate2's [4, 0, 0] replaces it
    // as a whole: z becomes 0, not 1.
    EXPECT_EQ(gate1.GetTransform().LocalPosition(), Vec3(0, 0, 1)) << "the included file's own pose";
    EXPECT_TRUE(gate1.ActiveSelf());
    EXPECT_EQ(gate2.GetTransform().LocalPosition(), Vec3(4, 0, 0));
    EXPECT_NEAR(glm::dot(gate2.GetTransform().LocalRotation(), Euler(0, 180, 0)), 1.0f, 1e-6f);
    EXPECT_FALSE(gate2.ActiveSelf());
    EXPECT_EQ(gate2.Tag(), "Finish");
    EXPECT_EQ(gate2.Layer(), 2);

    // Gate2 is inactive, yet its references must be filled in just like those of Gate1.
    for (GameObject* gate : {&gate1, &gate2}) {
        const Probe& probe = *gate->GetComponent<Probe>();
        EXPECT_EQ(probe.target, &Child(*gate, "Door")) << "an included file's paths start at its own root";
        EXPECT_EQ(probe.anchor, &gate->GetTransform());
    }
    const Probe& outer = *level.GetComponent<Probe>();
    EXPECT_EQ(outer.target, &gate1);
    // The path runs through Gate2 into Door, so an outer file can reach objects two includes down.
    EXPECT_EQ(outer.marker, Child(gate2, "Door").GetComponent<Marker>());
    EXPECT_EQ(outer.marker->id, 5);
}

// Covers includes that fail: a cycle through two files, a file including itself, a broken file
// used twice and a missing asset.
TEST_F(PrefabTest, IncludeProblemsNameTheIncludedFileAndTheChain) {
    mFiles["Assets/Props/A.prefab"] = R"({ "name": "A", "children": [ { "prefab": "Assets/Props/B.prefab" } ] })";
    mFiles["Assets/Props/B.prefab"] = R"({ "name": "B", "children": [ { "prefab": "Assets/Props/A.prefab" } ] })";
    mFiles["Assets/Props/Bad.prefab"] = R"({ "name": "Bad", "components": [ { "type": "Probe", "speed": "fast" } ] })";

    // The load goes from test.json to A, then B, and B asks for A, which is already on the chain.
    // The error is therefore placed in B's file, and the files that led there follow in brackets,
    // innermost first.
    EXPECT_EQ(LoadError(R"({ "name": "Level", "children": [ { "prefab": "Assets/Props/A.prefab" } ] })"),
              "content/props/B.prefab.json: children[0].prefab: include cycle: Assets/Props/A.prefab -> "
              "Assets/Props/B.prefab -> Assets/Props/A.prefab (included from content/props/A.prefab.json: "
              "children[0]) (included from test.json: children[0])");

    // Tells the loader that the text about to be loaded is Self, so its first include already
    // closes the cycle. The error lies in test.json itself and has no "included from" part. The
    // key stays set for the loads below, which do not include Self.
    mOptions.key = "Assets/Props/Self.prefab";
    EXPECT_EQ(LoadError(R"({ "name": "Self", "children": [ { "prefab": "Assets/Props/Self.prefab" } ] })"),
              "test.json: children[0].prefab: include cycle: Assets/Props/Self.prefab -> Assets/Props/Self.prefab");

    // The detailed error is expected once, at the first include. The second include of the same
    // file gets a short line pointing back to it, and a newline separates the two.
    EXPECT_EQ(LoadError(R"({ "name": "Level", "children": [ { "prefab": "Assets/Props/Bad.prefab" },
                                                           { "prefab": "Assets/Props/Bad.prefab" } ] })"),
              "content/props/Bad.prefab.json: components[0] (Probe).speed: expected a number (included from "
              "test.json: children[0])\n"
              "test.json: children[1].prefab: 'Assets/Props/Bad.prefab' failed to load (see its errors)");

    // The text after the field path is the source function's own message, passed on unchanged.
    EXPECT_EQ(LoadError(R"({ "name": "Level", "children": [ { "prefab": "Assets/Props/None.prefab" } ] })"),
              "test.json: children[0].prefab: no asset 'Assets/Props/None.prefab'");
}

// One row of the table below. The pointers refer to string literals, so they stay valid for the
// whole run.
struct ErrorCase {
    const char* what;
    const char* json;
    const char* error; // the start of the error text
};

// The texts are part of what is checked: rewording a loader message, or registering another field
// on SpecialMarker, whose fields are listed in one of them, means updating the rows here.
TEST_F(PrefabTest, ProblemsNameTheFileAndTheFieldPath) {
    // List positions count from 0, and a component's type follows its index in brackets once that
    // type is known. "@" paths are checked while loading, as is the type name in "#Hud:Nope",
    // although Hud itself would be looked up later. Layer 32 is the first value above the 0..31
    // range. The last row has two faults and expects two lines, so loading goes on after the first
    // problem.
    const ErrorCase cases[] = {
        {"unknown type",
         R"({ "name": "R", "children": [ {"name": "a"}, {"name": "b", "components": [ {"type": "Probee"} ]} ] })",
         "test.json: children[1].components[0]: unknown component type 'Probee'"},
        {"unknown field", R"({ "name": "R", "components": [ {"type": "SpecialMarker", "idd": 1} ] })",
         "test.json: components[0] (SpecialMarker).idd: unknown field (SpecialMarker has: enabled, id)"},
        {"wrong type", R"({ "name": "R", "components": [ {"type": "Probe", "count": 1.5} ] })",
         "test.json: components[0] (Probe).count: expected an integer"},
        {"bad vector",
         R"({ "name": "R", "children": [ {"name": "a", "components": [ {"type": "Probe", "v3": [1, 2]} ]} ] })",
         "test.json: children[0].components[0] (Probe).v3: expected [x, y, z]"},
        {"bad enum name", R"({ "name": "R", "components": [ {"type": "Probe", "mood": "Happy"} ] })",
         "test.json: components[0] (Probe).mood: expected one of Calm, Angry, Sleepy or an integer"},
        {"bad list element", R"({ "name": "R", "components": [ {"type": "Probe", "weights": [1, "x"]} ] })",
         "test.json: components[0] (Probe).weights[1]: expected a number"},
        {"unknown record member", R"({ "name": "R", "components": [ {"type": "Probe", "look": {"sise": 1}} ] })",
         "test.json: components[0] (Probe).look.sise: unknown member"},
        {"dangling reference",
         R"({ "name": "R", "children": [ {"name": "Canvas"} ], "components": [ {"type": "Probe", "target": "@Canvas/Panel"} ] })",
         "test.json: components[0] (Probe).target: \"@Canvas/Panel\": no object 'Panel' under 'R/Canvas'"},
        {"reference above the root", R"({ "name": "R", "components": [ {"type": "Probe", "target": "@.."} ] })",
         "test.json: components[0] (Probe).target: \"@..\": '..' goes above the prefab's root"},
        {"missing component",
         R"({ "name": "R", "children": [ {"name": "a", "components": [ {"type": "Other"} ]} ], "components": [ {"type": "Probe", "markers": ["@a"]} ] })",
         "test.json: components[0] (Probe).markers[0]: 'R/a' has no MarkerBase component"},
        {"component of another type",
         R"({ "name": "R", "components": [ {"type": "Other"}, {"type": "Probe", "marker": "@:Other"} ] })",
         "test.json: components[1] (Probe).marker: 'R' has no Other component that is a MarkerBase"},
        {"not a reference", R"({ "name": "R", "components": [ {"type": "Probe", "target": "Canvas"} ] })",
         "test.json: components[0] (Probe).target: expected a reference: \"@path\", \"@path:Type\", \"#SceneObject\" "
         "or null, not \"Canvas\""},
        {"type on an object reference", R"({ "name": "R", "components": [ {"type": "Probe", "target": "@:Other"} ] })",
         "test.json: components[0] (Probe).target: this field holds an object: drop ':Other'"},
        {"unknown type in a reference",
         R"({ "name": "R", "components": [ {"type": "Probe", "marker": "#Hud:Nope"} ] })",
         "test.json: components[0] (Probe).marker: unknown component type 'Nope'"},
        {"base type created", R"({ "name": "R", "components": [ {"type": "MarkerBase"} ] })",
         "test.json: components[0] (MarkerBase): 'MarkerBase' is a base type: it names components in references only"},
        {"unknown node member", R"({ "name": "R", "positon": [0, 0, 0] })",
         "test.json: positon: unknown member (a node has: name, tag, layer, active, position, rotation, scale, "
         "components, children, or \"prefab\" to include one)"},
        {"missing name", R"({ "name": "R", "children": [ {"tag": "x"} ] })",
         "test.json: children[0]: \"name\" is missing"},
        {"layer out of range", R"({ "name": "R", "layer": 32 })", "test.json: layer: expected a layer 0..31"},
        {"bad scale", R"({ "name": "R", "scale": [1, 2] })", "test.json: scale: expected [x, y, z] or a number"},
        {"bad rotation", R"({ "name": "R", "rotation": 90 })",
         "test.json: rotation: expected Euler angles [x, y, z] in degrees"},
        {"include with children",
         R"({ "name": "R", "children": [ {"prefab": "Assets/Props/X.prefab", "children": []} ] })",
         "test.json: children[0].children: an included prefab cannot get components or children here"},
        {"several problems at once", R"({ "name": "R", "active": 1, "components": [ {"type": "Probe", "flag": 0} ] })",
         "test.json: active: expected true or false\ntest.json: components[0] (Probe).flag: expected true or false"},
    };
    for (const ErrorCase& test : cases) {
        // Adds the row's label to failure output; without it a failure in this loop would not say
        // which row it came from.
        SCOPED_TRACE(test.what);
        const std::string error = LoadError(test.json);
        // Compares the beginning only, so a row need not spell out further text after the part it
        // cares about.
        EXPECT_TRUE(error.starts_with(test.error)) << error;
    }
}

// Loads one tree with the engine's own component types and reads the values back from the live
// components, which catches a field registered under the wrong name or bound to the wrong member.
TEST_F(PrefabTest, EngineComponentsTakeTheirPublicFields) {
    // A controller named by its key is fetched through the same source function as an included
    // prefab.
    mFiles["Assets/Animators/Chest.controller"] = R"({ "states": [ { "name": "Open", "length": 0.5 } ] })";
    const Template tree = Load(R"({
        "name": "Sky",
        "components": [ { "type": "Environment", "skyColor": [0.1, 0.2, 0.3], "lightDirection": [0, -1, 0],
                          "lightColor": [1, 1, 1], "ambientColor": [0.5, 0.5, 0.5] },
                        { "type": "MeshRenderer", "shape": 4, "emissive": [1, 1, 0], "shine": 0.5, "visible": false } ],
        "children": [
            { "name": "Canvas", "components": [ { "type": "Canvas", "sortOrder": 2 } ],
              "children": [
                { "name": "Panel",
                  "components": [ { "type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-20, -20] },
                                  { "type": "FadeGroup", "alpha": 0.5, "interactable": false },
                                  { "type": "Image", "sprite": "frame", "fillMethod": "Radial360", "fillAmount": 0.25 },
                                  { "type": "Text", "text": "Level 3", "align": "TopLeft", "fontSize": 48 },
                                  { "type": "Button", "interactable": false } ] }
              ] },
            { "name": "Label", "components": [ { "type": "WorldText", "text": "+5", "visible": false } ] },
            { "name": "Chest",
              "components": [ { "type": "Animator", "controller": "Assets/Animators/Chest.controller", "speed": 2 },
                              { "type": "AudioSource", "clipName": "open", "volume": 0.5, "loop": true } ] },
            { "name": "Door", "components": [ { "type": "Animator", "controller": { "states": [ { "name": "Shut", "length": 1 } ] } } ] },
            { "name": "Camera", "components": [ { "type": "VirtualCamera", "priority": 20, "fieldOfView": 45 } ] },
            { "name": "Body",
              "components": [ { "type": "Rigidbody", "bodyType": "Kinematic", "mass": 3, "useGravity": false },
                              { "type": "BoxCollider", "isTrigger": true, "size": [1, 2, 3], "center": [0, 1, 0] },
                              { "type": "SphereCollider", "radius": 2 },
                              { "type": "CapsuleCollider", "radius": 0.25, "height": 1.5 },
                              { "type": "Probe", "marker": null, "anchor": "@." } ] }
        ]
    })");
    GameObject& sky = Scene().Instantiate(tree);
    // In JSON these fields sit directly on the component, while in C++ they live in its settings
    // member.
    const EnvironmentSettings& settings = sky.GetComponent<Environment>()->settings;
    EXPECT_EQ(settings.skyColor, Vec3(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(settings.lightDirection, Vec3(0, -1, 0));
    EXPECT_EQ(settings.ambientColor, Vec3(0.5f));
    const MeshRenderer& mesh = *sky.GetComponent<MeshRenderer>();
    // The shape was given as the integer 4, not by name, so this also ties Plane to that value.
    EXPECT_EQ(mesh.shape, MeshShape::Plane);
    EXPECT_EQ(mesh.emissive, Vec3(1, 1, 0));
    EXPECT_FALSE(mesh.visible);

    EXPECT_EQ(Child(sky, "Canvas").GetComponent<Canvas>()->sortOrder, 2);
    GameObject& panel = Child(sky, "Canvas/Panel");
    EXPECT_EQ(panel.GetComponent<UIRect>()->anchorMax, Vec2(1, 1));
    EXPECT_EQ(panel.GetComponent<UIRect>()->size, Vec2(-20, -20));
    EXPECT_EQ(panel.GetComponent<FadeGroup>()->alpha, 0.5f);
    EXPECT_FALSE(panel.GetComponent<FadeGroup>()->interactable);
    EXPECT_EQ(panel.GetComponent<Image>()->sprite, "frame");
    EXPECT_EQ(panel.GetComponent<Image>()->fillMethod, FillMethod::Radial360);
    EXPECT_EQ(panel.GetComponent<Text>()->text, "Level 3");
    EXPECT_EQ(panel.GetComponent<Text>()->align, TextAlign::TopLeft);
    EXPECT_FALSE(panel.GetComponent<Button>()->interactable);
    EXPECT_FALSE(Child(sky, "Label").GetComponent<WorldText>()->visible);

    const Animator& chest = *Child(sky, "Chest").GetComponent<Animator>();
    ASSERT_NE(chest.controller, nullptr);
    EXPECT_EQ(chest.controller->States().at(0).name, "Open");
    EXPECT_EQ(chest.speed, 2.0f);
    // Door writes its controller in place as an object, where Chest names an asset; both forms
    // must end in a loaded controller.
    const Animator& door = *Child(sky, "Door").GetComponent<Animator>();
    ASSERT_NE(door.controller, nullptr);
    EXPECT_EQ(door.controller->States().at(0).name, "Shut");
    const AudioSource& audio = *Child(sky, "Chest").GetComponent<AudioSource>();
    EXPECT_EQ(audio.clipName, "open");
    EXPECT_EQ(audio.volume, 0.5f);
    EXPECT_TRUE(audio.loop);
    EXPECT_EQ(Child(sky, "Camera").GetComponent<VirtualCamera>()->priority, 20);
    EXPECT_EQ(Child(sky, "Camera").GetComponent<VirtualCamera>()->fieldOfView, 45.0f);

    GameObject& body = Child(sky, "Body");
    // "bodyType" is given by name and checked through the query function, not by reading a member.
    EXPECT_TRUE(body.GetComponent<Rigidbody>()->IsKinematic());
    EXPECT_EQ(body.GetComponent<Rigidbody>()->mass, 3.0f);
    EXPECT_FALSE(body.GetComponent<Rigidbody>()->useGravity);
    EXPECT_TRUE(body.GetComponent<BoxCollider>()->isTrigger);
    EXPECT_EQ(body.GetComponent<BoxCollider>()->size, Vec3(1, 2, 3));
    EXPECT_EQ(body.GetComponent<BoxCollider>()->center, Vec3(0, 1, 0));
    EXPECT_EQ(body.GetComponent<SphereCollider>()->radius, 2.0f);
    EXPECT_EQ(body.GetComponent<CapsuleCollider>()->height, 1.5f);
    // An explicit null is accepted for a single reference, and "@." on a Transform field gives the
    // holder's own transform, not the root's.
    EXPECT_EQ(body.GetComponent<Probe>()->marker, nullptr);
    EXPECT_EQ(body.GetComponent<Probe>()->anchor, &body.GetTransform());

    // A length of 0 is refused. The error has two parts: where test.json names the controller,
    // then the controller's file and the path inside it.
    mFiles["Assets/Animators/Broken.controller"] = R"({ "states": [ { "name": "A", "length": 0 } ] })";
    EXPECT_TRUE(
        LoadError(
            R"({ "name": "R", "components": [ { "type": "Animator", "controller": "Assets/Animators/Broken.controller" } ] })")
            .starts_with("test.json: components[0] (Animator).controller: content/props/Broken.controller.json: "
                         "states[0].length"));
}

// Through the asset store: files in a content folder, includes across them, errors naming the file once.
TEST(PrefabAssetStoreTest, PrefabFoldersLoadThroughTheStore) {
    // This test does not use the fixture, so it turns console logging off itself.
    Log::SetConsoleEnabled(false);
    // Both folders are declared before the world, so they are destroyed after it.
    TestSupport::TempFolder data;
    TestSupport::TempFolder content;
    // An ofstream does not create missing directories, so the folders have to exist before the
    // writes below.
    std::filesystem::create_directories(content.Path() / "levels");
    std::filesystem::create_directories(content.Path() / "props");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next line runs.
    const auto write = [&](const char* file, const char* text) { std::ofstream(content.Path() / file) << text; };
    write("props/Door.json", R"({ "name": "Door", "components": [ { "type": "MeshRenderer", "shape": "Box" } ] })");
    write("levels/1.json",
          R"({ "name": "Level1", "children": [ { "prefab": "Assets/Props/Door.prefab", "name": "D" } ] })");
    write("levels/2.json", R"({ "name": "Level2", "components": [ { "type": "MeshRenderer", "shine": "very" } ] })");

    World world(WorldDesc{data.Path(), content.Path()});
    ComponentRegistry registry;
    RegisterEngineComponents(registry);
    // Just "Levels" is registered here, yet level 1 includes "Assets/Props/Door.prefab" and is
    // expected to get it from props/Door.json.
    RegisterPrefabFolder(world.Assets(), "Levels", registry);

    // The callbacks write to these two locals by reference, so both must outlive the Step below. A
    // null level afterwards means that no instance was delivered.
    GameObject* level = nullptr;
    std::string failure;
    world.Assets().Instantiate("Assets/Levels/1.prefab", nullptr,
                               [&](GameObject* instance, const std::string&) { level = instance; });
    world.Assets().Instantiate("Assets/Levels/2.prefab", nullptr,
                               [&](GameObject*, const std::string& error) { failure = error; });
    Log::Capture capture;
    // The results are looked at after this call: a single step has to be enough for both requests
    // to be answered.
    world.Step(1.0f / 60.0f);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Name(), "Level1");
    Transform* door = level->GetTransform().Find("D");
    ASSERT_NE(door, nullptr);
    EXPECT_NE(door->GetGameObject().GetComponent<MeshRenderer>(), nullptr);
    // Built from the same path object as the files, so the separators match those of the platform.
    const std::string file = (content.Path() / "levels" / "2.json").string();
    // Compares the whole text, so a file name repeated in front of the message would fail.
    EXPECT_EQ(failure, file + ": components[0] (MeshRenderer).shine: expected a number");
}

// Checks input that is too deep or too wide, then a moderately deep tree that must still load, so
// that the limit cannot creep down unnoticed.
TEST_F(PrefabTest, HostileNestingAndListsAreRefusedWithAnErrorNamingTheFile) {
    // 20,000 nested children once ran the reader off the end of the stack.
    std::string deep;
    // Each round opens an object and its children list, and the loop after the leaf closes both
    // with "]}", so the text stays valid JSON and the refusal has to come from the loader.
    for (int i = 0; i < 20000; ++i) deep += R"({"name":"n","children":[)";
    deep += R"({"name":"leaf"})";
    for (int i = 0; i < 20000; ++i) deep += "]}";
    std::string wide = R"({"name":"wide","children":[)";
    // The comma goes in front of each entry but the first. The loop makes 20001 entries, the count
    // that the expected error quotes.
    for (int i = 0; i < 20001; ++i) wide += std::string(i ? "," : "") + R"({"name":"c"})";
    wide += "]}";
    // The text member is a reference, so the rows point at the strings above without copying them;
    // those strings must outlive the table.
    const struct {
        const char* name;
        const std::string& text;
        const char* problem;
    } cases[] = {{"deep", deep, "nested deeper than"}, {"wide", wide, "a list of 20001 entries"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string error = LoadError(c.text.c_str());
        // Searches for the file name and a phrase instead of a full text, leaving the rest of the
        // message free.
        EXPECT_NE(error.find("test.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    }
    // Built like the deep text but with 100 levels. Load itself also reports the loader's error
    // should this be refused.
    std::string fine;
    for (int i = 0; i < 100; ++i) fine += R"({"name":"n","children":[)";
    fine += R"({"name":"leaf"})";
    for (int i = 0; i < 100; ++i) fine += "]}";
    EXPECT_TRUE(static_cast<bool>(Load(fine.c_str()))) << "a hundred levels is still a level";
}

} // namespace
