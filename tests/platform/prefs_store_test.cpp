#include "platform/prefs_store.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "platform/log.h"

namespace Rimefold {
namespace {

namespace fs = std::filesystem;

class PrefsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("rimefold_prefs_" + std::to_string(::getpid()) + "_" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        Log::SetSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Warning) warnings_.emplace_back(line);
        });
    }
    void TearDown() override {
        Log::SetSink({});
        fs::remove_all(folder_);
    }

    void WriteStoreFile(std::string_view text) {
        fs::create_directories(folder_);
        std::ofstream(folder_ / PrefsStore::FileName, std::ios::binary) << text;
    }
    static std::string ReadFile(const fs::path& path) {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    fs::path folder_;
    std::vector<std::string> warnings_;
};

TEST_F(PrefsStoreTest, FlushedValuesComeBackInANewStore) {
    {
        PrefsStore store(folder_);
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_EQ(store.GetString("a"), "");
        store.SetString("a", "first");
        store.SetString("b", "line\nwith \"quotes\" and ünïcode");
        store.SetString("a", "second");
        store.SetString("gone", "x");
        store.DeleteKey("gone");
        ASSERT_TRUE(store.Flush());
    }
    PrefsStore reopened(folder_);
    EXPECT_EQ(reopened.GetString("a"), "second");
    EXPECT_EQ(reopened.GetString("b"), "line\nwith \"quotes\" and ünïcode");
    EXPECT_FALSE(reopened.HasKey("gone"));
    EXPECT_FALSE(fs::exists(folder_ / "prefs.json.tmp"));
    EXPECT_TRUE(warnings_.empty());
}

TEST_F(PrefsStoreTest, ValuesAreOnlyOnDiskAfterFlush) {
    PrefsStore store(folder_);
    store.SetString("a", "1");
    EXPECT_FALSE(PrefsStore(folder_).HasKey("a"));
    store.Flush();
    EXPECT_TRUE(PrefsStore(folder_).HasKey("a"));
}

TEST_F(PrefsStoreTest, UnreadableFilesAreSetAsideAndTheStoreStartsEmpty) {
    const char* damaged[] = {R"({"a":"1","b":)", "[\"a\"]", R"({"a":5})", "\x01\x02garbage"};
    for (const char* text : damaged) {
        fs::remove_all(folder_);
        warnings_.clear();
        WriteStoreFile(text);
        PrefsStore store(folder_);
        EXPECT_FALSE(store.HasKey("a")) << text;
        ASSERT_EQ(warnings_.size(), 1u) << text;
        EXPECT_EQ(warnings_[0].rfind("[Prefs] ", 0), 0u);
        // The damaged text is kept as it was, beside the store.
        EXPECT_EQ(ReadFile(folder_ / "prefs.json.unreadable-1"), text);
        EXPECT_FALSE(fs::exists(folder_ / PrefsStore::FileName));
    }
}

TEST_F(PrefsStoreTest, ASecondUnreadableFileDoesNotReplaceTheFirstOneSetAside) {
    WriteStoreFile("broken one");
    PrefsStore first(folder_);
    WriteStoreFile("broken two");
    PrefsStore second(folder_);
    EXPECT_EQ(ReadFile(folder_ / "prefs.json.unreadable-1"), "broken one");
    EXPECT_EQ(ReadFile(folder_ / "prefs.json.unreadable-2"), "broken two");
}

TEST_F(PrefsStoreTest, ALeftoverTemporaryFileFromACrashIsIgnored) {
    {
        PrefsStore store(folder_);
        store.SetString("a", "kept");
        store.Flush();
    }
    std::ofstream(folder_ / "prefs.json.tmp") << R"({"a":"ha)";
    PrefsStore store(folder_);
    EXPECT_EQ(store.GetString("a"), "kept");
    EXPECT_TRUE(warnings_.empty());
}

TEST_F(PrefsStoreTest, AFailedFlushWarnsAndKeepsValuesForTheNextTry) {
    // A plain file where the folder should be: nothing can be written under it.
    fs::create_directories(folder_);
    std::ofstream(folder_ / "blocked") << "x";
    PrefsStore store(folder_ / "blocked");
    store.SetString("a", "1");
    EXPECT_FALSE(store.Flush());
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_EQ(warnings_[0].rfind("[Prefs] Could not save the preferences: ", 0), 0u);
    EXPECT_EQ(store.GetString("a"), "1");
}

}  // namespace
}  // namespace Rimefold
