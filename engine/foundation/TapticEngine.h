#pragma once

namespace tessaly {

// Short feedback cues of the interface (a peek, a cancel, a retry, a
// failure). A desktop has no haptic engine: each cue is a short sound of the
// bundle, played even while the table's sounds are muted.
class TapticEngine {
public:
    static void peek();
    static void cancel();
    static void tryAgain();
    static void failed();
};

} // namespace tessaly
