#pragma once

#include "engine/foundation/AudioOutput.h"

namespace tessaly {

// Qt Multimedia's media player on the default audio device. Without a device
// no player is made, so a machine without sound stays silent and nothing
// fails. Nobody waits for a sound to end: a playback lives until it is
// replaced.
class QtAudioOutput : public AudioOutput {
public:
    std::unique_ptr<Playback> open(const QString& path) override;
};

} // namespace tessaly
