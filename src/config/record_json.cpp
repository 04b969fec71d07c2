/*
 * Moves the core's records into and out of JSON values. For the dealer and the level, one template
 * lists the keys and hands each field to a visitor, which either reads or writes it, so a field
 * added to the list works in both directions. Score rules and Classic settings are only read here.
 * Readers write over the record they are given, so the values it holds beforehand act as the
 * defaults.
 */
#include "config/record_json.h"

namespace Rimefold::RecordJson {
namespace {

// Every field with its key, in declaration order: the one list both directions use.
template <typename Dealer, typename Visit>
void ForEachDealerField(Dealer& dealer, Visit visit) {
    visit("small", dealer.small);
    visit("medium", dealer.medium);
    visit("large", dealer.large);
    visit("huge", dealer.huge);
    visit("fairChance", dealer.fairChance);
    visit("helpChance", dealer.helpChance);
}

// Level is deduced as const LevelDef when writing and plain LevelDef when reading, which lets one
// body serve both. Renaming a key here makes the reader ignore that field in existing files.
template <typename Level, typename Visit>
void ForEachLevelField(Level& level, Visit visit) {
    visit("layout", level.layout);
    visit("targetScore", level.targetScore);
    visit("gems", level.gems);
    visit("breakIce", level.breakIce);
    visit("moves", level.moves);
    visit("dealer", level.dealer);
    visit("gemChance", level.gemChance);
    visit("par", level.par);
    visit("origin", level.origin);
}

// A level's fields: plain values, and the dealer as a nested object.
template <typename T>
void ReadLevelField(const Json::Value& object, std::string_view key, T& field) {
    // Decided at compile time by the field's type, not its key: any further DealerSettings field
    // added to the list would be nested without a change here.
    if constexpr (std::is_same_v<T, Core::DealerSettings>) {
        Json::ReadObject(object, key, field, ReadDealer);
    } else {
        Json::Read(object, key, field);
    }
}

template <typename T>
void PutLevelField(Json::Value& object, std::string_view key, const T& field) {
    if constexpr (std::is_same_v<T, Core::DealerSettings>) {
        object[std::string(key)] = WriteDealer(field);
    } else {
        Json::Put(object, key, field);
    }
}

}  // namespace

void ReadDealer(const Json::Value& object, Core::DealerSettings& dealer) {
    ForEachDealerField(dealer, Json::FieldReader{object});
}

Json::Value WriteDealer(const Core::DealerSettings& dealer) {
    Json::Value object = Json::Value::object();
    ForEachDealerField(dealer, Json::FieldWriter{object});
    return object;
}

void ReadLevel(const Json::Value& object, Core::LevelDef& level) {
    // The generic lambda is needed because the fields differ in type; each type gets its own
    // ReadLevelField.
    ForEachLevelField(level, [&object](std::string_view key, auto& field) { ReadLevelField(object, key, field); });
}

Json::Value WriteLevel(const Core::LevelDef& level) {
    Json::Value object = Json::Value::object();
    ForEachLevelField(level, [&object](std::string_view key, const auto& field) { PutLevelField(object, key, field); });
    return object;
}

void ReadScoreRules(const Json::Value& object, Core::ScoreRules& rules) {
    Json::Read(object, "perBlockPlaced", rules.perBlockPlaced);
    Json::Read(object, "perBlockCleared", rules.perBlockCleared);
    Json::Read(object, "chainStep", rules.chainStep);
    Json::Read(object, "chainGrace", rules.chainGrace);
    Json::Read(object, "clearBoardBonus", rules.clearBoardBonus);
}

void ReadClassic(const Json::Value& object, Core::ClassicSettings& classic) {
    // Both dealers are read over their present values, so "start" may name a single key and leave
    // the rest of that dealer, and all of "end", alone.
    Json::ReadObject(object, "start", classic.start, ReadDealer);
    Json::ReadObject(object, "end", classic.end, ReadDealer);
    Json::Read(object, "rampScore", classic.rampScore);
}

}  // namespace Rimefold::RecordJson
