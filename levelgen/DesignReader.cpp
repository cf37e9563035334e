/*
 * Turns JSON into level designs and themes, checking shape, range and field names on the way.
 * ReadJsonFile loads a file, ReadDesigns passes each level to ReadDesign, and that goes down
 * through blocks, endings, lanes and seams, while ReadThemes handles the colour tables. Each
 * reader gets the path of its value, such as "file: levels.6.road[2]", and extends it for its
 * children, so a message points at the exact spot. The first failure stops the whole read and
 * returns false. Output may then be partly filled, so callers should use it only after true.
 */
#include "levelgen/DesignReader.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <fstream>
#include <sstream>

namespace Zalt::LevelGen {

namespace {

using Json = nlohmann::ordered_json;

// Limits of what one design may ask for: room for any sensible level, bounded work for any file.
constexpr double cMaxStretch = 400.0; // metres of one money stretch
constexpr double cMaxDensity = 20.0;
constexpr int cMaxObstacles = 20;
constexpr size_t cMaxBlocks = 40;
constexpr double cMaxWall = 60.0;
constexpr size_t cMaxWallPoints = 40;
constexpr double cMaxShape = 50.0; // any seam shape argument

// Carries the caller's error text through the nested readers. Fail returns false so that a reader
// can report and leave in one return statement. The text is written on failure only, so after a
// success it still holds whatever the caller had in it.
struct Reader {
    std::string& error;
    bool Fail(const std::string& where, const std::string& what) {
        error = where + ": " + what;
        return false;
    }
    bool NumberAt(const Json& json, const std::string& where, Number& out, double lo, double hi) {
        if (!FromJson(json, out)) return Fail(where, "expected a number");
        // Written as a negated "within" test so that a NaN, for which both comparisons are false,
        // is refused as well. Both limits are allowed values.
        if (!(out.Value() >= lo && out.Value() <= hi))
            return Fail(where, "must be within " + Text(lo) + " ... " + Text(hi));
        return true;
    }
    // A stream prints 400.0 as "400", where std::to_string would give "400.000000" in the message.
    static std::string Text(double v) {
        std::ostringstream s;
        s << v;
        return s.str();
    }
};

// Reads three channels, each from 0 to 4, so values above 1 are allowed. The old contents of out
// are dropped before the first channel is read, so a bad third channel leaves two entries behind.
bool ReadColour(Reader& r, const Json& json, const std::string& where, Colour& out) {
    if (!json.is_array() || json.size() != 3) return r.Fail(where, "expected [r, g, b]");
    out.clear();
    for (size_t i = 0; i < 3; ++i) {
        Number n;
        if (!r.NumberAt(json[i], where + "[" + std::to_string(i) + "]", n, 0.0, 4.0)) return false;
        out.push_back(n);
    }
    return true;
}

bool ReadPattern(Reader& r, const Json& json, const std::string& where, PatternKind& out) {
    // Anything that is not a string ends in the same error as an unknown name, without a throwing
    // conversion.
    const std::string name = json.is_string() ? json.get<std::string>() : "";
    if (name == "line") out = PatternKind::Line;
    else if (name == "sweep") out = PatternKind::Sweep;
    else if (name == "zigzag") out = PatternKind::Zigzag;
    else if (name == "arc") out = PatternKind::Arc;
    else return r.Fail(where, "expected a note pattern: line, zigzag, arc or sweep");
    return true;
}

// Reads a shape name followed by its numbers. The name sets both the kind and how many numbers
// must follow, and each number has to lie within plus or minus cMaxShape.
bool ReadSeam(Reader& r, const Json& json, const std::string& where, SeamShape& out) {
    if (!json.is_array() || json.empty() || !json[0].is_string())
        return r.Fail(where, "expected a seam: [\"straight\", x], [\"bend\"|\"diagonal\", x0, x1], "
                             "[\"wave\"|\"zigzag\", centre, amplitude, count]");
    const std::string kind = json[0].get<std::string>();
    size_t count = 0;
    // The comma operator keeps both assignments in the one branch without braces.
    if (kind == "straight") out.kind = SeamShape::Kind::Straight, count = 1;
    else if (kind == "bend") out.kind = SeamShape::Kind::Bend, count = 2;
    else if (kind == "diagonal") out.kind = SeamShape::Kind::Diagonal, count = 2;
    else if (kind == "wave") out.kind = SeamShape::Kind::Wave, count = 3;
    else if (kind == "zigzag") out.kind = SeamShape::Kind::Zigzag, count = 3;
    else return r.Fail(where + "[0]", "unknown seam shape '" + kind + "'");
    // Entry 0 is the name, hence the extra one: ["wave", 0, 1.5, 3] has four entries for a count
    // of 3.
    if (json.size() != count + 1) return r.Fail(where, "a " + kind + " seam takes " + std::to_string(count) + " numbers");
    out.args.clear();
    for (size_t i = 1; i <= count; ++i) {
        Number n;
        if (!r.NumberAt(json[i], where + "[" + std::to_string(i) + "]", n, -cMaxShape, cMaxShape)) return false;
        out.args.push_back(n);
    }
    return true;
}

// Seam shapes from json[first] on: one or more (up to four) shapes sharing a bay.
bool ReadSeams(Reader& r, const Json& json, size_t first, const std::string& where, std::vector<SeamShape>& out) {
    // A weld block passes first = 1 to skip its name and may have 2 to 5 entries; a fork lane's
    // bay passes 0 and may have 1 to 4. Callers have already checked that json is an array.
    if (json.size() <= first || json.size() > first + 4)
        return r.Fail(where, "a weld bay is [\"weld\", seam, ...] with one to four seam shapes");
    out.clear();
    for (size_t i = first; i < json.size(); ++i) {
        SeamShape shape;
        if (!ReadSeam(r, json[i], where + "[" + std::to_string(i) + "]", shape)) return false;
        out.push_back(shape);
    }
    return true;
}

// Reads one side of a fork: a required sign text and an optional list of bays. A missing or empty
// list gives a lane without bays, but a bay that is itself empty is refused by ReadSeams.
bool ReadLane(Reader& r, const Json& json, const std::string& where, ForkLane& out) {
    if (!json.is_object()) return r.Fail(where, "expected {\"sign\": text, \"bays\": [[seam, ...], ...]}");
    // Checked before anything is read, so a misspelt "bay" is reported instead of silently leaving
    // the lane without bays.
    for (const auto& [key, value] : json.items())
        if (key != "sign" && key != "bays") return r.Fail(std::string(where).append(".").append(key), "unknown field");
    if (!json.contains("sign") || !json["sign"].is_string() || json["sign"].get<std::string>().size() > 40)
        return r.Fail(where + ".sign", "expected a text of up to 40 letters");
    out.sign = json["sign"].get<std::string>();
    out.bays.clear();
    if (json.contains("bays")) {
        const Json& bays = json["bays"];
        if (!bays.is_array() || bays.size() > 3) return r.Fail(where + ".bays", "expected a list of up to 3 bays");
        for (size_t i = 0; i < bays.size(); ++i) {
            const std::string at = where + ".bays[" + std::to_string(i) + "]";
            if (!bays[i].is_array()) return r.Fail(at, "expected [seam, ...]");
            std::vector<SeamShape> seams;
            if (!ReadSeams(r, bays[i], 0, at, seams)) return false;
            out.bays.push_back(std::move(seams));
        }
    }
    return true;
}

// Reads one piece of road, with the first entry choosing the layout of the rest. Only the fields
// of that kind are written, so the caller should pass a fresh Block to keep the others at their
// defaults.
bool ReadBlock(Reader& r, const Json& json, const std::string& where, Block& out) {
    if (!json.is_array() || json.empty() || !json[0].is_string())
        return r.Fail(where, "expected a block: [\"money\", ...], [\"weld\", seam] or [\"clamp\", min, max, bars]");
    const std::string kind = json[0].get<std::string>();
    auto at = [&](size_t i) { return where + "[" + std::to_string(i) + "]"; };
    if (kind == "money") {
        out.kind = Block::Kind::Money;
        if (json.size() != 5 && json.size() != 6)
            return r.Fail(where, "a money block is [\"money\", metres, density, obstacles, [patterns], gate?]");
        Number obstacles;
        if (!r.NumberAt(json[1], at(1), out.length, 10.0, cMaxStretch)) return false;
        if (!r.NumberAt(json[2], at(2), out.density, 0.0, cMaxDensity)) return false;
        // A value of 2.5 passes the range test and fails here. When NumberAt fails, its message is
        // replaced by this one, which names both rules at once. The order matters, as IsWhole may
        // only be asked after the number has been read.
        if (!r.NumberAt(json[3], at(3), obstacles, 0, cMaxObstacles) || !obstacles.IsWhole())
            return r.Fail(at(3), "expected a whole number of obstacles, 0 ... " + std::to_string(cMaxObstacles));
        out.obstacles = static_cast<int>(obstacles.AsWhole());
        if (!json[4].is_array() || json[4].empty()) return r.Fail(at(4), "expected a list of note patterns");
        out.patterns.clear();
        for (size_t i = 0; i < json[4].size(); ++i) {
            PatternKind p{};
            if (!ReadPattern(r, json[4][i], at(4) + "[" + std::to_string(i) + "]", p)) return false;
            out.patterns.push_back(p);
        }
        // The sixth entry is optional, and a block without it gets a gate.
        out.gate = true;
        if (json.size() == 6) {
            if (!json[5].is_boolean()) return r.Fail(at(5), "expected true or false");
            out.gate = json[5].get<bool>();
        }
        return true;
    }
    if (kind == "weld") {
        out.kind = Block::Kind::Weld;
        return ReadSeams(r, json, 1, where, out.seams);
    }
    if (kind == "clamp") {
        out.kind = Block::Kind::Clamp;
        if (json.size() != 4) return r.Fail(where, "a clamp block is [\"clamp\", min, max, bar metres]");
        // The chain stops at the first bad number, so the message left in error belongs to that
        // one.
        if (!r.NumberAt(json[1], at(1), out.min, -2.0, 2.0) || !r.NumberAt(json[2], at(2), out.max, -2.0, 2.0) ||
            !r.NumberAt(json[3], at(3), out.bars, 0.0, cMaxStretch))
            return false;
        // Equal limits are refused too: -1 and 1 pass, 1 and 1 do not.
        if (!(out.min < out.max)) return r.Fail(where, "min must be below max");
        return true;
    }
    return r.Fail(at(0), "unknown block '" + kind + "'");
}

// Reads how the level ends. A floor takes no arguments, a fork takes both lanes or neither, and a
// wall takes a height and its seam points.
bool ReadEnding(Reader& r, const Json& json, const std::string& where, Ending& out) {
    if (!json.is_array() || json.empty() || !json[0].is_string())
        return r.Fail(where, "expected an ending: [\"floor\"], [\"fork\", left?, right?] or [\"wall\", height, [[x, y], ...]]");
    const std::string kind = json[0].get<std::string>();
    if (kind == "floor") {
        out.kind = Ending::Kind::Floor;
        if (json.size() != 1) return r.Fail(where, "a floor ending takes nothing more");
        return true;
    }
    if (kind == "fork") {
        out.kind = Ending::Kind::Fork;
        // Both lanes are reset first, so a bare ["fork"] leaves default lanes even when out held
        // others.
        out.left = out.right = ForkLane{};
        if (json.size() == 1) return true;
        if (json.size() != 3) return r.Fail(where, "a fork is [\"fork\"] or [\"fork\", left lane, right lane]");
        // The right lane is read only if the left one was good, which keeps the left lane's error.
        return ReadLane(r, json[1], where + "[1]", out.left) && ReadLane(r, json[2], where + "[2]", out.right);
    }
    if (kind != "wall") return r.Fail(where + "[0]", "unknown ending '" + kind + "'");
    out.kind = Ending::Kind::Wall;
    // The array test comes before the size tests because size() also answers for other JSON types,
    // giving 1 for a plain number.
    if (json.size() != 3 || !json[2].is_array() || json[2].size() < 2 || json[2].size() > cMaxWallPoints)
        return r.Fail(where, "a wall is [\"wall\", height, [[x, y], ...]] with 2 to " + std::to_string(cMaxWallPoints) +
                                 " seam points");
    if (!r.NumberAt(json[1], where + "[1]", out.height, 2.0, cMaxWall)) return false;
    out.points.clear();
    for (size_t i = 0; i < json[2].size(); ++i) {
        const std::string at = where + "[2][" + std::to_string(i) + "]";
        const Json& p = json[2][i];
        WallPoint point;
        if (!p.is_array() || p.size() != 2) return r.Fail(at, "expected [x, y]");
        if (!r.NumberAt(p[0], at + "[0]", point.x, -3.0, 3.0) || !r.NumberAt(p[1], at + "[1]", point.y, 0.0, cMaxWall))
            return false;
        // Heights must rise strictly: with y values 0, 2, 2 the third point is refused. The first
        // point has nothing to compare with.
        if (!out.points.empty() && !(point.y > out.points.back().y)) return r.Fail(at, "each point must be above the one before");
        out.points.push_back(point);
    }
    return true;
}

} // namespace

// Reads one level. Theme, road and ending are required; name, idea, lesson and chest are optional
// and are reset first, so a reused out keeps nothing from an earlier design.
bool ReadDesign(const Json& json, const std::string& where, LevelDesign& out, std::string& error) {
    Reader r{error};
    if (!json.is_object()) return r.Fail(where, "expected an object");
    // Runs before any field is read, so a misspelt optional field is an error rather than a silent
    // default. A new field has to be added to this list as well as read below.
    for (const auto& [key, value] : json.items())
        if (key != "theme" && key != "name" && key != "idea" && key != "lesson" && key != "road" && key != "ending" &&
            key != "chest")
            return r.Fail(std::string(where).append(".").append(key), "unknown field");
    if (!json.contains("theme") || !json["theme"].is_string()) return r.Fail(where + ".theme", "expected a theme name");
    out.theme = json["theme"].get<std::string>();
    out.name.clear();
    if (json.contains("name")) {
        if (!json["name"].is_string()) return r.Fail(where + ".name", "expected a text");
        out.name = json["name"].get<std::string>();
    }
    out.idea.clear();
    if (json.contains("idea")) {
        if (!json["idea"].is_string()) return r.Fail(where + ".idea", "expected a text");
        out.idea = json["idea"].get<std::string>();
    }
    out.lesson.reset();
    // The field is looked up only after contains() has found it, since operator[] on a const
    // object needs an existing key.
    if (json.contains("lesson")) {
        const Json& l = json["lesson"];
        Lesson lesson;
        if (!l.is_array() || l.size() != 2 || !l[0].is_string()) return r.Fail(where + ".lesson", "expected [text, z]");
        lesson.text = l[0].get<std::string>();
        if (!r.NumberAt(l[1], where + ".lesson[1]", lesson.untilZ, 0.0, 2000.0)) return false;
        out.lesson = lesson;
    }
    // 0 stands for a design that names no chest box, which is why the accepted numbers start at 1.
    out.chest = 0;
    if (json.contains("chest")) {
        Number chest;
        if (!r.NumberAt(json["chest"], where + ".chest", chest, 1, cFinalBoxes) || !chest.IsWhole())
            return r.Fail(where + ".chest", "expected a whole box number, 1 ... " + std::to_string(cFinalBoxes));
        out.chest = static_cast<int>(chest.AsWhole());
    }
    // An empty list is accepted, so a design can consist of its ending alone.
    if (!json.contains("road") || !json["road"].is_array() || json["road"].size() > cMaxBlocks)
        return r.Fail(where + ".road", "expected a list of up to " + std::to_string(cMaxBlocks) + " blocks");
    out.road.clear();
    for (size_t i = 0; i < json["road"].size(); ++i) {
        // A new Block for each entry, because ReadBlock leaves the fields of the other kinds
        // untouched.
        Block block;
        if (!ReadBlock(r, json["road"][i], where + ".road[" + std::to_string(i) + "]", block)) return false;
        out.road.push_back(block);
    }
    if (!json.contains("ending")) return r.Fail(where + ".ending", "missing");
    return ReadEnding(r, json["ending"], where + ".ending", out.ending);
}

// Fills the table with the designs under "levels", keyed by level number. The old table is dropped
// once the outer shape is right, so after a bad level it holds just the levels read before it.
bool ReadDesigns(const Json& json, const std::string& file, DesignTable& out, std::string& error) {
    Reader r{error};
    if (!json.is_object() || !json.contains("levels") || !json["levels"].is_object())
        return r.Fail(file, "expected {\"levels\": {\"6\": design, ...}}");
    out.clear();
    // The ordered JSON type keeps the file's order, so the error names the first bad level as
    // written in the file.
    for (const auto& [key, value] : json["levels"].items()) {
        int level = 0;
        // from_chars reports overflow through its status and throws nothing. It stops at the first
        // character that is not a digit, so comparing end with the key's end refuses "6a", and an
        // empty key fails through the status.
        const auto [end, status] = std::from_chars(key.data(), key.data() + key.size(), level);
        if (status != std::errc() || end != key.data() + key.size() || level < 1 || level > 100000)
            return r.Fail(std::string(file).append(": levels.").append(key), "a level number must be a whole number from 1");
        LevelDesign design;
        if (!ReadDesign(value, std::string(file).append(": levels.").append(key), design, error)) return false;
        // Keys that parse to the same number, such as "6" and "06", share one entry and the later
        // one stays.
        out[level] = std::move(design);
    }
    return true;
}

// Reads the named themes. Six colours are required, while "glow" and "light" may be left out. A
// theme enters the table only after all its fields have passed.
bool ReadThemes(const Json& json, const std::string& file, ThemeTable& out, std::string& error) {
    Reader r{error};
    if (!json.is_object() || json.empty()) return r.Fail(file, "expected {\"theme name\": {...}, ...}");
    out.clear();
    for (const auto& [name, value] : json.items()) {
        const std::string where = std::string(file).append(": ").append(name);
        if (!value.is_object()) return r.Fail(where, "expected an object");
        Theme theme;
        // The pointers lead into this pass's local theme, so ReadColour fills it directly. The
        // list therefore has to be built anew for each theme and used before the theme is moved
        // into the table.
        const std::pair<const char*, Colour*> required[] = {{"sky", &theme.sky},       {"ground", &theme.ground},
                                                            {"rail", &theme.rail},     {"stripe", &theme.stripe},
                                                            {"wall", &theme.wall},     {"clamp", &theme.clamp}};
        for (const auto& [field, colour] : required) {
            if (!value.contains(field)) return r.Fail(where + "." + field, "missing");
            if (!ReadColour(r, value[field], where + "." + field, *colour)) return false;
        }
        // An absent colour keeps Theme's default. A present one is read into a local first, so the
        // theme receives it only when all three channels are valid.
        for (const auto& [field, colour] : {std::pair{"glow", &theme.glow}, std::pair{"light", &theme.light}}) {
            if (!value.contains(field)) continue;
            Colour c;
            if (!ReadColour(r, value[field], where + "." + field, c)) return false;
            *colour = c;
        }
        // This check comes after the colours, so a misspelt required field is reported as missing
        // under its right name. A new colour belongs in this list and in one of the two above.
        for (const auto& [key, unused] : value.items()) {
            (void)unused;
            static const char* known[] = {"sky", "ground", "rail", "stripe", "wall", "clamp", "glow", "light"};
            bool found = false;
            for (const char* k : known) found = found || key == k;
            if (!found) return r.Fail(std::string(where).append(".").append(key), "unknown field");
        }
        out[name] = std::move(theme);
    }
    return true;
}

// Loads and parses a whole file, with separate messages for one that cannot be opened and one that
// is not JSON. An empty file counts as the second case, because empty text does not parse.
bool ReadJsonFile(const std::string& path, Json& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // The last argument turns exceptions off: a syntax error comes back as a discarded value,
    // tested next, so bad input takes the same false-and-message route as in the readers above.
    out = Json::parse(text.str(), nullptr, false);
    if (out.is_discarded()) {
        error = path + ": not valid JSON";
        return false;
    }
    return true;
}

} // namespace Zalt::LevelGen
