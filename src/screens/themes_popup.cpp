/*
 * Lists the themes of the selected tab on a fixed set of cards and handles taps on them. Refresh
 * binds catalogue entries to cards and hides the spare ones; OnCard buys or selects, changing the
 * record in memory first and letting one save carry everything. Tab decides which owned list and
 * which selection the helpers touch, so they all follow the tab at the moment of the call. Owned,
 * Chosen and Choose dereference the record, so callers check that it exists first.
 */
#include "screens/themes_popup.h"

#include <algorithm>

#include "audio/audio_manager.h"
#include "config/game_config.h"
#include "data/player_data.h"
#include "data/save_manager.h"
#include "data/wallet.h"
#include "engine/node.h"
#include "loc/loc.h"
#include "screens/navigator.h"
#include "screens/theme_card.h"
#include "ui/art_sprite.h"
#include "ui/segmented_control.h"
#include "ui/themes.h"
#include "ui/tween_ext.h"
#include "ui/ui_manager.h"

namespace Rimefold {
namespace {

bool Contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Walks one catalogue's entries in order, skipping empty ones, while cards remain.
template <typename Entry, typename Bind>
size_t BindCatalogue(const std::vector<Entry>& catalogue, const std::vector<ThemeCard*>& cards, Bind bind) {
    // Counts the cards filled, not the entries walked: four entries, one with an empty id, on six
    // cards give 3, and Refresh then hides cards 3 to 5.
    size_t bound = 0;
    for (const Entry& entry : catalogue) {
        if (bound == cards.size()) break;
        if (entry.id.empty()) continue;
        bind(*cards[bound], entry);
        ++bound;
    }
    return bound;
}

}  // namespace

// Any index other than the backdrops tab counts as skins, so callers have just two cases to
// handle.
int ThemesPopup::Tab() const {
    const int selected = tabs != nullptr ? tabs->Selected() : SkinsTab;
    return selected == BackdropsTab ? BackdropsTab : SkinsTab;
}

std::vector<std::string>& ThemesPopup::Owned() const {
    PlayerData& data = *SaveManager::Data();
    return Tab() == BackdropsTab ? data.ownedBackdrops : data.ownedSkins;
}

void ThemesPopup::OnCreate() {
    UIPopup::OnCreate();
    if (tabs != nullptr) tabChanged_ = tabs->Changed.Subscribe([this](int) { Refresh(); });
    // Starting from an empty list keeps one subscription per card if creation runs again.
    cardClicks_.clear();
    for (ThemeCard* card : cards) {
        if (card != nullptr) cardClicks_.push_back(card->Clicked.Subscribe([this](ThemeCard& c) { OnCard(c); }));
    }
}

void ThemesPopup::OnOpen() {
    if (tabs != nullptr) {
        tabs->SetLabel(SkinsTab, Loc::Get("block_styles"));
        tabs->SetLabel(BackdropsTab, Loc::Get("backdrops"));
        tabs->Select(SkinsTab, false, true);
    }
    // Drawn here explicitly, since the record may have changed since the last opening even when
    // the tab has not.
    Refresh();
}

void ThemesPopup::Refresh() {
    const PlayerData* data = SaveManager::Data();
    if (data == nullptr) return;
    const GameConfig& config = GameConfig::I();
    const std::vector<std::string>& owned = Owned();
    size_t bound = 0;
    if (Tab() == BackdropsTab) {
        bound = BindCatalogue(config.backdrops, cards, [&](ThemeCard& card, const Backdrop& b) {
            card.GetNode()->SetActive(true);
            card.Bind(b.id, b.nameKey, b.price, ArtSprite(b.preview), Contains(owned, b.id), b.id == data->backdrop);
        });
    } else {
        bound = BindCatalogue(config.skins, cards, [&](ThemeCard& card, const BlockSkin& s) {
            card.GetNode()->SetActive(true);
            card.Bind(s.id, s.nameKey, s.price, ArtSprite(s.preview), Contains(owned, s.id), s.id == data->skin);
        });
    }
    // Cards left over from a longer catalogue would otherwise keep showing the other tab's themes.
    for (size_t i = bound; i < cards.size(); ++i) cards[i]->GetNode()->SetActive(false);
}

void ThemesPopup::OnCard(ThemeCard& card) {
    if (SaveManager::Data() == nullptr || !IsOpen()) return;
    // A copy: the saves and announcements below may give the card another theme.
    const std::string id = card.Id();  // NOLINT(performance-unnecessary-copy-initialization)
    const int64_t price = card.Price();
    const bool owned = Contains(Owned(), id);
    // Copied before Choose overwrites the selection; Chosen returns a reference into the record,
    // which would then read as the new id.
    const std::string previous = Chosen();
    if (owned) {
        AudioManager::Play(Sfx::Click);
    } else if (price > 0 && Wallet::Coins() < price) {
        AudioManager::Play(Sfx::Error);
        // Passes the missing amount: with 30 coins and a price of 100 the offer is for 70.
        // Returning here leaves the owned list and the selection untouched.
        if (nav != nullptr) nav->OfferShop(price - Wallet::Coins());
        return;
    } else {
        Owned().push_back(id);  // a free theme joins the list the same way, silently
    }
    // Both the owned list and the selection are changed before the spend below, because its save
    // writes the record as it stands at that moment.
    Choose(id);
    if (!owned && price > 0) {
        // The spend's save carries the theme with it: coins and theme reach the disk together.
        Wallet::TrySpend(price, "theme " + id);
        AudioManager::Play(Sfx::Unlock);
        Node* node = card.GetNode();
        // A quick second purchase on the same card may find a punch still running; stopping it and
        // restoring the scale to 1 lets the new one start from the card's normal size.
        Tween::Kill(node);
        node->SetLocalScale(1.0f);
        TweenExt::Punch(node, 0.12f, 0.35f);
        if (UIManager* ui = UIManager::Instance()) {
            // The tab's kind is stored with the purchase because the player may switch tabs before
            // tapping undo, and Tab would then point at the wrong lists.
            const Purchase purchase{Tab() == BackdropsTab, id, previous, price};
            ui->ShowToast(Loc::Format("theme_bought_n", Loc::Get(card.NameKey())), UndoSeconds, Loc::Get("undo"),
                          [this, purchase] { Undo(purchase); });
        }
    } else {
        // Selecting an owned theme or taking a free one spends nothing, so no wallet save happens
        // and the record needs its own.
        SaveManager::Save();
    }
    Themes::NotifyChanged();
    Refresh();
}

const std::string& ThemesPopup::Chosen() const {
    const PlayerData& data = *SaveManager::Data();
    return Tab() == BackdropsTab ? data.backdrop : data.skin;
}

// Works from the stored purchase alone, never from the current tab or card. Removing the id from
// the owned list is what entitles the player to the refund: if the id is no longer there, nothing
// is paid, so one purchase cannot be refunded twice.
void ThemesPopup::Undo(const Purchase& purchase) {
    PlayerData* data = SaveManager::Data();
    if (data == nullptr) return;
    std::vector<std::string>& owned = purchase.backdrop ? data->ownedBackdrops : data->ownedSkins;
    const auto bought = std::find(owned.begin(), owned.end(), purchase.id);
    if (bought == owned.end()) return;
    owned.erase(bought);
    std::string& chosen = purchase.backdrop ? data->backdrop : data->skin;
    // Only a selection still on the returned theme goes back. If the player bought A and then
    // selected B, undoing A leaves B selected.
    if (chosen == purchase.id) chosen = purchase.previous;
    // The refund's save carries the theme with it, as the purchase's did.
    Wallet::Add(purchase.price, "theme " + purchase.id + " taken back");
    AudioManager::Play(Sfx::Click);
    Themes::NotifyChanged();
    // The toast can outlast the popup; a closed one is redrawn when it next opens.
    if (IsOpen()) Refresh();
}

void ThemesPopup::Choose(const std::string& id) {
    PlayerData& data = *SaveManager::Data();
    (Tab() == BackdropsTab ? data.backdrop : data.skin) = id;
}

}  // namespace Rimefold
