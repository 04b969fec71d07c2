/*
 * Exercises SaveManager's load, save, restore and reset against a real PrefsStore folder. A
 * typical case plants signed or altered text under the save key or one of the two fallback keys,
 * calls Load, and then compares the record in memory, the rejected and restored flags, the log and
 * what a second store reads from disk. A restart is OpenStore followed by Load. SaveManager's
 * state is static, so the cases rely on the fixture to install a store, secret, clock and
 * configuration before each of them.
 */
#include "data/save_manager.h"

#include "data/player_data_json.h"
#include "data/save_envelope.h"
#include "platform/prefs_text.h"
#include "platform/ticks.h"
#include "save_fixture.h"

namespace Rimefold {
namespace {

// Compared whole with logged lines, so rewording either message in SaveManager has to be matched
// here.
constexpr const char* EditedWarning = "[Save] The save was edited, damaged or signed with another secret.";
constexpr const char* RestoredLine = "[Save] A previous save was valid again and has been restored.";

class SaveManagerTest : public SaveFixture {
protected:
    // The stored text of a record, signed as this build signs it.
    static std::string Signed(const PlayerData& d) { return SaveEnvelope(TestSecret, TestSuffix).Encode(PlayerDataToJson(d)); }
    // Signs any text without looking at it. A test can thus store a record PlayerData could not
    // hold, or broken JSON under a valid signature, so that the failure comes from parsing and not
    // from the signature.
    static std::string SignedJson(std::string_view json) { return SaveEnvelope(TestSecret, TestSuffix).Encode(json); }
    static PlayerData WithCoins(int64_t coins) {
        PlayerData d;
        d.coins = coins;
        return d;
    }
    // Changes the fourth character to one that surely differs: 'A' becomes 'B' and anything else
    // becomes 'A'. The length stays the same, and the text must have at least four characters.
    static std::string Damaged(std::string text) {
        text[3] = text[3] == 'A' ? 'B' : 'A';
        return text;
    }
    // Writes through the store, past SaveManager, so the record in memory is untouched until the
    // next Load. The flush in each call makes a new generation of the store file, which matters to
    // tests that need the earlier generation to be valid or invalid.
    void Put(std::string_view key, std::string text) {
        store_->SetString(key, std::move(text));
        store_->Flush();
    }
    // The coins of the record stored under key, or -1 when it does not decode.
    int64_t CoinsUnder(std::string_view key) const {
        // Decodes what is on disk and not what the open store holds in memory, so a save that
        // never reached the folder is not counted.
        const auto json = SaveEnvelope(TestSecret, TestSuffix).TryDecode(OnDisk(key));
        if (!json) return -1;
        return PlayerDataFromJson(*json)->coins;
    }
};

// With an empty folder Load itself writes the new record, without a call to Save. No warning is
// expected, because a missing store is a first start and not a lost save.
TEST_F(SaveManagerTest, AFirstStartCreatesAndSavesANewPlayer) {
    SaveManager::Load();
    EXPECT_EQ(Data().coins, 300);
    EXPECT_EQ(Data().boosters, (std::array<int32_t, 3>{3, 2, 2}));
    EXPECT_EQ(Data().ownedSkins, std::vector<std::string>{"A"});
    EXPECT_EQ(Data().skin, "A");
    EXPECT_EQ(Data().ownedBackdrops, std::vector<std::string>{"sea"});
    EXPECT_EQ(Data().backdrop, "sea");
    EXPECT_FALSE(SaveManager::RejectedOnLoad());
    EXPECT_FALSE(SaveManager::RestoredOnLoad());
    EXPECT_TRUE(warnings_.empty());
    EXPECT_EQ(CoinsUnder(SaveManager::Key), 300);
}

TEST_F(SaveManagerTest, ASavedRecordComesBackAfterARestart) {
    SaveManager::Load();
    Data().coins = 1234;
    Data().stars = {3, 2};
    Data().language = "uk";
    SaveManager::Save();

    // Without a new store and a second Load, the checks below would pass on the record still in
    // memory.
    OpenStore();
    SaveManager::Load();
    EXPECT_EQ(Data().coins, 1234);
    EXPECT_EQ(Data().stars, (std::vector<int32_t>{3, 2}));
    EXPECT_EQ(Data().language, "uk");
    EXPECT_FALSE(SaveManager::RejectedOnLoad());
    EXPECT_TRUE(warnings_.empty());
}

TEST_F(SaveManagerTest, OutOfRangeValuesAreRepairedButNotWrittenBackUntilTheNextSave) {
    // Raw JSON, because the record's booster array has three places and could not carry the
    // two-element list. That list is replaced by zeros as a whole. Stars are brought into 1 to 3,
    // so 0 becomes 1 and 5 becomes 3. The first skin "A" is added in front of "B", and the unowned
    // "X" gives way to it.
    const std::string json =
        R"({"coins":-10,"pendingCoins":-4,"boosters":[1,2],"stars":[0,5,2],"ownedSkins":["B"],)"
        R"("skin":"X","ownedBackdrops":[],"backdrop":"sea","dailyDay":-9})";
    Put(SaveManager::Key, SignedJson(json));
    SaveManager::Load();
    EXPECT_EQ(Data().coins, 0);
    EXPECT_EQ(Data().pendingCoins, -4);  // taken as stored
    EXPECT_EQ(Data().dailyDay, -9);
    EXPECT_EQ(Data().boosters, (std::array<int32_t, 3>{0, 0, 0}));
    EXPECT_EQ(Data().stars, (std::vector<int32_t>{1, 3, 2}));
    EXPECT_EQ(Data().ownedSkins, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(Data().skin, "A");
    EXPECT_EQ(Data().ownedBackdrops, std::vector<std::string>{"sea"});
    EXPECT_EQ(Data().backdrop, "sea");
    EXPECT_TRUE(warnings_.empty());
    // The stored text is unchanged to the last character, so the repair happened in memory and did
    // not cause a write.
    EXPECT_EQ(OnDisk(SaveManager::Key), SignedJson(json));

    SaveManager::Save();
    EXPECT_EQ(CoinsUnder(SaveManager::Key), 0);
}

// The counterpart of the repairs above: a booster array of the right length is corrected one
// element at a time, so the 4 survives between two negatives. The owned list keeps its order
// because "A" is already in it, and "B" stays selected because it is owned.
TEST_F(SaveManagerTest, NegativeBoostersAreRaisedAndOwnedSelectionsKept) {
    PlayerData d;
    d.boosters = {-1, 4, -7};
    d.ownedSkins = {"B", "A"};
    d.skin = "B";
    Put(SaveManager::Key, Signed(d));
    SaveManager::Load();
    EXPECT_EQ(Data().boosters, (std::array<int32_t, 3>{0, 4, 0}));
    EXPECT_EQ(Data().ownedSkins, (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(Data().skin, "B");
}

TEST_F(SaveManagerTest, AFailedSaveIsKeptAsideAndANewPlayerStarts) {
    const struct {
        const char* what;
        std::string text;
        bool unreadable;
    } cases[] = {
        {"edited", Damaged(Signed(WithCoins(5000))), false},
        {"truncated", Signed(WithCoins(5000)).substr(0, 40), false},
        {"another secret", SaveEnvelope("some-other-secret", TestSuffix).Encode(PlayerDataToJson(WithCoins(5000))), false},
        {"not json inside", SignedJson(R"({"coins":5000,)"), true},
        {"not an object inside", SignedJson("[5000]"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder is emptied and the store reopened for each case. Otherwise the text rejected
        // by the previous case would still fill the first slot, which is not overwritten, and the
        // check of BrokenKey would fail.
        std::filesystem::remove_all(folder_);
        OpenStore();
        warnings_.clear();
        Put(SaveManager::Key, c.text);

        SaveManager::Load();
        // These two cases carry a valid signature around text that is no record. Decoding succeeds
        // and parsing fails, which logs a line of its own before the common warning.
        if (c.unreadable) {
            ASSERT_EQ(warnings_.size(), 2u);
            EXPECT_EQ(warnings_[0].rfind("[Save] Unreadable save: ", 0), 0u) << warnings_[0];
            EXPECT_EQ(warnings_[1], EditedWarning);
        } else {
            EXPECT_EQ(warnings_, std::vector<std::string>{EditedWarning});
        }
        EXPECT_TRUE(SaveManager::RejectedOnLoad());
        EXPECT_FALSE(SaveManager::RestoredOnLoad());
        EXPECT_EQ(Data().coins, 300);
        // The rejected text is kept exactly as it was found, while the new player's record takes
        // over the save key.
        EXPECT_EQ(OnDisk(SaveManager::BrokenKey), c.text);
        EXPECT_EQ(CoinsUnder(SaveManager::Key), 300);
    }
}

TEST_F(SaveManagerTest, LaterFailuresGoToTheSecondSlotAndTheFirstSlotKeepsTheFirst) {
    const std::string first = Damaged(Signed(WithCoins(1)));
    const std::string second = Damaged(Signed(WithCoins(2)));
    const std::string third = Damaged(Signed(WithCoins(3)));
    for (const std::string& failed : {first, second, third}) {
        // In both generations of the store file, so that no earlier copy is valid.
        Put(SaveManager::Key, failed);
        // A rejected Load saves a new player with 300 coins, which is a valid record. Writing
        // twice pushes it out of both generations, or the next round would restore it and not
        // reject the save.
        Put(SaveManager::Key, failed);
        OpenStore();
        SaveManager::Load();
        EXPECT_TRUE(SaveManager::RejectedOnLoad());
    }
    // The first failure fills the first slot and stays there. The second goes to the second slot,
    // where the third replaces it, so the text with 2 coins is the one given up.
    EXPECT_EQ(OnDisk(SaveManager::BrokenKey), first);
    EXPECT_EQ(OnDisk(SaveManager::BrokenLatestKey), third);
}

// Three texts are in play: a failed save, an invalid first slot and a valid second slot. Load
// passes over the first slot, takes the 777 coins from the second and puts the failed save in its
// place, so none of the three is lost.
TEST_F(SaveManagerTest, AValidFallbackCopyIsRestoredAndSwappedWithTheFailedSave) {
    const std::string failed = Damaged(Signed(WithCoins(1)));
    const std::string invalidFirst = Damaged(Signed(WithCoins(2)));
    PlayerData good = WithCoins(777);
    good.stars = {3, 3, 0};
    Put(SaveManager::Key, failed);
    Put(SaveManager::BrokenKey, invalidFirst);
    Put(SaveManager::BrokenLatestKey, Signed(good));

    SaveManager::Load();
    EXPECT_TRUE(SaveManager::RestoredOnLoad());
    EXPECT_FALSE(SaveManager::RejectedOnLoad());
    EXPECT_EQ(Data().coins, 777);
    EXPECT_EQ(Data().stars, (std::vector<int32_t>{3, 3, 1}));  // repaired before it became the save
    // One warning although two texts failed to verify: the invalid fallback copy is passed over
    // without a warning of its own.
    EXPECT_EQ(warnings_, std::vector<std::string>{EditedWarning});
    // Searched for in all lines, since the check above leaves no room for it among the warnings.
    EXPECT_NE(std::find(lines_.begin(), lines_.end(), RestoredLine), lines_.end());
    EXPECT_EQ(OnDisk(SaveManager::BrokenKey), invalidFirst);
    EXPECT_EQ(OnDisk(SaveManager::BrokenLatestKey), failed);
    EXPECT_EQ(CoinsUnder(SaveManager::Key), 777);
}

// Both slots hold a valid record, so the order alone decides: the 10 coins of the first slot win
// and the 20 in the second stay where they are.
TEST_F(SaveManagerTest, TheFirstSlotIsTriedFirst) {
    Put(SaveManager::Key, Damaged(Signed(WithCoins(1))));
    Put(SaveManager::BrokenKey, Signed(WithCoins(10)));
    Put(SaveManager::BrokenLatestKey, Signed(WithCoins(20)));
    SaveManager::Load();
    EXPECT_EQ(Data().coins, 10);
    EXPECT_EQ(CoinsUnder(SaveManager::BrokenLatestKey), 20);
}

// Load saves at second 1000. The flush at 1001 comes too early, so the disk keeps 300 and the
// record stays dirty; the one at 1002 writes the 1.
TEST_F(SaveManagerTest, MarkDirtyIsCoalescedToOneSaveEveryTwoSeconds) {
    SaveManager::Load();  // a new player: saved at once
    clock_.realTime += 1.0;
    Data().coins = 1;
    SaveManager::MarkDirty();
    SaveManager::FlushIfDirty();
    EXPECT_TRUE(SaveManager::Dirty());
    EXPECT_EQ(CoinsUnder(SaveManager::Key), 300);

    clock_.realTime += 1.0;  // two seconds after the last save
    SaveManager::FlushIfDirty();
    EXPECT_FALSE(SaveManager::Dirty());
    EXPECT_EQ(CoinsUnder(SaveManager::Key), 1);

    // Changing the record is not noticed by itself. Without MarkDirty the 2 stays in memory and
    // the flush leaves the disk at 1.
    Data().coins = 2;
    SaveManager::FlushIfDirty();  // not dirty: nothing written
    EXPECT_EQ(CoinsUnder(SaveManager::Key), 1);
}

TEST_F(SaveManagerTest, AfterALoadThatWroteNothingTheFirstDirtyFlushIsImmediate) {
    Put(SaveManager::Key, Signed(WithCoins(50)));
    // Half a second is less than the write interval counted from zero. A last-save time that
    // simply started at 0 would hold this flush back, although nothing has been saved yet in this
    // run.
    clock_.realTime = 0.5;
    SaveManager::Load();
    Data().coins = 51;
    SaveManager::MarkDirty();
    SaveManager::FlushIfDirty();
    EXPECT_EQ(CoinsUnder(SaveManager::Key), 51);
}

TEST_F(SaveManagerTest, ResetAllForgetsEveryCopyAndStartsANewPlayer) {
    Put(SaveManager::Key, Damaged(Signed(WithCoins(1))));
    Put(SaveManager::BrokenLatestKey, Damaged(Signed(WithCoins(2))));
    // This Load rejects the save and moves it to the first slot, so both slots are filled when
    // ResetAll is called.
    SaveManager::Load();
    Data().coins = 999;
    SaveManager::ResetAll();
    EXPECT_EQ(Data().coins, 300);
    EXPECT_FALSE(SaveManager::RejectedOnLoad());
    EXPECT_EQ(OnDisk(SaveManager::BrokenKey), "");
    EXPECT_EQ(OnDisk(SaveManager::BrokenLatestKey), "");
    EXPECT_EQ(CoinsUnder(SaveManager::Key), 300);
}

TEST_F(SaveManagerTest, ASaveTheDiskRefusedStaysDirtySoItIsTriedAgain) {
    SaveManager::Load();
    // A plain file where the store's folder should be.
    std::filesystem::remove_all(folder_);
    // With a file of that name in the way the folder cannot be created, so the write fails
    // whatever rights the test runs with.
    std::ofstream(folder_.string()) << "x";
    Data().coins = 5;
    SaveManager::Save();
    EXPECT_TRUE(SaveManager::Dirty());
    std::filesystem::remove(folder_);
    // Moves past the interval, so the flush is not held back as too soon after the last attempt.
    clock_.realTime += SaveManager::DirtyWriteInterval;
    SaveManager::FlushIfDirty();
    EXPECT_FALSE(SaveManager::Dirty());
    EXPECT_EQ(CoinsUnder(SaveManager::Key), 5);
}

TEST_F(SaveManagerTest, ASaveWrittenInTheBackgroundThatTheDiskRefusedIsToldAtTheNextFlush) {
    // From here a flush can return before its file is written, so Save cannot yet know whether the
    // disk took it.
    store_->WriteInBackground();
    SaveManager::Load();
    // The new player's first save is still being written: finished, it cannot make the folder again.
    store_->WaitForFlushes();
    std::filesystem::remove_all(folder_);
    std::ofstream(folder_.string()) << "x";
    Data().coins = 5;
    SaveManager::Save();
    // The failed write has to be finished before FlushIfDirty looks for its result; otherwise the
    // flags below would depend on timing.
    store_->WaitForFlushes();
    SaveManager::FlushIfDirty();
    EXPECT_TRUE(SaveManager::WriteFailing());
    EXPECT_TRUE(SaveManager::Dirty());
    std::filesystem::remove(folder_);
    // Returns with the outcome known, so the flags and the disk can be checked at once, without
    // another flush.
    SaveManager::SaveAndWait();
    EXPECT_FALSE(SaveManager::WriteFailing());
    EXPECT_FALSE(SaveManager::Dirty());
    EXPECT_EQ(CoinsUnder(SaveManager::Key), 5);
}

TEST_F(SaveManagerTest, ASaveUnderADamagedKeyNameIsFoundAndRestored) {
    // The last letter 'e' is 0x65 and 'd' is 0x64, so the names differ in the lowest bit. The
    // signed text itself is whole, and only its name has to be recognised.
    const std::string good = Signed(WithCoins(900));
    // One flipped bit: "rimefold_save" became "rimefold_savd".
    WriteCurrentFile(WritePrefsText({{"rimefold_savd", good}}));
    OpenStore();
    SaveManager::Load();
    EXPECT_EQ(Data().coins, 900);
    EXPECT_FALSE(SaveManager::RestoredOnLoad()) << "the newest save itself: nothing to tell";
    EXPECT_FALSE(SaveManager::RejectedOnLoad());
    ASSERT_EQ(warnings_.size(), 2u);
    EXPECT_NE(warnings_[1].find("rimefold_savd"), std::string::npos) << warnings_[1];
    EXPECT_EQ(CoinsUnder(SaveManager::Key), 900);
    // The record has moved to its proper key and the misspelt entry is gone, so the next start
    // does not have to find it again.
    EXPECT_FALSE(PrefsStore(folder_).HasKey("rimefold_savd"));
}

TEST_F(SaveManagerTest, ASaveDamagedOnDiskCostsOnlyTheLastWrite) {
    SaveManager::Load();
    Data().coins = 400;
    SaveManager::Save();
    Data().coins = 500;
    SaveManager::Save();
    // The saves so far held 300, 400 and 500 coins. The 500 is damaged in the current file only,
    // so the previous generation still has a valid 400 and one write is lost.
    const std::string damaged = Damaged(OnDisk(SaveManager::Key));
    WriteCurrentFile(WritePrefsText({{std::string(SaveManager::Key), damaged}}));

    OpenStore();
    SaveManager::Load();
    EXPECT_EQ(Data().coins, 400);
    EXPECT_TRUE(SaveManager::RestoredOnLoad());
    EXPECT_EQ(warnings_.front(), EditedWarning);
    EXPECT_EQ(OnDisk(SaveManager::BrokenKey), damaged);
    EXPECT_EQ(CoinsUnder(SaveManager::Key), 400);
}

TEST_F(SaveManagerTest, AFlippedBitInTheSaveIsMendedWithoutAWordToThePlayerAndWrittenBack) {
    std::string text = Signed(WithCoins(81));
    // Flips exactly one bit. No other copy of this record was stored, so the 81 coins below can
    // come only from the mended text.
    text[text.size() / 3] = static_cast<char>(text[text.size() / 3] ^ 0x04);
    Put(SaveManager::Key, text);
    SaveManager::Load();
    EXPECT_EQ(Data().coins, 81);
    EXPECT_FALSE(SaveManager::RestoredOnLoad());
    EXPECT_FALSE(SaveManager::RejectedOnLoad());
    EXPECT_EQ(CoinsUnder(SaveManager::Key), 81) << "the mended save is the one on disk";
}

TEST_F(SaveManagerTest, ARepeatedKeyIsDamageAndTheCopyThatProvesItselfIsKept) {
    const std::string good = Signed(WithCoins(812));
    const std::string bad = Damaged(Signed(WithCoins(999)));
    const std::string key = std::string(SaveManager::Key);
    const std::string valid = "\"" + key + "\":\"" + good + "\"";
    const std::string invalid = "\"" + key + "\":\"" + bad + "\"";
    const std::string validFirst = "{" + valid + "," + invalid + "}";
    const std::string invalidFirst = "{" + invalid + "," + valid + "}";
    // Both orders are tried, so a reader that simply kept the first or the last entry of a
    // repeated key would fail one of them.
    for (const std::string& file : {validFirst, invalidFirst}) {
        SCOPED_TRACE(file.substr(0, 40));
        // Also removes the earlier generation. The first round leaves a valid 812 on disk, which
        // could otherwise make the second round pass through the fallback.
        std::filesystem::remove_all(folder_);
        WriteCurrentFile(file);
        OpenStore();
        SaveManager::Load();
        EXPECT_EQ(Data().coins, 812);
        EXPECT_FALSE(SaveManager::RejectedOnLoad());
        EXPECT_EQ(CoinsUnder(SaveManager::Key), 812);
    }
}

TEST_F(SaveManagerTest, ATornNewestFileKeepsItsProvablePartsAndTellsWhenItGoesBack) {
    clock_.utc += 5 * Ticks::PerDay;
    SaveManager::Load();
    Data().coins = 381;
    SaveManager::Save();
    const int64_t olderSaved = clock_.utc;
    // An hour between the two saves gives them different times, so the check of RestoredSaveTime
    // can tell which one came back.
    clock_.utc += Ticks::PerHour;
    Data().coins = 81;
    Data().savedClassic = R"({"mode":0})";
    SaveManager::Save();
    const std::string newest = OnDisk(SaveManager::Key);
    // The real file gives the lengths for both cuts below: one short of the end drops the last
    // character, and half of it tears the save itself.
    const std::string newestFile = ReadCurrentFile();

    // The save itself intact, a damaged neighbour torn off after it: the newest save is kept, silently.
    WriteCurrentFile(WritePrefsText({{std::string(SaveManager::Key), newest}}).substr(0, newestFile.size() - 1) +
                     R"(,"rimefold_save_broken":"AAA)");
    OpenStore();
    SaveManager::Load();
    EXPECT_EQ(Data().coins, 81);
    EXPECT_EQ(Data().savedClassic, R"({"mode":0})");
    EXPECT_FALSE(SaveManager::RestoredOnLoad());

    // The save torn: the one before it comes back, and the player hears when it was made.
    WriteCurrentFile(newestFile.substr(0, newestFile.size() / 2));
    OpenStore();
    SaveManager::Load();
    EXPECT_EQ(Data().coins, 381);
    EXPECT_TRUE(SaveManager::RestoredOnLoad());
    EXPECT_FALSE(SaveManager::RejectedOnLoad());
    // The time of the save that came back, not of the restart, when the clock already stands an
    // hour later.
    EXPECT_EQ(SaveManager::RestoredSaveTime(), olderSaved);
    EXPECT_EQ(CoinsUnder(SaveManager::Key), 381);
}

TEST_F(SaveManagerTest, AStoreThatLostItsSaveSaysSoInsteadOfStartingSilently) {
    const struct {
        const char* what;
        std::string file;
    } cases[] = {
        {"other keys only", WritePrefsText({{"something", "else"}})},
        {"nothing readable", "\x13garbage"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(folder_);
        WriteCurrentFile(c.file);
        // Cleared before the store opens, so lines logged while the file is read count too. That
        // is why the last warning is checked and not the number of them.
        warnings_.clear();
        OpenStore();
        SaveManager::Load();
        EXPECT_TRUE(SaveManager::RejectedOnLoad());
        EXPECT_EQ(Data().coins, 300);
        ASSERT_FALSE(warnings_.empty());
        EXPECT_EQ(warnings_.back(), "[Save] No readable copy of the save was found; a new player starts.");
    }
}

TEST_F(SaveManagerTest, ResetAllDoesNotBringBackAnEarlierGeneration) {
    SaveManager::Load();
    Data().coins = 700;
    SaveManager::Save();
    // The second save puts the 700 coins into both generations of the store file. ResetAll has to
    // deal with the older one as well, or the restart below would restore it.
    SaveManager::Save();
    SaveManager::ResetAll();
    EXPECT_EQ(Data().coins, 300);
    EXPECT_FALSE(SaveManager::RestoredOnLoad());
    OpenStore();
    SaveManager::Load();
    EXPECT_EQ(Data().coins, 300);
    EXPECT_TRUE(warnings_.empty());
}

TEST_F(SaveManagerTest, WinsBeyondTheLevelPackAreKeptAndReported) {
    PlayerData d;
    d.stars = {3, 2, 1};
    Put(SaveManager::Key, Signed(d));
    // The pack shrinks to two levels before Load, which then finds three stars in the record.
    // Cutting the list to fit would lose a win, so the mismatch is only logged.
    GameConfig config = GameConfig::I();
    config.levels.levels.resize(2);
    GameConfig::Use(std::move(config));
    SaveManager::Load();
    EXPECT_EQ(Data().stars, (std::vector<int32_t>{3, 2, 1}));
    EXPECT_EQ(warnings_, std::vector<std::string>{"[Progress] The player has won 3 levels but the level pack holds 2; "
                                                  "the stars are kept for when the levels return."});
}

}  // namespace
}  // namespace Rimefold
