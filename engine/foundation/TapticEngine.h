#pragma once

namespace tessaly {

// Short feedback cues of the interface (a peek, a cancel, a retry, a
// failure). A desktop has no haptic engine and the client ships no cue
// sounds, so each cue is silent; callers may call them freely.
class TapticEngine {
public:
    static void peek() {}
    static void cancel() {}
    static void tryAgain() {}
    static void failed() {}
};

} // namespace tessaly
