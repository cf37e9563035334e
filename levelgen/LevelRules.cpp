/*
 * Checks a level's design against the limits that keep it winnable and names the first rule it
 * breaks. BrokenRule walks the road in order and carries the steering limits from block to block,
 * since a clamp decides what may stand after it. BayRule samples the seams of weld bays and fork
 * lanes with ShapeX, the function the level writer lays them with. A wall or a fork is judged with
 * the limits left at the road's end, and the estimate of RoadSeconds comes last.
 */
#include "levelgen/LevelRules.h"

#include "levelgen/LevelWriter.h"

#include <cmath>
#include <numbers>
#include <cstdio>

namespace Zalt::LevelGen {

namespace {

constexpr double cEdge = 0.25;      // half the seam's glowing width
constexpr double cBayLength = 25.5; // metres of seam in a bay
constexpr double cRunSpeed = 9.0;
constexpr double cWeldSpeed = 4.5;
constexpr double cClimbSpeed = 4.5;
constexpr double cPickupReach = 0.3; // how far past the steering limits a note is still picked up

std::string Text(const char* format, double a, double b = 0, double c = 0, double d = 0) {
    char text[200];
    std::snprintf(text, sizeof text, format, a, b, c, d);
    return text;
}

double ShapeAt(const SeamShape& shape, double t) { return ShapeX(shape, t).Value(); }

// A bay's seam against the limits of the lane it lies in, its steepness and its joins.
std::string BayRule(const std::vector<SeamShape>& shapes, double lo, double hi, const std::string& where,
                    const RuleLimits& limits) {
    // The limits bound the character, so they are shifted by cHandOffset to where the seam is
    // welded and drawn in by half the glow. The extra millimetre keeps a seam right on the border
    // from failing on rounding.
    const double left = lo - cHandOffset + cEdge - 0.001;
    const double right = hi - cHandOffset - cEdge + 0.001;
    const double share = cBayLength / static_cast<double>(shapes.size());
    constexpr int cSamples = 200;
    for (size_t s = 0; s < shapes.size(); ++s) {
        double previous = ShapeAt(shapes[s], 0.0);
        if (s > 0 && std::fabs(previous - ShapeAt(shapes[s - 1], 1.0)) > limits.maxSeamJump)
            return "seam unbroken: " + where + Text(" jumps %.2f m where shape %.0f begins",
                                                   std::fabs(previous - ShapeAt(shapes[s - 1], 1.0)),
                                                   static_cast<double>(s + 1));
        for (int i = 0; i <= cSamples; ++i) {
            const double x = ShapeAt(shapes[s], static_cast<double>(i) / cSamples);
            if (x < left || x > right)
                return "seam inside the weldable lane: " + where +
                       Text(" reaches x %.2f, the lane allows %.2f ... %.2f", x, left, right);
            if (i > 0) {
                // A five-tooth zig-zag of amplitude 1.6 swings 3.2 m in half a tooth, 2.55 m of
                // road: about 1.25 m per metre, within 1.3. With two shapes in the bay each has
                // 12.75 m, and the same zig-zag would be twice as steep.
                const double slope = std::fabs(x - previous) / (share / cSamples);
                // A zig-zag's corner is a point, its slope on both sides is what counts.
                if (slope > limits.maxSeamSlope + 1e-6)
                    return "seam within steering speed: " + where +
                           Text(" turns %.2f m sideways per metre, at most %.2f", slope, limits.maxSeamSlope);
            }
            previous = x;
        }
    }
    return {};
}

} // namespace

// Metres run and metres welded are summed apart because their speeds differ; the lengths are those
// WriteLevel moves on by. A 60 m stretch with its gate and one weld bay make 67 m run and 25 m
// welded, 7.4 + 5.6 = 13.0 s.
double RoadSeconds(const LevelDesign& design) {
    double money = 0.0, weld = 0.0;
    for (const Block& block : design.road) {
        if (block.kind == Block::Kind::Money) money += block.length.Value() + (block.gate ? 4.0 : 0.0);
        else if (block.kind == Block::Kind::Weld) weld += 25.0, money += 3.0;
        else money += 1.0;
    }
    double seconds = money / cRunSpeed + weld / cWeldSpeed;
    const Ending& ending = design.ending;
    if (ending.kind == Ending::Kind::Wall) seconds += 10.0 / cRunSpeed + ending.height.Value() / cClimbSpeed;
    else if (ending.kind == Ending::Kind::Fork) {
        // The 22 m are the 6 m up to the fork and the 16 m from there to the first bay.
        const size_t bays = std::max(ending.left.bays.size(), ending.right.bays.size());
        // the bays of the longer lane; the shorter lane runs its metres at running speed
        seconds += 22.0 / cRunSpeed + static_cast<double>(bays) * (25.0 / cWeldSpeed + 3.0 / cRunSpeed);
    } else seconds += 12.0 / cRunSpeed;
    return seconds;
}

std::string BrokenRule(const LevelDesign& design, const RuleLimits& limits) {
    double lo = -2.0, hi = 2.0;
    int gates = 0, section = 0;
    for (size_t b = 0; b < design.road.size(); ++b) {
        const Block& block = design.road[b];
        const std::string where = "block " + std::to_string(b + 1);
        switch (block.kind) {
        case Block::Kind::Clamp:
            // The new limits hold for the rest of the road, so a narrowed lane must be opened by
            // another clamp before the next stat gate or a fork.
            lo = block.min.Value();
            hi = block.max.Value();
            break;
        case Block::Kind::Money:
            // Lines and sweeps need no check, as MoneyStretch fits them between the limits. It
            // also lays a line for a zig-zag in a lane under 2.5 m, so -1 ... 1 passes here while
            // -1 ... 2 is refused.
            for (PatternKind p : block.patterns) {
                if (p == PatternKind::Arc && (lo > -2.0 || hi < 2.0))
                    return "notes inside the limits: " + where + Text(" lays an arc (x -2 ... 2) in a lane of %.2f ... %.2f", lo, hi);
                if (p == PatternKind::Zigzag && hi - lo >= 2.5 && (lo > -1.2 || hi < 1.2))
                    return "notes inside the limits: " + where + Text(" lays a zig-zag (x -1.2 ... 1.2) in a lane of %.2f ... %.2f", lo, hi);
            }
            if (block.obstacles > 0) {
                // a block at x = +-1.2 (kept 0.8 m inside the lane) drops the notes 1 m to either side of it
                const double side = std::max(lo + 0.8, std::min(hi - 0.8, 1.2));
                // Both sides are tried because the writer alternates them by obstacle and level
                // number, and the level number is not known here. In a lane of 0 ... 1 the block
                // goes to 0.8 and its notes to 1.8, past the 1.3 still in reach.
                const double other = std::max(lo + 0.8, std::min(hi - 0.8, -1.2));
                for (double x : {side, other})
                    if (x - 1.0 < lo - cPickupReach || x + 1.0 > hi + cPickupReach)
                        return "knocked notes land within reach: " + where +
                               Text(" puts a block at x %.2f in a lane of %.2f ... %.2f", x, lo, hi);
            }
            if (block.gate) {
                ++gates;
                if (lo > -2.0 || hi < 2.0)
                    return "every sub-gate reachable: the stat gate after " + where +
                           Text(" stands in a lane of %.2f ... %.2f (the sub-gates are at -2 ... 2)", lo, hi);
            }
            break;
        case Block::Kind::Weld: {
            ++section;
            std::string rule = BayRule(block.seams, lo, hi, "section " + std::to_string(section), limits);
            if (!rule.empty()) return rule;
            break;
        }
        }
    }
    if (gates == 0) return "at least one stat gate: the road has none";
    const Ending& ending = design.ending;
    if (ending.kind == Ending::Kind::Wall) {
        const double left = lo - cHandOffset + cEdge - 0.001, right = hi - cHandOffset - cEdge + 0.001;
        for (size_t i = 0; i < ending.points.size(); ++i) {
            const WallPoint& p = ending.points[i];
            if (p.x.Value() < left || p.x.Value() > right)
                return "seam inside the weldable lane: the wall's point " + std::to_string(i + 1) +
                       Text(" is at x %.2f, the lane allows %.2f ... %.2f", p.x.Value(), left, right);
            if (i > 0) {
                const double slope = std::fabs((p.x - ending.points[i - 1].x).Value()) /
                                     (p.y - ending.points[i - 1].y).Value();
                if (slope > limits.maxWallSlope + 1e-6)
                    return "seam within steering speed: the wall's seam turns " + Text("%.2f m sideways per metre climbed, at most %.2f", slope, limits.maxWallSlope);
            }
        }
        // Half a metre is allowed at the foot and one metre at the top: on a 9 m wall the last
        // point must be at 8 m or higher. The list must hold at least one point.
        if (ending.points.front().y.Value() > 0.5 || ending.points.back().y.Value() < ending.height.Value() - 1.0)
            return "seam inside the weldable lane: the wall's seam must run from its foot to its top";
    }
    if (ending.kind == Ending::Kind::Fork) {
        for (const auto& [lane, name] : {std::pair{&ending.left, "left"}, std::pair{&ending.right, "right"}})
            for (size_t i = 0; i < lane->bays.size(); ++i) {
                // A fork lane's seams are in the lane's own metres, so the full -2 ... 2 applies
                // here whatever clamp came before.
                std::string rule =
                    BayRule(lane->bays[i], -2.0, 2.0, std::string("the ") + name + " lane's bay " + std::to_string(i + 1), limits);
                if (!rule.empty()) return rule;
            }
        // Both lanes end at a final: the finals sit past the longer lane's last bay, in both lanes.
        if (lo > -2.0 || hi < 2.0)
            return Text("both sides of the fork lead to a final: the road reaches the fork in a lane of %.2f ... %.2f", lo, hi);
    }
    // Checked last, so a time is reported only for a road that keeps the other rules.
    const double seconds = RoadSeconds(design);
    if (seconds < limits.minRunSeconds || seconds > limits.maxRunSeconds)
        return Text("a run of %.0f to %.0f s: the road takes %.1f s", limits.minRunSeconds, limits.maxRunSeconds, seconds);
    return {};
}

} // namespace Zalt::LevelGen
