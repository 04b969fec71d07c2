/*
 * Loads configurations from the shipped resources, from temporary folders and through an installed
 * file reader, then checks the values together with the log lines they cause. The fixture
 * redirects the global log into two lists, so a test can require that a bad value is repaired and
 * also reported, in a fixed order. Later tests build a configuration in memory and check reward
 * arithmetic, lookups and clamping without touching disk. The log sink and the file reader are
 * global state and must be put back before the test objects they capture are gone.
 */
#include "config/game_config.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "config/game_config_json.h"
#include "platform/log.h"
#include "platform/resource_folder.h"

namespace Rimefold {
namespace {

namespace fs = std::filesystem;

// Compared as a whole line, so any change to the logged wording has to be made here too.
constexpr const char* MissingLine = "[Rimefold] Resources/GameConfig.asset is missing, using defaults.";

// Gives each test its own resource folder and a record of the errors and warnings logged while it
// runs; lines of other levels are dropped.
class GameConfigLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("rimefold_config_" + std::to_string(::getpid()) + "_" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A leftover folder from an earlier process with the same id would feed old files into the
        // test, so it is cleared before use.
        fs::remove_all(folder_);
        // Opening an output stream does not create directories, so the level folder must exist
        // before a test writes a pack into it.
        fs::create_directories(folder_ / "Levels");
        // The sink captures the fixture itself and is therefore valid only until TearDown replaces
        // it.
        Log::SetSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) errors_.emplace_back(line);
            if (level == LogLevel::Warning) warnings_.emplace_back(line);
        });
    }
    void TearDown() override {
        // Reset first: a line logged after the fixture is destroyed would otherwise write into
        // dead vectors.
        Log::SetSink({});
        fs::remove_all(folder_);
    }
    // Binary mode keeps the bytes as given on platforms that translate line ends. The parent
    // folder must already exist.
    void Write(const fs::path& relative, std::string_view text) {
        std::ofstream(folder_ / relative, std::ios::binary) << text;
    }

    fs::path folder_;
    std::vector<std::string> errors_;
    std::vector<std::string> warnings_;
};

TEST_F(GameConfigLoadTest, ShippedAssetHoldsTheDefaultThemesLinksAndValidLevels) {
    const GameConfig config = GameConfig::LoadFrom(RIMEFOLD_TEST_RESOURCES);
    // The message part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors_.empty()) << errors_.front();

    ASSERT_EQ(config.skins.size(), 4u);
    EXPECT_EQ(config.skins[0].id, "frost");
    ASSERT_EQ(config.backdrops.size(), 4u);
    EXPECT_EQ(config.backdrops[0].id, "glacier");
    for (const BlockSkin& skin : config.skins) {
        // Text keys and picture paths are derived from the id: "frost" needs the key "skin_frost"
        // and the picture "skins/frost/block_0.svg". Renaming an id means renaming both.
        EXPECT_EQ(skin.nameKey, "skin_" + skin.id);
        EXPECT_EQ(skin.blocks.size(), 7u) << skin.id;
        EXPECT_EQ(*skin.Block(0), "skins/" + skin.id + "/block_0.svg");
    }
    for (const Backdrop& backdrop : config.backdrops) EXPECT_EQ(backdrop.nameKey, "backdrop_" + backdrop.id);
    // The first entries are also what a lookup falls back to, so they must cost nothing.
    EXPECT_EQ(config.skins[0].price, 0);
    EXPECT_EQ(config.backdrops[0].price, 0);

    for (const std::string* link : {&config.privacyPolicyUrl, &config.termsUrl, &config.androidStoreUrl,
                                    &config.iosStoreUrl, &config.supportEmail}) {
        EXPECT_FALSE(link->empty());
    }
    EXPECT_FALSE(GameConfig::HasAny(config.admobAndroid));

    ASSERT_GE(config.LevelCount(), 3);
    // An empty string from Validate means the level is valid; otherwise the text is the reason and
    // is shown with the level number.
    for (int n = 1; n <= config.LevelCount(); ++n) EXPECT_EQ(config.Level(n)->Validate(), "") << "level " << n;
}

TEST_F(GameConfigLoadTest, MissingAssetLogsTheErrorAndKeepsDefaults) {
    // A folder that was never created gives exactly one error and a usable configuration. With
    // empty lists the level, skin and backdrop lookups have no entry to fall back on and return
    // null.
    const GameConfig config = GameConfig::LoadFrom(folder_ / "nowhere");
    EXPECT_EQ(errors_, std::vector<std::string>{MissingLine});
    EXPECT_EQ(config.startCoins, 300);
    EXPECT_EQ(config.turn.unlockLevel, 5);
    EXPECT_EQ(config.pick.price, 180);
    EXPECT_EQ(config.refresh.startCount, 2);
    EXPECT_EQ(config.LevelCount(), 0);
    EXPECT_EQ(config.Level(1), nullptr);
    EXPECT_EQ(config.GetSkin("frost"), nullptr);
    EXPECT_EQ(config.GetBackdrop("glacier"), nullptr);
}

TEST_F(GameConfigLoadTest, BrokenAssetLogsWhyAndKeepsDefaults) {
    // Three ways to be unusable: text cut off in the middle, valid JSON that is not an object, and
    // an empty file.
    for (const char* text : {R"({"startCoins": 5,)", "[1]", ""}) {
        // The folder and the lists live through the whole loop, so the errors of the previous text
        // must go before the count of one means anything.
        errors_.clear();
        Write("GameConfig.json", text);
        const GameConfig config = GameConfig::LoadFrom(folder_);
        // One line, and not the one for a missing file: the file is there.
        ASSERT_EQ(errors_.size(), 1u) << text;
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test. The parser's own reason follows the bracket and is left open.
        EXPECT_EQ(errors_[0].rfind("[Rimefold] Resources/GameConfig.json is unreadable (", 0), 0u) << errors_[0];
        EXPECT_NE(errors_[0].find("using defaults."), std::string::npos) << errors_[0];
        EXPECT_EQ(config.startCoins, 300);
    }
}

TEST_F(GameConfigLoadTest, WrongValuesAreRepairedWithoutLosingTheRest) {
    // Good and bad values are mixed on purpose: the price of 99 must survive beside the mistyped
    // switch, and the valid coin cap beside the mistyped start coins.
    Write("GameConfig.json",
          R"({"startCoins":"lots","classicMaxCoins":90,"trayScale":5,"dailyRewards":{},)"
          R"("turn":{"price":99,"enabled":"no"},"skins":[{"id":"a"},7],"levels":{"levels":[{"targetScore":10}]}})");
    const GameConfig config = GameConfig::LoadFrom(folder_);
    EXPECT_TRUE(errors_.empty());
    EXPECT_EQ(config.startCoins, 300);
    EXPECT_EQ(config.classicMaxCoins, 90);
    EXPECT_EQ(config.trayScale, 1.0f);
    EXPECT_EQ(config.dailyRewards.size(), 7u);
    EXPECT_EQ(config.turn.price, 99);
    EXPECT_TRUE(config.turn.enabled);
    EXPECT_EQ(config.turn.unlockLevel, 5);
    // The 7 is not dropped. Its slot stays and holds a default skin, whose id is "frost", so later
    // entries would keep their positions.
    ASSERT_EQ(config.skins.size(), 2u);
    EXPECT_EQ(config.skins[0].id, "a");
    EXPECT_EQ(config.skins[1].id, "frost");
    // Here the levels stand inside the configuration as an object; the pack tests below give a
    // resource name instead.
    ASSERT_EQ(config.LevelCount(), 1);
    EXPECT_EQ(config.Level(1)->targetScore, 10);
    const std::string file = "[Rimefold] Resources/GameConfig.json: ";
    // Warnings come in the order values are read and checked, not in text order: turn.enabled is
    // reported before startCoins although it stands later. Backdrops are absent from the text and
    // still earn a line.
    EXPECT_EQ(warnings_, (std::vector<std::string>{
                             file + "turn.enabled is not true or false; the default is kept",
                             file + "startCoins is not a number; the default is kept",
                             file + "dailyRewards is not a list; the default is kept",
                             file + "skins[1] is not an object; the default is kept",
                             file + "trayScale is 5; 1 is used",
                             file + "backdrops is empty; the built-in backdrop is drawn",
                         }));
}

TEST_F(GameConfigLoadTest, ValuesOutOfTheirRangeAreMovedInsideWithALineEach) {
    // Covers both ends of ranges, empty lists and a group of weights that are all zero. A single
    // zero weight is allowed, as end.small shows, but four zeros would leave nothing to choose
    // from, so the preset returns.
    Write("GameConfig.json",
          R"({"classicMaxCoins":-5,"thawRows":40,"pick":{"price":-1},"dailyRewards":[],"skins":[],)"
          R"("classic":{"start":{"small":0,"medium":0,"large":0,"huge":0},"end":{"small":-2,"fairChance":3}}})");
    const GameConfig config = GameConfig::LoadFrom(folder_);
    EXPECT_EQ(config.classicMaxCoins, 0);
    EXPECT_EQ(config.thawRows, 8);
    EXPECT_EQ(config.pick.price, 0);
    // An empty reward list is replaced by the built-in one, whereas an empty skin list stays empty
    // and only changes how blocks are drawn.
    EXPECT_EQ(config.dailyRewards, GameConfig{}.dailyRewards);
    EXPECT_EQ(config.classic.start.medium, Core::DealerSettings::Gentle().medium);
    EXPECT_EQ(config.classic.end.small, 0.0f);
    EXPECT_EQ(config.classic.end.fairChance, 1.0f);
    const std::string file = "[Rimefold] Resources/GameConfig.json: ";
    EXPECT_EQ(warnings_, (std::vector<std::string>{
                             file + "classic.start gives every class of shape the weight 0; the preset weights are used",
                             file + "classic.end.small is -2; 0 is used",
                             file + "classic.end.fairChance is 3; 1 is used",
                             file + "classicMaxCoins is -5; 0 is used",
                             file + "thawRows is 40; 8 is used",
                             file + "pick.price is -1; 0 is used",
                             file + "dailyRewards is empty; the built-in rewards are used",
                             file + "skins is empty; the blocks are drawn in the built-in look",
                             file + "backdrops is empty; the built-in backdrop is drawn",
                         }));
}

TEST_F(GameConfigLoadTest, LevelsThatFailTheirCheckAreRefusedAndKeepTheirNumber) {
    // The second level has a layout of the wrong length, and the third loses its only goal when
    // the mistyped score is dropped. The fourth has values that can be clamped, so it stays
    // playable.
    Write("Levels/pack.json",
          R"({"levels":[{"targetScore":10},{"targetScore":10,"layout":"short"},{"targetScore":"x"},)"
          R"({"targetScore":10,"dealer":{"huge":-1},"gemChance":2}]})");
    // One empty skin and one empty backdrop keep the warnings about empty lists out of the
    // expected output. The pack is named without its extension.
    Write("GameConfig.json", R"({"levels":"Levels/pack","skins":[{}],"backdrops":[{}]})");
    const GameConfig config = GameConfig::LoadFrom(folder_);
    // Refused levels keep their place and read as null. Closing the gap would turn level 4 into
    // level 2 and shift a player's progress.
    ASSERT_EQ(config.LevelCount(), 4);
    EXPECT_NE(config.Level(1), nullptr);
    EXPECT_EQ(config.Level(2), nullptr);
    EXPECT_EQ(config.Level(3), nullptr);  // no goal once its wrong value is dropped
    ASSERT_NE(config.Level(4), nullptr);
    EXPECT_EQ(config.Level(4)->dealer.huge, 0.0f);
    const std::string file = "[Rimefold] Resources/Levels/pack.json: ";
    // Two ways of counting meet here: paths into the JSON start at zero and level numbers at one,
    // so levels[2] and level 3 are the same entry.
    EXPECT_EQ(warnings_, (std::vector<std::string>{
                             file + "levels[2].targetScore is not a number; the default is kept",
                             file + "level 2 is refused: The layout must have 64 cells.",
                             file + "level 3 is refused: The level has no goal.",
                             file + "levels[3].dealer.huge is -1; 0 is used",
                             file + "levels[3].gemChance is 2; 1 is used",
                         }));
}

TEST_F(GameConfigLoadTest, APackThatIsMissingBrokenOrOutsideTheResourcesGivesNoLevels) {
    Write("Levels/broken.json", R"({"levels":[)");
    fs::create_directories(folder_.parent_path() / "outside");
    // The first two names are acceptable but their files fail. The last two leave the resource
    // folder, by a parent step or an absolute path, and must be refused for the name itself.
    const std::pair<const char*, const char*> cases[] = {
        {"Levels/none", "[Rimefold] Resources/Levels/none.json is missing, playing without levels."},
        {"Levels/broken", "[Rimefold] Resources/Levels/broken.json is unreadable ("},
        {"../outside/pack", "[Rimefold] The level pack \"../outside/pack\" is not a resource name"},
        {"/etc/passwd", "[Rimefold] The level pack \"/etc/passwd\" is not a resource name"},
    };
    for (const auto& [name, line] : cases) {
        errors_.clear();
        Write("GameConfig.json", std::string(R"({"startCoins":77,"levels":")") + name + "\"}");
        const GameConfig config = GameConfig::LoadFrom(folder_);
        EXPECT_EQ(config.LevelCount(), 0) << name;
        // A pack that fails costs only the levels; the settings beside it are still taken.
        EXPECT_EQ(config.startCoins, 77) << name;
        ASSERT_EQ(errors_.size(), 1u) << name;
        EXPECT_EQ(errors_[0].rfind(line, 0), 0u) << errors_[0];
    }
}

// A phone reads resources from inside the application package through the
// backend's reader, never from plain files: the configuration and its pack too.
TEST_F(GameConfigLoadTest, ConfigurationAndPackComeThroughTheInstalledReader) {
    std::vector<std::string> asked;
    // The reader serves two paths from memory and records each request. It holds a reference to a
    // local vector, so it must not stay installed beyond this test.
    ResourceFolder::SetFileReader([&asked](const fs::path& path) -> std::optional<std::string> {
        asked.push_back(path.string());
        if (path == "/package/GameConfig.json") return R"({"startCoins":42,"levels":"Levels/pack"})";
        if (path == "/package/Levels/pack.json") return R"({"levels":[{"targetScore":300}]})";
        return std::nullopt;
    });
    const GameConfig config = GameConfig::LoadFrom("/package");
    // Uninstalled before the checks, because a failed assertion returns at once and would leave
    // later tests with a reader pointing at a dead vector.
    ResourceFolder::SetFileReader({});
    EXPECT_EQ(config.startCoins, 42);
    ASSERT_EQ(config.LevelCount(), 1);
    EXPECT_EQ(config.Level(1)->targetScore, 300);
    // Exact equality also proves the order, configuration before pack, and that nothing else was
    // requested.
    EXPECT_EQ(asked, (std::vector<std::string>{"/package/GameConfig.json", "/package/Levels/pack.json"}));
    EXPECT_TRUE(errors_.empty());
}

TEST(GameConfigTest, LevelIsCountedFromOne) {
    GameConfig config;
    config.levels.levels.resize(3);
    config.levels.levels[0].origin = "first";
    EXPECT_EQ(config.Level(1)->origin, "first");
    EXPECT_NE(config.Level(3), nullptr);
    // Zero, a negative number and one past the end all give null rather than the nearest level.
    for (int number : {0, -1, 4}) EXPECT_EQ(config.Level(number), nullptr) << number;
}

TEST(GameConfigTest, RewardsClampStarsScoresAndTheCap) {
    GameConfig config;
    // Stars are clamped to 0 through 3. A first win pays 20 plus 10 per star, so 5 stars pay 20 +
    // 30 = 50 and -1 pays 20; the repeated win shown pays 5.
    const struct { int stars; bool first; int64_t coins; } levelCases[] = {
        {3, true, 50}, {5, true, 50}, {-1, true, 20}, {1, true, 30}, {3, false, 5},
    };
    for (const auto& c : levelCases) EXPECT_EQ(config.LevelReward(c.stars, c.first), c.coins) << c.stars;

    // One coin per 100 points, rounded down and held between 0 and 150: 4567 gives 45, 99 gives 0,
    // and the largest score stops at the cap.
    const std::pair<int32_t, int64_t> classicCases[] = {{4567, 45}, {15000, 150}, {99, 0}, {-500, 0}, {INT32_MAX, 150}};
    for (const auto& [score, coins] : classicCases) EXPECT_EQ(config.ClassicReward(score), coins) << score;

    // A divisor of zero counts as one point per coin, so 120 points pay 120 and 151 still meet the
    // cap of 150.
    config.classicPointsPerCoin = 0;
    EXPECT_EQ(config.ClassicReward(120), 120);
    EXPECT_EQ(config.ClassicReward(151), 150);
}

TEST(GameConfigTest, SkinAndBackdropLookupFallsBackToTheFirstEntry) {
    GameConfig config;
    config.skins.resize(2);
    config.skins[0].id = "A";
    config.skins[1].id = "B";
    EXPECT_EQ(config.GetSkin("B"), &config.skins[1]);
    // Ids are case-sensitive: "b" does not find "B" and gets the first skin, as an id that no
    // longer exists does.
    EXPECT_EQ(config.GetSkin("b"), &config.skins[0]);
    EXPECT_EQ(config.GetSkin("outdated"), &config.skins[0]);
    config.backdrops.resize(1);
    EXPECT_EQ(config.GetBackdrop("x"), &config.backdrops[0]);
}

TEST(GameConfigTest, BoosterForAndHasAny) {
    const GameConfig config;
    EXPECT_EQ(&config.BoosterFor(Booster::Turn), &config.turn);
    EXPECT_EQ(&config.BoosterFor(Booster::Pick), &config.pick);
    // A value that names neither of the two boosters above ends at the refresh settings, so a
    // reference can always be returned.
    EXPECT_EQ(&config.BoosterFor(static_cast<Booster>(7)), &config.refresh);

    // Spaces and tabs count as blank; one real id among the three is enough to make the set
    // usable.
    EXPECT_FALSE(GameConfig::HasAny(AdUnits{" ", "\t", ""}));
    EXPECT_TRUE(GameConfig::HasAny(AdUnits{"", "", "unit-1"}));
}

TEST(GameConfigTest, BlockPictureClampsTheTone) {
    BlockSkin skin;
    // Writes to indices 0 through 6 without resizing, so a default skin must already hold seven
    // pictures.
    for (int t = 0; t < 7; ++t) skin.blocks[static_cast<size_t>(t)] = "b" + std::to_string(t);
    // Tones outside the list take the nearest end, 9 becoming 6 and -1 becoming 0. Once the list
    // is empty there is no nearest picture and the result is empty.
    EXPECT_EQ(skin.Block(9), "b6");
    EXPECT_EQ(skin.Block(-1), "b0");
    skin.blocks.clear();
    EXPECT_FALSE(skin.Block(0));
}

TEST(GameConfigTest, LevelPackRoundTrips) {
    LevelPack pack;
    pack.levels.resize(2);
    pack.levels[1].targetScore = 900;
    // 0.25 is exact in binary, so plain equality is fair after the trip through text.
    pack.levels[1].gemChance = 0.25f;
    const auto back = LevelPackFromJson(LevelPackToJson(pack));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->levels.size(), 2u);
    EXPECT_EQ(back->levels[1].targetScore, 900);
    EXPECT_EQ(back->levels[1].gemChance, 0.25f);
}

}  // namespace
}  // namespace Rimefold
