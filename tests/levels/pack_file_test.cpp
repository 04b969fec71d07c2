/*
 * Checks ReadPackFile against real files on disk. A good pack gives its levels in file order,
 * while a file that is broken, lacks a usable level list or does not exist gives no levels and an
 * error that names it. The fixture keeps one temporary path per test, which Write fills and
 * TearDown removes.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "pack_file.h"

namespace Rimefold {
namespace {

class PackFileTest : public ::testing::Test {
protected:
    // The stream is a temporary, so it is flushed and closed at the end of its statement, before
    // the reader opens the path. Opening truncates, so a second call in one test replaces the
    // earlier text.
    std::string Write(const std::string& text) {
        std::ofstream(path_, std::ios::binary) << text;
        return path_.string();
    }
    // Removing a file that was never written is no error, as in the test that reads a missing
    // file.
    void TearDown() override { std::filesystem::remove(path_); }

    // Process id, seed and test name keep tests that run in parallel processes from overwriting
    // each other's file.
    std::filesystem::path path_ = std::filesystem::temp_directory_path() /
                                  ("rimefold_pack_" + std::to_string(::getpid()) + "_" +
                                   std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
};

TEST_F(PackFileTest, ReadsLevelsInOrder) {
    const PackFile pack = ReadPackFile(Write(R"({"levels": [{"targetScore": 150}, {"moves": 12, "par": 9}]})"));
    ASSERT_TRUE(pack.levels) << pack.error;
    ASSERT_EQ(pack.levels->size(), 2u);
    EXPECT_EQ((*pack.levels)[0].targetScore, 150);
    EXPECT_EQ((*pack.levels)[1].moves, 12);
    EXPECT_EQ((*pack.levels)[1].par, 9);
}

TEST_F(PackFileTest, UnusableFilesAreRefusedWithAMessageNamingThem) {
    struct Case {
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {"not JSON", "{\"levels\": [ {\"targetScore\": 1"},
        {"not an object", "[{\"targetScore\": 150}]"},
        {"no level list", "{\"level\": []}"},
        {"empty list", "{\"levels\": []}"},
    };
    // Every case reuses the same path, so the message is searched for that path and c.name tells
    // the cases apart.
    for (const Case& c : cases) {
        const std::string path = Write(c.text);
        const PackFile pack = ReadPackFile(path);
        EXPECT_FALSE(pack.levels) << c.name;
        EXPECT_NE(pack.error.find(path), std::string::npos) << c.name << ": " << pack.error;
    }
}

TEST_F(PackFileTest, MissingFileIsRefused) {
    const PackFile pack = ReadPackFile((path_.parent_path() / "no_such_pack_here.json").string());
    EXPECT_FALSE(pack.levels);
    EXPECT_NE(pack.error.find("no_such_pack_here.json"), std::string::npos);
}

}  // namespace
}  // namespace Rimefold
