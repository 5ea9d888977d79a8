/*
 * Maps each interface cue to its own sound file and plays it through the shared SoundManager's
 * feedback channel, so a new cue cuts the previous one short.
 */
#include "engine/foundation/TapticEngine.h"

#include "engine/foundation/SoundManager.h"

namespace tessaly {

void TapticEngine::peek()
{
    SoundManager::shared().playFeedback(QStringLiteral("feedback_peek.wav"));
}

void TapticEngine::cancel()
{
    SoundManager::shared().playFeedback(QStringLiteral("feedback_cancel.wav"));
}

void TapticEngine::tryAgain()
{
    SoundManager::shared().playFeedback(QStringLiteral("feedback_try_again.wav"));
}

void TapticEngine::failed()
{
    SoundManager::shared().playFeedback(QStringLiteral("feedback_failed.wav"));
}

} // namespace tessaly
