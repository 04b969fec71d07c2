/*
 * Turns the pause menu's buttons and switches into calls on the running game, the navigator and
 * the player record. Show stores the game's callbacks and opens the popup; OnOpen then brings the
 * switches and the help button up to date. Restart and leave close the popup before they act, and
 * restart first asks through a ConfirmPopup. A switch writes its value to the record and saves at
 * once.
 */
#include "screens/pause_popup.h"

#include <utility>

#include "audio/audio_manager.h"
#include "data/player_data.h"
#include "data/save_manager.h"
#include "engine/button.h"
#include "engine/node.h"
#include "loc/loc.h"
#include "screens/navigator.h"
#include "ui/confirm_popup.h"
#include "ui/toggle_switch.h"
#include "ui/ui_manager.h"

namespace Rimefold {

void PausePopup::OnCreate() {
    UIPopup::OnCreate();
    if (resumeButton != nullptr) resumeClicked_ = resumeButton->onClick.Subscribe([this] { Close(); });
    if (restartButton != nullptr) restartClicked_ = restartButton->onClick.Subscribe([this] { AskRestart(); });
    if (homeButton != nullptr) homeClicked_ = homeButton->onClick.Subscribe([this] { Leave(); });
    if (helpButton != nullptr) {
        helpClicked_ = helpButton->onClick.Subscribe([this] {
            if (nav != nullptr && nav->openHelp) nav->openHelp();
        });
    }
    if (soundToggle != nullptr) {
        soundChanged_ = soundToggle->Changed.Subscribe([](bool on) {
            PlayerData* data = SaveManager::Data();
            if (data == nullptr) return;
            data->sound = on;
            SaveManager::Save();
        });
    }
    if (musicToggle != nullptr) {
        musicChanged_ = musicToggle->Changed.Subscribe([](bool on) {
            PlayerData* data = SaveManager::Data();
            if (data == nullptr) return;
            data->music = on;
            SaveManager::Save();
            // RefreshMusic is passed no value, so the record has to hold the new setting before
            // this call.
            AudioManager::RefreshMusic();
        });
    }
}

void PausePopup::Show(PausedGame g) {
    game = std::move(g);
    Open();
}

void PausePopup::OnOpen() {
    const PlayerData* data = SaveManager::Data();
    // Without a player record both switches show as on.
    if (soundToggle != nullptr) soundToggle->Set(data == nullptr || data->sound, true);
    if (musicToggle != nullptr) musicToggle->Set(data == nullptr || data->music, true);
    if (helpButton != nullptr) helpButton->GetNode()->SetActive(nav != nullptr && static_cast<bool>(nav->openHelp));
}

void PausePopup::AskRestart() {
    // A click that arrives once the popup is closed is dropped, so the question is not raised a
    // second time.
    if (!IsOpen()) return;
    Close();
    UIManager* ui = UIManager::Instance();
    auto* confirm = ui != nullptr ? ui->Get<ConfirmPopup>() : nullptr;
    if (confirm == nullptr) return;
    // Cancelling only closes the question: the game carries on where it was.
    confirm->Show(Loc::Get("restart_title"), Loc::Get("restart_message"), Loc::Get("restart"), Loc::Get("cancel"),
                  [restart = game.restart] {
                      // The question owns a copy of the callback, so a later Show that replaces
                      // `game` does not change what it restarts.
                      if (restart) restart();
                  },
                  {}, ConfirmPopup::Tone::Destructive);
}

void PausePopup::Leave() {
    if (!IsOpen()) return;
    Close();
    if (game.quit) game.quit();
}

}  // namespace Rimefold
