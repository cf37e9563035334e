// weldrun_levels: writes the designed levels' files from their designs (scripts/levels/make_levels.sh
// runs it), or generates levels past them from a seed (--generate 31-130 --seed 7). No engine, no
// window: the generator alone.
#include "levelgen/DesignReader.h"
#include "levelgen/GeneratedLevels.h"
#include "levelgen/LevelRules.h"
#include "levelgen/LevelWriter.h"

#include <nlohmann/json.hpp>

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

using namespace Zalt::LevelGen;

// Joins the counts in gate order with a comma between them: {12, 9} gives "[12, 9]", and an empty
// list gives "[]".
std::string GateList(const std::vector<int>& notes) {
    std::string text = "[";
    for (size_t i = 0; i < notes.size(); ++i) text += (i ? ", " : "") + std::to_string(notes[i]);
    return text + "]";
}

// The file is replaced whole or not at all.
bool WriteFile(const std::filesystem::path& path, const std::string& text, std::string& error) {
    // The temporary file sits beside its target, so the rename below stays within one folder and
    // never has to move data between file systems.
    const std::filesystem::path temporary = path.string() + ".tmp";
    {
        // The inner block closes the stream before the rename. Binary mode keeps the newlines as
        // LevelText gave them, so the byte comparison under --check holds on every platform.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // One test covers the whole write: a stream that failed to open or to take the text is
        // still in a failed state here, and the flush brings out errors that buffering would hide
        // until the destructor, which reports nothing.
        if (!out.flush()) {
            error = temporary.string() + ": cannot be written";
            return false;
        }
    }
    std::error_code code;
    std::filesystem::rename(temporary, path, code);
    if (code) {
        error = path.string() + ": " + code.message();
        return false;
    }
    return true;
}

// Returns the exit code. In both modes 2 means the run stopped early on bad input or a failed
// write, and 1 means it went through every level but some were refused (--generate) or differ from
// their files (--check).
int Run(int argc, char** argv) {
    CLI::App app{"Writes the designed levels' files (content/levels/N.json) from their designs, or generates the "
                 "levels past them (--generate)."};
    std::string generate;
    std::string curveFile = "content/levelgen/Curve.json";
    GeneratorSettings settings;
    bool digestOnly = false;
    std::string designsFile = "scripts/levels/designs.json";
    std::string themesFile = "content/levelgen/Themes.json";
    std::string outDir = "content/levels";
    bool check = false;
    std::vector<int> wanted;
    app.add_option("--designs", designsFile, "the designs file")->capture_default_str();
    app.add_option("--themes", themesFile, "the colour themes")->capture_default_str();
    app.add_option("--out", outDir, "the folder the level files go to")->capture_default_str();
    app.add_flag("--check", check, "write nothing; exit 1 when a file differs from what its design gives");
    app.add_option("levels", wanted, "the levels to write (default: every designed level)");
    app.add_option("--generate", generate, "generate these levels (FIRST-LAST) past the designed ones instead");
    app.add_option("--curve", curveFile, "the generator's curve")->capture_default_str();
    app.add_option("--seed", settings.seed, "the generated levels' seed")->capture_default_str();
    app.add_option("--steepness", settings.steepness, "the curve's steepness (0 ... 10)")->capture_default_str();
    app.add_flag("--digest", digestOnly, "with --generate: write no files, print each level's size and digest");
    // The macro returns from Run by itself on --help or a bad argument. Until here the variables
    // above hold their defaults, which capture_default_str has already copied into the help text,
    // so they must be initialised before the options are added.
    CLI11_PARSE(app, argc, argv);

    if (!generate.empty()) {
        int first = 0, last = 0;
        // "31-130" fills both numbers, while "31" alone fills one and is refused. The order of the
        // tests matters: once first >= 1 and last >= first hold, the subtraction cannot overflow.
        if (std::sscanf(generate.c_str(), "%d-%d", &first, &last) != 2 || first < 1 || last < first ||
            last - first > 100000) {
            std::cerr << "weldrun_levels: --generate takes FIRST-LAST (31-130)\n";
            return 2;
        }
        LevelGenerator generator;
        std::string error;
        if (!generator.Load(curveFile, themesFile, error)) {
            std::cerr << "weldrun_levels: " << error << "\n";
            return 2;
        }
        // Load is given only the two file paths, so the seed and steepness from the command line
        // must be set here, before the first Generate.
        generator.settings = settings;
        int refused = 0;
        for (int level = first; level <= last; ++level) {
            if (!generator.Makes(level)) {
                std::cerr << "weldrun_levels: level " << level << " is a designed level\n";
                return 2;
            }
            WrittenLevel written;
            // A level that cannot be generated is reported and counted, and the loop goes on. Only
            // the final exit code shows it.
            if (!generator.Generate(level, written, error)) {
                std::cerr << "weldrun_levels: " << error << "\n";
                ++refused;
                continue;
            }
            const std::string text = LevelText(written.prefab);
            // WrittenLevel carries no name, theme or design, so the design is derived again for
            // the summary line, from the same level, curve and settings.
            const LevelDesign design = GeneratedDesign(level, generator.curve, generator.settings);
            std::printf("level %d: %s, %s, %.0f m, %.1f s of road, %zu bytes, digest %s\n", level, design.name.c_str(),
                        design.theme.c_str(), written.length, RoadSeconds(design), text.size(), TextDigest(text).c_str());
            if (!digestOnly &&
                !WriteFile(std::filesystem::path(outDir) / (std::to_string(level) + ".json"), text, error)) {
                std::cerr << "weldrun_levels: " << error << "\n";
                return 2;
            }
        }
        return refused ? 1 : 0;
    }

    nlohmann::ordered_json designsJson, themesJson;
    DesignTable designs;
    ThemeTable themes;
    std::string error;
    // The order matters: each JSON document must be read before it is parsed into its table. The
    // chain stops at the first failure, so error holds that step's message.
    if (!ReadJsonFile(designsFile, designsJson, error) || !ReadDesigns(designsJson, designsFile, designs, error) ||
        !ReadJsonFile(themesFile, themesJson, error) || !ReadThemes(themesJson, themesFile, themes, error)) {
        std::cerr << "weldrun_levels: " << error << "\n";
        return 2;
    }
    // With no levels named on the command line, every design in the table is taken, in the table's
    // order.
    if (wanted.empty())
        for (const auto& [level, design] : designs) wanted.push_back(level);
    int differing = 0;
    for (int level : wanted) {
        const auto design = designs.find(level);
        if (design == designs.end()) {
            std::cerr << "weldrun_levels: level " << level << " has no design in " << designsFile << "\n";
            return 2;
        }
        WrittenLevel written;
        if (!WriteLevel(level, design->second, themes, written, error)) {
            std::cerr << "weldrun_levels: " << error << "\n";
            return 2;
        }
        const std::filesystem::path path = std::filesystem::path(outDir) / (std::to_string(level) + ".json");
        const std::string text = LevelText(written.prefab);
        if (check) {
            // The generated levels' rules, for the designer to weigh (a designed level may mean to bend one).
            const std::string broken = BrokenRule(design->second);
            // A broken rule is only printed. It does not add to differing, so it leaves the exit
            // code alone.
            if (!broken.empty()) std::printf("level %2d: note: %s\n", level, broken.c_str());
            std::ifstream in(path, std::ios::binary);
            // A missing file reads as an empty string, which never equals the text, since that
            // ends in a newline at least; it therefore counts as differing. The extra parentheses
            // around the first iterator keep this from being parsed as a function declaration.
            const std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (old != text) {
                std::printf("level %2d: %s differs from its design\n", level, path.string().c_str());
                ++differing;
            }
            continue;
        }
        if (!WriteFile(path, text, error)) {
            std::cerr << "weldrun_levels: " << error << "\n";
            return 2;
        }
        std::printf("level %2d: %5.0f m, notes before each gate %s\n", level, written.length,
                    GateList(written.gateNotes).c_str());
    }
    // Only --check raises differing, so a run that wrote all its files ends with 0.
    return differing ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) { // a failed write or a damaged file the readers did not catch
        std::fprintf(stderr, "weldrun_levels: %s\n", e.what());
        return 1;
    }
}
