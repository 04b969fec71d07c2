/*
 * Jobs pass from a queue through Make into a finished list, on a worker thread or, without one,
 * one per RunOne call. One mutex guards both lists and the stop flag; it is released while a
 * picture is made, so adding jobs and collecting results need not wait for drawing.
 */
#include "backends/sdl/sprite_rasteriser.h"

#include <SDL_image.h>

#include <chrono>
#include <system_error>
#include <utility>

#include "backends/sdl/raster_cache.h"
#include "platform/log.h"
#include "platform/thread_priority.h"

namespace Rimefold {

SDL_Surface* SpriteRasteriser::Rasterise(const std::string& data, bool svg, int width, int height, std::string& error) {
    SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    SDL_Surface* surface = svg ? IMG_LoadSizedSVG_RW(rw, width, height) : IMG_LoadPNG_RW(rw);
    SDL_RWclose(rw);
    if (surface == nullptr) error = IMG_GetError();
    return surface;
}

SpriteRasteriser::SpriteRasteriser(const RasterCache* cache) : cache_(cache) {
#if !defined(RIMEFOLD_NO_THREADS)
    try {
        worker_ = std::thread([this] { Work(); });
    } catch (const std::system_error& e) {
        // worker_ stays unjoinable here, which is how RunOne knows the work falls to it.
        Log::Info(std::string("[Engine] no thread for pictures, they are made between frames: ") + e.what());
    }
#endif
}

SpriteRasteriser::~SpriteRasteriser() {
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    // Joining first lets the worker hand in its last picture, so the loop below frees that one too
    // and needs no lock.
    if (worker_.joinable()) worker_.join();
    for (Finished& f : finished_) {
        if (f.surface) SDL_FreeSurface(f.surface);
    }
}

void SpriteRasteriser::Add(Job job) {
    {
        const std::lock_guard lock(mutex_);
        queue_.push_back(std::move(job));
    }
    wake_.notify_one();
}

SpriteRasteriser::Finished SpriteRasteriser::Make(const Job& job) const {
    const auto began = std::chrono::steady_clock::now();
    Finished f;
    f.spriteId = job.spriteId;
    f.name = job.name;
    f.width = job.width;
    f.height = job.height;
    // Only SVG goes through the cache; a miss leaves the surface null and falls through to
    // Rasterise.
    if (cache_ && job.svg) f.surface = cache_->Load(job.sourceKey, job.width, job.height);
    f.read = f.surface != nullptr;
    if (!f.read) {
        f.surface = Rasterise(job.data, job.svg, job.width, job.height, f.error);
        if (f.surface && cache_ && job.svg) cache_->Store(job.sourceKey, job.width, job.height, *f.surface);
    }
    f.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
    return f;
}

void SpriteRasteriser::Work() {
    LowerThisThreadPriority();
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        // Checked before the queue, so stopping wins over waiting jobs.
        if (stop_) return;
        const Job job = std::move(queue_.front());
        queue_.pop_front();
        // The job has been moved out of the queue, so Make can run unlocked.
        lock.unlock();
        Finished f = Make(job);
        lock.lock();
        finished_.push_back(std::move(f));
    }
}

bool SpriteRasteriser::RunOne() {
    if (worker_.joinable()) return false;
    Job job;
    {
        const std::lock_guard lock(mutex_);
        if (queue_.empty()) return false;
        job = std::move(queue_.front());
        queue_.pop_front();
    }
    Finished f = Make(job);
    const std::lock_guard lock(mutex_);
    finished_.push_back(std::move(f));
    return true;
}

void SpriteRasteriser::TakeFinished(std::vector<Finished>& out) {
    const std::lock_guard lock(mutex_);
    // Moving a Finished copies its raw surface pointer, and clear() frees no surfaces, so
    // ownership passes to the caller.
    for (Finished& f : finished_) out.push_back(std::move(f));
    finished_.clear();
}

}  // namespace Rimefold
