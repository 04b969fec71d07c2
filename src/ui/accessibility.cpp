/*
 * Reads and writes two player settings; without a record both read as off and setting them does
 * nothing.
 */
#include "ui/accessibility.h"

#include "data/player_data.h"
#include "data/save_manager.h"
#include "ui/themes.h"

namespace Rimefold {

bool Accessibility::ColorBlindMarks() {
    const PlayerData* data = SaveManager::Data();
    return data != nullptr && data->colorBlindMarks;
}

bool Accessibility::ReducedMotion() {
    const PlayerData* data = SaveManager::Data();
    return data != nullptr && data->reducedMotion;
}

void Accessibility::SetColorBlindMarks(bool on) {
    PlayerData* data = SaveManager::Data();
    // Setting the current value again neither saves nor announces.
    if (data == nullptr || data->colorBlindMarks == on) return;
    data->colorBlindMarks = on;
    SaveManager::Save();
    Changed.Raise();
    Themes::NotifyChanged();
}

void Accessibility::SetReducedMotion(bool on) {
    PlayerData* data = SaveManager::Data();
    if (data == nullptr || data->reducedMotion == on) return;
    data->reducedMotion = on;
    SaveManager::Save();
    // Themes are not notified here, since this switch does not change how a block is drawn.
    Changed.Raise();
}

}  // namespace Rimefold
