// End to end: the player bot plays the shipped levels headless at its lowest skill and wins every
// one of them in the default level order, writing a line of figures per level, with a chest scene
// every few levels; the balance docs show what the balance promises; and the console's trace lines
// show only with --verbose.
#include "support/GameRun.h"
#include "support/WorldFixture.h"

#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The level assets shipped in content/levels (N.json).
int ShippedLevels() {
    int count = 0;
    const std::regex level(R"(\d+\.json)");
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(WELDRUN_CONTENT_DIR) / "levels"))
        if (std::regex_match(entry.path().filename().string(), level)) ++count;
    return count;
}

// The longest stretch of levels a player plays without a chest scene.
constexpr int cMostLevelsWithoutAChest = 4;

std::vector<std::vector<std::string>> ReadCsv(const std::filesystem::path& file) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(TestSupport::ReadFile(file));
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> cells;
        std::istringstream cellsIn(line);
        for (std::string cell; std::getline(cellsIn, cell, ',');) cells.push_back(cell);
        rows.push_back(cells);
    }
    return rows;
}

TEST(AutoplayTest, TheWeakestBotWinsEveryShippedLevelInTheDefaultOrder) {
    TestSupport::TempFolder work;
    const int levels = ShippedLevels();
    ASSERT_GE(levels, 5);
    const auto report = work.Path() / "report.csv";
    // No --frames: the bot ends the run when its levels are won (or gives up on a stuck one).
    const std::string command = std::string("'") + WELDRUN_BINARY + "' --headless --autoplay 0 --levels " +
                                std::to_string(levels) + " --data-dir '" + (work.Path() / "data").string() +
                                "' --autoplay-report '" + report.string() + "' > /dev/null 2> '" +
                                (work.Path() / "log.txt").string() + "'";
    const int status = std::system(command.c_str());
    const std::string log = TestSupport::ReadFile(work.Path() / "log.txt");
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;

    const auto rows = ReadCsv(report);
    ASSERT_EQ(rows.size(), static_cast<size_t>(levels) + 1) << TestSupport::ReadFile(report);
    EXPECT_EQ(rows[0][1], "level");
    for (int level = 1; level <= levels; ++level) {
        const auto& row = rows[static_cast<size_t>(level)];
        SCOPED_TRACE("level " + std::to_string(level));
        ASSERT_EQ(row.size(), 14u);
        EXPECT_EQ(row[1], std::to_string(level));
        EXPECT_EQ(row[2], std::to_string(level)) << "the default order plays the assets in turn";
        const double seconds = std::stod(row[6]);
        EXPECT_GE(seconds, 20.0) << "a level of the run lasts about 25 to 60 s";
        EXPECT_LE(seconds, 65.0);
        EXPECT_GT(std::stoi(row[3]), 0) << "every level pays";
    }
    // A chest scene (the box number in the last column) comes every few levels, to the last one.
    int lastChest = 0;
    for (int level = 1; level <= levels; ++level) {
        if (std::stoi(rows[static_cast<size_t>(level)][13]) > 0) lastChest = level;
        EXPECT_LE(level - lastChest, cMostLevelsWithoutAChest) << "no chest scene through level " << level;
    }
}

// The bot's levels from a fresh save: its report, read back. `bot` is the --autoplay argument.
std::vector<std::vector<std::string>> BotRows(const std::string& bot, int levels, int seed) {
    TestSupport::TempFolder work;
    const auto report = work.Path() / "report.csv";
    const std::string command = std::string("'") + WELDRUN_BINARY + "' --headless --autoplay " + bot + " --levels " +
                                std::to_string(levels) + " --seed " + std::to_string(seed) + " --data-dir '" +
                                (work.Path() / "data").string() + "' --autoplay-report '" + report.string() +
                                "' > /dev/null 2> /dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    auto rows = ReadCsv(report);
    if (!rows.empty()) rows.erase(rows.begin()); // the header
    return rows;
}

// The bot plays the strategy it reports: it lines the front of its carried notes up with the
// sub-gate it chose for each gate, so that most of what it throws lands there.
TEST(AutoplayTest, TheSharpBotThrowsItsNotesIntoTheSubGatesItChose) {
    const auto rows = BotRows("1", 10, 1);
    ASSERT_EQ(rows.size(), 10u);
    int thrown = 0, aimed = 0;
    for (const auto& row : rows) {
        ASSERT_EQ(row.size(), 14u);
        thrown += std::stoi(row[10]);
        aimed += std::stoi(row[11]);
    }
    ASSERT_GT(thrown, 100) << "the bot carries notes into the gates";
    EXPECT_GE(aimed, thrown * 8 / 10) << aimed << " of " << thrown << " notes landed in the chosen sub-gates";
}

// --seed reaches the bot's aim noise: one seed gives one run, another seed another; and the player
// who only taps START never steers, so its runs do not depend on the seed.
TEST(AutoplayTest, TheSeedDrawsTheBotsAimNoise) {
    const auto first = BotRows("0", 2, 7);
    EXPECT_EQ(BotRows("0", 2, 7), first) << "the same seed plays the same levels";
    EXPECT_NE(BotRows("0", 2, 8), first) << "another seed plays them otherwise";
    const auto start = BotRows("start", 2, 7);
    ASSERT_EQ(start.size(), 2u);
    EXPECT_EQ(start[0][0], "start");
    EXPECT_EQ(start[1][5], "0") << "the START-only player buys nothing";
    EXPECT_EQ(BotRows("start", 2, 8), start);
}

// Every final variant plays with the shipped levels: the weakest bot wins a floor final (8), a wall
// (9) and a fork (10) with each of the other four "LevelEnding" values (the full run above plays
// the default one).
TEST(AutoplayTest, EveryFinalVariantIsWonOnAFloorAWallAndAFork) {
    for (const int variant : {0, 1, 3, 4}) {
        SCOPED_TRACE("LevelEnding " + std::to_string(variant));
        TestSupport::TempFolder work;
        const nlohmann::json remote{
            {"LevelEnding", nlohmann::json{{"LvlEnding", variant}}.dump()},
            {"LevelOrder2",
             nlohmann::json{{"LevelOrder", {{{"Version", "1.8"}, {"LvlOrder", "8,9,10"}, {"LvlOrderAfterFinish", "10"}}}}}
                 .dump()}};
        TestSupport::WriteFile(work.Path() / "remote.json", remote.dump());
        const auto report = work.Path() / "report.csv";
        const TestSupport::GameRun run = TestSupport::RunWeldrun(
            work.Path(), 60 * 60 * 4, work.Path() / "data",
            "--autoplay 0 --levels 3 --remote-config '" + (work.Path() / "remote.json").string() +
                "' --autoplay-report '" + report.string() + "'");
        ASSERT_EQ(run.exitCode, 0) << run.log;
        EXPECT_TRUE(run.LogLines("[error] ").empty()) << run.log;
        const auto rows = ReadCsv(report);
        ASSERT_EQ(rows.size(), 4u) << run.log;
        for (size_t i = 1; i < rows.size(); ++i) EXPECT_EQ(rows[i][2], std::to_string(7 + i)) << "the asset played";
    }
}

// The balance report: the bot at each skill with each seed over the levels, one CSV row per seed,
// skill and level, and the plot when gnuplot is there. Two skills, two seeds, two levels keep it
// short.
TEST(AutoplayTest, TheBalanceScriptWritesARowPerSeedSkillAndLevel) {
    TestSupport::TempFolder work;
    const auto script = std::filesystem::path(WELDRUN_TEST_DIR) / ".." / "scripts" / "balance.sh";
    const std::string command = "LEVELS=2 SKILLS='0 1' SEEDS='1 2' START=0 WELDRUN='" + std::string(WELDRUN_BINARY) +
                                "' '" + script.string() + "' '" + work.Path().string() + "' > '" +
                                (work.Path() / "out.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    const std::string output = TestSupport::ReadFile(work.Path() / "out.txt");
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    const auto rows = ReadCsv(work.Path() / "balance.csv");
    ASSERT_EQ(rows.size(), 9u) << output;
    EXPECT_EQ(rows[0][0], "seed");
    EXPECT_EQ(rows[0][1], "skill");
    for (size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE("row " + std::to_string(i + 1));
        EXPECT_EQ(rows[i + 1][0], i % 4 < 2 ? "1" : "2");
        EXPECT_EQ(rows[i + 1][1], i < 4 ? "0.00" : "1.00");
        EXPECT_EQ(rows[i + 1][2], i % 2 == 0 ? "1" : "2");
    }
    EXPECT_NE(TestSupport::ReadFile(work.Path() / "figures.txt").find("levels where each skill earns more"),
              std::string::npos);
    if (std::system("command -v gnuplot > /dev/null") == 0) {
        EXPECT_GT(std::filesystem::file_size(work.Path() / "balance.png"), 1000u) << output;
    }
}

// docs/balance.csv and docs/balance.png are what the code and content produce now: a change to the
// economy, the levels or the bot regenerates them (scripts/balance.sh --docs).
TEST(AutoplayTest, TheBalanceDocsAreWhatTheCodeProduces) {
    TestSupport::TempFolder work;
    const auto script = std::filesystem::path(WELDRUN_TEST_DIR) / ".." / "scripts" / "balance.sh";
    const std::string command = "WELDRUN='" + std::string(WELDRUN_BINARY) + "' '" + script.string() + "' --check > '" +
                                (work.Path() / "out.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << TestSupport::ReadFile(work.Path() / "out.txt");
}

// What the balance promises, read from docs/balance.csv (the test above keeps it what the code
// produces): skill pays on at least 28 of the 30 levels, the player who only taps START earns at
// most a third of skill 0.5, and at every skill a chest scene comes every few levels.
TEST(AutoplayTest, TheBalanceDocsShowSkillPayingAndAChestEveryFewLevels) {
    const auto rows = ReadCsv(std::filesystem::path(WELDRUN_TEST_DIR) / ".." / "docs" / "balance.csv");
    ASSERT_GT(rows.size(), 1u);
    const std::vector<std::string>& header = rows[0];
    for (const char* name : {"skill", "level", "earned", "chest"})
        ASSERT_NE(std::find(header.begin(), header.end(), name), header.end()) << "no column " << name;
    auto column = [&](const std::string& name) {
        return static_cast<size_t>(std::find(header.begin(), header.end(), name) - header.begin());
    };
    const size_t skill = column("skill"), level = column("level"), earned = column("earned"), chest = column("chest");
    std::map<std::string, std::map<int, int>> earnedBy; // by skill, then level (docs: one seed)
    std::map<std::string, int> lastChest;
    for (size_t i = 1; i < rows.size(); ++i) {
        const auto& row = rows[i];
        ASSERT_EQ(row.size(), header.size()) << "row " << i;
        const int n = std::stoi(row[level]);
        earnedBy[row[skill]][n] = std::stoi(row[earned]);
        if (row[skill] == "start") continue;
        if (std::stoi(row[chest]) > 0) lastChest[row[skill]] = n;
        EXPECT_LE(n - lastChest[row[skill]], cMostLevelsWithoutAChest)
            << "skill " << row[skill] << ": no chest scene through level " << n;
    }
    ASSERT_EQ(earnedBy.size(), 4u) << "skills 0, 0.5, 1 and the START-only player";
    int ordered = 0;
    for (const auto& [n, low] : earnedBy["0.00"])
        if (low < earnedBy["0.50"][n] && earnedBy["0.50"][n] < earnedBy["1.00"][n]) ++ordered;
    EXPECT_GE(ordered, 28) << "levels where skill 1 earns more than 0.5, and 0.5 more than 0";
    const auto total = [&](const std::string& who) {
        int sum = 0;
        for (const auto& [n, value] : earnedBy[who]) sum += value;
        return sum;
    };
    EXPECT_LE(3 * total("start"), total("0.50")) << "the START-only player earns at most a third of skill 0.5";
}

TEST(AutoplayTest, TraceLinesShowOnlyWithVerbose) {
    for (const bool verbose : {false, true}) {
        SCOPED_TRACE(verbose ? "--verbose" : "quiet");
        TestSupport::TempFolder work;
        const TestSupport::GameRun run =
            TestSupport::RunWeldrun(work.Path(), 60, work.Path() / "data", verbose ? "--verbose" : "");
        ASSERT_EQ(run.exitCode, 0) << run.log;
        const auto traces = run.LogLines("[debug] ");
        const bool levelOrder = std::find(traces.begin(), traces.end(), "Level Order2 has been played") != traces.end();
        const bool levelNumber = std::find(traces.begin(), traces.end(), "1") != traces.end();
        EXPECT_EQ(levelOrder, verbose) << run.log;
        EXPECT_EQ(levelNumber, verbose) << run.log;
        EXPECT_EQ(run.log.find("Level Order2 has been played") != std::string::npos, verbose) << run.log;
        EXPECT_FALSE(run.LogLines("[info] ").empty()) << "information lines show either way";
    }
}

} // namespace
