/*
 * Drives the bot's level and classic runs in process, passing filled options and string streams in
 * place of a command line and a console. Level tests either hand over a layout directly or write a
 * level file first, then check the merged level, the exit status, and which stream received text.
 * The fixture owns one temporary file path, which its file-writing helper fills and which is
 * removed after each test.
 */
#include "app/bot/bot_runs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace Rimefold::BotApp {
namespace {

// Six empty rows, then four thin ice blocks in row 6 and three gems in row 7: 48 + 16 = 64 cells,
// the length a level needs.
const std::string IceLayout = std::string(48, '.') + "iiii....aa..b...";

class BotRunsTest : public ::testing::Test {
protected:
    // Removing a file that does not exist is no error, so tests that never write one need no
    // special case.
    void TearDown() override { std::filesystem::remove(path_); }

    // The temporary stream closes at the end of its statement, so the text is on disk before the
    // path is returned. A second call in the same test replaces the earlier text.
    std::string WriteFile(const std::string& text) {
        std::ofstream(path_) << text;
        return path_.string();
    }

    // One file per process and test: ctest runs tests side by side, and other builds share /tmp.
    std::filesystem::path path_ =
        std::filesystem::temp_directory_path() /
        ("rimefold_bot_level_" + std::to_string(::getpid()) + "_" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
};

TEST_F(BotRunsTest, CommandLineFieldsReplaceTheLevelFile) {
    BotOptions options;
    options.command = Command::Level;
    options.levelFile = WriteFile(R"({"layout":")" + IceLayout + R"(","targetScore":200,"moves":25,"par":15})");
    // The file says 25 moves and is silent about ice. The result must have 40 moves and ice
    // breaking, while score 200 and par 15 still come from the file.
    options.level.moves = 40;
    options.level.breakIce = true;
    std::string error;
    const std::optional<Core::LevelDef> level = LevelFor(options, error);
    ASSERT_TRUE(level) << error;
    EXPECT_EQ(level->layout, IceLayout);
    EXPECT_EQ(level->targetScore, 200);
    EXPECT_EQ(level->moves, 40);
    EXPECT_TRUE(level->breakIce);
    EXPECT_EQ(level->par, 15);
}

TEST_F(BotRunsTest, BadLevelsExitWithStatus2AndTheReason) {
    struct Case {
        const char* name;
        std::optional<std::string> file;
        std::optional<std::string> layout;
        std::string expected;
    };
    const Case cases[] = {
        {"missing file", std::nullopt, std::nullopt, "cannot read the level file"},
        {"not JSON", std::string("[1,"), std::nullopt, "is not a level"},
        {"not an object", std::string("[1]"), std::nullopt, "is not a level"},
        {"invalid level", std::nullopt, std::string(10, '.'), "invalid level: The layout must have 64 cells."},
        {"no goal", std::nullopt, std::string(64, '.'), "invalid level: The level has no goal."},
    };
    for (const Case& c : cases) {
        BotOptions options;
        options.command = Command::Level;
        if (c.file) options.levelFile = WriteFile(*c.file);
        // With neither text nor layout the case needs a path that cannot be opened; otherwise the
        // run would have no level source to complain about.
        if (!c.file && !c.layout) options.levelFile = "/nonexistent/level.json";
        options.level.layout = c.layout;
        std::ostringstream out, err;
        EXPECT_EQ(RunLevel(options, out, err), 2) << c.name;
        EXPECT_NE(err.str().find(c.expected), std::string::npos) << c.name << ": " << err.str();
        EXPECT_TRUE(out.str().empty()) << c.name;
    }
}

TEST_F(BotRunsTest, PlaysALevelAndReportsEachGame) {
    BotOptions options;
    options.command = Command::Level;
    options.games = 3;
    options.level.layout = IceLayout;
    options.level.breakIce = true;
    options.level.moves = 30;
    std::ostringstream out, err;
    EXPECT_EQ(RunLevel(options, out, err), 0) << err.str();
    const std::string report = out.str();
    // The space after the number matters: without it "seed 1" would also match "seed 10".
    EXPECT_NE(report.find("seed 1 "), std::string::npos) << report;
    EXPECT_NE(report.find("seed 3 "), std::string::npos) << report;
    EXPECT_NE(report.find(" of 3\n"), std::string::npos) << report;
    EXPECT_NE(report.find("moves per second"), std::string::npos) << report;
}

TEST(BotRuns, ClassicRunPrintsOneLinePerGameAndASummary) {
    BotOptions options;
    options.command = Command::Classic;
    options.games = 4;
    // Seeds count up from the first one, so four games use 10, 11, 12 and 13, and 14 must not
    // appear.
    options.seed = 10;
    options.maxMoves = 20;
    std::ostringstream out;
    RunClassic(options, out);
    const std::string report = out.str();
    for (const char* line : {"seed 10 ", "seed 13 "}) EXPECT_NE(report.find(line), std::string::npos) << report;
    EXPECT_EQ(report.find("seed 14 "), std::string::npos) << report;
    // A budget of 20 moves leaves every game Playing.
    EXPECT_NE(report.find("moves mean 20.0 median 20.0"), std::string::npos) << report;
    EXPECT_NE(report.find("Playing 4"), std::string::npos) << report;
}

}  // namespace
}  // namespace Rimefold::BotApp
