#include "audio/player_settings.h"

namespace Rimefold {

bool PlayerSettings::SoundOn() { return true; }
bool PlayerSettings::MusicOn() { return true; }
bool PlayerSettings::VibrationOn() { return true; }

}  // namespace Rimefold
