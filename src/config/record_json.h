// Readers and writers of the core's records as JSON values, shared by the level,
// snapshot and configuration serializers. Includes nlohmann/json: include it only
// from .cpp files of this folder.
#pragma once

#include "core/classic_settings.h"
#include "core/dealer_settings.h"
#include "core/level_def.h"
#include "core/score_rules.h"
#include "platform/json.h"

namespace Rimefold::RecordJson {

void ReadDealer(const Json::Value& object, Core::DealerSettings& dealer);
Json::Value WriteDealer(const Core::DealerSettings& dealer);

void ReadLevel(const Json::Value& object, Core::LevelDef& level);
Json::Value WriteLevel(const Core::LevelDef& level);

void ReadScoreRules(const Json::Value& object, Core::ScoreRules& rules);
void ReadClassic(const Json::Value& object, Core::ClassicSettings& classic);

}  // namespace Rimefold::RecordJson
