// HowToPlayPopup: the help, a few pages of small animated boards with a line
// each, turned with next and back. The booster line follows the configuration:
// all boosters enabled keep it as built, some give the general line
// ("help_boosters_some"), none hide the booster page.
//
// The scene fills `pages`, the buttons and the dots before the first frame.
// Opening always starts at the first page.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/color.h"
#include "platform/event.h"
#include "ui/ui_popup.h"

namespace Rimefold {

class Button;
class Image;
class Label;
class Node;

class HowToPlayPopup : public UIPopup {
public:
    struct Page {
        Node* root = nullptr;     // active while the page shows
        Node* content = nullptr;  // hidden when the page has nothing to say; the page is then skipped
    };
    std::vector<Page> pages;
    Button* nextButton = nullptr;
    Label* nextLabel = nullptr;  // "next", and "done" on the last page
    Button* backButton = nullptr;
    std::vector<Image*> dots;   // one per page, in page order
    Color dotColor{};           // the other pages' dots
    Color currentDotColor{};    // the showing page's dot
    // The booster pictures of the booster page, by Booster; a disabled booster's is hidden.
    std::array<Node*, 3> boosterPictures{};

    void OnCreate() override;
    void OnOpen() override;

    // The page showing, counted over the pages that are not skipped (0 first).
    int32_t CurrentPage() const;
    int32_t PageCount() const;
    void Next();
    void Back();

private:
    void AdaptBoosterHelp();
    std::vector<size_t> ShownPages() const;
    void Show(int32_t index, int direction);

    int32_t current_ = 0;
    Subscription nextClicked_;
    Subscription backClicked_;
};

}  // namespace Rimefold
