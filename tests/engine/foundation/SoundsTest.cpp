/*
 * Follows a sound from a PokerSound or a bid through SoundManager to the AudioOutput that opens
 * and plays its file. SoundsTest puts a FakeAudioOutput into the engine, which records what was
 * opened, played and is still sounding, and it collects the log lines through a Logger observer.
 * One test drives QtAudioOutput with a real media player and skips where nothing can be played.
 * The last test needs no engine and walks the frames of the bundled mp3 files.
 */
#include "engine/foundation/AudioOutput.h"
#include "engine/foundation/Logger.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/PokerSound.h"
#include "engine/foundation/QtAudioOutput.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/SoundManager.h"
#include "engine/foundation/TapticEngine.h"
#include "engine/table/GameSounds.h"
#include "tests/support/EngineFixture.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <QMediaPlayer>
#include <QObject>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// Resource registration must happen outside any namespace.
static void dropBundledResources() { Q_CLEANUP_RESOURCE(tessaly_resources); }
// Has to follow every dropBundledResources() in the same test: the registration is shared by the
// whole process, and later tests read from :/sounds/.
static void restoreBundledResources() { Q_INIT_RESOURCE(tessaly_resources); }

using namespace tessaly;

namespace {

// Records what would be played; a playback reports its end to the output.
class FakeAudioOutput : public AudioOutput {
public:
    // "opened" and "played" are histories that only grow until a test clears them, while "playing"
    // is the present state. The record is shared, so a playback can still write to it after the
    // output itself is gone.
    struct Record {
        QStringList opened;
        QStringList played;
        QStringList playing;
    };

    class FakePlayback : public Playback {
    public:
        FakePlayback(std::shared_ptr<Record> record, QString path) : record_(std::move(record)), path_(std::move(path)) {}
        // Destroying a playback also ends its sound, so a manager that drops one leaves nothing
        // behind in "playing".
        ~FakePlayback() override { stop(); }
        void play() override
        {
            // Takes the path out before adding it again, so a sound restarted while sounding is
            // listed once and moves to the end. Without an earlier play, removeOne finds nothing
            // and does nothing.
            stop();
            record_->played.append(path_);
            record_->playing.append(path_);
        }
        void stop() override { record_->playing.removeOne(path_); }

    private:
        std::shared_ptr<Record> record_;
        QString path_;
    };

    std::unique_ptr<Playback> open(const QString& path) override
    {
        // Noted before the device check, so a failed attempt counts as an opening too.
        record->opened.append(path);
        if (noDevice)
            return nullptr;
        return std::make_unique<FakePlayback>(record, path);
    }

    std::shared_ptr<Record> record = std::make_shared<Record>();
    bool noDevice = false;
};

class SoundsTest : public tessaly::testing::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        install();
    }

    void install()
    {
        settings_ = &engine().provide<Settings>(std::make_unique<Settings>(settingsDir_.filePath("s.json")));
        auto output = std::make_unique<FakeAudioOutput>();
        // Taken before the move, after which the engine owns the output; the raw pointer is good
        // only as long as that engine keeps it.
        output_ = output.get();
        engine().provide<AudioOutput>(std::move(output));
        NotificationCenter::shared().addObserver(
            Logger::notificationName,
            [this](const Notification& n) {
                // Drop the time stamp and class: "[hh:mm:ss] - [Class]: message".
                const QString line = n.userInfo.value(Logger::lineKey).toString();
                // The first "]: " is the one after the class, since the time stamp's bracket is
                // followed by " - ". The 3 skips those characters, so "[10:00:00] - [X]: [Sound]:
                // Played" becomes "[Sound]: Played".
                lines.append(line.mid(line.indexOf(QStringLiteral("]: ")) + 3));
            },
            &guard_);
    }

    // Names come in the order the sounds were started, cut to the part after the last slash:
    // ":/sounds/chip.wav" gives "chip.wav".
    QStringList fileNames() const
    {
        QStringList names;
        for (const QString& path : output_->record->playing)
            names.append(path.section(u'/', -1));
        return names;
    }

    QTemporaryDir settingsDir_;
    Settings* settings_ = nullptr;
    FakeAudioOutput* output_ = nullptr;
    QObject guard_;
    QStringList lines;
};

TEST(PokerSoundTest, FileNamesAndRawValues)
{
    EXPECT_EQ(fileName(PokerSound::bet), "chip.wav");
    EXPECT_EQ(fileName(PokerSound::yourTurn), "waitingover.mp3");
    EXPECT_EQ(fileName(PokerSound::openCashier), "ka-ching.wav");
    EXPECT_EQ(type(PokerSound::timeRunningOut), "wav");
    // The raw value is the file's base name, not the enumerator's, and its case matters.
    EXPECT_EQ(fromRawValue<PokerSound>(u"waitingover"), PokerSound::yourTurn);
    EXPECT_EQ(fromRawValue<PokerSound>(u"yourTurn"), std::nullopt);
    EXPECT_EQ(fromRawValue<PokerSound>(u"Allin"), std::nullopt);
    // The round trip also requires raw values to be unique: if two sounds shared one, the second
    // would come back as the first.
    for (PokerSound sound : allPokerSounds())
        EXPECT_EQ(fromRawValue<PokerSound>(rawValue(sound)), sound);
}

TEST_F(SoundsTest, EverySoundIsBundledAndPlaysWithTwoLogLines)
{
    for (PokerSound sound : allPokerSounds()) {
        lines.clear();
        SoundManager::shared().playSound(sound);
        EXPECT_EQ(lines, QStringList({"[Sound]: Trying to play sound: " + fileName(sound), "[Sound]: Played"}));
        // A single name here also shows that the sound of the previous round was cut off.
        EXPECT_EQ(fileNames(), QStringList{fileName(sound)});
    }
}

TEST_F(SoundsTest, ANewSoundCutsThePreviousOneShort)
{
    SoundManager::shared().playSound(PokerSound::check);
    SoundManager::shared().playSound(PokerSound::fold);
    EXPECT_EQ(fileNames(), QStringList{"fold.mp3"});
    EXPECT_EQ(output_->record->opened.size(), 2);
}

// A media player is a pipeline with threads of its own: each sound gets one,
// the first time it sounds, and plays it from its beginning every time after.
TEST_F(SoundsTest, EachSoundHasOnePlayerMadeTheFirstTimeItSounds)
{
    for (int hand = 0; hand < 3; ++hand) {
        SoundManager::shared().playSound(PokerSound::check);
        SoundManager::shared().playSound(PokerSound::bet);
        SoundManager::shared().playSound(PokerSound::bet);
        TapticEngine::peek();
        TapticEngine::peek();
    }
    // Three files are in use (check, bet and the peek cue), so three openings serve all rounds,
    // while five plays in each of three rounds make 15.
    EXPECT_EQ(output_->record->opened.size(), 3) << output_->record->opened.join(u' ').toStdString();
    EXPECT_EQ(output_->record->played.size(), 15);
    // The bet cut the check short, but the cue did not cut the bet: table sounds and cues each
    // replace only their own kind.
    EXPECT_EQ(fileNames(), (QStringList{"chip.wav", "feedback_peek.wav"}));
}

TEST_F(SoundsTest, MutedPlaysAndLogsNothingAndKeepsThePlayer)
{
    SoundManager::shared().playSound(PokerSound::check);
    const AudioOutput::Playback* before = SoundManager::shared().player();
    settings_->saveMuteSettingsTo(true);
    lines.clear();
    SoundManager::shared().playSound(PokerSound::raise);
    EXPECT_TRUE(lines.isEmpty());
    // Muting refuses the new sound without touching the current one: the player is the same
    // object, and the check is still listed as sounding.
    EXPECT_EQ(SoundManager::shared().player(), before);
    EXPECT_EQ(fileNames(), QStringList{"check.mp3"});
}

TEST_F(SoundsTest, MissingFileIsLoggedAndLeavesThePlayer)
{
    SoundManager::shared().playSound(PokerSound::check);
    const AudioOutput::Playback* before = SoundManager::shared().player();
    lines.clear();
    // A build without its bundled sounds.
    dropBundledResources();
    // The bet has no player yet in this test, so its file must be looked up while the resources
    // are away.
    SoundManager::shared().playSound(PokerSound::bet);
    restoreBundledResources();
    EXPECT_EQ(lines, QStringList({"[Sound]: Trying to play sound: chip.wav", "[Sound]: chip.wav file is not found"}));
    EXPECT_EQ(SoundManager::shared().player(), before);
    EXPECT_EQ(fileNames(), QStringList{"check.mp3"});
}

TEST_F(SoundsTest, FeedbackCuesSoundEvenWhenMuted)
{
    settings_->saveMuteSettingsTo(true);
    SoundManager::shared().playSound(PokerSound::check);
    EXPECT_TRUE(fileNames().isEmpty());
    const struct {
        void (*cue)();
        const char* file;
    } cues[] = {{&TapticEngine::peek, "feedback_peek.wav"},
                {&TapticEngine::cancel, "feedback_cancel.wav"},
                {&TapticEngine::tryAgain, "feedback_try_again.wav"},
                {&TapticEngine::failed, "feedback_failed.wav"}};
    for (const auto& c : cues) {
        lines.clear();
        // The output is still muted here, which playSound above obeyed and the cues do not. They
        // also write no log lines.
        c.cue();
        // Bundled, and each cue cuts the previous one short.
        EXPECT_EQ(fileNames(), QStringList{QString::fromLatin1(c.file)});
        EXPECT_TRUE(lines.isEmpty()) << lines.join(u'\n').toStdString();
    }
    // A cue leaves the table's sound playing.
    settings_->saveMuteSettingsTo(false);
    SoundManager::shared().playSound(PokerSound::fold);
    TapticEngine::peek();
    EXPECT_EQ(fileNames(), (QStringList{"fold.mp3", "feedback_peek.wav"}));
}

TEST_F(SoundsTest, NoAudioDeviceIsSilentNotFatal)
{
    output_->noDevice = true;
    lines.clear();
    SoundManager::shared().playSound(PokerSound::allIn);
    EXPECT_EQ(SoundManager::shared().player(), nullptr);
    // "Played" is logged even though open() returned no playback, so the line is no proof that
    // anything was heard.
    EXPECT_EQ(lines.last(), "[Sound]: Played");
}

TEST_F(SoundsTest, BidsMapToTheirSounds)
{
    const struct {
        BidType bid;
        const char* file; // nullptr: silent
    } rows[] = {
        {BidType::Fold, "fold.mp3"},          {BidType::BidAnte, nullptr},      {BidType::BidSmallBlind, nullptr},
        {BidType::BidBigBlind, nullptr},      {BidType::BidCheck, "check.mp3"}, {BidType::BidBet, "chip.wav"},
        {BidType::BidCall, "chip.wav"},       {BidType::BidRaise, "raise.mp3"}, {BidType::BidAllIn, "allin.mp3"},
        {BidType::BidStraddle, nullptr},      {BidType::BidRock, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(rawValue(row.bid));
        // Cleared for each row because a replay is recorded again even when the player is reused:
        // BidBet and BidCall share chip.wav, and each row must count exactly one play.
        output_->record->played.clear();
        lines.clear();
        GameSounds::shared().playSound(row.bid);
        if (row.file) {
            ASSERT_EQ(output_->record->played.size(), 1);
            EXPECT_TRUE(output_->record->played[0].endsWith(QString("/") + row.file));
        } else {
            EXPECT_TRUE(output_->record->played.isEmpty());
            // A silent bid never gets as far as the "Trying to play" line.
            EXPECT_TRUE(lines.isEmpty());
        }
    }
    // Bids go through the same manager as other table sounds, so muting and cutting short apply to
    // both alike.
    EXPECT_EQ(&GameSounds::shared().manager, &SoundManager::shared());
}

// A sound of silence, long enough to be still sounding when played again.
QString writeLongSound(const QTemporaryDir& dir)
{
    constexpr quint32 rate = 8000;
    // One byte per sample: 8000 a second for 20 seconds makes 160000 bytes. In unsigned 8-bit
    // audio the midpoint 0x80 is silence, not 0.
    const QByteArray samples(int(rate) * 20, char(0x80)); // 8-bit unsigned silence
    QByteArray wav;
    QDataStream out(&wav, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    // Tags are written raw because streaming a C string into a QDataStream would put its length in
    // front.
    out.writeRawData("RIFF", 4);
    // The size counts everything after this field: 4 bytes of "WAVE", 24 of the format chunk and 8
    // of the data chunk's header make 36, so the value here is 160036.
    out << quint32(36 + samples.size());
    out.writeRawData("WAVEfmt ", 8);
    // A 16-byte format chunk: PCM, one channel, the sample rate, the byte rate, bytes per frame
    // and bits per sample. The rate appears twice because a frame is one byte. Each field's width
    // matters, hence the explicit types.
    out << quint32(16) << quint16(1) << quint16(1) << rate << rate << quint16(1) << quint16(8);
    out.writeRawData("data", 4);
    out << quint32(samples.size());
    out.writeRawData(samples.constData(), int(samples.size()));
    const QString path = dir.filePath(QStringLiteral("long.wav"));
    QFile file(path);
    // Any failure gives an empty path, which the caller asserts on. On success the file is closed,
    // and so flushed, when this function returns.
    if (!file.open(QIODevice::WriteOnly) || file.write(wav) != wav.size())
        return {};
    return path;
}

TEST_F(SoundsTest, RealOutputNeverBlocksOrFails)
{
    // Whatever the machine has (a device or none), a player is made or not
    // at once, and a path of nothing makes none.
    QtAudioOutput output;
    EXPECT_EQ(output.open(QString()), nullptr);
    QTemporaryDir dir;
    const QString path = writeLongSound(dir);
    ASSERT_FALSE(path.isEmpty());
    auto playback = output.open(path);
    if (!playback)
        GTEST_SKIP() << "no audio device";
    // Playback does not expose its QMediaPlayer, so it is looked up among the application's
    // descendants, and the last one is taken as the one just made.
    const QList<QMediaPlayer*> players = QCoreApplication::instance()->findChildren<QMediaPlayer*>();
    ASSERT_FALSE(players.isEmpty());
    QMediaPlayer* player = players.last();
    QList<QMediaPlayer::PlaybackState> states;
    QObject::connect(player, &QMediaPlayer::playbackStateChanged, player,
                     [&states](QMediaPlayer::PlaybackState state) { states << state; });

    playback->play();
    // Waits for the position to move as well as for the state, so that the sound is really under
    // way before it is interrupted. qWaitFor keeps the event loop running meanwhile.
    if (!QTest::qWaitFor([&] { return player->playbackState() == QMediaPlayer::PlayingState && player->position() > 0; }))
        GTEST_SKIP() << "the media backend plays nothing here: " << player->errorString().toStdString();

    // Stopping a stream on a sound server waits for it to drain: a sound
    // played again while it sounds, cut short, and played once more never
    // goes through a stop.
    states.clear();
    playback->play();
    EXPECT_EQ(player->playbackState(), QMediaPlayer::PlayingState);
    playback->stop();
    // stop() on the playback shows up as a pause of the media player, which is how the sound ends
    // without the stream being stopped.
    EXPECT_EQ(player->playbackState(), QMediaPlayer::PausedState);
    playback->play();
    EXPECT_EQ(player->playbackState(), QMediaPlayer::PlayingState);
    EXPECT_FALSE(states.contains(QMediaPlayer::StoppedState)) << states.size() << " changes of state";
    // "states" was declared later than the playback and would be destroyed before it. Releasing
    // the playback here means that a state change during its teardown still finds the list alive.
    playback.reset();
}

// Each frame header of a bundled mp3, read from the first frame sync to the
// end: MPEG-1 Layer III at 44.1 kHz. At 22.05 kHz the files were MPEG-2,
// whose first frame lay inside the encoder's delay and reached GStreamer's
// decoder as a frame of nothing (a "size > 0" assertion at every sound).
TEST(BundledSoundsTest, TheBundledMp3SoundsAreMpeg1LayerThreeSoNoFrameDecodesToNothing)
{
    // Indexed by the top four bits of the third header byte. The entries 0 and 15 hold 0, which
    // the assertion below rejects, so the loop always moves forward.
    static constexpr int kbps[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    int mp3s = 0;
    for (PokerSound sound : allPokerSounds()) {
        if (type(sound) != QLatin1String("mp3"))
            continue;
        ++mp3s;
        SCOPED_TRACE(fileName(sound).toStdString());
        QFile file(QStringLiteral(":/sounds/") + fileName(sound));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        qsizetype at = 0;
        // Skips an ID3v2 tag. Its size is stored in four bytes of seven bits each and leaves out
        // the 10-byte header: bytes 0, 0, 2, 1 give 2 * 128 + 1 = 257, so the first frame is at
        // 267.
        if (bytes.startsWith("ID3") && bytes.size() > 10)
            at = 10 + ((bytes[6] & 0x7f) << 21 | (bytes[7] & 0x7f) << 14 | (bytes[8] & 0x7f) << 7 | (bytes[9] & 0x7f));
        int frames = 0;
        while (at + 4 <= bytes.size()) {
            const auto byte = [&](qsizetype i) { return quint8(bytes[at + i]); };
            // The sync is eleven set bits, all of the first byte and the top three of the second.
            // These checks are fatal because a wrong offset would make every later header
            // meaningless.
            ASSERT_EQ(byte(0), 0xff) << "frame " << frames << " at " << at;
            ASSERT_EQ(byte(1) & 0xe0, 0xe0) << "frame " << frames;
            EXPECT_EQ((byte(1) >> 3) & 3, 3) << "MPEG-1, frame " << frames;
            EXPECT_EQ((byte(1) >> 1) & 3, 1) << "Layer III, frame " << frames;
            ASSERT_EQ((byte(2) >> 2) & 3, 0) << "44.1 kHz, frame " << frames;
            const int bitrate = kbps[byte(2) >> 4];
            ASSERT_GT(bitrate, 0) << "frame " << frames;
            // Length of a frame in bytes, rounded down, plus one if the padding bit is set. A
            // third byte of 0x92 has index 9, so 128 kbit/s: 144000 * 128 / 44100 gives 417, and
            // the padding makes it 418.
            at += 144000 * bitrate / 44100 + ((byte(2) >> 1) & 1);
            ++frames;
        }
        // The loop ends when fewer than four bytes remain, so a cut-off frame or stray bytes at
        // the end show up only in this comparison.
        EXPECT_EQ(at, bytes.size()) << "the last frame is whole";
        EXPECT_GE(frames, 10);
    }
    // Guards against a loop that skipped everything; adding or converting an mp3 sound means
    // changing this count.
    EXPECT_EQ(mp3s, 7);
}

} // namespace
