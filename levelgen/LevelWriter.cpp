/*
 * Turns a level design into the JSON tree of a level prefab. WriteLevel moves a z cursor down the
 * road's blocks: money stretches collect notes and obstacles in Road, weld bays, gates and clamps
 * go straight into the item list, and the limits a clamp sets bear on what is laid after it. The
 * ending adds the final section, then the road surface, the collected notes and the manager nodes
 * are put together. Those managers find road objects by name paths, so names and paths must change
 * together. Notes come from one seeded generator, whose order of draws fixes the layout.
 */
#include "levelgen/LevelWriter.h"

#include "levelgen/DesignRandom.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <utility>

namespace Zalt::LevelGen {

namespace {

using Json = nlohmann::ordered_json;
using Vec3 = std::array<Number, 3>;

constexpr double cWeldLength = 25.0; // metres of plate per floor section
constexpr double cGateToWeld = 4.0;  // a stat gate stands this far before the weld gate after it
constexpr double cRadiansToDegrees = 180.0 / std::numbers::pi;
// Pieces of a curved seam when one shape fills the bay: 25.5 m in 25 steps, 1.02 m each.
constexpr int cSeamSteps = 25;
constexpr int cLaneBayPitch = 28; // a weld bay and the 3 m after its shoot gate

// Must agree with the notes each prefab holds and the six singles of a sweep, as the totals per
// gate in gateNotes are built from it.
int PatternNotes(PatternKind kind) { return kind == PatternKind::Zigzag || kind == PatternKind::Sweep ? 6 : 5; }
const char* PatternPrefab(PatternKind kind) {
    switch (kind) {
    case PatternKind::Line: return "NoteLine";
    case PatternKind::Zigzag: return "NoteZigzag";
    case PatternKind::Arc: return "NoteArc";
    // MoneyStretch writes a sweep into the singles and never stores it as a pattern, so the
    // fallback below is not reached for one.
    case PatternKind::Sweep: break; // single notes
    }
    return "NoteLine";
}
// Metres of road a pattern takes, which MoneyStretch adds to the gap before the next one. A
// sweep's 10 m are the five 2 m steps between its six notes.
double PatternLength(PatternKind kind) {
    switch (kind) {
    case PatternKind::Line: return 6.0;
    case PatternKind::Zigzag: return 7.5;
    case PatternKind::Arc: return 3.0;
    case PatternKind::Sweep: return 10.0;
    }
    return 6.0;
}

std::string Format(const char* format, int a) {
    char text[96];
    std::snprintf(text, sizeof text, format, a);
    return text;
}
std::string Format(const char* format, int a, int b) {
    char text[96];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

// Positions, scales and rotations are rounded for the file; Trigger turns the rounding off and
// writes its sizes as given.
Json List(const Vec3& v, bool round = true) {
    Json out = Json::array();
    for (const Number& n : v) out.push_back(ToJson(round ? Rounded(n) : n));
    return out;
}
Json List(const Colour& v) {
    Json out = Json::array();
    for (const Number& n : v) out.push_back(ToJson(n));
    return out;
}

// Builds one node with a single MeshRenderer, so a caller can reach that component as
// ["components"][0]. The theme's three colour values get an alpha of 1, and a missing or empty
// glow, like null children, leaves its key out altogether.
Json Mesh(const std::string& name, const Vec3& position, const Vec3& scale, const char* shape, const Colour& colour,
          const std::optional<Colour>& emissive = std::nullopt, Json children = nullptr) {
    Json component = {{"type", "MeshRenderer"}, {"shape", shape}};
    Json rgba = List(colour);
    rgba.push_back(1);
    component["color"] = std::move(rgba);
    if (emissive && !emissive->empty()) component["emissive"] = List(*emissive);
    Json item = {{"name", name}, {"position", List(position)}, {"scale", List(scale)}};
    item["components"] = Json::array({std::move(component)});
    if (!children.is_null()) item["children"] = std::move(children);
    return item;
}

// Scale and rotation are pointers so that a prop without them gets no such key, and the pointed-to
// values need to live only for the call.
Json Prop(const char* prefab, const std::string& name, const Vec3& position, const Vec3* scale = nullptr,
          const Vec3* rotation = nullptr) {
    Json item = {{"prefab", std::string("Assets/Props/") + prefab + ".prefab"}, {"name", name},
                 {"position", List(position)}};
    if (rotation) item["rotation"] = List(*rotation);
    if (scale) item["scale"] = List(*scale);
    return item;
}

// The default box is 8 m wide and 3 m high, centred 1.5 m up, so it stands on the road and spans
// the whole width of the ground.
Json Trigger(const Vec3& size = {8, 3, 0.6}, const Vec3& center = {0, 1.5, 0}) {
    return {{"type", "BoxCollider"}, {"isTrigger", true}, {"center", List(center, false)}, {"size", List(size, false)}};
}

// x // y as the design tool rounded it (the quotient of x less its remainder, to the nearest whole).
double FloorDivide(double x, double y) {
    // Taking the remainder off first leaves a quotient that is whole but for rounding: 100 by 12
    // gives (100 - 4) / 12 = 8. The sign test lowers it by one when x and y differ in sign, as
    // fmod keeps the sign of x, and the last test lifts something like 7.9999999 to 8 where floor
    // alone would give 7.
    const double mod = std::fmod(x, y);
    double div = (x - mod) / y;
    if (mod != 0.0 && ((y < 0) != (mod < 0))) div -= 1.0;
    double whole = std::floor(div);
    if (div - whole > 0.5) whole += 1.0;
    return whole;
}

// --- seams -----------------------------------------------------------------------------------

} // namespace

// The x of one shape at t from 0 to 1, used both for laying seams and for checking them in
// LevelRules, so the two see the same curve. The kind decides how many args are read: one for a
// straight, two for a bend or diagonal, three for a wave or zig-zag. Fewer would read past the
// list.
Number ShapeX(const SeamShape& shape, double t) {
    const std::vector<Number>& a = shape.args;
    switch (shape.kind) {
    case SeamShape::Kind::Straight: return a[0];
    // Half a cosine runs from a[0] to a[1] and is level at both ends, so a bend joins a straight
    // without a corner.
    case SeamShape::Kind::Bend: return a[0] + (a[1] - a[0]) * (0.5 - 0.5 * std::cos(std::numbers::pi * t));
    case SeamShape::Kind::Diagonal: return a[0] + (a[1] - a[0]) * t;
    case SeamShape::Kind::Wave: return a[0] + a[1] * std::sin(2 * std::numbers::pi * a[2].Value() * t);
    case SeamShape::Kind::Zigzag: {
        // The phase is the place within one tooth. It starts at centre minus amplitude, reaches
        // centre plus amplitude at half a tooth and comes back: with five teeth, t = 0.05 is phase
        // 0.25 and lies on the centre, t = 0.1 is a peak.
        const double phase = std::fmod(a[2].Value() * t, 1.0);
        const double tri = phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
        return a[0] + a[1] * tri;
    }
    }
    return a[0];
}

namespace {

// Several shapes share the bay in equal parts, each over its own t from 0 to 1.
Number SeamX(const std::vector<SeamShape>& shapes, double t) {
    if (shapes.size() == 1) return ShapeX(shapes[0], t);
    // With two shapes t = 0.75 scales to 1.5, the second shape at its own t of 0.5. At t = 1 the
    // index would be 2, so it is held at the last shape, which then gets t = 1. On a boundary the
    // shape that begins there wins.
    const double scaled = t * static_cast<double>(shapes.size());
    const size_t index = std::min(static_cast<size_t>(scaled), shapes.size() - 1);
    return ShapeX(shapes[index], scaled - static_cast<double>(index));
}

// Works with the same hand offset, half glow and millimetre of slack as BayRule; a margin changed
// in one place has to change in the other.
bool SeamInside(Number x, Number lo, Number hi) {
    return lo - cHandOffset + 0.25 - 0.001 <= x && x <= hi - cHandOffset - 0.25 + 0.001;
}

// The seam of a bay from startZ, in road metres shifted by xOffset (a fork's lane).
bool FloorSeam(int level, int index, Number startZ, const std::vector<SeamShape>& shapes, Number lo, Number hi,
               Number xOffset, Json& items, std::string& error) {
    // A bay of several shapes has a step boundary where each shape begins.
    const int steps = shapes.size() == 1 ? cSeamSteps : 24;
    std::vector<std::pair<Number, Number>> points;
    // One more point than there are pieces, from half a metre before the weld gate to the shoot
    // gate 25 m past it.
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        const Number x = SeamX(shapes, t);
        // Tested before the offset is added, so a fork lane's seam is measured against limits in
        // that lane's own metres.
        if (!SeamInside(x, lo, hi)) {
            char text[160];
            std::snprintf(text, sizeof text, "level %d section %d: seam x %.2f outside the limits %.2f..%.2f", level,
                          index, x.Value(), lo.Value(), hi.Value());
            error = text;
            return false;
        }
        points.emplace_back(xOffset.IsWhole() && xOffset.AsWhole() == 0 ? x : x + xOffset,
                            startZ - 0.5 + (cWeldLength + 0.5) * t);
    }
    // A shape without a curve needs just one long piece from its first point to its last. A bay of
    // several shapes takes the pieces below even if each is straight.
    if (shapes.size() == 1 &&
        (shapes[0].kind == SeamShape::Kind::Straight || shapes[0].kind == SeamShape::Kind::Diagonal)) {
        const auto [x0, z0] = points.front();
        const auto [x1, z1] = points.back();
        // The angle is measured from straight ahead (+z) toward +x, hence dx first. A diagonal
        // from -1 to 1 over 25.5 m turns about 4.5 degrees.
        const double yaw = std::atan2((x1 - x0).Value(), (z1 - z0).Value()) * cRadiansToDegrees;
        const double length = std::hypot((x1 - x0).Value(), (z1 - z0).Value());
        const Vec3 scale{1, 1, length + 0.04};
        const Vec3 rotation{0, yaw, 0};
        items.push_back(Prop("WeldSeam", Format("Seam%d_0", index), {x0, 0, z0 - 0.02}, &scale, &rotation));
        return true;
    }
    for (int i = 0; i < steps; ++i) {
        const auto [x0, z0] = points[static_cast<size_t>(i)];
        const auto [x1, z1] = points[static_cast<size_t>(i) + 1];
        const double dx = (x1 - x0).Value();
        const double dz = (z1 - z0).Value();
        const double length = std::hypot(dx, dz);
        // The z step is more than a metre for each piece, so the length is never zero here.
        const double ux = dx / length;
        const double uz = dz / length;
        const double yaw = std::atan2(dx, dz) * cRadiansToDegrees;
        const Vec3 scale{1, 1, length + 0.04};
        const Vec3 rotation{0, yaw, 0};
        // Each piece starts 0.02 m back along its own direction and is 0.04 m longer than its
        // step, so it reaches 0.02 m past both points and no gap opens where the seam turns.
        items.push_back(Prop("WeldSeam", Format("Seam%d_%d", index, i), {x0 - 0.02 * ux, 0, z0 - 0.02 * uz}, &scale,
                             &rotation));
    }
    return true;
}

// Lays the wall's seam as one piece between each pair of neighbouring points, flat against the
// wall at faceZ. Two equal points in a row would give a length of zero to divide by; an empty list
// or a single point lays nothing.
void WallSeam(int index, Number faceZ, const std::vector<WallPoint>& points, Json& items) {
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const Number x0 = points[i].x, y0 = points[i].y;
        const double dx = (points[i + 1].x - x0).Value();
        const double dy = (points[i + 1].y - y0).Value();
        const double length = std::hypot(dx, dy);
        const double ux = dx / length;
        const double uy = dy / length;
        // The piece stands along y, and a positive turn about z leans it toward -x, so the angle
        // is negated: one metre to the right per metre climbed is -45 degrees.
        const double roll = -(std::atan2(dx, dy) * cRadiansToDegrees);
        const Vec3 scale{1, length + 0.04, 1};
        const Vec3 rotation{0, 0, roll};
        items.push_back(Prop("WeldSeamWall", Format("WallSeam%d_%d", index, static_cast<int>(i)),
                             {x0 - 0.02 * ux, y0 - 0.02 * uy, faceZ}, &scale, &rotation));
    }
}

// A floor section at z: the weld gate, 25 m of plate with the seam, the shoot gate at its end;
// centred on x (a fork's lane) with the seam in that lane's metres.
bool WeldBay(int level, int index, Number z, const std::vector<SeamShape>& seams, Number lo, Number hi, Number x,
             Json& items, std::string& error) {
    // The plate begins half a metre before the gate, like the seam on it, and ends at the shoot
    // gate.
    const Vec3 floorScale{1, 1, cWeldLength + 0.5};
    items.push_back(Prop("WeldGate", Format("WeldGate%d", index), {x, 0, z}));
    items.push_back(Prop("WeldFloor", Format("WeldFloor%d", index), {x, 0, z - 0.5}, &floorScale));
    // On failure the gate and plate are already in items. That does no harm, as WriteLevel gives
    // up the whole level then and leaves its output untouched.
    if (!FloorSeam(level, index, z, seams, lo, hi, x, items, error)) return false;
    items.push_back(Prop("ShootGate", Format("ShootGate%d", index), {x, 0, z + cWeldLength}));
    return true;
}

// --- money stretches -----------------------------------------------------------------------------

struct Pattern {
    // A pattern already placed: z is where it begins, not its middle.
    PatternKind kind;
    Number x, z;
};
// What the money stretches gather over the whole level. WriteLevel names patterns and obstacles by
// their place in these lists at the end, while singles go to the money manager as [x, y, z]
// positions.
struct Road {
    std::vector<Pattern> patterns;
    std::vector<std::pair<Number, Number>> obstacles; // x, z
    Json singles = Json::array();
};

// Note patterns along [start, start + length), obstacles with a line of notes in their lane
// before them, single notes in the gaps. Returns the number of notes laid.
int MoneyStretch(DesignRandom& rng, int level, Number start, const Block& block, Road& road, Number lo, Number hi) {
    // Obstacles are placed first, so the patterns can keep clear of them, then z steps from
    // pattern to pattern. The stretch keeps 3 m free at its start, and no pattern of the loop
    // begins in its last 4 m: a 60 m stretch from z = 0 fills 3 to 56.
    int notes = 0;
    Number z = start + 3.0;
    const Number end = start + block.length - 4.0;
    std::vector<std::pair<Number, Number>> blocked;
    if (block.obstacles > 0) {
        // Obstacles divide the usable length evenly: two of them between 3 and 56 leave gaps of
        // 17.67 m and stand at 20.67 and 38.33.
        const Number gap = (end - z) / Number(block.obstacles + 1);
        for (int k = 0; k < block.obstacles; ++k) {
            const Number oz = z + gap * Number(k + 1);
            // Sides alternate along the stretch, and the level number decides which comes first:
            // right on even levels, left on odd ones. The clamp then keeps the block 0.8 m inside
            // the lane, so in -2 ... 1 a block meant for 1.2 stands at 0.2.
            Number side = (k + level) % 2 == 0 ? 1.2 : -1.2;
            side = Clamp(side, lo + 0.8, hi - 0.8);
            road.obstacles.emplace_back(side, oz);
            // The line of notes is 6 m long and starts 10 m ahead, so it ends 4 m before the
            // obstacle and leaves room to steer away.
            road.patterns.push_back({PatternKind::Line, side, oz - 10.0});
            notes += PatternNotes(PatternKind::Line);
            // No further pattern may begin from just before those notes to 4.5 m past the
            // obstacle.
            blocked.emplace_back(oz - 10.5, oz + 4.5);
        }
    }
    // A density of 2.5 leaves 4 m between patterns. The floor of 0.1 prevents a division by zero
    // and holds the gap to 100 m.
    const Number step = Number(10.0) / Max(block.density, 0.1);
    size_t k = 0;
    static const Number cLanes[] = {-2.0, -1.0, 0.0, 1.0, 2.0};
    static const Number cSides[] = {-1.0, 1.0};
    while (z < end) {
        // The kinds are taken in turn, so the list must not be empty when the loop runs.
        PatternKind kind = block.patterns[k % block.patterns.size()];
        ++k;
        bool beside = false;
        // A pattern that falls beside an obstacle is dropped, not postponed: k has already moved
        // on and nothing is drawn for it. Each jump lands half a metre past the blocked span, so z
        // grows and the loop comes to an end.
        for (const auto& [a, b] : blocked) beside = beside || (a <= z && z <= b);
        if (beside) {
            // Beside an obstacle: on past it.
            for (const auto& [a, b] : blocked)
                if (a <= z && z <= b) z = b + 0.5;
            continue;
        }
        if (kind == PatternKind::Sweep) {
            // Six notes on a diagonal across the lane, every other sweep the other way.
            const bool rightward = (k / block.patterns.size()) % 2 == 0;
            for (int i = 0; i < 6; ++i) {
                // Goes from 0 to 1 in fifths, or back: in a lane of -2 ... 2 the notes lie at -2,
                // -1.2, -0.4, 0.4, 1.2 and 2. A narrower lane squeezes the same diagonal.
                const Number share = Number(rightward ? i : 5 - i) / Number(5);
                road.singles.push_back(Json::array(
                    {ToJson(Rounded(lo + (hi - lo) * share)), 0.3, ToJson(Rounded(z + Number(2 * i)))}));
            }
            notes += PatternNotes(kind);
            z = z + (PatternLength(kind) + step);
            continue;
        }
        Number x = 0.0;
        // Only a line draws a lane; arcs and zig-zags stay at 0 unless the limits push them aside.
        // An extra or missing draw here would shift all later notes of the level, as one generator
        // serves all stretches.
        if (kind == PatternKind::Line) x = cLanes[rng.Below(5)];
        x = Clamp(x, lo, hi);
        // The zig-zag prefab has a fixed width, so a narrow lane gets a line. Changing kind before
        // the count and the step keeps notes and length true to what is laid; BrokenRule relies on
        // the same 2.5 m.
        if (kind == PatternKind::Zigzag && hi - lo < 2.5) kind = PatternKind::Line;
        road.patterns.push_back({kind, x, z});
        notes += PatternNotes(kind);
        // About half of the patterns get a single note beside their middle, mirrored to the other
        // side of the road. At x = 0 there is no other side, so a second draw picks one.
        if (rng.Uniform() < 0.5) {
            const Number other = x.Value() != 0.0 ? -x : cSides[rng.Below(2)];
            road.singles.push_back(
                Json::array({ToJson(Rounded(Clamp(other, lo, hi))), 0.3, ToJson(Rounded(z + PatternLength(kind) / 2))}));
            ++notes;
        }
        z = z + (PatternLength(kind) + step);
    }
    return notes;
}

// --- the level ---------------------------------------------------------------------------------

Json Services(const Json& gates, const Json& clamps, const Json& singles, const Json& tutorials, int chest) {
    // Builds the manager nodes, each wired to the road by paths such as "@Road/Gate1". A renamed
    // node in the road leaves these paths pointing at nothing.
    const std::string final = "@Road/FinalSection/Section/";
    Json chests = Json::array(), chestsFourth = Json::array();
    // Both lists run from 1 without gaps and match the names FinalBoxGroups makes: ten entries for
    // chest 0 or 7, eleven for chest 11.
    for (int i = 1; i <= ListedBoxes(chest); ++i) {
        chests.push_back("@Road/FinalSection/BoxGeneral/" + std::to_string(i));
        chestsFourth.push_back("@Road/FinalSection/BoxFourthEnd/" + std::to_string(i));
    }
    Json clampList = clamps;
    // The final section brings its own clamp, listed after those of the road.
    clampList.push_back(final + "FinalClamp");
    const std::pair<const char*, Json> items[] = {
        {"InGameMoneyManager", {{"DollarPositionList", singles}}},
        {"InGameTutorialManager", tutorials.empty() ? Json::object() : Json{{"_tutorialList", tutorials}}},
        {"InGameTouchManager", Json::object()},
        {"InGameWeldManager", Json::object()},
        {"InGameCharacterManager", Json::object()},
        {"InGameUIManager", Json::object()},
        {"InGameClampManager", {{"ClampList", clampList}, {"_initClampValMin", -2.0}, {"_initClampValMax", 2.0}}},
        {"InGameCollectMoneyManager", {{"_distLerpValue", 12.0}}},
        {"InGameCameraManagers", Json::object()},
        {"InGameGateManager", {{"gates", gates}}},
        {"InGameShowTextManager", Json::object()},
        {"InGameFinalManager",
         {{"_zeroFinalPoint", final + "FinalPoint"}, {"_firstFinalPoint", final + "FinalPoint"},
          {"_secondfinalPoint", final + "FinalPoint"}, {"_thirdfinalPoint", final + "FinalPoint"},
          {"_fourthfinalPoint", final + "FinalPoint"}, {"BoxGeneral", "@Road/FinalSection/BoxGeneral"},
          {"BoxFourthEnd", "@Road/FinalSection/BoxFourthEnd"}, {"_chestList", chests}, {"_chestListFourthEnd", chestsFourth},
          {"_zeroLevelEnd", final + "ZeroEnd"}, {"_firstLevelEnd", final + "FirstEnd"},
          {"_secondLevelEnd", final + "SecondEnd"}, {"_thirdLevelEnd", final + "ThirdEnd"},
          {"_fourthLevelEnd", final + "FourthEnd"}, {"ClampControllerForFinal", "@Road/FinalSection/Section"},
          {"FinalStartPosition", "@Road/FinalSection"}}},
        {"InGameReadyToPlayManager", {{"_finalPoint", "@/Road/FinalSection/Section/FinalPoint"}}},
        {"InGameLoaderManager", Json::object()},
        {"InGameSaveSystemManager", Json::object()},
        {"InGameScoreBoardManager", Json::object()},
    };
    Json children = Json::array();
    for (const auto& [name, fields] : items) {
        Json component = {{"type", name}};
        // The fields are written beside "type" in the same object, so a manager with an empty
        // object has just its type.
        for (const auto& [key, value] : fields.items()) component[key] = value;
        children.push_back({{"name", name}, {"components", Json::array({component})}});
    }
    return {{"name", "Services"}, {"children", children}};
}

// A trigger line that sets new steering limits, with optional bars. The limits are road metres,
// but the bars are children of the zone, so x is taken off their positions.
Json ClampZone(const std::string& name, Number x, Number z, Number lo, Number hi, Number width, Number bars,
               const Theme& theme) {
    Json clamp = {{"type", "Clamp"}, {"Max", ToJson(hi)}, {"Min", ToJson(lo)}, {"Collider", "@Road/" + name}};
    Json item = {{"name", name},
                 {"tag", "ClampEnter"},
                 {"position", Json::array({ToJson(Rounded(x)), 0, ToJson(Rounded(z))})},
                 {"components", Json::array({Trigger({width, 3, 0.6}), clamp})}};
    // Bars stand 0.55 m outside the limits and are centred on half their length, so they begin at
    // the trigger: limits of -1 ... 1 put them at -1.55 and 1.55.
    if (bars > Number(0)) {
        const Colour glow{0.3, 0.12, 0};
        item["children"] = Json::array({
            Mesh("BarL", {lo - 0.55 - x, 0.3, bars / 2}, {0.15, 0.6, bars}, "Box", theme.clamp, glow),
            Mesh("BarR", {hi + 0.55 - x, 0.3, bars / 2}, {0.15, 0.6, bars}, "Box", theme.clamp, glow),
        });
    }
    return item;
}

Json FinalSectionInclude() { return {{"prefab", "Assets/Props/FinalSection.prefab"}, {"name", "Section"}}; }

// A final box on the deck, local metres from the final point: a trigger (tag "FinalBox") across
// the lane at z, marked by a gold line, and a crate with the chest's number beside it (out of the
// way when the box flies up). Named by its number, which a hit saves.
Json FinalBox(int number, Number x, Number z, Number width, Number crateX) {
    const Colour gold{1, 0.82, 0.25};
    Json band = Mesh("Band", {0, 0, 0}, {1.02, 0.25, 1.02}, "Box", gold, Colour{0.3, 0.22, 0.05});
    band["components"][0]["shine"] = 0.8;
    Json crate = Mesh("Crate", {crateX, 0.7, 0}, {1.2, 1.2, 1.2}, "Box", {0.6, 0.38, 0.18}, std::nullopt,
                      Json::array({std::move(band)}));
    crate["components"][0]["shine"] = 0.3;
    Json label = {{"name", "Number"},
                  {"position", List(Vec3{crateX, 1.8, 0})},
                  {"components", Json::array({{{"type", "WorldText"},
                                               {"text", std::to_string(number)},
                                               {"fontSize", 44},
                                               {"color", Json::array({1, 0.95, 0.6, 1})}}})}};
    return {{"name", std::to_string(number)},
            {"tag", "FinalBox"},
            {"position", List(Vec3{0, 0, z})},
            {"components", Json::array({Trigger({width, 3, 0.6}, {x, 1.5, 0})})},
            {"children", Json::array({std::move(crate), std::move(label),
                                      Mesh("Line", {x, 0.1, 0}, {width, 1, 0.25}, "Plane", gold,
                                           Colour{0.35, 0.25, 0.05})})}};
}

// The two box groups of the final (the deck's, and the hexagon field's for final variant 4), each
// listing boxes 1 ... ListedBoxes(chest) in order: the level's own chest box on the deck, the others
// inactive placeholders, so the boxes a player has already opened are hidden by number.
std::vector<Json> FinalBoxGroups(int chest) {
    constexpr double cDeckBoxZ = 10.657;  // just before the deck's first fixed-stop step
    constexpr double cFieldBoxZ = 8.5;    // the hexagon field's second row
    Json general = Json::array(), field = Json::array();
    for (int i = 1; i <= ListedBoxes(chest); ++i) {
        // With chest 0 no number matches and all boxes become placeholders.
        if (i != chest) {
            const Json placeholder = {{"name", std::to_string(i)}, {"tag", "FinalBox"}, {"active", false}};
            general.push_back(placeholder);
            field.push_back(placeholder);
            continue;
        }
        // On the deck the trigger spans the full 8 m, so the box cannot be missed by steering; in
        // the field it is 2 m wide around its own lane.
        general.push_back(FinalBox(i, 0, cDeckBoxZ, 8, -3.1));
        const double lane = i % 2 == 1 ? -2.0 : 2.0; // the field's boxes sit in its outer lanes in turn
        field.push_back(FinalBox(i, lane, cFieldBoxZ, 2, lane));
    }
    return {{{"name", "BoxGeneral"}, {"children", std::move(general)}},
            {{"name", "BoxFourthEnd"}, {"active", false}, {"children", std::move(field)}}};
}

// The level's final: the "Final" trigger, the shared final section and the level's boxes.
Json FinalSectionNode(const Vec3& position, Json trigger, int chest) {
    Json children = Json::array({std::move(trigger), FinalSectionInclude()});
    for (Json& group : FinalBoxGroups(chest)) children.push_back(std::move(group));
    return {{"name", "FinalSection"}, {"position", List(position)}, {"children", std::move(children)}};
}

// The fork and its waypoints; finalZ is the finals' distance past the fork (23 m for plain lanes).
Json Fork(Number forkZ, int finalZ, const std::string& leftSign, const std::string& rightSign) {
    // Positions below are local to the fork, and the points lead from 1.5 m beside the middle to
    // the lane centres at -4 and 4, the middle of the limits set here. The path strings must match
    // the child names.
    Json fork = {{"type", "SeparateRoad"},
                 {"RightPoints", {"@Road/Fork/Right0", "@Road/Fork/Right1", "@Road/Fork/Right2"}},
                 {"LeftPoints", {"@Road/Fork/Left0", "@Road/Fork/Left1", "@Road/Fork/Left2"}},
                 {"_overrideStandardFinalMinRight", 2.0},
                 {"_overrideStandardFinalMaxRight", 6.0},
                 {"_finalPositionRight", "@Road/Fork/FinalRight"},
                 {"_overrideStandardFinalMinLeft", -6.0},
                 {"_overrideStandardFinalMaxLeft", -2.0},
                 {"_finalPositionLeft", "@Road/Fork/FinalLeft"},
                 {"_collider", "@Road/Fork"}};
    auto point = [](const char* name, Number x, int z) {
        return Json{{"name", name}, {"position", Json::array({ToJson(x), 0, z})}};
    };
    auto sign = [](const char* name, double x, const std::string& text) {
        return Json{{"name", name},
                    {"position", Json::array({x, 3, 2})},
                    {"components", Json::array({{{"type", "WorldText"}, {"text", text}, {"fontSize", 44}}})}};
    };
    Json children = Json::array({point("Left0", -1.5, 4), point("Left1", -4, 9), point("Left2", -4, 13),
                                 point("Right0", 1.5, 4), point("Right1", 4, 9), point("Right2", 4, 13),
                                 point("FinalLeft", -4, finalZ), point("FinalRight", 4, finalZ),
                                 Mesh("Line", {0, 0.1, 0}, {8, 1, 0.6}, "Plane", {0.3, 0.8, 1}, Colour{0.1, 0.25, 0.35}),
                                 sign("SignL", -2.5, leftSign), sign("SignR", 2.5, rightSign)});
    return {{"name", "Fork"},
            {"tag", "SeparateRoad"},
            {"position", Json::array({0, 0, ToJson(Rounded(forkZ))})},
            {"components", Json::array({Trigger(), fork})},
            {"children", children}};
}

} // namespace

bool WriteLevel(int level, const LevelDesign& design, const ThemeTable& themes, WrittenLevel& out,
                std::string& error, uint64_t noteSeed) {
    const auto themeEntry = themes.find(design.theme);
    if (themeEntry == themes.end()) {
        error = "level " + std::to_string(level) + ": unknown theme '" + design.theme + "'";
        return false;
    }
    const Theme& theme = themeEntry->second;
    // A noteSeed of 0 means none was given, and the level number makes the seed: level 3 starts
    // from 23757. The same seed and design lay the same notes.
    DesignRandom rng(noteSeed != 0 ? noteSeed : static_cast<uint64_t>(level) * 7919u);
    Road road;
    Json items = Json::array(); // road objects other than notes and obstacles
    Json gates = Json::array(), clamps = Json::array();
    Number z = 0.0;
    int notesSinceGate = 0;
    std::vector<int> gateNotes;
    int weldIndex = 0;
    Number lo = -2.0, hi = 2.0; // the limits in force, for laying notes and seams
    for (const Block& block : design.road) {
        switch (block.kind) {
        case Block::Kind::Money:
            // The count runs on over stretches without a gate, so a gate's entry covers all the
            // notes laid since the gate before.
            notesSinceGate += MoneyStretch(rng, level, z, block, road, lo, hi);
            z = z + block.length;
            if (block.gate) {
                // The path is made before the push and the name after it, so both carry the same
                // number.
                gates.push_back(Format("@Road/Gate%d", static_cast<int>(gates.size()) + 1));
                items.push_back(Prop("StatGate", Format("Gate%d", static_cast<int>(gates.size())), {0, 0, z}));
                gateNotes.push_back(notesSinceGate);
                notesSinceGate = 0;
                z = z + cGateToWeld;
            }
            break;
        case Block::Kind::Weld: {
            // The index goes on through a wall or a fork's bays, which keeps the names of weld
            // gates unique in the level.
            if (!WeldBay(level, ++weldIndex, z, block.seams, lo, hi, 0, items, error)) return false;
            z = z + cWeldLength + 3.0;
            break;
        }
        case Block::Kind::Clamp: {
            // The limits stay in force until another clamp, also for the seam of a wall at the
            // end.
            lo = block.min;
            hi = block.max;
            const std::string name = Format("Clamp%d", static_cast<int>(clamps.size()) + 1);
            clamps.push_back("@Road/" + name);
            items.push_back(ClampZone(name, 0, z, lo, hi, 8, block.bars, theme));
            z = z + 1.0;
            break;
        }
        }
    }

    const Ending& ending = design.ending;
    Number groundEnd = z + 12.0;
    switch (ending.kind) {
    case Ending::Kind::Floor: {
        const Number finalZ = z + 12.0;
        // These last notes come after the gates are counted and are in no gate's total.
        road.patterns.push_back({PatternKind::Arc, 0.0, z + 3.0});
        Json trigger = {{"name", "FinalTrigger"},
                        {"tag", "Final"},
                        {"position", Json::array({0, 0, 0})},
                        {"components", Json::array({Trigger()})},
                        {"children", Json::array({Mesh("Line", {0, 0.1, 0}, {8, 1, 0.6}, "Plane", {1, 0.85, 0.2},
                                                       Colour{0.4, 0.3, 0})})}};
        items.push_back(FinalSectionNode({0, 0, finalZ}, std::move(trigger), design.chest));
        groundEnd = finalZ;
        break;
    }
    case Ending::Kind::Wall: {
        ++weldIndex;
        const Number gateZ = z + 10.0;
        const Number face = gateZ + 0.6;
        const Vec3 wallScale{1, ending.height, 1};
        items.push_back(Prop("WeldGateVertical", Format("WeldGate%d", weldIndex), {0, 0, gateZ}));
        items.push_back(Prop("WeldWall", Format("WeldWall%d", weldIndex), {0, 0, face}, &wallScale));
        for (const WallPoint& point : ending.points)
            if (!SeamInside(point.x, lo, hi)) {
                char text[120];
                std::snprintf(text, sizeof text, "level %d: wall seam x %.2f outside the limits", level,
                              point.x.Value());
                error = text;
                return false;
            }
        WallSeam(weldIndex, face, ending.points, items);
        // The section sits 0.08 m below the wall's top and the trigger is raised by as much, which
        // puts the trigger level with the top.
        const Number top = ending.height - 0.08;
        Json trigger = {{"name", "FinalTrigger"},
                        {"tag", "Final"},
                        {"position", Json::array({0, 0.08, -1.0})},
                        {"components", Json::array({Trigger({8, 2, 5}, {0, 2.6, 0.5})})}};
        items.push_back(FinalSectionNode({0, top, face + 1.0}, std::move(trigger), design.chest));
        // Fills the space under the deck: centred at half of top it reaches from the road up to
        // the section's height, and it runs from 0.3 m to 102 m behind the wall's face.
        items.push_back(Mesh("DeckBlock", {0, top / 2, face + 1.0 + 50.15}, {8, top, 101.7}, "Box", theme.wall));
        groundEnd = face;
        break;
    }
    case Ending::Kind::Fork: {
        const Number forkZ = z + 6.0;
        // Lanes with bays run longer: each bay from 16 m past the fork, 28 m apart, the finals 6 m
        // past the last shoot gate.
        const size_t bays = std::max(ending.left.bays.size(), ending.right.bays.size());
        // Without bays the finals are 23 m past the fork; two bays give 16 + 56 + 6 = 78, so extra
        // is 55 and the ground, rails and divider grow by that much.
        const int finalZ = bays == 0 ? 23 : 16 + cLaneBayPitch * static_cast<int>(bays) + 6;
        const int extra = finalZ - 23;
        // The standard signs appear only if neither lane has a bay or a sign; otherwise each sign
        // is written as it is, even when empty.
        const bool plain = ending.left.bays.empty() && ending.right.bays.empty() && ending.left.sign.empty() &&
                           ending.right.sign.empty();
        items.push_back(Fork(forkZ, finalZ, plain ? "< LEFT FINAL" : ending.left.sign,
                             plain ? "RIGHT FINAL >" : ending.right.sign));
        const Number groundLength = 131 + extra;
        // Half the length past the fork, so the wide ground begins exactly where the road's own
        // ground ends. With extra at 55 it is 186 m long and centred at 93.
        const Number groundMiddle = forkZ + (65.5 + extra / 2.0);
        items.push_back(Mesh("ForkGround", {0, -0.5, groundMiddle}, {16, 1, groundLength}, "Box", theme.ground));
        items.push_back(Mesh("ForkRailL", {-8.25, 0.25, groundMiddle}, {0.5, 0.5, groundLength}, "Box", theme.rail,
                             theme.glow));
        items.push_back(Mesh("ForkRailR", {8.25, 0.25, groundMiddle}, {0.5, 0.5, groundLength}, "Box", theme.rail,
                             theme.glow));
        items.push_back(Mesh("ForkDivider", {0, 0.3, forkZ + (68.5 + extra / 2.0)}, {0.8, 0.6, 125 + extra}, "Box",
                             {0.9, 0.9, 0.95}, Colour{0.2, 0.2, 0.2}));
        // Both lanes lay their first bay at the same z. The seams keep limits of -2 ... 2 in lane
        // metres, and x carries gate, plate and seam over to the lane.
        for (const auto& [lane, x] : {std::pair{&ending.left, -4}, std::pair{&ending.right, 4}}) {
            Number bayZ = forkZ + 16.0;
            for (const std::vector<SeamShape>& seams : lane->bays) {
                if (!WeldBay(level, ++weldIndex, bayZ, seams, -2.0, 2.0, x, items, error)) return false;
                bayZ = bayZ + Number(cLaneBayPitch);
            }
        }
        // Here the limits are road metres around the lane centres. The triggers are 7 m wide, from
        // 0.5 to 7.5 m off the middle, so a runner in one lane does not touch the other's.
        const std::tuple<const char*, int, double, double> lanes[] = {{"ClampLeft", -4, -6.0, -2.0},
                                                                      {"ClampRight", 4, 2.0, 6.0}};
        for (const auto& [name, x, a, b] : lanes) {
            clamps.push_back(std::string("@Road/") + name);
            items.push_back(ClampZone(name, x, forkZ + 11.0, a, b, 7, 0.0, theme));
        }
        Json trigger = {{"name", "FinalTrigger"},
                        {"tag", "Final"},
                        {"position", Json::array({0, 0, 0})},
                        {"components", Json::array({Trigger()})}};
        // The shared section stands on the middle line at the same distance as FinalLeft and
        // FinalRight in the fork.
        items.push_back(FinalSectionNode({0, 0, forkZ + Number(static_cast<double>(finalZ))}, std::move(trigger),
                                         design.chest));
        groundEnd = forkZ;
        break;
    }
    }

    // The road under it all, in the theme's colours.
    Json roadItems = Json::array({
        Mesh("Ground", {0, -0.5, groundEnd / 2}, {8, 1, groundEnd}, "Box", theme.ground),
        Mesh("RailL", {-4.25, 0.25, groundEnd / 2}, {0.5, 0.5, groundEnd}, "Box", theme.rail, theme.glow),
        Mesh("RailR", {4.25, 0.25, groundEnd / 2}, {0.5, 0.5, groundEnd}, "Box", theme.rail, theme.glow),
    });
    // Whole 12 m lengths only: 100 m of ground give 8 stripes, centred from 6 to 90, so none
    // sticks out past the end.
    const int stripes = static_cast<int>(FloorDivide(groundEnd.Value(), 12.0));
    for (int i = 0; i < stripes; ++i)
        roadItems.push_back(Mesh(Format("Stripe%d", i), {0, 0.01, 6 + 12 * i}, {0.3, 1, 4}, "Plane", theme.stripe));
    for (size_t i = 0; i < road.patterns.size(); ++i) {
        const Pattern& p = road.patterns[i];
        roadItems.push_back(Prop(PatternPrefab(p.kind), Format("Notes%d", static_cast<int>(i) + 1), {p.x, 0, p.z}));
    }
    for (size_t i = 0; i < road.obstacles.size(); ++i) {
        const auto& [x, oz] = road.obstacles[i];
        roadItems.push_back(Prop("Obstacle", Format("Obstacle%d", static_cast<int>(i) + 1), {x, 0, oz}));
    }
    for (Json& item : items) roadItems.push_back(std::move(item));

    Json tutorials = Json::array();
    Json after = Json::array();
    // The word "Lesson" ties the parts together: the manager's path, the tutorial's UniqueKey and
    // the Key of the zone that ends it. The list must be filled before Services is called below.
    if (design.lesson) {
        tutorials.push_back("@Tutorials/Lesson:Tutorial");
        roadItems.push_back(
            {{"name", "TutorialZoneLesson"},
             {"position", Json::array({0, 0, ToJson(design.lesson->untilZ)})},
             {"components", Json::array({Trigger(), {{"type", "TutorialFinishZone"}, {"Key", "Lesson"}}})}});
        after.push_back(
            {{"name", "Tutorials"},
             {"children", Json::array({{{"name", "Lesson"},
                                        {"components", Json::array({{{"type", "Tutorial"},
                                                                     {"UniqueKey", "Lesson"},
                                                                     {"_explain", design.lesson->text}}})}}})}});
    }

    if (gates.empty()) {
        error = "level " + std::to_string(level) + ": a level needs at least one stat gate";
        return false;
    }
    Json environment = {{"type", "Environment"}, {"skyColor", List(theme.sky)}};
    if (theme.light) environment["lightColor"] = List(*theme.light);
    Json children = Json::array({
        Services(gates, clamps, road.singles, tutorials, design.chest),
        {{"name", "Environment"}, {"components", Json::array({environment})}},
        {{"name", "Road"}, {"children", std::move(roadItems)}},
        {{"prefab", "Assets/Props/Character.prefab"}, {"position", Json::array({0, 0, 2})}, {"name", "Character"}},
        {{"prefab", "Assets/Props/CameraRig.prefab"}},
    });
    for (Json& item : after) children.push_back(std::move(item));
    Json container = {{"type", "Level"}};
    if (!design.name.empty()) container["Name"] = design.name;
    // The output is written only from here on, after the last check, so a failed call leaves out
    // as it was.
    out.prefab = {{"name", Format("Level%d", level)},
                  {"components", Json::array({container})},
                  {"children", std::move(children)}};
    out.gateNotes = std::move(gateNotes);
    // The length of the road's own ground: up to the fork or the wall's face where the level ends
    // in one, not to the final.
    out.length = groundEnd.Value();
    return true;
}

// An ordered_json keeps its keys in the order they were added, so equal trees give equal text and
// the digest can be compared.
std::string LevelText(const nlohmann::ordered_json& prefab) { return prefab.dump(1) + "\n"; }

// The 64-bit FNV-1a hash: xor in a byte, then multiply, wrapping on overflow. Reading the bytes as
// unsigned char keeps those above 127 from being sign-extended, and the padding makes the result
// 16 digits.
std::string TextDigest(const std::string& text) {
    uint64_t hash = 0xcbf29ce484222325ull;
    for (unsigned char c : text) hash = (hash ^ c) * 0x100000001b3ull;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

} // namespace Zalt::LevelGen
