/*
 * Hands a finished game's code to the board client, and puts the sharing question to a player who
 * has not answered it yet; without a client both calls do nothing.
 */
#include "board/board_sharing.h"

#include "board/board_client.h"
#include "loc/loc.h"
#include "ui/confirm_popup.h"
#include "ui/ui_manager.h"

namespace Rimefold::BoardSharing {

void Keep(const std::string& code) {
    if (BoardClient* board = BoardClient::Instance()) board->Submit(code);
}

void Ask(const std::string& code) {
    BoardClient* board = BoardClient::Instance();
    if (board == nullptr || code.empty() || board->SharingAsked()) return;
    UIManager* ui = UIManager::Instance();
    auto* confirm = ui != nullptr ? ui->Get<ConfirmPopup>() : nullptr;
    if (confirm == nullptr) return;
    confirm->ShowChoice(
        Loc::Get("board_join_title"), Loc::Format("board_join_message", board->Name()), Loc::Get("board_share"),
        Loc::Get("board_no_thanks"),
        [code] {
            // The client is looked up again because the popup may be answered after it is gone.
            // Sharing goes on first, since Submit queues only while the player shares.
            if (BoardClient* b = BoardClient::Instance()) {
                b->SetSharing(true);
                b->Submit(code);
            }
        },
        [] {
            if (BoardClient* b = BoardClient::Instance()) b->SetSharing(false);
        });
}

}  // namespace Rimefold::BoardSharing
