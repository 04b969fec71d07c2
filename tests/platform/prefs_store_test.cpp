/*
 * Runs the preferences store against real files in a folder of its own. Values are set in memory,
 * reach the disk with a flush, and are checked by opening another store over the same folder,
 * since a store reads its file when it is constructed. Other tests write damaged, missing or
 * leftover files first and check what the new store recovers, what it sets aside and how often it
 * warns. Warnings arrive through the log sink that the fixture installs.
 */
#include "platform/prefs_store.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/log.h"

namespace Rimefold {
namespace {

namespace fs = std::filesystem;

// Gives each test an empty folder and collects the warnings logged while it runs.
class PrefsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep tests that run at the same time out of each other's
        // files.
        folder_ = fs::temp_directory_path() / ("rimefold_prefs_" + std::to_string(::getpid()) + "_" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        // The sink captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        Log::SetSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Warning) warnings_.emplace_back(line);
        });
    }
    void TearDown() override {
        Log::SetSink({});
        fs::remove_all(folder_);
    }

    // Puts text in the store's place without going through a store, so it can be malformed. The
    // stream is a temporary that closes at the end of its statement, so the text is on disk before
    // a store opens it.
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
        // Setting a key again replaces its value, so only "second" may come back.
        store.SetString("a", "second");
        store.SetString("gone", "x");
        store.DeleteKey("gone");
        ASSERT_TRUE(store.Flush());
    }
    PrefsStore reopened(folder_);
    EXPECT_EQ(reopened.GetString("a"), "second");
    EXPECT_EQ(reopened.GetString("b"), "line\nwith \"quotes\" and ünïcode");
    EXPECT_FALSE(reopened.HasKey("gone"));
    // A finished flush must not leave its temporary file behind.
    EXPECT_FALSE(fs::exists(folder_ / "prefs.json.tmp"));
    EXPECT_TRUE(warnings_.empty());
}

TEST_F(PrefsStoreTest, ValuesAreOnlyOnDiskAfterFlush) {
    PrefsStore store(folder_);
    store.SetString("a", "1");
    // The second store sees only what is on disk, while the first still holds the value in memory.
    EXPECT_FALSE(PrefsStore(folder_).HasKey("a"));
    store.Flush();
    EXPECT_TRUE(PrefsStore(folder_).HasKey("a"));
}

TEST_F(PrefsStoreTest, DamagedFilesAreSetAsideAndKeepWhatIsReadable) {
    // Each text is paired with the keys that should survive it. In the third, "a" holds a number
    // instead of text, so only "b" is kept.
    const struct {
        const char* text;
        std::vector<std::string> kept;
    } damaged[] = {
        {R"({"a":"1","b":)", {"a"}},
        {"[\"a\"]", {}},
        {R"({"a":5,"b":"2"})", {"b"}},
        {"\x01\x02garbage", {}},
    };
    for (const auto& c : damaged) {
        SCOPED_TRACE(c.text);
        fs::remove_all(folder_);
        warnings_.clear();
        WriteStoreFile(c.text);
        PrefsStore store(folder_);
        EXPECT_EQ(store.Keys(), c.kept);
        EXPECT_TRUE(store.FoundDamage());
        // One warning for the whole file, however much of it is damaged.
        ASSERT_EQ(warnings_.size(), 1u);
        EXPECT_EQ(warnings_[0].rfind("[Prefs] ", 0), 0u);
        // The damaged text is kept as it was, beside the store.
        EXPECT_EQ(ReadFile(folder_ / "prefs.json.unreadable-1"), c.text);
        // Setting aside moves the file, so the store has no file of its own until the next flush.
        EXPECT_FALSE(fs::exists(folder_ / PrefsStore::FileName));
    }
}

TEST_F(PrefsStoreTest, ASecondUnreadableFileDoesNotReplaceTheFirstOneSetAside) {
    WriteStoreFile("broken one");
    // Opening the first store moves its damaged file to unreadable-1, which frees the name for the
    // second text; that one must then take the next number.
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
    // Cut off in the middle of a value, as if the process had died while writing. The store must
    // read its finished file and not this one.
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

TEST_F(PrefsStoreTest, ABackgroundFlushWritesTheValuesOfWhenItWasAskedAndTellsTheOutcomeOnce) {
    {
        PrefsStore store(folder_);
        // Background writing is switched on before the flush that uses it.
        store.WriteInBackground();
        store.SetString("a", "1");
        store.FlushInBackground();
        store.SetString("a", "2");  // after the flush was asked: not part of it
        // Waiting makes the outcome and the file certain before they are checked.
        store.WaitForFlushes();
        EXPECT_EQ(store.TakeFlushOutcome(), std::optional<bool>(true));
        // Taking the outcome clears it, so a second call has nothing to tell.
        EXPECT_EQ(store.TakeFlushOutcome(), std::nullopt);
        // Memory already holds "2", but the file has the value from the moment the flush was asked
        // for.
        EXPECT_EQ(PrefsStore(folder_).GetString("a"), "1");
    }
    fs::create_directories(folder_);
    std::ofstream(folder_ / "blocked") << "x";
    PrefsStore blocked(folder_ / "blocked");
    blocked.WriteInBackground();
    blocked.SetString("a", "1");
    blocked.FlushInBackground();
    blocked.WaitForFlushes();
    // The folder is a plain file, so the write fails on its own thread of work and the failure is
    // told through the outcome as well as a warning.
    EXPECT_EQ(blocked.TakeFlushOutcome(), std::optional<bool>(false));
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_EQ(warnings_[0].rfind("[Prefs] Could not save the preferences: ", 0), 0u);
}

TEST_F(PrefsStoreTest, EachFlushKeepsTheGenerationBeforeItInAFileOfItsOwn) {
    {
        PrefsStore store(folder_);
        store.SetString("a", "1");
        store.Flush();
        store.SetString("a", "2");
        store.SetString("b", "new");
        store.Flush();
    }
    PrefsStore reopened(folder_);
    EXPECT_EQ(reopened.GetString("a"), "2");
    EXPECT_EQ(reopened.PreviousString("a"), "1");
    // The key "b" first appeared in the second flush, so the generation before it has no value for
    // it.
    EXPECT_EQ(reopened.PreviousString("b"), "");
    EXPECT_FALSE(reopened.FoundDamage());
}

TEST_F(PrefsStoreTest, WithoutItsFileTheStoreTakesThePreviousGeneration) {
    {
        PrefsStore store(folder_);
        store.SetString("a", "1");
        store.Flush();
        store.SetString("a", "2");
        store.Flush();
    }
    // What a cut between the two renames of a flush leaves.
    fs::remove(folder_ / PrefsStore::FileName);
    PrefsStore store(folder_);
    EXPECT_EQ(store.GetString("a"), "1");
    // A missing file beside a previous generation counts as damage, but with nothing unreadable to
    // set aside there is no warning.
    EXPECT_TRUE(store.FoundDamage());
    EXPECT_TRUE(warnings_.empty());
    // The previous generation stays until a new file is in place.
    store.SetString("a", "3");
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(PrefsStore(folder_).GetString("a"), "3");
    // There was no current file to turn into the previous generation, so the flush must leave the
    // older one, with "1", in place.
    EXPECT_EQ(PrefsStore(folder_).PreviousString("a"), "1");
}

TEST_F(PrefsStoreTest, ADamagedFileIsCompletedFromThePreviousGeneration) {
    {
        PrefsStore store(folder_);
        store.SetString("a", "old a");
        store.SetString("b", "old b");
        store.Flush();
        // The second flush changes no values; it makes the first file the previous generation, so
        // both old values can be recovered from there.
        store.Flush();
    }
    // A semicolon stands where the colon of "b" belongs. So "a" can be read from this file and "b"
    // has to come from the previous generation.
    WriteStoreFile(R"({"a":"new a","b";"new b"})");
    {
        PrefsStore store(folder_);
        EXPECT_EQ(store.GetString("a"), "new a");
        EXPECT_EQ(store.GetString("b"), "old b");
        EXPECT_TRUE(store.FoundDamage());
        ASSERT_EQ(warnings_.size(), 1u);
        EXPECT_NE(warnings_[0].find("1 taken from the previous copy"), std::string::npos) << warnings_[0];
        store.Flush();
    }
    // The damaged file was set aside, so it never becomes the previous generation.
    EXPECT_EQ(PrefsStore(folder_).PreviousString("b"), "old b");
}

TEST_F(PrefsStoreTest, LeftoversOfEarlierRunsNeitherBlockNorStay) {
    // Opening the store clears old temporary files, but this folder cannot be removed. It costs
    // one warning, and flushes must still find a way to write.
    fs::create_directories(folder_ / "prefs.json.1.tmp");  // a folder where a temporary file would go
    std::ofstream(folder_ / "prefs.json.2.tmp") << "half";
    std::ofstream(folder_ / "prefs.json.tmp") << "older build";
    std::ofstream(folder_ / "notes.tmp") << "not ours";
    PrefsStore store(folder_);
    EXPECT_FALSE(fs::exists(folder_ / "prefs.json.2.tmp"));
    EXPECT_FALSE(fs::exists(folder_ / "prefs.json.tmp"));
    EXPECT_TRUE(fs::exists(folder_ / "notes.tmp"));
    ASSERT_EQ(warnings_.size(), 1u);  // the folder could not be removed
    store.SetString("a", "1");
    EXPECT_TRUE(store.Flush());
    // The second flush also has an existing file to keep as the previous generation.
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(PrefsStore(folder_).GetString("a"), "1");
    EXPECT_TRUE(fs::is_directory(folder_ / "prefs.json.1.tmp"));
}

}  // namespace
}  // namespace Rimefold
