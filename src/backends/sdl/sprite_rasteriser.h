// SpriteRasteriser: turns sprite sources into pixels away from the frame, on
// one low-priority worker thread, or, in a build without threads (or where
// one cannot be started), one picture per RunOne() call on the main thread.
//
// Rasterise() is also the one way pictures are made at once.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <SDL.h>

namespace Rimefold {

class RasterCache;

class SpriteRasteriser {
public:
    struct Job {
        uint64_t spriteId = 0;
        std::string name;
        std::string data;  // the source's bytes (a copy: the worker owns what it reads)
        bool svg = true;
        int width = 0;     // asked size; ignored for PNG
        int height = 0;
        uint64_t sourceKey = 0;
    };
    struct Finished {
        uint64_t spriteId = 0;
        std::string name;
        int width = 0;
        int height = 0;
        SDL_Surface* surface = nullptr;  // null when it could not be made; the taker frees it
        std::string error;
        bool read = false;  // from the cache, not rasterised
        double milliseconds = 0;
    };

    // The picture of a source at a size (SVG) or as it is (PNG); null with the
    // reason in `error`. Safe on any thread.
    static SDL_Surface* Rasterise(const std::string& data, bool svg, int width, int height, std::string& error);

    // `cache` (may be null) must outlive this; pictures are read from it when
    // there, else made and stored there.
    explicit SpriteRasteriser(const RasterCache* cache);
    // Drops what is still queued and waits for the picture being made.
    ~SpriteRasteriser();
    SpriteRasteriser(const SpriteRasteriser&) = delete;
    SpriteRasteriser& operator=(const SpriteRasteriser&) = delete;

    void Add(Job job);
    // Without a worker: makes the oldest queued picture now; false when none waits (or
    // with a worker, which makes them itself).
    bool RunOne();
    // Moves the pictures finished since the last call into `out`.
    void TakeFinished(std::vector<Finished>& out);

private:
    void Work();
    Finished Make(const Job& job) const;

    const RasterCache* cache_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    std::vector<Finished> finished_;
    bool stop_ = false;
    std::thread worker_;  // last: started once everything above exists
};

}  // namespace Rimefold
