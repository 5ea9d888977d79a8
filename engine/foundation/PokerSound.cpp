/*
 * Maps each table sound to its file name parts and back through one constant table. Case to text
 * indexes the table, text to case scans it, and fileName joins both parts.
 */
#include "engine/foundation/PokerSound.h"

namespace tessaly {

namespace {

struct Entry {
    PokerSound sound;
    const char16_t* raw;
    const char16_t* type;
};

constexpr Entry entries[] = {
    {PokerSound::allIn, u"allin", u"mp3"},
    {PokerSound::check, u"check", u"mp3"},
    {PokerSound::bet, u"chip", u"wav"},
    {PokerSound::raise, u"raise", u"mp3"},
    {PokerSound::fold, u"fold", u"mp3"},
    {PokerSound::whenYouWinPot, u"WhenYouWinPot", u"mp3"},
    {PokerSound::openCashier, u"ka-ching", u"wav"},
    {PokerSound::timeRunningOut, u"TimeRunning", u"wav"},
    {PokerSound::timeBank, u"timeBank", u"mp3"},
    {PokerSound::yourTurn, u"waitingover", u"mp3"},
};
// Checks the number of rows only; their order has to be kept by hand.
static_assert(std::size(entries) == pokerSoundCount);

const Entry& entryOf(PokerSound sound)
{
    // Rows must follow the enum's order, as nothing here compares the row with the sound: bet has
    // the value 2 and finds "chip" and "wav".
    return entries[static_cast<std::size_t>(sound)];
}

} // namespace

const std::array<PokerSound, pokerSoundCount>& allPokerSounds()
{
    // Built once, on the first call, and shared by reference afterwards.
    static const auto all = [] {
        std::array<PokerSound, pokerSoundCount> cases{};
        for (std::size_t i = 0; i < cases.size(); ++i)
            cases[i] = entries[i].sound;
        return cases;
    }();
    return all;
}

QString rawValue(PokerSound sound)
{
    return QString::fromUtf16(entryOf(sound).raw);
}

QString type(PokerSound sound)
{
    return QString::fromUtf16(entryOf(sound).type);
}

QString fileName(PokerSound sound)
{
    return rawValue(sound) + u'.' + type(sound);
}

template <>
std::optional<PokerSound> fromRawValue<PokerSound>(QStringView text)
{
    for (const Entry& entry : entries) {
        if (text == QStringView(entry.raw))
            return entry.sound;
    }
    return std::nullopt;
}

} // namespace tessaly
