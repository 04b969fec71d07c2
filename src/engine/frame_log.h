// FrameLog: where each frame's time went, for a person chasing a long frame.
//
// Off by default (`rimefold --frame-log FILE` turns it on). The engine times
// every frame; code that does heavy work inside a frame (rasterising a
// picture, rendering text, making sound) names it with Note(), and the engine
// names the frame's update or its layout and drawing when either takes 4 ms or
// more; the game says what is on screen through the describer. While off,
// every call returns at once and nothing allocates. Main thread only.
//
// One line per frame, tab-separated:
//   frame  start_ms  took_ms  what_is_on_screen  notes ("text 3× 2.1 ms; rasterise glacier.svg 1080×1920 71.0 ms")
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Rimefold {

// One frame as the log saw it.
struct LoggedFrame {
    int64_t index = 0;
    double startMs = 0;  // since the first frame began
    double tookMs = 0;
    std::string onScreen;
    std::string notes;
};

class FrameLog {
public:
    // Starts writing to `path` (replaced); false, logged, when it cannot be opened.
    static bool WriteTo(const std::string& path);
    // Records frames without a file: Last() answers for the frame just ended.
    static void Record();
    // Stops recording and closes the file.
    static void Stop();
    static bool IsOn() { return on_; }

    // What is on screen, asked once per frame while on.
    static void SetDescriber(std::function<std::string()> describe);

    // One piece of work of the current frame; pieces of the same name add up.
    static void Note(std::string_view what, double milliseconds);

    // The engine's: at the start and at the end of every frame.
    static void BeginFrame();
    static void EndFrame(double milliseconds);

    // The frame that ended last (while on).
    static const LoggedFrame& Last() { return last_; }

private:
    struct Piece {
        std::string what;
        int32_t count = 0;
        double milliseconds = 0;
    };
    static inline bool on_ = false;
    static inline std::FILE* file_ = nullptr;
    static inline std::function<std::string()> describe_;
    static inline std::vector<Piece> pieces_;
    static inline size_t usedPieces_ = 0;
    static inline LoggedFrame last_;
    static inline double beganMs_ = 0;
    static inline double firstMs_ = -1;
};

}  // namespace Rimefold
