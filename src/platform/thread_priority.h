// Background threads (sound synthesis, picture rasterising) give way to the
// thread that draws: on a phone's busy core a frame must never wait for them.
#pragma once

namespace Rimefold {

// Lowers the calling thread's scheduling priority well below the drawing thread's.
// Does nothing where the platform offers no per-thread priority.
void LowerThisThreadPriority();

}  // namespace Rimefold
