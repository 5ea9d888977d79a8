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

void SoundManager::playSound(PokerSound sound)
{
    if (Settings::shared().isMuted())
        return;
    const QString file = fileName(sound);
    debugPrintPretty(this, QStringLiteral("[Sound]: Trying to play sound: ") + file);
    const QString path = engine_.resources().path(QStringLiteral("sounds/") + file);
    if (path.isEmpty()) {
        debugPrintPretty(this, QStringLiteral("[Sound]: ") + file + QStringLiteral(" file is not found"));
        return;
    }
    // Replacing the playback stops the sound still playing.
    player_ = output().open(path);
    if (player_)
        player_->play();
    debugPrintPretty(this, QStringLiteral("[Sound]: Played"));
}

} // namespace tessaly
