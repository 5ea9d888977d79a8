#pragma once

#include "engine/foundation/JsonReader.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <QMetaType>

namespace tessaly {

// One row of the cashier history.
class Transaction {
public:
    explicit Transaction(const JsonReader& json);

    bool isPending() const { return status == 2; }
    // The cancel request names only a currency, and the server cancels the
    // player's pending withdrawal in it: only such a row offers it.
    bool isPendingWithdrawal() const;
    // The kind's words, a blank, then the extra information. A kind this
    // client does not know shows only the extra information.
    QString descriptionText() const;
    // "MM/dd/yyyy, HH:mm" in the device's time zone; "Invalid date." without one.
    QString getDateString() const;
    // The amount in its currency with the symbol unless the skin hides it;
    // empty for a currency the skin does not know.
    QString getMoney() const;
    QString getStatus() const;

    std::optional<QDateTime> date;
    bool deposit = false;
    // Server units of the currency.
    qint64 amount = 0;
    qint64 currency = 0;
    qint64 status = 0;
    qint64 type = 0;
    QString extraInfo;
};

} // namespace tessaly

Q_DECLARE_METATYPE(QList<tessaly::Transaction>)
