#pragma once
// A level's design: a colour theme, the road's blocks in order, the ending and an optional
// lesson. The designed levels are written from these (scripts/levels/designs.json), the levels
// past them are made up from the curve (LevelCurve.h); LevelWriter.h turns one into a level file.
#include "levelgen/Number.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Zalt::LevelGen {

using Colour = std::vector<Number>; // r, g, b as the theme writes them

struct Theme {
    Colour sky, ground, rail, stripe, wall, clamp;
    std::optional<Colour> glow;  // an emissive glow on the rails
    std::optional<Colour> light; // the sun's colour
};
using ThemeTable = std::map<std::string, Theme, std::less<>>;

// line, zigzag and arc are the note prefabs; a sweep is six single notes on a diagonal across the
// lane (from its left edge to its right, or back), a line the player has to follow.
enum class PatternKind { Line, Zigzag, Arc, Sweep };

// The seam of a floor section, as world x of the seam along the section (t from 0 to 1).
struct SeamShape {
    enum class Kind { Straight, Bend, Diagonal, Wave, Zigzag };
    Kind kind = Kind::Straight;
    // straight: x; bend, diagonal: x0, x1; wave: centre, amplitude, waves; zigzag: centre, amplitude, teeth
    std::vector<Number> args;
};

struct Block {
    enum class Kind { Money, Weld, Clamp };
    Kind kind = Kind::Money;
    // money: a stretch of notes and obstacles ending at a stat gate (unless gate is false)
    Number length = 0, density = 0;
    int obstacles = 0;
    std::vector<PatternKind> patterns;
    bool gate = true;
    // weld: a 25 m floor section; more than one shape: the seam changes shape in the bay, each
    // shape taking an equal share of it
    std::vector<SeamShape> seams;
    // clamp: steering limits from here on, with bars of that length beside the lane
    Number min = 0, max = 0, bars = 0;
};

struct WallPoint {
    Number x, y;
};

// One side of a fork: weld bays laid in the lane before its final, and the sign over it. Two
// sides that differ pay differently: a hard seam pays a steady hand more gems, an easy one pays
// every hand a little.
struct ForkLane {
    std::string sign;
    std::vector<std::vector<SeamShape>> bays; // seams in lane metres: x = 0 is the lane's middle, as on the road
};

struct Ending {
    enum class Kind { Floor, Wall, Fork };
    Kind kind = Kind::Floor;
    Number height = 0;             // wall
    std::vector<WallPoint> points; // wall: the seam through these, bottom to top
    ForkLane left, right;          // fork: empty lanes run straight to two equal finals
};

struct Lesson {
    std::string text;
    Number untilZ = 0; // shown until the character passes this z
};

// Every level lists the final boxes 1 ... cFinalBoxes, so a saved box number always finds its box
// (the main scene holds a chest model and its gifts for each number). A level lays one of them
// on its final deck, or none; the others are placeholders that never show.
constexpr int cFinalBoxes = 10;
// The generated levels go on laying a box every third level (11 at level 33, 12 at 36, ...), each
// listing boxes 1 ... its own so that the boxes already opened hide by number; up to this box
// (level 300), which bounds a level file's placeholders. The chest models and gifts of numbers
// past the main scene's lists repeat them in turn.
constexpr int cMaxGeneratedBoxes = 100;

// How many boxes a level with this chest lists.
constexpr int ListedBoxes(int chest) { return chest > cFinalBoxes ? chest : cFinalBoxes; }

struct LevelDesign {
    std::string theme;
    std::string name; // the idea in a few words, shown with the level number ("ZIG-ZAG FORKS")
    std::string idea; // what the level brings, for the designers' list
    std::vector<Block> road;
    Ending ending;
    std::optional<Lesson> lesson;
    int chest = 0; // the final box this level lays on its deck (1 ... cFinalBoxes, generated up to cMaxGeneratedBoxes); 0: none
};
using DesignTable = std::map<int, LevelDesign>;

} // namespace Zalt::LevelGen
