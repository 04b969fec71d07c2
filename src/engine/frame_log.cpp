/*
 * Turns each frame into one LoggedFrame, and into a tab-separated row when a file is open.
 * BeginFrame takes the start time, Note gathers named work into pieces_, and EndFrame joins those
 * pieces into text, so the calls must come in that order. All state is static: one log serves the
 * whole process.
 */
#include "engine/frame_log.h"

#include <chrono>

#include "platform/log.h"

namespace Rimefold {
namespace {

double NowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

bool FrameLog::WriteTo(const std::string& path) {
    // Closes the file of an earlier call; if the new one cannot be opened, recording stays off
    // too.
    Stop();
    file_ = std::fopen(path.c_str(), "w");
    if (file_ == nullptr) {
        Log::Error("[Engine] cannot write the frame log to " + path);
        return false;
    }
    std::fputs("frame\tstart_ms\ttook_ms\ton_screen\tnotes\n", file_);
    Record();
    return true;
}

void FrameLog::Record() {
    on_ = true;
    // Negative means no frame has begun yet; the next BeginFrame stores its own start here, so
    // that frame gets start_ms 0.
    firstMs_ = -1;
    last_ = {};
}

void FrameLog::Stop() {
    on_ = false;
    if (file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
}

void FrameLog::SetDescriber(std::function<std::string()> describe) { describe_ = std::move(describe); }

void FrameLog::Note(std::string_view what, double milliseconds) {
    if (!on_) return;
    for (size_t i = 0; i < usedPieces_; ++i) {
        if (pieces_[i].what == what) {
            ++pieces_[i].count;
            pieces_[i].milliseconds += milliseconds;
            return;
        }
    }
    // Slots past usedPieces_ keep their strings from earlier frames, so their storage is reused.
    if (usedPieces_ == pieces_.size()) pieces_.emplace_back();
    Piece& piece = pieces_[usedPieces_++];
    piece.what.assign(what);
    piece.count = 1;
    piece.milliseconds = milliseconds;
}

void FrameLog::BeginFrame() {
    if (!on_) return;
    beganMs_ = NowMs();
    if (firstMs_ < 0) firstMs_ = beganMs_;
    usedPieces_ = 0;
}

void FrameLog::EndFrame(double milliseconds) {
    if (!on_) return;
    last_.index = last_.index + 1;
    last_.startMs = beganMs_ - firstMs_;
    last_.tookMs = milliseconds;
    last_.onScreen = describe_ ? describe_() : std::string();
    last_.notes.clear();
    char number[64];
    for (size_t i = 0; i < usedPieces_; ++i) {
        const Piece& p = pieces_[i];
        if (!last_.notes.empty()) last_.notes += "; ";
        last_.notes += p.what;
        // Two notes of "text" at 1.0 and 1.1 ms read "text 2× 2.1 ms"; a single one shows no
        // count.
        if (p.count > 1) {
            std::snprintf(number, sizeof number, " %d×", p.count);
            last_.notes += number;
        }
        std::snprintf(number, sizeof number, " %.1f ms", p.milliseconds);
        last_.notes += number;
    }
    if (file_ != nullptr) {
        std::fprintf(file_, "%lld\t%.1f\t%.2f\t%s\t%s\n", static_cast<long long>(last_.index), last_.startMs, last_.tookMs,
                     last_.onScreen.c_str(), last_.notes.c_str());
    }
}

}  // namespace Rimefold
