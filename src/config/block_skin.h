// BlockSkin: one block style of the themes popup. Pictures are file names of SVG
// sources under resources/art/; an empty name means no picture.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Rimefold {

struct BlockSkin {
    std::string id = "frost";          // unique; stored in the save
    std::string nameKey = "skin_frost"; // localization key of the name
    int64_t price = 0;                  // coins to unlock; 0 = free
    // One square picture per tone: rose, amber, gold, mint, blue, violet, glacier (drawn under ice).
    std::vector<std::string> blocks = std::vector<std::string>(7);
    std::string preview;                // picture shown in the themes popup

    // The picture for the tone clamped into the list (a view of `blocks`); nothing when the list is empty.
    std::optional<std::string_view> Block(int tone) const;
};

}  // namespace Rimefold
