/*
 * Plays sound files on two independent channels, one for table sounds and one for interface cues.
 * Both resolve a file name to a path and hand it to playWith, which opens a playback once, stops
 * the channel's previous one and starts the new one. The manager owns every playback; player_ and
 * feedbackPlayer_ only point at the last one used.
 */
#include "engine/foundation/SoundManager.h"

#include "engine/foundation/Engine.h"
#include "engine/foundation/Logger.h"
#include "engine/foundation/QtAudioOutput.h"
#include "engine/foundation/Settings.h"

namespace tessaly {

SoundManager::SoundManager(Engine& engine) : engine_(engine) {}

SoundManager::~SoundManager() = default;

SoundManager& SoundManager::shared()
{
    return Engine::current().service<SoundManager>();
}

// An output already installed in the engine is used first; the Qt one is created only when none is
// found.
AudioOutput& SoundManager::output()
{
    if (AudioOutput* installed = engine_.find<AudioOutput>())
        return *installed;
    return engine_.provide<AudioOutput>(std::make_unique<QtAudioOutput>());
}

const QString& SoundManager::pathOf(PokerSound sound)
{
    // An empty path is kept too, so a file that was not found is not looked up again.
    std::optional<QString>& path = paths_[static_cast<std::size_t>(sound)];
    if (!path)
        path = engine_.resources().path(QStringLiteral("sounds/") + fileName(sound));
    return *path;
}

void SoundManager::playSound(PokerSound sound)
{
    if (Settings::shared().isMuted())
        return;
    // A sound goes with every action at every table: the lines of the log are
    // only written out when somebody keeps it.
    const bool logging = logKept();
    if (logging)
        debugPrintPretty(this, QStringLiteral("[Sound]: Trying to play sound: ") + fileName(sound));
    const QString& path = pathOf(sound);
    if (path.isEmpty()) {
        if (logging)
            debugPrintPretty(this, QStringLiteral("[Sound]: ") + fileName(sound) + QStringLiteral(" file is not found"));
        return;
    }
    playWith(players_[static_cast<std::size_t>(sound)], path, player_);
    if (logging)
        debugPrintPretty(this, QStringLiteral("[Sound]: Played"));
}

void SoundManager::playFeedback(const QString& fileName)
{
    const QString path = engine_.resources().path(QStringLiteral("sounds/") + fileName);
    if (path.isEmpty()) {
        debugPrintPretty(this, QStringLiteral("[Sound]: ") + fileName + QStringLiteral(" file is not found"));
        return;
    }
    playWith(feedbackPlayers_[fileName], path, feedbackPlayer_);
}

void SoundManager::playWith(std::unique_ptr<AudioOutput::Playback>& made, const QString& path,
                            AudioOutput::Playback*& last)
{
    // Without a device none is made, and the next sound asks again.
    if (!made)
        made = output().open(path);
    // A sound that follows itself is not stopped, only told to play again.
    if (last && last != made.get())
        last->stop();
    // If no playback could be opened, the channel's pointer becomes null after the previous sound
    // was stopped.
    last = made.get();
    if (last)
        last->play();
}

} // namespace tessaly
