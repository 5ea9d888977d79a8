#pragma once

#include "engine/foundation/JsonReader.h"

#include <QList>
#include <QString>
#include <QtGlobal>

namespace tessaly {

// A currency the server announces. Amounts travel as integer units of
// 1/multiplier of their currency.
struct Currency {
    static constexpr qint64 tournamentId = 8;

    qint64 id = 0;
    QString code;
    QString name;
    // The sign written after an amount.
    QString symbol;
    // Server units per whole currency unit (100 for cents); 0 when the server
    // sent none.
    qint64 multiplier = 0;
    // How many decimals amounts of this currency show.
    qint64 decimalsVisible = 0;
    // The server's flag on where the sign goes; kept with the record.
    bool symbolAfter = false;
    QString iso;

    // One element of the server's currency list ("Symbol", "SymbolAfter",
    // "Id", "Code", "Multiplier", "NbDecimalVisible", "Name", "Iso"); missing
    // keys take the defaults above. The current skin's club names apply.
    static Currency fromJson(const JsonReader& json);

    // The pseudo-currency of tournament chips: id 8, multiplier 1, no decimals.
    static Currency tournamentCurrency();

    // Operators of skin 9999 run clubs: every currency's code and ISO become
    // "Club", and those of currency 6 "World".
    void applyClubNames(bool clubNames);

    bool isTourney() const { return id == tournamentId; }

    friend bool operator==(const Currency&, const Currency&) = default;
};

// The list in the same order without the tournament pseudo-currency.
QList<Currency> withoutTourney(const QList<Currency>& currencies);

} // namespace tessaly
