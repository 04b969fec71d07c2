/*
 * Carries the player's progress out to the clipboard as a code and back in from one. Copy writes
 * the code and reports the result in a toast. Paste reads a code, refuses it with a reason or asks
 * for confirmation, and only the yes callback replaces the record and then tells the rest of the
 * game to follow it. Until that yes, the decoded record lives inside the callback and the current
 * one is unchanged.
 */
#include "screens/transfer_flow.h"

#include <optional>
#include <string>
#include <utility>

#include "audio/audio_manager.h"
#include "data/progress.h"
#include "data/save_manager.h"
#include "data/wallet.h"
#include "engine/application.h"
#include "loc/loc.h"
#include "platform/log.h"
#include "platform/system_clipboard.h"
#include "ui/accessibility.h"
#include "ui/confirm_popup.h"
#include "ui/sfx.h"
#include "ui/themes.h"
#include "ui/ui_manager.h"

namespace Rimefold::TransferFlow {
namespace {

constexpr float ToastSeconds = 3.5f;

const char* RefusalKey(TransferCode::Outcome outcome) {
    switch (outcome) {
        case TransferCode::Outcome::Empty: return "transfer_empty";
        case TransferCode::Outcome::NotACode: return "transfer_not_a_code";
        case TransferCode::Outcome::OtherBuild: return "transfer_other_build";
        case TransferCode::Outcome::Damaged:
        // Read is no refusal and has no text of its own; Paste asks for a key only when there is
        // no record.
        case TransferCode::Outcome::Read: break;
    }
    return "transfer_damaged";
}

// Everything that keeps a setting of the record outside it follows the new one.
void FollowTheNewRecord() {
    const PlayerData& data = *SaveManager::Data();
    // A record without a language keeps the current one, and an equal language is not set again.
    if (!data.language.empty() && data.language != Loc::Language()) Loc::SetLanguage(data.language, true);
    Accessibility::SetColorBlindMarks(data.colorBlindMarks);
    Accessibility::SetReducedMotion(data.reducedMotion);
    AudioManager::RefreshMusic();
    Themes::NotifyChanged();
    Wallet::Notify();
    Progress::Notify();
}

}  // namespace

void Copy(UIManager& ui) {
    const std::string code = SaveManager::WriteTransferCode();
    // An empty code means there is nothing to copy, so the clipboard keeps what it had and the
    // failure toast is shown.
    const bool copied = !code.empty() && Application::CopyText(code);
    if (!copied) Log::Warning("[Save] The transfer code could not be put on the clipboard.");
    ui.ShowToast(Loc::Get(copied ? "transfer_copied" : "transfer_copy_failed"), ToastSeconds);
}

void Paste(UIManager& ui) {
    const std::optional<std::string> asked = SystemClipboard::AskToPaste(Loc::Get("transfer_paste_prompt"));
    // When AskToPaste returns no text, the code comes from the application's PastedText instead.
    TransferCode::Reading reading = SaveManager::ReadTransferCode(asked ? *asked : Application::PastedText());
    if (!reading.record) {
        Log::Info(std::string("[Save] A pasted transfer code was refused: ") + RefusalKey(reading.outcome));
        AudioManager::Play(Sfx::Error);
        ui.ShowToast(Loc::Get(RefusalKey(reading.outcome)), ToastSeconds);
        return;
    }
    auto* confirm = ui.Get<ConfirmPopup>();
    if (confirm == nullptr) return;
    const PlayerData& record = *reading.record;
    // The message is built before the record is moved into the callback below, because `record`
    // refers to the object that the move empties.
    const std::string message = Loc::Format("transfer_confirm", Loc::Number(record.coins), record.NextLevel());
    confirm->Show(Loc::Get("transfer_title"), message, Loc::Get("transfer_load"), Loc::Get("cancel"),
                  [&ui, taken = std::move(*reading.record)]() mutable {
                      SaveManager::Replace(std::move(taken));
                      FollowTheNewRecord();
                      ui.ShowToast(Loc::Get("transfer_done"), ToastSeconds);
                  });
}

}  // namespace Rimefold::TransferFlow
