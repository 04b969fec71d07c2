/*
 * Loads the game's configuration and its level pack from the resource folder and answers questions
 * about rewards, levels, skins and backdrops. I() loads on first use through LoadFrom and keeps
 * the result in one shared instance, which Use replaces. LoadFrom parses GameConfig.json and, if
 * it names a pack, has LoadPack read that and mark the levels that fail validation. A file that is
 * missing or unreadable is logged and replaced by defaults or an empty pack, so the game can still
 * start.
 */
#include "config/game_config.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>

#include "config/config_ranges.h"
#include "config/game_config_json.h"
#include "platform/log.h"
#include "platform/resource_folder.h"

namespace Rimefold {
namespace {

constexpr const char* MissingLine = "[Rimefold] Resources/GameConfig.asset is missing, using defaults.";

// A static inside a function is built on first call, so it is ready even when other static objects
// ask for it during start-up.
std::unique_ptr<GameConfig>& Instance() {
    static std::unique_ptr<GameConfig> instance;
    return instance;
}

// The pack name comes from a data file: it may only name a file inside the resource folder.
std::optional<std::filesystem::path> ResourcePath(const std::filesystem::path& folder, std::string_view name) {
    const std::filesystem::path relative(name);
    // An absolute name would replace the folder in the join below, so names with a root are
    // refused.
    if (name.empty() || relative.has_root_path()) return std::nullopt;
    for (const auto& part : relative) {
        if (part == ".." || part == ".") return std::nullopt;
    }
    std::filesystem::path path = folder / relative;
    // Adds to the name instead of replacing an extension: "pack.v2" becomes "pack.v2.json".
    path += ".json";
    return path;
}

// Every failure gives an empty pack and one error line; problems inside a readable pack are only
// warnings.
LevelPack LoadPack(const std::filesystem::path& folder, const std::string& name) {
    const std::optional<std::filesystem::path> path = ResourcePath(folder, name);
    if (!path) {
        Log::Error("[Rimefold] The level pack \"" + name + "\" is not a resource name, playing without levels.");
        return {};
    }
    const std::optional<std::string> text = ResourceFolder::ReadFile(*path);
    if (!text) {
        Log::Error("[Rimefold] Resources/" + name + ".json is missing, playing without levels.");
        return {};
    }
    std::string error;
    std::vector<std::string> problems;
    std::optional<LevelPack> pack = LevelPackFromJson(*text, &error, &problems);
    if (!pack) {
        Log::Error("[Rimefold] Resources/" + name + ".json is unreadable (" + error + "), playing without levels.");
        return {};
    }
    const std::string file = "[Rimefold] Resources/" + name + ".json: ";
    for (const std::string& line : problems) Log::Warning(file + line);
    for (size_t i = 0; i < pack->levels.size(); ++i) {
        Core::LevelDef& level = pack->levels[i];
        const std::string number = std::to_string(i + 1);
        const std::string where = "levels[" + std::to_string(i) + "]";
        // Runs before Validate, so a gem chance or dealer weight that could be moved into range is
        // judged by its corrected value.
        for (const std::string& line : KeepInRange(level, where)) Log::Warning(file + line);
        // Played as it stands, a broken level could start won, stuck or unwinnable.
        const std::string problem = level.Validate();
        if (problem.empty()) continue;
        // The level stays in the list and only its number, counted from 1, is noted. Removing it
        // would renumber all the levels after it.
        pack->refused.push_back(static_cast<int32_t>(i + 1));
        Log::Warning(std::string(file).append("level ").append(number).append(" is refused: ").append(problem));
    }
    return std::move(*pack);
}

// An unknown id gives the first entry, so null means an empty list. The pointer is into the list
// and lasts only while the list is unchanged.
template <typename T>
const T* Find(const std::vector<T>& list, std::string_view id) {
    if (list.empty()) return nullptr;
    const auto match = std::find_if(list.begin(), list.end(), [id](const T& entry) { return entry.id == id; });
    return match != list.end() ? &*match : &list.front();
}

// True for an empty string too. The unsigned char matters: std::isspace is undefined for negative
// values.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

// Numbers start at 1. Null means out of range or refused by LoadPack, so callers must check even
// for numbers up to LevelCount().
const Core::LevelDef* GameConfig::Level(int number) const {
    if (number <= 0 || number > LevelCount()) return nullptr;
    if (std::find(levels.refused.begin(), levels.refused.end(), number) != levels.refused.end()) return nullptr;
    return &levels.levels[static_cast<size_t>(number - 1)];
}

// With levelCoins 20 and coinsPerStar 10, a first win with 2 stars gives 40; stars above 3 count
// as 3. A later win gives replayCoins whatever the stars.
int64_t GameConfig::LevelReward(int stars, bool firstWin) const {
    if (!firstWin) return replayCoins;
    return static_cast<int64_t>(levelCoins) + static_cast<int64_t>(coinsPerStar) * std::clamp(stars, 0, 3);
}

// Whole coins only: 1234 points at 100 a coin give 12, before the cap. A negative score gives 0,
// and the divisor is at least 1 so that a setting of 0 does not divide by zero.
int64_t GameConfig::ClassicReward(int32_t score) const {
    const int64_t coins = static_cast<int64_t>(score) / std::max(1, classicPointsPerCoin);
    return std::clamp<int64_t>(coins, 0, std::max(0, classicMaxCoins));
}

const BoosterConfig& GameConfig::BoosterFor(Booster b) const {
    switch (b) {
        case Booster::Turn: return turn;
        case Booster::Pick: return pick;
        case Booster::Refresh: return refresh;
    }
    return refresh;
}

const BlockSkin* GameConfig::GetSkin(std::string_view id) const { return Find(skins, id); }

const Backdrop* GameConfig::GetBackdrop(std::string_view id) const { return Find(backdrops, id); }

// One id that is not blank is enough; ids of spaces alone count as unused.
bool GameConfig::HasAny(const AdUnits& u) {
    return !IsBlank(u.banner) || !IsBlank(u.interstitial) || !IsBlank(u.rewarded);
}

// Calling Use first avoids reading the files at all.
const GameConfig& GameConfig::I() {
    if (!Instance()) Instance() = std::make_unique<GameConfig>(LoadFrom(ResourceFolder::Get()));
    return *Instance();
}

// Destroys the previous instance, so references from I() and pointers from Level, GetSkin or
// GetBackdrop taken before must not be used afterwards.
void GameConfig::Use(GameConfig config) { Instance() = std::make_unique<GameConfig>(std::move(config)); }

GameConfig GameConfig::LoadFrom(const std::filesystem::path& resourceFolder) {
    const std::optional<std::string> text = ResourceFolder::ReadFile(resourceFolder / "GameConfig.json");
    if (!text) {
        Log::Error(MissingLine);
        return {};
    }
    std::string error;
    std::optional<GameConfigText> read = GameConfigFromJson(*text, &error);
    if (!read) {
        // The file is there: saying it is missing would send its author looking in the wrong place.
        Log::Error("[Rimefold] Resources/GameConfig.json is unreadable (" + error + "), using defaults.");
        return {};
    }
    for (const std::string& line : read->problems) Log::Warning("[Rimefold] Resources/GameConfig.json: " + line);
    // Without a pack name the levels stay as the parsed configuration has them.
    if (!read->levelPackName.empty()) read->config.levels = LoadPack(resourceFolder, read->levelPackName);
    return std::move(read->config);
}

}  // namespace Rimefold
