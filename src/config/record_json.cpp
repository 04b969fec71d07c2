#include "config/record_json.h"

namespace Rimefold::RecordJson {

void ReadDealer(const Json::Value& object, Core::DealerSettings& dealer) {
    Json::Read(object, "small", dealer.small);
    Json::Read(object, "medium", dealer.medium);
    Json::Read(object, "large", dealer.large);
    Json::Read(object, "huge", dealer.huge);
    Json::Read(object, "fairChance", dealer.fairChance);
    Json::Read(object, "helpChance", dealer.helpChance);
}

Json::Value WriteDealer(const Core::DealerSettings& dealer) {
    Json::Value object = Json::Value::object();
    object["small"] = Json::FromFloat(dealer.small);
    object["medium"] = Json::FromFloat(dealer.medium);
    object["large"] = Json::FromFloat(dealer.large);
    object["huge"] = Json::FromFloat(dealer.huge);
    object["fairChance"] = Json::FromFloat(dealer.fairChance);
    object["helpChance"] = Json::FromFloat(dealer.helpChance);
    return object;
}

void ReadLevel(const Json::Value& object, Core::LevelDef& level) {
    Json::Read(object, "layout", level.layout);
    Json::Read(object, "targetScore", level.targetScore);
    Json::Read(object, "gems", level.gems);
    Json::Read(object, "breakIce", level.breakIce);
    Json::Read(object, "moves", level.moves);
    Json::ReadObject(object, "dealer", level.dealer, ReadDealer);
    Json::Read(object, "gemChance", level.gemChance);
    Json::Read(object, "par", level.par);
    Json::Read(object, "origin", level.origin);
}

Json::Value WriteLevel(const Core::LevelDef& level) {
    Json::Value object = Json::Value::object();
    object["layout"] = level.layout;
    object["targetScore"] = level.targetScore;
    object["gems"] = level.gems;
    object["breakIce"] = level.breakIce;
    object["moves"] = level.moves;
    object["dealer"] = WriteDealer(level.dealer);
    object["gemChance"] = Json::FromFloat(level.gemChance);
    object["par"] = level.par;
    object["origin"] = level.origin;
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
    Json::ReadObject(object, "start", classic.start, ReadDealer);
    Json::ReadObject(object, "end", classic.end, ReadDealer);
    Json::Read(object, "rampScore", classic.rampScore);
}

}  // namespace Rimefold::RecordJson
