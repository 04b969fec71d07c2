// Moving the player's progress between devices from the settings: copying the
// record as a transfer code (data/transfer_code.h) to the clipboard, and reading a
// pasted one, which after the player's yes replaces the record whole and brings
// every screen, the language, the themes and the sound in line with it.
#pragma once

namespace Rimefold {

class UIManager;

namespace TransferFlow {

// Puts the code on the clipboard and says so in a toast.
void Copy(UIManager& ui);
// Reads the clipboard: a refusal is a toast that says why; a code asks before it
// replaces anything. Called from the settings, so no game is under way.
void Paste(UIManager& ui);

}  // namespace TransferFlow
}  // namespace Rimefold
