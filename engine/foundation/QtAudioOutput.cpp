#include "engine/foundation/QtAudioOutput.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

namespace tessaly {

namespace {

class MediaPlayback : public AudioOutput::Playback {
public:
    MediaPlayback(const QAudioDevice& device, const QUrl& source) : output_(device)
    {
        player_.setAudioOutput(&output_);
        player_.setSource(source);
    }
    ~MediaPlayback() override { player_.stop(); }

    void play() override
    {
        // Stopped, the player is back at the sound's beginning.
        player_.stop();
        player_.play();
    }
    void stop() override { player_.stop(); }

private:
    QAudioOutput output_;
    QMediaPlayer player_;
};

QUrl sourceOf(const QString& path)
{
    if (path.startsWith(u':'))
        return QUrl(QStringLiteral("qrc") + path);
    return QUrl::fromLocalFile(path);
}

} // namespace

std::unique_ptr<AudioOutput::Playback> QtAudioOutput::open(const QString& path)
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull() || path.isEmpty())
        return nullptr;
    return std::make_unique<MediaPlayback>(device, sourceOf(path));
}

} // namespace tessaly
