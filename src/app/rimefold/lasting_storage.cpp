/*
 * Asks the browser, through JavaScript, to keep the site's storage. A flag in localStorage
 * remembers the question across visits, and a static one spares later frames the lookup.
 */
#include "app/rimefold/lasting_storage.h"

#include <emscripten.h>

#include "data/player_data.h"
#include "data/save_manager.h"

namespace Rimefold::LastingStorage {
namespace {

// clang-format off
// Firefox asks the player, so the question is put once per browser, not once per visit.
EM_JS(int, AskedBefore, (), {
    try {
        return localStorage.getItem("rimefold/lasting-storage-asked") !== null;
    } catch (e) {
        // Where localStorage cannot be read, the question counts as asked and is not put.
        return 1;
    }
});

EM_JS(void, AskBrowser, (), {
    if (!navigator.storage || !navigator.storage.persist) return;
    try {
        // Noted before the answer is known, so a refusal or a reload does not bring the question
        // back.
        localStorage.setItem("rimefold/lasting-storage-asked", "1");
    } catch (e) {
    }
    navigator.storage.persisted()
        .then(already => already || navigator.storage.persist())
        .then(granted => console.log("[Save] lasting storage " + (granted ? "granted" : "not granted")))
        .catch(() => {});
});
// clang-format on

bool WorthKeeping(const PlayerData& data) {
    // Day 0 is a valid day; only a negative dailyDay means none.
    return data.finishedGames > 0 || data.levelsWon > 0 || data.bestScore > 0 || data.dailyDay >= 0;
}

}  // namespace

void AskOnceWorthKeeping() {
    // Initialised on the first call only, so JavaScript is not asked every frame.
    static bool done = AskedBefore() != 0;
    if (done) return;
    const PlayerData* data = SaveManager::Data();
    if (data == nullptr || !WorthKeeping(*data)) return;
    done = true;
    AskBrowser();
}

}  // namespace Rimefold::LastingStorage
