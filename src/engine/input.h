// Input: one pointer (mouse or the first finger) and the back key.
//
// Backends queue raw InputEvents; each frame the engine hit-tests and
// dispatches them to behaviours before the update moments. Behaviours that
// poll (the back key) read Input's per-frame state.
#pragma once

#include "engine/geometry.h"

namespace Rimefold {

enum class InputEventKind { PointerDown, PointerMove, PointerUp, PointerCancel, Back, Pause, Resume, Quit };

struct InputEvent {
    InputEventKind kind = InputEventKind::PointerMove;
    Vec2 position;      // screen point (pixels, y up) for pointer events
    int pointerId = 0;  // 0 for the mouse, the finger index for touches
};

class Input {
public:
    // The back key (Escape on desktop, the system back on phones) went down this frame.
    static bool BackPressed() { return backPressed_; }
    static bool PointerHeld() { return pointerHeld_; }
    // The pointer went down / up during this frame's input (both for a tap
    // that began and ended within one frame). For polling gestures such as swipes.
    static bool PointerWentDown() { return pointerWentDown_; }
    static bool PointerWentUp() { return pointerWentUp_; }
    static Vec2 PointerPosition() { return pointerPosition_; }
    // Only one pointer drives the interface either way; with multi-touch off a
    // second finger is ignored entirely rather than taking over.
    static bool MultiTouch() { return multiTouch_; }
    static void SetMultiTouch(bool on) { multiTouch_ = on; }
    // Movement in screen pixels after which a press becomes a drag; the engine
    // sets it from the screen's density when it starts.
    static float DragThreshold() { return dragThreshold_; }
    static void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }

    // Engine only.
    static void BeginFrame() { backPressed_ = pointerWentDown_ = pointerWentUp_ = false; }
    static void SetBackPressed() { backPressed_ = true; }
    static void SetPointer(bool held, Vec2 position) {
        if (held && !pointerHeld_) pointerWentDown_ = true;
        if (!held && pointerHeld_) pointerWentUp_ = true;
        pointerHeld_ = held;
        pointerPosition_ = position;
    }
    static void Reset();

private:
    static inline bool backPressed_ = false;
    static inline bool pointerHeld_ = false;
    static inline bool pointerWentDown_ = false;
    static inline bool pointerWentUp_ = false;
    static inline Vec2 pointerPosition_;
    static inline bool multiTouch_ = false;
    static inline float dragThreshold_ = 10.0f;
};

}  // namespace Rimefold
