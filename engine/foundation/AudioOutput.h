#pragma once

#include <QString>

#include <memory>

namespace tessaly {

// Where sound effects are played. The engine uses the platform's audio
// (QtAudioOutput) unless the application or a test installs another one with
// engine.provide<AudioOutput>(…).
class AudioOutput {
public:
    // One sound's player, made once and played again and again; destroying
    // it stops the sound.
    class Playback {
    public:
        virtual ~Playback() = default;
        // From the sound's beginning, cutting short what it was playing.
        virtual void play() = 0;
        virtual void stop() = 0;
    };

    virtual ~AudioOutput() = default;

    // A player for the file at path (a resource path ":/…" or a file);
    // nothing when no player can be made (no audio device, for instance).
    virtual std::unique_ptr<Playback> open(const QString& path) = 0;
};

} // namespace tessaly
