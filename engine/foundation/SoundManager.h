#pragma once

#include "engine/foundation/AudioOutput.h"
#include "engine/foundation/PokerSound.h"

#include <QString>

#include <array>
#include <map>
#include <memory>
#include <optional>

namespace tessaly {

class Engine;

// Plays the table's sound effects unless the player muted them. One effect
// sounds at a time: a new one cuts the previous one short. Each sound has one
// player, made the first time it sounds: making a media player (a pipeline
// and its threads) for every action at every table cost more than the sound.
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
    const AudioOutput::Playback* player() const { return player_; }

private:
    AudioOutput& output();
    // Plays the file with its own player (made now if need be) after
    // stopping the one that played last; that one becomes this player.
    void playWith(std::unique_ptr<AudioOutput::Playback>& made, const QString& path,
                  AudioOutput::Playback*& last);
    // Where the file of a sound is, found once.
    const QString& pathOf(PokerSound sound);

    Engine& engine_;
    std::array<std::optional<QString>, pokerSoundCount> paths_;
    std::array<std::unique_ptr<AudioOutput::Playback>, pokerSoundCount> players_;
    std::map<QString, std::unique_ptr<AudioOutput::Playback>> feedbackPlayers_;
    AudioOutput::Playback* player_ = nullptr;
    AudioOutput::Playback* feedbackPlayer_ = nullptr;
};

} // namespace tessaly
