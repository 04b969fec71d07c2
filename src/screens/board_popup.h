// BoardPopup: the daily board, from the home screen and from a daily result: today's
// top ten, the player's rank and the entries around it, yesterday's final board, and
// Watch on any entry, which plays that game back on the board.
//
// Opens only while a board is configured (BoardClient::Instance). What it shows comes
// from the board in the background; an answer for a tab no longer shown is ignored.
// The scene sets every reference and `nav` (watchCode, openBoardSettings) before the first frame.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/board_answers.h"
#include "platform/event.h"
#include "ui/ui_popup.h"

namespace Rimefold {

class Button;
class Image;
class Label;
class Navigator;
class Node;
class SegmentedControl;
struct Color;

class BoardPopup : public UIPopup {
public:
    static constexpr int32_t TopCount = 10;
    static constexpr int32_t AroundSpan = 1;  // entries on each side of the player's own below the top ten

    struct Row {
        Node* node = nullptr;
        Image* face = nullptr;
        Label* rank = nullptr;
        Label* name = nullptr;
        Label* score = nullptr;
        Button* watch = nullptr;
    };
    enum class Tab : int32_t { Today = 0, Yesterday = 1 };

    SegmentedControl* tabs = nullptr;
    Label* summaryLabel = nullptr;  // the date and how many played
    std::vector<Row> topRows;       // TopCount of them
    Node* gap = nullptr;            // between the top ten and the player's part, when that lies below
    std::vector<Row> aroundRows;    // 2 * AroundSpan + 1 of them
    Label* messageLabel = nullptr;  // loading, an empty board, no answer
    Label* youLabel = nullptr;      // the player's own line: name, rank or why there is none
    Button* settingsButton = nullptr;
    const Color* ownFace = nullptr;    // the player's row
    const Color* otherFace = nullptr;  // everyone else's
    Navigator* nav = nullptr;

    // Opens on a tab and asks the board for it.
    void Show(Tab tab);
    Tab Shown() const { return tab_; }
    // Asks the board for the entry's game and plays it back; says so when it cannot.
    void Watch(int64_t entry);
    // The day a tab shows.
    static int64_t DayOf(Tab tab);
    // Whether both answers for the tab shown have come (or failed).
    bool Loaded() const { return waiting_ == 0; }

    void OnCreate() override;

private:
    void Load();
    void Fill();
    void FillRow(const Row& row, const BoardAnswers::Entry& e, bool own);

    Tab tab_ = Tab::Today;
    int32_t ticket_ = 0;  // of the answers that may still fill the popup
    int32_t waiting_ = 0;
    bool failed_ = false;
    std::optional<BoardAnswers::Page> top_;
    std::optional<BoardAnswers::Page> around_;
    std::vector<int64_t> topEntries_;
    std::vector<int64_t> aroundEntries_;
    Subscription tabChanged_;
    Subscription settingsClicked_;
    Subscription boardChanged_;
    std::vector<Subscription> watchClicked_;
};

}  // namespace Rimefold
