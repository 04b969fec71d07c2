#include "ui/art_sprite.h"

#include <string>

#include "engine/resources.h"

namespace Rimefold {

const Sprite* ArtSprite(std::string_view fileName) {
    if (fileName.empty()) return nullptr;
    // One buffer for every call: boards redraw their blocks' pictures without allocating.
    static std::string name;
    name.assign("art/");
    name += fileName;
    // Resources names carry no extension; it tries .svg and .png itself.
    for (std::string_view ext : {".svg", ".png"}) {
        if (name.size() > ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0) {
            name.resize(name.size() - ext.size());
            break;
        }
    }
    return Resources::GetSprite(name);
}

}  // namespace Rimefold
