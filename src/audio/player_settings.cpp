/*
 * Reads the switches from SaveManager's record on each call and keeps no copy, so a changed or
 * newly loaded record counts from the next call.
 */
#include "audio/player_settings.h"

#include "data/save_manager.h"

namespace Rimefold {

bool PlayerSettings::SoundOn() {
    const PlayerData* data = SaveManager::Data();
    return data == nullptr || data->sound;
}

bool PlayerSettings::MusicOn() {
    const PlayerData* data = SaveManager::Data();
    return data == nullptr || data->music;
}

bool PlayerSettings::VibrationOn() {
    const PlayerData* data = SaveManager::Data();
    return data == nullptr || data->vibration;
}

}  // namespace Rimefold
