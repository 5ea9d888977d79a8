/*
 * Checks a table snapshot against what the game allows and answers with text: an empty string
 * means sound, otherwise the problems found are joined by commas. The amount check works on one
 * value and returns at its first failure, while the snapshot check goes on through the seats,
 * board and pots to report them together. The card limits come from the variant.
 */
#include "engine/table/TableBounds.h"

#include "engine/foundation/JsonElements.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace tessaly {

QString amountProblem(const char* key, const JsonReader& value, bool owned)
{
    if (value.isNull())
        return {};
    // true, a list or an object reads as some number, and is none.
    if (!value.isNumber() && !value.isString())
        return QStringLiteral("%1 %2 is not an amount").arg(QLatin1StringView(key), value.toText());
    const double d = value.toDouble();
    // A number sent as text is tested as a double: "12.5" fails on its fraction, "nan" on
    // isfinite, and 2^63 or more because no qint64 holds it.
    const bool whole = value.isNumber() ? value.toWholeNumber().has_value()
                                        : std::isfinite(d) && d == std::trunc(d) && std::abs(d) < 0x1p63;
    if (!whole)
        return QStringLiteral("%1 %2 is not a whole amount").arg(QLatin1StringView(key), value.toText());
    // -1 passes as the mark for none, while -2 is refused.
    if (d < -1)
        return QStringLiteral("%1 %2 is negative").arg(QLatin1StringView(key), value.toText());
    if (owned && d > double(largestAmount))
        return QStringLiteral("%1 %2 is past the money range").arg(QLatin1StringView(key), value.toText());
    return {};
}

int mostHoleCards(std::optional<Variant2> variant)
{
    using V = Variant2;
    // An unknown variant is treated as V::all and so gets the widest limit, 7, rather than being
    // refused.
    switch (variant.value_or(V::all)) {
    case V::TexasHoldEm:
    case V::TexasHoldEmRock:
    case V::CapTexasHoldEm:
        return 2;
    case V::Omaha:
    case V::OmahaHiLo:
    case V::CapOmaha:
    case V::Badugi:
        return 4;
    case V::Omaha5:
    case V::Omaha5HiLo:
    case V::CapOmaha5:
    case V::TripleDraw:
    case V::Badeucey:
        return 5;
    case V::Omaha6:
    case V::CapOmaha6:
    case V::TriOmaha:
        return 6;
    case V::Omaha7:
    case V::SevenStud:
    case V::SevenStudHiLo:
    case V::Razz:
    case V::all:
    case V::MixTable:
        return 7;
    }
    // Reached for an enum value that no case names; it gets the widest limit too.
    return 7;
}

int mostBoardCards(std::optional<Variant2> variant)
{
    using V = Variant2;
    switch (variant.value_or(V::all)) {
    case V::TripleDraw:
    case V::Badugi:
    case V::Badeucey:
        return 0;
    // Seven players left in the stud hand share one last card.
    case V::SevenStud:
    case V::SevenStudHiLo:
    case V::Razz:
        return 1;
    default:
        return 5;
    }
}

QString unsoundSnapshot(const JsonReader& info, std::optional<Variant2> variant)
{
    QStringList problems;
    const JsonReader seats = info["Players"];
    if (!seats.isNull() && !seats.isArray())
        problems << QStringLiteral("its seats %1 are not a list").arg(seats.toText());
    qsizetype seatCount = 0;
    forEachElement(seats, [&](const JsonReader& seat) {
        // Counted before the checks, so the messages name seats from 0 and the total serves the
        // pot limit below.
        const qsizetype index = seatCount++;
        for (const char* key : {"Money", "MoneyBid", "MoneyBidTotal"})
            if (QString problem = amountProblem(key, seat[key], true); !problem.isEmpty())
                problems << QStringLiteral("seat %1: %2").arg(index).arg(problem);
        const qsizetype cards = seat["Cards"].toList().size();
        if (cards > mostHoleCards(variant))
            problems << QStringLiteral("seat %1 holds %2 cards").arg(index).arg(cards);
    });
    const qsizetype board = info["PublicCards"].toList().size();
    if (board > mostBoardCards(variant))
        problems << QStringLiteral("%1 cards on the board").arg(board);
    // Each pot past the main one is a player's all in: no more than the seats.
    const qsizetype pots = info["PotsDetails"].toList().size();
    // With no seats listed one pot still passes; with three seats, three pass and four do not.
    if (pots > std::max<qsizetype>(seatCount, 1))
        problems << QStringLiteral("%1 pots for %2 seats").arg(pots).arg(seatCount);
    return problems.join(QStringLiteral(", "));
}

} // namespace tessaly
