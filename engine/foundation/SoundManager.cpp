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

AudioOutput& SoundManager::output()
{
    if (AudioOutput* installed = engine_.find<AudioOutput>())
        return *installed;
    return engine_.provide<AudioOutput>(std::make_unique<QtAudioOutput>());
}

const QString& SoundManager::pathOf(PokerSound sound)
{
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
    // Replacing the playback stops the sound still playing.
    player_ = output().open(path);
    if (player_)
        player_->play();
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
    feedbackPlayer_ = output().open(path);
    if (feedbackPlayer_)
        feedbackPlayer_->play();
}

} // namespace tessaly
