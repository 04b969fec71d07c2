// rimefold-art-sheet run as a program: exit codes and the files it writes.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class ArtSheetProgramTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run side by side apart, and the test name does
        // the same for the tests within one process.
        dir_ = fs::temp_directory_path() / ("rimefold_art_sheet_" + std::to_string(::getpid()) + "_" +
                                            std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "art" / "game");
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The temporary stream closes at the end of the statement, so the text is written out before
    // Run starts the program. A subfolder in the name has to exist already; SetUp makes only
    // art/game.
    void WriteArt(const std::string& name, const std::string& text) const { std::ofstream(dir_ / "art" / name) << text; }

    // Runs the program with args, its stderr kept in err_; returns the exit code.
    int Run(const std::string& args) {
        // The fixed paths are quoted for the shell, while args goes in as it stands so that it can
        // hold several arguments; callers quote the paths inside it themselves.
        const std::string command = std::string("'") + RIMEFOLD_ART_SHEET + "' " + args + " > '" +
                                    (dir_ / "out.txt").string() + "' 2> '" + (dir_ / "err.txt").string() + "'";
        const int status = std::system(command.c_str());
        std::ifstream in(dir_ / "err.txt");
        std::ostringstream text;
        text << in.rdbuf();
        err_ = text.str();
        // std::system returns a wait status, not an exit code. If the command did not exit
        // normally there is no code to extract, and -1 matches none of the values the tests
        // expect.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path dir_;
    std::string err_;
};

constexpr const char* GoodSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64'><rect width='64' height='64' fill='#fff'/></svg>";

TEST_F(ArtSheetProgramTest, WritesTheSheetOfAGoodFolder) {
    WriteArt("game/a.svg", GoodSvg);
    EXPECT_EQ(Run("--art '" + (dir_ / "art").string() + "' --out '" + (dir_ / "s.png").string() + "' --size 16"), 0)
        << err_;
    EXPECT_GT(fs::file_size(dir_ / "s.png"), 0u);
}

TEST_F(ArtSheetProgramTest, NamesABrokenPictureAndStillWritesTheSheet) {
    WriteArt("game/a.svg", GoodSvg);
    WriteArt("game/broken.svg", "<svg");
    // One bad picture changes the exit code to 1, distinct from the 2 for wrong arguments, but
    // does not cost the user the sheet.
    EXPECT_EQ(Run("--art '" + (dir_ / "art").string() + "' --out '" + (dir_ / "s.png").string() + "' --size 16"), 1);
    EXPECT_NE(err_.find("game/broken.svg"), std::string::npos) << err_;
    EXPECT_TRUE(fs::exists(dir_ / "s.png"));
}

TEST_F(ArtSheetProgramTest, WrongArgumentsExitWithTwoAndOneLineThatSaysWhereToReadMore) {
    // The last entry, an empty string, runs the program with no arguments at all.
    for (const char* args : {"--bogus", "--out", "--out s.png --size big", ""}) {
        EXPECT_EQ(Run(args), 2) << args;
        EXPECT_TRUE(err_.starts_with("rimefold-art-sheet: ")) << args;
        EXPECT_TRUE(err_.ends_with("\nTry 'rimefold-art-sheet --help'.\n")) << args;
        EXPECT_EQ(std::count(err_.begin(), err_.end(), '\n'), 2) << args;
    }
}

}  // namespace
