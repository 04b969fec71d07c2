// SoftwareFrame: draws scenes into memory with SDL's software renderer, for
// screenshots and tests without a display. Needs no video device.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "backends/sdl/sdl_library.h"
#include "engine/color.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace Rimefold {

class Scene;
class SdlDrawer;

class SoftwareFrame {
public:
    SoftwareFrame(int width, int height);
    ~SoftwareFrame();
    SoftwareFrame(const SoftwareFrame&) = delete;
    SoftwareFrame& operator=(const SoftwareFrame&) = delete;

    bool Ok() const { return renderer_ != nullptr; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Starts over at a new size (drops every cached texture).
    void Resize(int width, int height);
    void Draw(const Scene& scene, Color background);
    // See SdlDrawer::SetFillPixels; on by default. Off keeps no frame of pixels
    // either (PixelAt answers transparent black).
    void SetFillPixels(bool fill);
    // See SpriteTextures; both kept across Resize.
    void UsePictureCache(const std::filesystem::path& folder);
    void RasteriseInBackground(bool on);
    // The pixel at (x, y), y counted from the top row as in the saved picture.
    Color PixelAt(int x, int y) const;
    // Null before the first successful Create.
    const SdlDrawer* Drawer() const { return drawer_.get(); }
    // False (and logged) when the file cannot be written.
    bool SavePng(const std::string& path) const;

private:
    void Create();
    bool fillPixels_ = true;
    std::filesystem::path pictureCache_;  // empty: none
    bool rasteriseInBackground_ = false;
    void Destroy();

    SdlLibrary library_;
    int width_;
    int height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlDrawer> drawer_;
};

}  // namespace Rimefold
