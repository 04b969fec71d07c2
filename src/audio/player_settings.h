// PlayerSettings: the player's sound, music and vibration switches as the audio
// layer reads them. Each counts as on while no player record is loaded.
#pragma once

namespace Rimefold {

class PlayerSettings {
public:
    static bool SoundOn();
    static bool MusicOn();
    static bool VibrationOn();
};

}  // namespace Rimefold
