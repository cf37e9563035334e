/*
 * Turns a level number, generator settings and a curve into a level design. ReadCurve checks the
 * JSON and fills the Curve; GeneratedDesign then works out the difficulty, picks a theme and an
 * idea, and lets that idea's template lay the road and ending through a Builder, before the money
 * stretches are fitted to a run time and the chest is set. One DesignRandom feeds the whole
 * Builder, so the order of draws is part of the result: adding, dropping or moving one shifts what
 * the later draws yield. Nothing is carried from level to level, so a level can be made on its
 * own.
 */
#include "levelgen/LevelCurve.h"

#include "levelgen/DesignRandom.h"
#include "levelgen/LevelRules.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <functional>
#include <map>

namespace Zalt::LevelGen {

namespace {

using Json = nlohmann::ordered_json;

constexpr double cSeamCentre = -0.55; // the seam welded from the middle of the road
// The length a bay's seam is taken to run over; the caps on waves and teeth get steepness by
// dividing the sideways travel by it.
constexpr double cBay = 25.5;

uint64_t Mix(uint64_t x) { // splitmix64's finaliser
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

// Numbers of a design kept to centimetres, so the level file stays readable; whole metres for lengths.
Number Cm(double v) { return Number(std::round(v * 100.0) / 100.0); }
Number Metres(double v) { return Number::Whole(static_cast<int64_t>(std::llround(v))); }

SeamShape Shape(SeamShape::Kind kind, std::initializer_list<double> args) {
    SeamShape s;
    s.kind = kind;
    for (double a : args) s.args.push_back(Cm(a));
    return s;
}

// What one level is made of while its idea shapes it.
struct Builder {
    // The generator and both curve ends are held by reference, so they must outlive the builder;
    // the draws made here advance the caller's generator.
    DesignRandom& rng;
    double d; // difficulty, 0 ... 1
    const CurveEnd& easy;
    const CurveEnd& hard;
    LevelDesign design;
    int sections = 2;

    // Blends the easy and hard value by d, then varies the result by the jitter fraction. With
    // easy 40, hard 80 and d 0.5 the middle is 60, and a jitter of 0.1 spreads it over 54 ... 66.
    // The result can pass either end of the curve, so callers with a firm limit cap it themselves.
    double Along(double CurveEnd::*field, double jitter = 0.1) {
        const double v = easy.*field + (hard.*field - easy.*field) * d;
        return v * (1.0 + jitter * (2.0 * rng.Uniform() - 1.0));
    }
    bool Coin() { return rng.Below(2) == 1; }
    template <typename T> const T& Pick(const std::vector<T>& items) { return items[rng.Below(static_cast<uint32_t>(items.size()))]; }

    // A seam for a lane whose seam may run from lo to hi (seam metres), steep at most slope.
    SeamShape Wave(double centre, double room) {
        const double amplitude = std::min(Along(&CurveEnd::amplitude), room);
        double waves = std::round(Along(&CurveEnd::waves) * 2.0) / 2.0;
        // A sine of this amplitude is steepest at 2 * pi * amplitude * waves / cBay, and the cap
        // keeps that within 1.25. At amplitude 1.7 the quotient is about 2.98, floored to the half
        // below: 2.5 waves. A much larger room would push the cap under 1.0, and std::clamp needs
        // its upper bound to be no less than its lower one.
        waves = std::clamp(waves, 1.0, std::floor(1.25 * cBay / (2 * std::numbers::pi * amplitude) * 2.0) / 2.0);
        return Shape(SeamShape::Kind::Wave, {centre, amplitude, waves});
    }
    SeamShape Zigzag(double centre, double room) {
        const double amplitude = std::min(Along(&CurveEnd::amplitude), room);
        double teeth = std::round(Along(&CurveEnd::teeth));
        // A tooth travels four amplitudes sideways, so the slope is 4 * amplitude * teeth / cBay,
        // again held to 1.25. Amplitude 1.7 gives 31.875 / 6.8, about 4.7, so at most 4 teeth.
        teeth = std::clamp(teeth, 1.0, std::floor(1.25 * cBay / (4 * amplitude)));
        return Shape(SeamShape::Kind::Zigzag, {centre, amplitude, teeth});
    }
    SeamShape Sideways(double centre, double room) {
        const double reach = std::min(room, 0.6 + 1.1 * d + 0.3 * rng.Uniform());
        // The far end mirrors the start about the centre, so the seam crosses the middle. From
        // -1.55 about a centre of -0.55 it runs to 0.45.
        const double from = Coin() ? centre - reach : centre + reach;
        return Shape(Coin() ? SeamShape::Kind::Bend : SeamShape::Kind::Diagonal, {from, 2 * centre - from});
    }
    // The fourth outcome leans on difficulty: below 0.3 it doubles the chance of a sideways seam,
    // from there on that of a zig-zag.
    SeamShape AnySeam(double centre, double room) {
        switch (rng.Below(4)) {
        case 0: return Wave(centre, room);
        case 1: return Zigzag(centre, room);
        case 2: return Sideways(centre, room);
        default: return d < 0.3 ? Sideways(centre, room) : Zigzag(centre, room);
        }
    }

    // Shuffles the three kinds in place, then cuts the list to two or three, so a stretch leaves
    // out at most one kind and the order varies too.
    std::vector<PatternKind> Patterns() {
        std::vector<PatternKind> kinds = {PatternKind::Line, PatternKind::Arc, PatternKind::Zigzag};
        for (size_t i = kinds.size(); i > 1; --i) std::swap(kinds[i - 1], kinds[rng.Below(static_cast<uint32_t>(i))]);
        kinds.resize(2 + rng.Below(2));
        return kinds;
    }
    Block Money(double length, std::vector<PatternKind> patterns, int obstacles, bool gate = true) {
        Block b;
        b.kind = Block::Kind::Money;
        b.length = Metres(length);
        // The density is drawn here whatever the caller passes, so it comes after the draws the
        // caller made for the arguments.
        b.density = Number(std::round(Along(&CurveEnd::density) * 10.0) / 10.0);
        b.obstacles = std::max(0, obstacles);
        b.patterns = std::move(patterns);
        b.gate = gate;
        return b;
    }
    // The draws one statement at a time: as a call's arguments they would come in the order the
    // compiler picks (one right to left, another left to right), and the level with them.
    Block Stretch() {
        // The wider jitter is what makes small counts vary: a blended value of 2 spreads over 1.4
        // ... 2.6 and rounds to 1, 2 or 3, where 0.1 would always round to 2.
        const int obstacles = static_cast<int>(std::lround(Along(&CurveEnd::obstacles, 0.3)));
        std::vector<PatternKind> patterns = Patterns();
        const double length = Along(&CurveEnd::stretch);
        return Money(length, std::move(patterns), obstacles);
    }
    static Block Weld(std::vector<SeamShape> seams) {
        Block b;
        b.kind = Block::Kind::Weld;
        b.seams = std::move(seams);
        return b;
    }
    static Block Clamp(double lo, double hi, double bars) {
        Block b;
        b.kind = Block::Kind::Clamp;
        b.min = Cm(lo);
        b.max = Cm(hi);
        b.bars = Metres(bars);
        return b;
    }
    // The usual road: stretches, each ending at a gate and a weld bay.
    void Road(int count) {
        for (int i = 0; i < count; ++i) {
            design.road.push_back(Stretch());
            design.road.push_back(Weld({AnySeam(cSeamCentre, 1.7)}));
        }
    }
    void Wall(double height) {
        Ending& e = design.ending;
        e.kind = Ending::Kind::Wall;
        e.height = Metres(height);
        // About one segment per 3.5 m of height, never fewer than three. A wall of 14 m gets 4
        // segments with a rise of 13.5 / 4 = 3.375 m each.
        const int segments = std::max(3, static_cast<int>(height / 3.5));
        const double rise = (height - 0.5) / segments;
        // Between two inner points the seam moves two amplitudes sideways over one rise, so 0.48
        // of the rise keeps that move just short of the climb. For a rise of 3.375 the cap is
        // 1.62.
        const double amplitude = std::min({Along(&CurveEnd::amplitude), rise * 0.48, 1.65});
        e.points.clear();
        e.points.push_back({Cm(cSeamCentre), Cm(0.1)});
        // Inner points alternate sides, odd ones towards plus. The first and last points stay on
        // the centre line, and the last, at height - 0.4, is just where 0.1 + rise * segments
        // lands.
        for (int i = 1; i < segments; ++i)
            e.points.push_back({Cm(cSeamCentre + (i % 2 ? amplitude : -amplitude)), Cm(0.1 + rise * i)});
        e.points.push_back({Cm(cSeamCentre), Cm(height - 0.4)});
    }
};

using IdeaTemplate = std::function<void(Builder&)>;

// The keys are the idea ids a curve file may use: ReadCurve refuses others, and GeneratedDesign
// looks the template up with at(), which throws on an unknown id. A template appends to an empty
// road and may replace the floor ending set before it runs.
const std::map<std::string, IdeaTemplate, std::less<>>& Templates() {
    static const std::map<std::string, IdeaTemplate, std::less<>> templates = {
        // A fork whose sides pay differently: one easy bay, or two zig-zag bays that pay a steady hand more.
        {"zigzag-forks", [](Builder& b) {
             b.Road(1);
             b.design.road.push_back(b.Stretch());
             // One coin settles both the arrow in each sign and the side each lane is put on, so
             // the two have to be changed together or a sign points at the wrong lane.
             const bool easyLeft = b.Coin();
             ForkLane easy{easyLeft ? "< ONE EASY SEAM" : "ONE EASY SEAM >", {{Shape(SeamShape::Kind::Straight, {cSeamCentre})}}};
             ForkLane hard{easyLeft ? "TWO ZIG-ZAGS >" : "< TWO ZIG-ZAGS", {{b.Zigzag(cSeamCentre, 1.6)}, {b.Zigzag(cSeamCentre, 1.6)}}};
             b.design.ending.kind = Ending::Kind::Fork;
             b.design.ending.left = easyLeft ? easy : hard;
             b.design.ending.right = easyLeft ? hard : easy;
         }},
        // A fork of a gentle wave against two big ones.
        {"wave-forks", [](Builder& b) {
             b.Road(1);
             b.design.road.push_back(b.Stretch());
             b.design.ending.kind = Ending::Kind::Fork;
             const bool gentleLeft = b.Coin();
             ForkLane gentle{"", {{Shape(SeamShape::Kind::Wave, {cSeamCentre, 0.5, 1})}}};
             ForkLane big{"", {{b.Wave(cSeamCentre, 1.7)}, {b.Wave(cSeamCentre, 1.7)}}};
             gentle.sign = gentleLeft ? "< GENTLE WAVE" : "GENTLE WAVE >";
             big.sign = gentleLeft ? "BIG WAVES x2 >" : "< BIG WAVES x2";
             b.design.ending.left = gentleLeft ? gentle : big;
             b.design.ending.right = gentleLeft ? big : gentle;
         }},
        // A weld bay between orange bars: small moves on a lively seam.
        {"narrow-bays", [](Builder& b) {
             for (int i = 0; i < 2; ++i) {
                 b.design.road.push_back(b.Stretch());
                 // Half the width between the bars shrinks with difficulty: 1.45 ... 1.55 at d 0,
                 // 1.15 ... 1.25 at d 1. The seam's room is 0.3 less, so its swing stays inside
                 // the bars' limits.
                 const double half = 1.15 + 0.3 * (1.0 - b.d) + 0.1 * b.rng.Uniform();
                 const double room = half - 0.25 - 0.05;
                 b.design.road.push_back(Builder::Clamp(-half, half, 30));
                 b.design.road.push_back(Builder::Weld({i == 0 ? b.Wave(cSeamCentre, room) : b.Zigzag(cSeamCentre, room)}));
                 // Sets the wide limits again with no bars, so that the next stretch does not
                 // start under the narrow ones.
                 b.design.road.push_back(Builder::Clamp(-2.0, 2.0, 0));
             }
         }},
        // The road ends on a tall wall with a zig-zag to climb.
        {"tall-wall", [](Builder& b) {
             b.Road(1);
             b.design.road.push_back(b.Stretch());
             b.Wall(b.Along(&CurveEnd::wall));
         }},
        // One bay, three seams: a zig-zag, a bend back to the middle, a wave.
        {"shifting-seams", [](Builder& b) {
             b.Road(1);
             b.design.road.push_back(b.Stretch());
             const double share = cBay / 3.0;
             // Three seams share the bay, so steepness is worked out over 8.5 m instead of 25.5. A
             // single wave may then reach about 1.69, which leaves 1.6 as the tighter cap.
             const double amplitude = std::min({b.Along(&CurveEnd::amplitude), 1.6, 1.25 * share / (2 * std::numbers::pi)});
             // Half the usual teeth for a third of the bay, under the same slope limit: amplitude
             // 1.0 allows 10.625 / 4, so 2 teeth. The inner max keeps the upper bound from falling
             // below 1, as std::clamp requires.
             const double teeth = std::clamp(std::round(b.Along(&CurveEnd::teeth) / 2.0), 1.0,
                                             std::max(1.0, std::floor(1.25 * share / (4 * amplitude))));
             b.design.road.push_back(Builder::Weld({
                 Shape(SeamShape::Kind::Zigzag, {cSeamCentre, amplitude, teeth}),
                 Shape(SeamShape::Kind::Bend, {cSeamCentre - amplitude, cSeamCentre}),
                 Shape(SeamShape::Kind::Wave, {cSeamCentre, amplitude, 1}),
             }));
         }},
        // Notes swept across the road: follow the line to take them all.
        {"note-sweeps", [](Builder& b) {
             for (int i = 0; i < 2; ++i) {
                 b.design.road.push_back(b.Money(b.Along(&CurveEnd::stretch), {PatternKind::Sweep, PatternKind::Line}, 1));
                 b.design.road.push_back(Builder::Weld({b.AnySeam(cSeamCentre, 1.7)}));
             }
         }},
        // Red blocks close together: a slalom for the stack.
        {"block-alley", [](Builder& b) {
             for (int i = 0; i < 2; ++i) {
                 Block money = b.Stretch();
                 money.obstacles += 2;
                 // Replaces the patterns Stretch has drawn. Those draws still count, so building
                 // the block without them would alter the rest of the level.
                 money.patterns = {PatternKind::Line};
                 b.design.road.push_back(money);
                 b.design.road.push_back(Builder::Weld({b.AnySeam(cSeamCentre, 1.7)}));
             }
         }},
        // The notes in one half of the road, between bars; the gate in the open.
        {"side-lanes", [](Builder& b) {
             for (int i = 0; i < 2; ++i) {
                 const bool left = (i == 0) == b.Coin();
                 const double length = b.Along(&CurveEnd::stretch);
                 b.design.road.push_back(left ? Builder::Clamp(-2.0, 0.3, length) : Builder::Clamp(-0.3, 2.0, length));
                 b.design.road.push_back(b.Money(length, {PatternKind::Line, PatternKind::Sweep}, 0, false));
                 b.design.road.push_back(Builder::Clamp(-2.0, 2.0, 0));
                 // The previous stretch was laid without a gate, so this short one carries it,
                 // after the limits have opened. At 14 m it is under the 20 m from which
                 // FitRunLength rescales stretches, and keeps its length.
                 b.design.road.push_back(b.Money(14, {PatternKind::Line}, 0));
                 b.design.road.push_back(Builder::Weld({b.AnySeam(cSeamCentre, 1.7)}));
             }
         }},
        // Three bays in one run, on shorter stretches.
        {"three-bays", [](Builder& b) {
             for (int i = 0; i < 3; ++i) {
                 Block money = b.Stretch();
                 money.length = Metres(money.length.Value() * 0.75);
                 b.design.road.push_back(money);
                 b.design.road.push_back(Builder::Weld({b.AnySeam(cSeamCentre, 1.7)}));
             }
         }},
        // A narrow bay, and then the wall.
        {"narrow-wall", [](Builder& b) {
             b.design.road.push_back(b.Stretch());
             // From 1.4 at d 0 down to 1.2 at d 1, with no random part; the zig-zag gets 0.3 less,
             // so 0.9 at the hardest.
             const double half = 1.2 + 0.2 * (1.0 - b.d);
             b.design.road.push_back(Builder::Clamp(-half, half, 30));
             b.design.road.push_back(Builder::Weld({b.Zigzag(cSeamCentre, half - 0.3)}));
             b.design.road.push_back(Builder::Clamp(-2.0, 2.0, 0));
             b.design.road.push_back(b.Stretch());
             b.Wall(b.Along(&CurveEnd::wall) * 0.85);
         }},
    };
    return templates;
}

// Money stretches scaled so the road takes a sensible time.
void FitRunLength(LevelDesign& design) {
    // Each round re-times the road and moves the long stretches by a tenth until it takes 27 to 46
    // seconds. A stretch of 80 m on a road that is too slow becomes 72, then 65. Lengths are held
    // to 35 ... 90 m, so some roads may never reach the band; the round limit ends the loop and
    // they stay as they are.
    for (int round = 0; round < 8; ++round) {
        const double seconds = RoadSeconds(design);
        double scale = 1.0;
        if (seconds > 46.0) scale = 0.9;
        else if (seconds < 27.0) scale = 1.1;
        else return;
        for (Block& block : design.road)
            if (block.kind == Block::Kind::Money && block.length.Value() > 20.0)
                block.length = Metres(std::clamp(block.length.Value() * scale, 35.0, 90.0));
    }
}

bool ReadEnd(const Json& json, const std::string& where, CurveEnd& out, std::string& error) {
    if (!json.is_object()) {
        error = where + ": expected an object";
        return false;
    }
    const std::tuple<const char*, double CurveEnd::*, double, double> fields[] = {
        {"stretch", &CurveEnd::stretch, 30, 90},      {"density", &CurveEnd::density, 0.5, 6},
        {"obstacles", &CurveEnd::obstacles, 0, 6},    {"amplitude", &CurveEnd::amplitude, 0.2, 1.7},
        {"teeth", &CurveEnd::teeth, 1, 6},            {"waves", &CurveEnd::waves, 0.5, 5},
        {"wall", &CurveEnd::wall, 8, 24}};
    // Unknown keys are refused before values are read, so a misspelt field is reported and not
    // silently replaced by its default.
    for (const auto& [key, value] : json.items()) {
        bool known = false;
        for (const auto& [name, field, lo, hi] : fields) known = known || key == name;
        if (!known) {
            error = std::string(where).append(".").append(key).append(": unknown field");
            return false;
        }
    }
    for (const auto& [name, field, lo, hi] : fields) {
        if (!json.contains(name)) continue;
        const Json& v = json[name];
        // Written as a negated "within" test so that a NaN, which fails every comparison, is
        // refused as well.
        if (!v.is_number() || !(v.get<double>() >= lo && v.get<double>() <= hi)) {
            error = where + "." + name + ": expected a number within " + std::to_string(lo) + " ... " + std::to_string(hi);
            return false;
        }
        out.*field = v.get<double>();
    }
    return true;
}

} // namespace

bool ReadCurve(const Json& json, const std::string& file, Curve& out, std::string& error) {
    auto fail = [&](const std::string& field, const std::string& what) {
        error = file + ": " + field + ": " + what;
        return false;
    };
    if (!json.is_object()) return fail("(top)", "expected an object");
    // Everything is read into a local curve and moved out only at the end, so a failed read leaves
    // the caller's curve as it was. Optional fields that are absent take the defaults of Curve,
    // not what out held before.
    Curve curve;
    for (const auto& [key, value] : json.items())
        if (key != "designedLevels" && key != "plateauLevels" && key != "levelsPerTheme" && key != "themes" &&
            key != "ideas" && key != "easy" && key != "hard")
            return fail(key, "unknown field");
    // The lower bound of 1 matters for plateauLevels and levelsPerTheme, since Difficulty and
    // GeneratedDesign divide by them.
    const std::tuple<const char*, int*, int, int> whole[] = {{"designedLevels", &curve.designedLevels, 1, 1000},
                                                             {"plateauLevels", &curve.plateauLevels, 1, 10000},
                                                             {"levelsPerTheme", &curve.levelsPerTheme, 1, 100}};
    for (const auto& [name, field, lo, hi] : whole) {
        if (!json.contains(name)) continue;
        // Compared as a 64-bit value first, so a number too large for int is refused before the
        // narrowing read below.
        if (!json[name].is_number_integer() || json[name].get<int64_t>() < lo || json[name].get<int64_t>() > hi)
            return fail(name, "expected a whole number within " + std::to_string(lo) + " ... " + std::to_string(hi));
        *field = json[name].get<int>();
    }
    if (!json.contains("themes") || !json["themes"].is_array() || json["themes"].empty() || json["themes"].size() > 64)
        return fail("themes", "expected a list of theme names");
    for (const Json& t : json["themes"]) {
        if (!t.is_string()) return fail("themes", "expected theme names");
        curve.themes.push_back(t.get<std::string>());
    }
    if (!json.contains("ideas") || !json["ideas"].is_array() || json["ideas"].size() < 2 || json["ideas"].size() > 64)
        return fail("ideas", "expected a list of at least two ideas");
    for (size_t i = 0; i < json["ideas"].size(); ++i) {
        const Json& idea = json["ideas"][i];
        const std::string at = "ideas[" + std::to_string(i) + "]";
        if (!idea.is_object() || !idea.contains("idea") || !idea["idea"].is_string() || !idea.contains("name") ||
            !idea["name"].is_string())
            return fail(at, "expected {\"idea\": id, \"name\": text}");
        const std::string id = idea["idea"].get<std::string>();
        // Checking the id here is what lets GeneratedDesign call at() later without handling a
        // miss. The message lists the known ids in alphabetical order, as the map keeps them.
        if (Templates().find(id) == Templates().end()) {
            std::string known;
            for (const auto& [name, unused] : Templates()) known += (known.empty() ? "" : ", ") + name;
            return fail(at + ".idea", std::string("unknown idea '").append(id).append("' (known: ").append(known).append(")"));
        }
        const std::string name = idea["name"].get<std::string>();
        if (name.empty() || name.size() > 24) return fail(at + ".name", "expected a name of 1 to 24 letters");
        curve.ideas.push_back({id, name});
    }
    if (json.contains("easy") && !ReadEnd(json["easy"], file + ": easy", curve.easy, error)) return false;
    if (json.contains("hard") && !ReadEnd(json["hard"], file + ": hard", curve.hard, error)) return false;
    out = std::move(curve);
    return true;
}

double Difficulty(int level, const Curve& curve, const GeneratorSettings& settings) {
    const int k = std::max(0, level - curve.designedLevels - 1);
    const double steepness = std::clamp(settings.steepness, 0.0, 10.0);
    // Rises from 0 at the first generated level towards 1 without reaching it. At steepness 1 and
    // k equal to plateauLevels it is 1 - exp(-2), about 0.86. The product is a double, so the
    // division does not truncate.
    double d = 1.0 - std::exp(-2.0 * steepness * k / curve.plateauLevels);
    // A breather every tenth level, a peak halfway between.
    if (level % 10 == 0) d *= 0.6;
    else if (level % 10 == 5) d = std::min(1.0, d + 0.1);
    // Stays within 0 ... 1, as Builder expects. The breather and peak go by the level number
    // itself, so a first generated level ending in 5 starts at 0.1, not 0.
    return d;
}

uint64_t GeneratedNoteSeed(int level, const GeneratorSettings& settings) {
    // The seed is mixed before the level is folded in and the whole mixed again, so neighbouring
    // seeds or levels do not give related values. The shift leaves 48 bits, which a double can
    // hold exactly.
    return Mix(Mix(static_cast<uint64_t>(settings.seed)) ^ (static_cast<uint64_t>(level) * 0x9e3779b97f4a7c15ull)) >> 16;
}

int GeneratedChest(int level, const Curve& curve) {
    const int past = level - curve.designedLevels;
    // Every third level past the designed ones lays a box: 3 past gives cFinalBoxes + 1, 6 past
    // gives cFinalBoxes + 2. Once the number would exceed cMaxGeneratedBoxes the answer is 0,
    // meaning none.
    if (past <= 0 || past % 3 != 0) return 0;
    const int box = cFinalBoxes + past / 3;
    return box <= cMaxGeneratedBoxes ? box : 0;
}

LevelDesign GeneratedDesign(int level, const Curve& curve, const GeneratorSettings& settings) {
    // The note seed with some bits flipped, so the design's draws do not repeat the sequence that
    // the plain seed, handed to WriteLevel, would start. The curve must have ideas and themes,
    // because both counts are used as divisors below.
    DesignRandom rng(GeneratedNoteSeed(level, settings) ^ 0x5eedu);
    Builder b{rng, Difficulty(level, curve, settings), curve.easy, curve.hard, {}};
    // The ideas in a shuffled order per round of the catalogue, never the same twice running.
    const int k = std::max(0, level - curve.designedLevels - 1);
    const size_t count = curve.ideas.size();
    auto order = [&](int round) {
        std::vector<size_t> ids(count);
        for (size_t i = 0; i < count; ++i) ids[i] = i;
        // The shuffle has its own generator, seeded from the seed and the round alone. Levels of
        // one round therefore agree on the order, and the draws templates make cannot disturb it.
        DesignRandom shuffle(Mix(static_cast<uint64_t>(settings.seed) * 31 + static_cast<uint64_t>(round)));
        for (size_t i = count; i > 1; --i) std::swap(ids[i - 1], ids[shuffle.Below(static_cast<uint32_t>(i))]);
        return ids;
    };
    // With 5 ideas, k = 7 is round 1, position 2 in that round's order.
    const int round = k / static_cast<int>(count);
    std::vector<size_t> ids = order(round);
    if (round > 0 && order(round - 1).back() == ids.front()) std::swap(ids.front(), ids.back());
    const Idea& idea = curve.ideas[ids[static_cast<size_t>(k) % count]];
    // The seed picks the theme to start from, and the turn moves on by one every levelsPerTheme
    // levels. With 5 levels per theme, 4 themes and a start of 3, k = 12 gives turn 5, so theme 1.
    const int themeTurn = k / curve.levelsPerTheme + static_cast<int>(Mix(static_cast<uint64_t>(settings.seed)) % curve.themes.size());
    b.design.theme = curve.themes[static_cast<size_t>(themeTurn) % curve.themes.size()];
    b.design.name = idea.name;
    b.design.idea = idea.id;
    // The default ending, set before the template runs because forks and walls overwrite it.
    b.design.ending.kind = Ending::Kind::Floor;
    Templates().at(idea.id)(b);
    // Needs the finished road, so it has to follow the template.
    FitRunLength(b.design);
    b.design.chest = GeneratedChest(level, curve);
    return b.design;
}

} // namespace Zalt::LevelGen
