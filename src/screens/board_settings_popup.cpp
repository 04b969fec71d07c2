/*
 * Lets the player change the nickname, switch result sharing and delete board entries, all through
 * the BoardClient singleton, which holds the state. Button and toggle handlers are subscribed once
 * in OnCreate and pass the request on; the client's Changed event then leads back to Refresh,
 * which copies name and sharing into the widgets. The singleton is looked up at each use and a
 * null result skips the work.
 */
#include "screens/board_settings_popup.h"

#include <string>

#include "audio/audio_manager.h"
#include "board/board_client.h"
#include "engine/application.h"
#include "engine/button.h"
#include "engine/label.h"
#include "loc/loc.h"
#include "ui/confirm_popup.h"
#include "ui/toggle_switch.h"
#include "ui/ui_manager.h"

namespace Rimefold {
namespace {

void Tell(const std::string& text) {
    if (UIManager* ui = UIManager::Instance()) ui->ShowToast(text, 3.0f);
}

}  // namespace

void BoardSettingsPopup::OnCreate() {
    UIPopup::OnCreate();
    if (newNameButton != nullptr) {
        newNameClicked_ = newNameButton->onClick.Subscribe([] {
            if (BoardClient* board = BoardClient::Instance()) board->NewName();
        });
    }
    if (pasteNameButton != nullptr) pasteClicked_ = pasteNameButton->onClick.Subscribe([this] { PasteName(); });
    if (deleteButton != nullptr) deleteClicked_ = deleteButton->onClick.Subscribe([this] { AskToDelete(); });
    if (shareToggle != nullptr) {
        shareChanged_ = shareToggle->Changed.Subscribe([](bool on) {
            if (BoardClient* board = BoardClient::Instance()) board->SetSharing(on);
        });
    }
    // A change that arrives while the popup is closed is ignored, because OnOpen refreshes anyway.
    boardChanged_ = BoardClient::Changed.Subscribe([this] {
        if (IsOpen()) Refresh();
    });
}

void BoardSettingsPopup::OnOpen() { Refresh(); }

void BoardSettingsPopup::Refresh() {
    BoardClient* board = BoardClient::Instance();
    if (board == nullptr) return;
    if (nameLabel != nullptr) nameLabel->text = board->Name();
    // Set is called only when the toggle disagrees with the client, so a refresh that finds them
    // equal leaves the widget alone.
    if (shareToggle != nullptr && shareToggle->IsOn() != board->Sharing()) shareToggle->Set(board->Sharing());
}

void BoardSettingsPopup::PasteName() {
    BoardClient* board = BoardClient::Instance();
    if (board == nullptr) return;
    // Rename reports refusal by returning false; the name label is not touched here in either
    // case.
    if (!board->Rename(Application::PastedText())) {
        AudioManager::Play(Sfx::Error);
        Tell(Loc::Get("board_name_rules"));
        return;
    }
    Tell(Loc::Format("board_name_now", board->Name()));
}

void BoardSettingsPopup::AskToDelete() {
    UIManager* ui = UIManager::Instance();
    auto* confirm = ui != nullptr ? ui->Get<ConfirmPopup>() : nullptr;
    if (confirm == nullptr || BoardClient::Instance() == nullptr) return;
    confirm->Show(
        Loc::Get("board_delete_title"), Loc::Get("board_delete_message"), Loc::Get("board_delete"), Loc::Get("cancel"),
        [] {
            // The answer comes later, so the client is looked up again. The callback captures
            // nothing from the popup and does not depend on its lifetime.
            if (BoardClient* board = BoardClient::Instance()) {
                board->DeleteEntries([](std::optional<int64_t> deleted) {
                    // Only an empty optional means failure: a count of 0 still holds a value and
                    // reads as deleted.
                    if (!deleted) AudioManager::Play(Sfx::Error);
                    Tell(deleted ? Loc::Get("board_deleted") : Loc::Get("board_offline"));
                });
            }
        },
        {}, ConfirmPopup::Tone::Destructive);
}

}  // namespace Rimefold
