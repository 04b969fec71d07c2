/*
 * Turns level definitions into JSON and back, checking that a full level survives, that the
 * written text is exact, and that damaged input either falls back field by field or is refused as
 * a whole with a reason.
 */
#include "config/level_json.h"

#include <gtest/gtest.h>

namespace Rimefold {
namespace {

// The layout is 8 + 48 + 8 = 64 cells and uses each of the 13 layout characters. The quotes in the
// origin force the writer to escape text and the reader to undo it.
Core::LevelDef SampleLevel() {
    Core::LevelDef level;
    level.layout = "0123456a" + std::string(48, '.') + "bciI....";
    level.targetScore = 500;
    level.gems = {2, 0, 1};
    level.breakIce = true;
    level.moves = 25;
    level.dealer = Core::DealerSettings::Tough();
    level.gemChance = 0.15f;
    level.par = 12;
    level.origin = "hand-made \"first\"";
    return level;
}

TEST(LevelJsonTest, RoundTripKeepsEveryField) {
    const Core::LevelDef level = SampleLevel();
    const std::optional<Core::LevelDef> back = LevelFromJson(LevelToJson(level));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->layout, level.layout);
    EXPECT_EQ(back->targetScore, 500);
    EXPECT_EQ(back->gems, level.gems);
    EXPECT_TRUE(back->breakIce);
    EXPECT_EQ(back->moves, 25);
    EXPECT_EQ(back->dealer, Core::DealerSettings::Tough());
    EXPECT_EQ(back->gemChance, 0.15f);
    EXPECT_EQ(back->par, 12);
    EXPECT_EQ(back->origin, level.origin);
}

TEST(LevelJsonTest, WritesKeysInDeclarationOrderWithShortFloats) {
    Core::LevelDef level;
    level.targetScore = 300;
    // Compares the whole text, so reordering keys breaks it. Floats must be written in short form:
    // 0.3 widened to double would otherwise print as 0.30000001192092896.
    EXPECT_EQ(LevelToJson(level),
              R"({"layout":")" + std::string(64, '.') +
                  R"(","targetScore":300,"gems":[0,0,0],"breakIce":false,"moves":0,)"
                  R"("dealer":{"small":2.0,"medium":4.0,"large":4.0,"huge":1.5,"fairChance":1.0,"helpChance":0.3},)"
                  R"("gemChance":0.0,"par":20,"origin":""})");
}

TEST(LevelJsonTest, MissingAndMistypedKeysKeepDefaults) {
    // Wrong types, null and unknown keys cost only themselves; inside the dealer, huge is taken
    // while small keeps its default.
    const auto level = LevelFromJson(
        R"({"par":"ten","targetScore":800,"dealer":{"huge":3,"small":"x"},"gems":[0,4],"unknown":[1],"moves":null})");
    ASSERT_TRUE(level);
    const Core::LevelDef defaults;
    EXPECT_EQ(level->layout, defaults.layout);
    EXPECT_EQ(level->par, 20);
    EXPECT_EQ(level->targetScore, 800);
    EXPECT_EQ(level->moves, 0);
    EXPECT_EQ(level->dealer.huge, 3.0f);
    EXPECT_EQ(level->dealer.small, Core::DealerSettings::Normal().small);
    EXPECT_EQ(level->gems, (std::vector<int32_t>{0, 4}));
    // Gem kinds count from one, so kind 2 reads the second entry, 4. The short list is not padded,
    // and kind 3 beyond its end has goal 0.
    EXPECT_EQ(level->GemGoal(2), 4);
    EXPECT_EQ(level->GemGoal(3), 0);
}

TEST(LevelJsonTest, TextThatIsNotALevelObjectIsRefusedWithAReason) {
    // The first two texts do not parse; the other three are valid JSON but not objects. Both
    // groups must fill in the error.
    for (const char* text : {"", "{\"layout\":", "[1,2]", "42", "null"}) {
        std::string error;
        EXPECT_FALSE(LevelFromJson(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

}  // namespace
}  // namespace Rimefold
