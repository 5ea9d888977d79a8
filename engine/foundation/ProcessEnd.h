#pragma once

namespace tessaly {

// Ends the process with code once the application object and everything of
// ours is gone, without running the libraries' static destructors.
//
// Qt Multimedia keeps its sound server connection in a static object whose
// destructor disconnects from PulseAudio without holding the connection's
// lock while the connection's thread still runs. When that thread is busy at
// that moment (a sound stopped just before quitting, a sink going idle),
// libpulse finds its bookkeeping torn and aborts the process, after a clean
// quit. Nothing of ours is left to save by then, so the statics are skipped.
// Builds with the leak checker run it here, where it would have run at exit.
[[noreturn]] void endProcess(int code);

} // namespace tessaly
