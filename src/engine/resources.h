// Resources: named assets from the resource folder.
//
// Names have no extension and use '/' ("Localization/strings", "GameConfig",
// "Art/block_rose"); each kind tries its usual extensions. Files are read
// through a reader the backend installs (SDL's file access, so the same names
// work from inside an Android package); the default reads plain files.
// Sprites and clips are loaded once and kept for the whole run; the pointers
// returned stay valid until Clear(). A missing asset is logged once and
// returns nothing (null), never throws.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio_clip.h"
#include "engine/sprite.h"

namespace Rimefold {

class Resources {
public:
    // The folder that holds the assets (no trailing slash needed). It is the
    // platform's ResourceFolder, so every layer reads the same folder; empty
    // restores the default (resources/ beside the executable).
    static void SetRoot(std::string folder);
    static std::string Root();

    // A text asset: name, name.txt, name.csv or name.json.
    static std::optional<std::string> Text(std::string_view name);
    // A configuration asset (JSON text): name.json, or name.
    static std::optional<std::string> Config(std::string_view name);
    // name.svg, else name.png.
    static const Sprite* GetSprite(std::string_view name);
    // A sprite made earlier by SpriteFromSvg (or loaded) under this name; null when none.
    static const Sprite* FindSprite(std::string_view name);
    // A sprite from SVG text made in code; a second call with the same name
    // replaces nothing and returns the first. Null if the text has no size.
    static const Sprite* SpriteFromSvg(std::string_view name, std::string svg);
    // The same, with the columns it is stretched by (see Sprite::stretchLeft).
    static const Sprite* StretchableSpriteFromSvg(std::string_view name, std::string svg, float stretchLeft,
                                                  float stretchRight);
    // name.wav (16-bit or float PCM, mono or stereo; resampled to 48 kHz).
    static const AudioClip* GetClip(std::string_view name);
    // Raw bytes of a file under the root, by relative path with extension.
    static std::optional<std::string> ReadBytes(std::string_view relativePath);
    // An SVG source under the root, by relative path with extension, read the first time it
    // is asked for and kept until Clear(): art stretched to many sizes is read once. Null when
    // the file is missing or cut short; that is logged on the first ask only. The kept texts
    // stay under KeptSvgBytes in all (the game's art is a small part of it); a file past that
    // is read again at each ask.
    static std::shared_ptr<const std::string> SvgSource(std::string_view relativePath);
    static constexpr size_t KeptSvgBytes = size_t{2} << 20;

    // Forgets every cached sprite and clip (tests; never while drawing).
    static void Clear();
};

}  // namespace Rimefold
