/*
 * Shows one day's board from two independent requests, the top entries and the part around the
 * player. Show picks the tab and Load clears the old answers and asks again; each answer that
 * arrives redraws everything through Fill, so the popup is usable with either one in. A ticket
 * raised by each Load ties answers to the load that asked for them, and Watch uses the same ticket
 * to drop a game that comes too late.
 */
#include "screens/board_popup.h"

#include <algorithm>
#include <utility>

#include "audio/audio_manager.h"
#include "board/board_client.h"
#include "core/game_code.h"
#include "data/game_clock.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/node.h"
#include "loc/loc.h"
#include "screens/challenge_texts.h"
#include "screens/navigator.h"
#include "ui/segmented_control.h"
#include "ui/ui_manager.h"

namespace Rimefold {
namespace {

void SetShown(Node* node, bool shown) {
    if (node != nullptr) node->SetActive(shown);
}

// Empty text hides the label's node, so passing {} is how a line is taken away.
void Say(Label* label, const std::string& text) {
    if (label == nullptr) return;
    label->text = text;
    SetShown(label->GetNode(), !text.empty());
}

}  // namespace

// Read from the clock at each call: if today is day 500, Yesterday gives 499.
int64_t BoardPopup::DayOf(Tab tab) { return GameClock::Today() - (tab == Tab::Yesterday ? 1 : 0); }

void BoardPopup::OnCreate() {
    UIPopup::OnCreate();
    if (tabs != nullptr) {
        tabChanged_ = tabs->Changed.Subscribe([this](int index) { Show(static_cast<Tab>(index)); });
    }
    if (settingsButton != nullptr) {
        settingsClicked_ = settingsButton->onClick.Subscribe([this] {
            if (nav != nullptr && nav->openBoardSettings) nav->openBoardSettings();
        });
    }
    // The player's own game just went on the board, or their name or sharing changed.
    boardChanged_ = BoardClient::Changed.Subscribe([this] {
        // Reloads only when the popup is open and no answers are outstanding.
        if (IsOpen() && Loaded()) Load();
    });
    for (size_t i = 0; i < topRows.size(); ++i) {
        if (topRows[i].watch == nullptr) continue;
        // Wired once per row, not per entry: the click looks up which entry the row holds now, so
        // refilling needs no new subscriptions. The bounds check covers rows without an entry, and
        // the time while the lists are empty during a load.
        watchClicked_.push_back(topRows[i].watch->onClick.Subscribe([this, i] {
            if (i < topEntries_.size()) Watch(topEntries_[i]);
        }));
    }
    for (size_t i = 0; i < aroundRows.size(); ++i) {
        if (aroundRows[i].watch == nullptr) continue;
        watchClicked_.push_back(aroundRows[i].watch->onClick.Subscribe([this, i] {
            if (i < aroundEntries_.size()) Watch(aroundEntries_[i]);
        }));
    }
}

// Does nothing without a board. Tab captions are fetched anew each time, so they follow the
// current language.
void BoardPopup::Show(Tab tab) {
    if (BoardClient::Instance() == nullptr) return;
    tab_ = tab;
    if (tabs != nullptr) {
        tabs->SetLabel(0, Loc::Get("board_today"));
        tabs->SetLabel(1, Loc::Get("board_yesterday"));
        tabs->Select(static_cast<int>(tab));
    }
    if (!IsOpen()) Open();
    Load();
}

void BoardPopup::Load() {
    BoardClient* board = BoardClient::Instance();
    if (board == nullptr) return;
    // From here on, answers to earlier loads no longer match and are dropped.
    const int32_t ticket = ++ticket_;
    const int64_t day = DayOf(tab_);
    waiting_ = 2;
    failed_ = false;
    top_.reset();
    around_.reset();
    // Draws the cleared state at once, so rows of the previous tab don't linger while the requests
    // run.
    Fill();
    // Copied into both callbacks, because answers can come after Load has returned. An empty page
    // counts as an answer too, and the count drops before Fill, which reads it to choose its
    // messages.
    const auto arrived = [this, ticket](std::optional<BoardAnswers::Page> page,
                                        std::optional<BoardAnswers::Page>& slot) {
        if (ticket != ticket_) return;  // for a tab or an opening since left
        failed_ = failed_ || !page;
        slot = std::move(page);
        --waiting_;
        Fill();
    };
    board->FetchTop(day, TopCount,
                    [this, arrived](std::optional<BoardAnswers::Page> page) { arrived(std::move(page), top_); });
    // If this request is left out, the count goes down by one here and the top answer alone
    // completes the load.
    if (board->Sharing() || board->SharingAsked()) {
        board->FetchAround(day, AroundSpan, [this, arrived](std::optional<BoardAnswers::Page> page) {
            arrived(std::move(page), around_);
        });
    } else {
        --waiting_;  // a player who never shared has no entry to look for
    }
}

void BoardPopup::FillRow(const Row& row, const BoardAnswers::Entry& e, bool own) {
    SetShown(row.node, true);
    if (row.face != nullptr && ownFace != nullptr && otherFace != nullptr)
        row.face->color = own ? *ownFace : *otherFace;
    if (row.rank != nullptr) row.rank->text = Loc::Number(e.rank);
    if (row.name != nullptr) row.name->text = e.nickname;
    if (row.score != nullptr) row.score->text = Loc::Number(e.score);
}

// Redraws from whatever has arrived, hiding all rows first, so it can run at any stage of a load.
void BoardPopup::Fill() {
    const int64_t day = DayOf(tab_);
    const std::optional<int32_t> you = around_ ? around_->you : std::nullopt;
    topEntries_.clear();
    aroundEntries_.clear();
    for (const Row& row : topRows) SetShown(row.node, false);
    for (const Row& row : aroundRows) SetShown(row.node, false);
    SetShown(gap, false);

    const int32_t total = top_ ? top_->total : 0;
    Say(summaryLabel, Loc::Format("board_summary", ChallengeTexts::Date(day), Loc::Number(total)));
    if (!top_) {
        // With no top page this reads as loading while either request is out, and as offline once
        // both are settled.
        Say(messageLabel, Loc::Get(waiting_ > 0 ? "board_loading" : "board_offline"));
        Say(youLabel, {});
        return;
    }
    Say(messageLabel, top_->entries.empty() ? Loc::Get(tab_ == Tab::Today ? "board_empty" : "board_empty_past") : "");
    const size_t shownTop = std::min(top_->entries.size(), topRows.size());
    for (size_t i = 0; i < shownTop; ++i) {
        const BoardAnswers::Entry& e = top_->entries[i];
        // An empty `you` equals no rank, so no row is marked until the player's rank is known. The
        // entry is stored at the row's own index, where the watch button looks for it.
        FillRow(topRows[i], e, you == e.rank);
        topEntries_.push_back(e.entry);
    }
    // The player's part of the board when it lies below the top ten.
    if (around_ && you && *you > static_cast<int32_t>(shownTop)) {
        size_t k = 0;
        for (const BoardAnswers::Entry& e : around_->entries) {
            if (e.rank <= static_cast<int32_t>(shownTop) || k >= aroundRows.size()) continue;
            FillRow(aroundRows[k++], e, e.rank == *you);
            aroundEntries_.push_back(e.entry);
        }
        SetShown(gap, k > 0);
    }
    BoardClient* board = BoardClient::Instance();
    if (board == nullptr) return;
    std::string line;
    if (!board->Sharing()) {
        line = Loc::Get("board_you_not_sharing");
    } else if (you) {
        line = Loc::Format("board_you_rank", board->Name(), Loc::Number(*you));
    } else if (waiting_ == 0) {
        line = Loc::Format(board->Waiting(day) ? "board_you_waiting" : "board_you_none", board->Name());
    }
    Say(youLabel, line);
}

void BoardPopup::Watch(int64_t entry) {
    BoardClient* board = BoardClient::Instance();
    if (board == nullptr) return;
    // Takes the current ticket without raising it, so a tab change or reload in the meantime
    // cancels the playback, as does closing the popup.
    const int32_t ticket = ticket_;
    board->FetchEntry(DayOf(tab_), entry, [this, ticket](std::optional<BoardAnswers::Entry> e) {
        if (ticket != ticket_ || !IsOpen()) return;
        // The code is decoded before anything closes, so a game that can't be played leaves the
        // popup open under the message.
        if (!e || !Core::DecodeGameCode(e->code).game || nav == nullptr || !nav->watchCode) {
            AudioManager::Play(Sfx::Error);
            if (UIManager* ui = UIManager::Instance()) ui->ShowToast(Loc::Get("board_watch_failed"), 3.0f);
            return;
        }
        if (UIManager* ui = UIManager::Instance()) ui->CloseAllPopups();
        nav->watchCode(e->code);
    });
}

}  // namespace Rimefold
