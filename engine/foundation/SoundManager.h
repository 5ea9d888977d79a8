#pragma once

#include "engine/foundation/AudioOutput.h"
#include "engine/foundation/PokerSound.h"

#include <QString>

#include <array>
#include <memory>
#include <optional>

namespace tessaly {

class Engine;

// Plays the table's sound effects unless the player muted them. One effect
// sounds at a time: a new one cuts the previous one short.
class SoundManager {
public:
    explicit SoundManager(Engine& engine);
    ~SoundManager();
    static SoundManager& shared();

    // Never fails towards the caller: a missing file or device is logged or
    // silent.
    void playSound(PokerSound sound);

    // A feedback cue of the interface (a file of the bundle's sounds): it
    // sounds whether or not the player muted the table's sounds, and cuts
    // the previous cue short, not a table sound.
    void playFeedback(const QString& fileName);

    // The playback of the last sound started; null at first.
    const AudioOutput::Playback* player() const { return player_.get(); }

private:
    AudioOutput& output();
    // Where the file of a sound is, found once.
    const QString& pathOf(PokerSound sound);

    Engine& engine_;
    std::array<std::optional<QString>, pokerSoundCount> paths_;
    std::unique_ptr<AudioOutput::Playback> player_;
    std::unique_ptr<AudioOutput::Playback> feedbackPlayer_;
};

} // namespace tessaly
