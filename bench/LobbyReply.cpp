/*
 * Generates lobby JSON from seeded random numbers. A list reply makes one generator and hands it
 * by reference through each entry in turn, so every draw depends on the ones before it; adding,
 * removing or moving a draw changes the rest of that entry and the entries after it. A live update
 * frame starts a generator of its own. No generator outlives its call, so calls do not influence
 * one another.
 */
#include "bench/LobbyReply.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <array>
#include <random>

namespace tessaly::bench {

namespace {

const char* const cities[] = {"Paris", "Lagos", "Quito", "Oslo", "Kyoto", "Lima", "Porto", "Riga", "Tunis", "Perth"};
const char* const kinds[] = {"Hold'em", "Omaha", "Omaha Hi-Lo", "Short Deck", "Stud", "Mixed"};

// The index alone fixes the id, the game model and the number in the name, while the generator
// fills in the varying values. Ids run without gaps from 100000, which lets the live burst address
// cash tables as 100000 plus a multiple of four.
QJsonObject entry(int index, std::mt19937& random)
{
    // Both bounds are inclusive, so an index into a four-element array is drawn with pick(0, 3).
    // Changing the length of such an array means changing its bound too.
    const auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    static const int models[] = {1, 2, 4, 16};
    // Index 0 gives 1, index 1 gives 2, index 2 gives 4, index 3 gives 16, and index 4 starts over
    // at 1. The index must not be negative.
    const int model = models[index % 4];
    const int seats = (std::array{2, 6, 9, 10})[pick(0, 3)];
    // A power of two from 1 to 4096; the other amounts scale with it.
    const qint64 blind = qint64(1) << pick(0, 12);
    QJsonObject e{
        {QStringLiteral("Id"), 100000 + index},
        {QStringLiteral("Type"), model},
        {QStringLiteral("Name"), QStringLiteral("%1 %2 %3").arg(QLatin1String(cities[pick(0, 9)]),
                                                               QLatin1String(kinds[pick(0, 5)]))
                                     .arg(index)},
        {QStringLiteral("Variant2"), pick(0, 12)},
        {QStringLiteral("Limit"), (std::array{0, 1, 2, 4})[pick(0, 3)]},
        {QStringLiteral("MaxPlayers"), seats},
        {QStringLiteral("MinPlayers"), 2},
        {QStringLiteral("PlayerCount"), pick(0, seats)},
        {QStringLiteral("Currency"), pick(1, 3)},
        {QStringLiteral("IsFast"), pick(0, 3) == 0},
        {QStringLiteral("Status"), pick(0, 2)},
        {QStringLiteral("Color"), pick(0, 5)},
        {QStringLiteral("IdSkin"), 12},
    };
    // Cash tables return here, so they carry none of the tournament fields below.
    if (model == 1) {
        e.insert(QStringLiteral("Blind"), blind);
        // Either no ante or a quarter of the blind in whole numbers: a blind of 8 gives 2, while 1
        // and 2 give 0.
        e.insert(QStringLiteral("Ante"), pick(0, 1) * blind / 4);
        e.insert(QStringLiteral("WaitingList"), pick(0, 4));
        e.insert(QStringLiteral("AveragePot"), blind * pick(2, 40));
        e.insert(QStringLiteral("TakeSeatMin"), 20);
        e.insert(QStringLiteral("TakeSeatMax"), 100);
        e.insert(QStringLiteral("TakeSeatDefault"), 100);
        e.insert(QStringLiteral("HouseFeePercentage"), 4.5);
        e.insert(QStringLiteral("IsAccessLimited"), pick(0, 9) == 0);
        e.insert(QStringLiteral("HasPassword"), pick(0, 19) == 0);
        e.insert(QStringLiteral("IsStraddle"), pick(0, 4) == 0);
        e.insert(QStringLiteral("CanTip"), true);
        e.insert(QStringLiteral("ImSitOnTheTable"), false);
        return e;
    }
    e.insert(QStringLiteral("TournamentStartupChips"), 1500 * pick(1, 10));
    e.insert(QStringLiteral("EntryFee"), blind * 100);
    e.insert(QStringLiteral("BlindStart"), blind);
    e.insert(QStringLiteral("PeriodDuration"), pick(3, 15));
    e.insert(QStringLiteral("Status2"), pick(1, 5));
    e.insert(QStringLiteral("NbPlayerRegistered"), pick(0, 500));
    e.insert(QStringLiteral("NbPlayersActive"), pick(0, 500));
    e.insert(QStringLiteral("TournamentNbSeatsPerTable"), seats);
    e.insert(QStringLiteral("PrizeGuaranteed"), pick(0, 1) * blind * 10000);
    e.insert(QStringLiteral("ImRegistered"), pick(0, 9) == 0);
    e.insert(QStringLiteral("ImEliminated"), false);
    e.insert(QStringLiteral("StartIn"), pick(0, 86400));
    // Days 10 to 28 and hours 10 to 23 have two digits without padding and always form a valid
    // December date.
    e.insert(QStringLiteral("DateStarting"), QStringLiteral("2026-12-%1T%2:00:00").arg(pick(10, 28)).arg(pick(10, 23)));
    e.insert(QStringLiteral("Description"), QStringLiteral("Daily %1 with %2 chips").arg(index).arg(1500));
    if (model == 4) {
        e.insert(QStringLiteral("LateRegistrationPeriod"), pick(0, 12));
        e.insert(QStringLiteral("ReBuyNbLimit"), pick(0, 3));
        e.insert(QStringLiteral("ReBuyPeriod"), pick(0, 6));
        e.insert(QStringLiteral("RebuyFee"), blind * 100);
        e.insert(QStringLiteral("HasAddOn"), pick(0, 1) == 1);
        e.insert(QStringLiteral("AddOnFee"), blind * 100);
        e.insert(QStringLiteral("Bounty"), pick(0, 3) == 0 ? 25 : 0);
        e.insert(QStringLiteral("RegistrationsStartIn"), pick(0, 3600));
        e.insert(QStringLiteral("Freeroll"), pick(0, 19) == 0);
    }
    if (model == 16)
        e.insert(QStringLiteral("SpinNGoMultiplier"), (std::array{2, 5, 10, 100})[pick(0, 3)]);
    return e;
}

} // namespace

QByteArray lobbyReply(const QString& kind, int count, unsigned seed)
{
    std::mt19937 random(seed);
    QJsonArray entries;
    for (int i = 0; i < count; ++i)
        entries.append(entry(i, random));
    // The kind is both the value of Response and the key of the list. A count of zero or less
    // leaves an empty array under that key.
    return QJsonDocument(QJsonObject{{QStringLiteral("Response"), kind}, {kind, entries}})
        .toJson(QJsonDocument::Compact);
}

QByteArray liveLobbyRingFrame(qint64 tableId, unsigned seed)
{
    // Seeded afresh in each call, so the counts depend on the seed and not on the table id; a
    // burst varies them by passing a new seed for every frame.
    std::mt19937 random(seed);
    const auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const QJsonObject record{
        {QStringLiteral("IdTable"), tableId},     {QStringLiteral("NbPlayers"), pick(0, 9)},
        {QStringLiteral("AveragePot"), pick(0, 5000)}, {QStringLiteral("PlayerFlop"), pick(0, 100)},
        {QStringLiteral("HandPerHour"), pick(20, 90)}, {QStringLiteral("WaitingList"), pick(0, 4)},
    };
    return QJsonDocument(QJsonObject{{QStringLiteral("Response"), QStringLiteral("LiveLobbyRing")},
                                     {QStringLiteral("LiveLobbyRing"), record}})
        .toJson(QJsonDocument::Compact);
}

} // namespace tessaly::bench
