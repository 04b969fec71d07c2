/*
 * Keeps the two installed players in static storage and forwards each request to its player,
 * dropping it when that player is empty.
 */
#include "ui/ui_feedback.h"

#include <utility>

namespace Rimefold {

void UIFeedback::Install(SoundPlayer sound, VibrationPlayer vibrate) {
    sound_ = std::move(sound);
    vibrate_ = std::move(vibrate);
}

void UIFeedback::Play(Sfx s, float pitch, float volume) {
    if (sound_) sound_(s, pitch, volume);
}

void UIFeedback::Vibrate(HapticStrength strength) {
    if (vibrate_) vibrate_(strength);
}

}  // namespace Rimefold
