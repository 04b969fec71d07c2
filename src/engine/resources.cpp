/*
 * Turns asset names into sprites, clips, SVG texts and raw file contents. File reads go through
 * ReadFirst, which vets the name and tries extensions in order. Sprites, clips and SVG sources are
 * then kept in one process-wide Store and later asks are answered from it, while Text, Config and
 * ReadBytes read the file anew on each call. The Store also remembers missing and refused names,
 * so that their log lines are not repeated. Clear empties it, which ends the life of every sprite
 * and clip pointer handed out.
 */
#include "engine/resources.h"

#include <map>
#include <memory>
#include <set>

#include "engine/sprite_size.h"
#include "engine/wav_reader.h"
#include "platform/log.h"
#include "platform/resource_folder.h"

namespace Rimefold {
namespace {

struct Store {
    // Held by unique_ptr, so the raw pointer handed out stays good until the entry is cleared.
    // std::less<> allows lookup by string_view without building a string.
    std::map<std::string, std::unique_ptr<Sprite>, std::less<>> sprites;
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips;
    // Keys join kind and name, such as "clip:tap", so a sprite and a clip of the same name are
    // each reported.
    std::set<std::string, std::less<>> reportedMissing;
    // Sprites that were refused, missing or damaged: asked again every frame, answered
    // without a new read or a new log line.
    std::set<std::string, std::less<>> unusableSprites;
    // Names IsSafeName turned down, kept so that each is logged once.
    std::set<std::string, std::less<>> refusedNames;
    // By full path, so a new root is read afresh; null for a missing or damaged source.
    std::map<std::string, std::shared_ptr<const std::string>, std::less<>> svgSources;
    // Bytes held by svgSources. It must change together with that map; null entries add nothing.
    size_t svgSourceBytes = 0;
    // Clear leaves this as it is, so a sprite made afterwards does not take the id of an earlier
    // one that a backend cache may still hold.
    uint64_t nextSpriteId = 1;
};

Store& TheStore() {
    // Built on first use, so it works even when called during static initialisation.
    static Store store;
    return store;
}

// Asset names come from the game's own code and data, but a name with ".."
// or an absolute path would read outside the resource folder: refuse those.
bool IsSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
    // Any colon or backslash is refused, which rules out drive paths and Windows separators; '/'
    // is the one separator left to check below.
    if (name.find('\\') != std::string_view::npos || name.find(':') != std::string_view::npos) return false;
    size_t from = 0;
    // Compares whole parts between slashes: "Art/../x" yields "Art", then "..", and is refused,
    // while "a..b" passes. With a trailing slash, from equals the size and the last part is simply
    // empty.
    while (from <= name.size()) {
        const size_t slash = name.find('/', from);
        const std::string_view part = name.substr(from, slash == std::string_view::npos ? std::string_view::npos : slash - from);
        if (part == "..") return false;
        if (slash == std::string_view::npos) break;
        from = slash + 1;
    }
    return true;
}

// Returns the first file that can be read, in the order of extensions. A refused name and an
// absent file both give nothing, so callers cannot tell them apart.
std::optional<std::string> ReadFirst(std::string_view name, std::initializer_list<std::string_view> extensions) {
    if (!IsSafeName(name)) {
        if (TheStore().refusedNames.insert(std::string(name)).second) {
            Log::Error("[Resources] refused asset name \"" + std::string(name) + "\"");
        }
        return std::nullopt;
    }
    for (std::string_view ext : extensions) {
        std::string path = Resources::Root() + "/" + std::string(name) + std::string(ext);
        if (auto bytes = ResourceFolder::ReadFile(path)) return bytes;
    }
    return std::nullopt;
}

void ReportMissing(std::string_view kind, std::string_view name) {
    Store& store = TheStore();
    std::string key = std::string(kind) + ":" + std::string(name);
    if (!store.reportedMissing.insert(key).second) return;
    Log::Warning("[Resources] missing " + std::string(kind) + " \"" + std::string(name) + "\" in " + Resources::Root());
}

// Keeps a new sprite under name for the rest of the run, with the next id.
Sprite* KeepSprite(std::string_view name, SpriteFormat format, Vec2 naturalSize, std::string data) {
    Store& store = TheStore();
    auto sprite = std::make_unique<Sprite>();
    sprite->name = std::string(name);
    sprite->format = format;
    sprite->naturalSize = naturalSize;
    sprite->data = std::move(data);
    sprite->id = store.nextSpriteId++;
    // Taken before the move below, which leaves the unique_ptr null.
    Sprite* raw = sprite.get();
    // emplace leaves an existing entry in place and the new sprite would be destroyed, with raw
    // left dangling. Callers must therefore look the name up first, as both do.
    store.sprites.emplace(std::string(name), std::move(sprite));
    return raw;
}

}  // namespace

// Trailing slashes go because the paths built here add their own; a lone "/" stays. Sprites and
// clips are cached by name, so those already loaded are still served after a change of root, until
// Clear.
void Resources::SetRoot(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    ResourceFolder::Set(folder);
}

std::string Resources::Root() { return ResourceFolder::Get().string(); }

std::optional<std::string> Resources::Text(std::string_view name) {
    // The bare name is tried first, so a name that already carries its extension is read as given.
    auto text = ReadFirst(name, {"", ".txt", ".csv", ".json"});
    if (!text) ReportMissing("text", name);
    return text;
}

std::optional<std::string> Resources::Config(std::string_view name) {
    // The reverse order of Text: name.json wins over a file with the bare name.
    auto text = ReadFirst(name, {".json", ""});
    if (!text) ReportMissing("configuration", name);
    return text;
}

std::optional<std::string> Resources::ReadBytes(std::string_view relativePath) { return ReadFirst(relativePath, {""}); }

std::shared_ptr<const std::string> Resources::SvgSource(std::string_view relativePath) {
    Store& store = TheStore();
    std::string path = Root() + "/" + std::string(relativePath);
    // A stored null is a hit as well, which is what stops a bad source from being read and logged
    // again.
    if (auto it = store.svgSources.find(path); it != store.svgSources.end()) return it->second;
    std::optional<std::string> text = ReadFirst(relativePath, {""});
    std::shared_ptr<const std::string> source;
    if (!text) {
        Log::Error("[Resources] missing SVG \"" + std::string(relativePath) + "\"; it is left out");
    } else if (!SvgIsWhole(*text)) {
        Log::Error("[Resources] SVG \"" + std::string(relativePath) +
                   "\" is cut short (it does not end with </svg>); it is left out");
    } else {
        source = std::make_shared<const std::string>(std::move(*text));
        // The limit is 2097152 bytes. With 2000000 kept, a text of 100000 would pass it, so the
        // caller gets the text but the Store does not keep it; a smaller one may still fit later.
        if (store.svgSourceBytes + source->size() > KeptSvgBytes) return source;
        store.svgSourceBytes += source->size();
    }
    // Reached by null sources too, so that failures are remembered.
    store.svgSources.emplace(std::move(path), source);
    return source;
}

const Sprite* Resources::GetSprite(std::string_view name) {
    Store& store = TheStore();
    if (auto it = store.sprites.find(name); it != store.sprites.end()) return it->second.get();
    if (store.unusableSprites.find(name) != store.unusableSprites.end()) return nullptr;
    // Marks the name so that later calls stop at the check above. An empty reason means the log
    // line has already been written.
    const auto unusable = [&store, name](const std::string& why) -> const Sprite* {
        store.unusableSprites.emplace(name);
        if (!why.empty()) Log::Error("[Resources] sprite \"" + std::string(name) + "\" " + why + "; it is left out");
        return nullptr;
    };
    // An SVG that can be read settles the matter: if it turns out damaged, the PNG of the same
    // name is not tried.
    if (auto svg = ReadFirst(name, {".svg"})) {
        const std::optional<Vec2> size = SvgSize(*svg);
        if (!size) return unusable("has no width/height or viewBox");
        if (!SvgIsWhole(*svg)) return unusable("is cut short (it does not end with </svg>)");
        return KeepSprite(name, SpriteFormat::Svg, *size, std::move(*svg));
    }
    if (auto png = ReadFirst(name, {".png"})) {
        const std::optional<Vec2> size = PngSize(*png);
        if (!size) return unusable("is not a readable PNG");
        return KeepSprite(name, SpriteFormat::Png, *size, std::move(*png));
    }
    ReportMissing("sprite", name);
    return unusable("");
}

const Sprite* Resources::FindSprite(std::string_view name) {
    Store& store = TheStore();
    const auto it = store.sprites.find(name);
    return it != store.sprites.end() ? it->second.get() : nullptr;
}

const Sprite* Resources::SpriteFromSvg(std::string_view name, std::string svg) {
    // With both sides 0, StretchesAcross is false and the picture is drawn as a whole.
    return StretchableSpriteFromSvg(name, std::move(svg), 0.0f, 0.0f);
}

const Sprite* Resources::StretchableSpriteFromSvg(std::string_view name, std::string svg, float stretchLeft,
                                                  float stretchRight) {
    Store& store = TheStore();
    // Loaded sprites share this map, so one already read from a file under this name also wins,
    // and the given text and stretch columns are dropped.
    if (auto it = store.sprites.find(name); it != store.sprites.end()) return it->second.get();
    const std::optional<Vec2> size = SvgSize(svg);
    // Unlike in GetSprite, the name is not marked unusable, so a later call with a usable text can
    // still succeed.
    if (!size) {
        Log::Error("[Resources] SVG \"" + std::string(name) + "\" has no width/height or viewBox");
        return nullptr;
    }
    Sprite* sprite = KeepSprite(name, SpriteFormat::Svg, *size, std::move(svg));
    sprite->stretchLeft = stretchLeft;
    sprite->stretchRight = stretchRight;
    return sprite;
}

const AudioClip* Resources::GetClip(std::string_view name) {
    Store& store = TheStore();
    if (auto it = store.clips.find(name); it != store.clips.end()) return it->second.get();
    auto bytes = ReadFirst(name, {".wav"});
    if (!bytes) {
        ReportMissing("clip", name);
        return nullptr;
    }
    std::string error;
    std::unique_ptr<AudioClip> clip = ReadWav(std::string(name), *bytes, error);
    if (!clip) {
        Log::Error("[Resources] clip \"" + std::string(name) + "\": " + error);
        return nullptr;
    }
    const AudioClip* raw = clip.get();
    // Only a clip that decoded is stored.
    store.clips.emplace(std::string(name), std::move(clip));
    return raw;
}

// Sprite and clip pointers dangle after this, but callers holding an SvgSource result keep their
// text through its shared_ptr.
void Resources::Clear() {
    Store& store = TheStore();
    store.sprites.clear();
    store.clips.clear();
    store.reportedMissing.clear();
    store.unusableSprites.clear();
    store.refusedNames.clear();
    store.svgSources.clear();
    // Reset along with the map; otherwise texts already gone would still count against
    // KeptSvgBytes.
    store.svgSourceBytes = 0;
}

}  // namespace Rimefold
