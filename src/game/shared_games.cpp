#include "game/shared_games.h"

#include <cstdint>
#include <optional>

#include "audio/audio_manager.h"
#include "game/game_screen.h"
#include "loc/loc.h"
#include "ui/confirm_popup.h"
#include "ui/ui_manager.h"

namespace Rimefold::SharedGames {

// None maps to an empty key, so this is meant for a decode that failed. The last return covers
// values outside the enumeration.
std::string_view ProblemKey(Core::CodeProblem problem) {
    switch (problem) {
        case Core::CodeProblem::None: return {};
        case Core::CodeProblem::Empty: return "code_missing";
        case Core::CodeProblem::NotACode: return "code_not_a_code";
        case Core::CodeProblem::NewerVersion: return "code_newer";
        case Core::CodeProblem::Damaged:
        case Core::CodeProblem::TooLong: return "code_damaged";
    }
    return "code_damaged";
}

void Offer(GameScreen& game, std::string_view text) {
    UIManager* ui = UIManager::Instance();
    if (ui == nullptr) return;
    Core::DecodedGame decoded = Core::DecodeGameCode(text);
    if (!decoded.game) {
        AudioManager::Play(Sfx::Error);
        ui->ShowToast(Loc::Get(ProblemKey(decoded.problem)), 3.0f);
        return;
    }
    const uint64_t seed = decoded.game->log.seed;
    // A challenge of a later day is neither watched nor practised before it opens.
    if (GameScreen::NotOpenYet(seed)) {
        GameScreen::RefuseNotOpen();
        return;
    }
    auto* confirm = ui->Get<ConfirmPopup>();
    if (confirm == nullptr) return;
    GameScreen* screen = &game;
    if (decoded.game->log.actions.empty()) {
        confirm->Show(Loc::Get("code_title"), Loc::Get("code_seed"), Loc::Get("play_deal"), Loc::Get("cancel"),
                      [screen, seed] { PlayDeal(*screen, seed); });
        return;
    }
    const std::string message = Loc::Format("code_game_n", Loc::Number(decoded.game->score),
                                            static_cast<int64_t>(decoded.game->log.actions.size())) +
                                "\n" + Loc::Get("code_watch_or_play");
    confirm->ShowChoice(
        Loc::Get("code_title"), message, Loc::Get("watch"), Loc::Get("play_deal"),
        [screen, shared = std::move(*decoded.game)] { screen->WatchReplay(shared); },
        [screen, seed] { PlayDeal(*screen, seed); });
}

void PlayDeal(GameScreen& game, uint64_t seed) {
    UIManager* ui = UIManager::Instance();
    auto* confirm = ui != nullptr ? ui->Get<ConfirmPopup>() : nullptr;
    if (confirm == nullptr || !game.DealWouldReplaceGame(seed)) {
        game.PlaySeed(seed);
        return;
    }
    GameScreen* screen = &game;
    confirm->Show(
        Loc::Get("deal_title"), Loc::Get("restart_message"), Loc::Get("play_deal"), Loc::Get("cancel"),
        [screen, seed] { screen->PlaySeed(seed); }, {}, ConfirmPopup::Tone::Destructive);
}

void Start(GameScreen& game, std::string_view text) {
    Core::DecodedGame decoded = Core::DecodeGameCode(text);
    if (!decoded.game) return;
    if (GameScreen::NotOpenYet(decoded.game->log.seed)) {
        GameScreen::RefuseNotOpen();
        return;
    }
    if (decoded.game->log.actions.empty()) {
        PlayDeal(game, decoded.game->log.seed);
        return;
    }
    game.WatchReplay(std::move(*decoded.game));
}

}  // namespace Rimefold::SharedGames
