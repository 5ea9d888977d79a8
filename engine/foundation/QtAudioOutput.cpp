#include "engine/foundation/QtAudioOutput.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QPointer>
#include <QUrl>

namespace tessaly {

namespace {

// The player belongs to the application object, not to the playback: the
// engine keeps its sounds' players for as long as it lives, which can be
// after the application and its audio backend are gone, and a media player
// destroyed then tears down a sound server connection that no longer runs.
class MediaPlayback : public AudioOutput::Playback {
public:
    MediaPlayback(const QAudioDevice& device, const QUrl& source)
        : player_(new QMediaPlayer(QCoreApplication::instance()))
    {
        player_->setAudioOutput(new QAudioOutput(device, player_));
        player_->setSource(source);
    }
    ~MediaPlayback() override
    {
        if (player_) {
            player_->stop();
            // The media backend's decoder calls the player back as its pads
            // go: emptied first, it goes while the player is whole, not
            // from the player's destructor (a crash at a table's or the
            // client's end).
            player_->setSource(QUrl());
            delete player_;
        }
    }

    // A sound server (PulseAudio) makes stop() wait for the stream to drain,
    // up to a second on the main thread at every chip sound: a sound still
    // sounding starts over where it is, and one cut short only pauses.
    void play() override
    {
        if (!player_)
            return;
        if (player_->playbackState() != QMediaPlayer::StoppedState)
            player_->setPosition(0);
        if (player_->playbackState() != QMediaPlayer::PlayingState)
            player_->play();
    }
    void stop() override
    {
        if (player_ && player_->playbackState() == QMediaPlayer::PlayingState)
            player_->pause();
    }

private:
    QPointer<QMediaPlayer> player_;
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
