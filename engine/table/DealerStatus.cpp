/*
 * Works out picture addresses for the dealer tips by editing the current address as text, so
 * nothing is fetched or stored here.
 */
#include "engine/table/DealerStatus.h"

#include <QStringList>

#include <limits>

namespace tessaly {

DealerStatus::DealerStatus(const JsonReader& json)
    : tableID(json["IdTable"].toInt())
    , url(json["Text"].toText())
    , value(json["Value"].toInt())
    , value2(json["Value2"].toInt())
    , value3(json["Value3"].toInt())
    , idPlayer(json["IdPlayer"].toInt())
{
}

// With ".../d4/3.png" the last piece is "3.png" and the folder "d4"; dealer 4 wraps to 1, giving
// ".../d1/0.png".
QString DealerStatus::getNextDealerImageURL() const
{
    QString address = url.value_or(QString());
    const QStringList pieces = address.split(u'/', Qt::SkipEmptyParts);
    if (pieces.size() < 2)
        return address;
    const QString last = pieces.last();
    const QString folder = pieces.at(pieces.size() - 2);
    if (folder.isEmpty() || !folder.back().isDigit())
        return address;
    const int dealer = folder.back().digitValue();
    const int next = dealer == 4 ? 1 : dealer + 1;
    address.replace(last, QStringLiteral("0.png"));
    address.replace(folder, QStringLiteral("d") + QString::number(next));
    return address;
}

QString DealerStatus::goToNextLevel() const
{
    QString address = url.value_or(QString());
    // The lowest qint64 is refused because subtracting 1 from it below would overflow.
    if (!value || *value == std::numeric_limits<qint64>::min())
        return address;
    const QString png = QStringLiteral(".png");
    // With value 3, "2.png" becomes "3.png"; an address without the preceding number comes back
    // unchanged.
    return address.replace(QString::number(*value - 1) + png, QString::number(*value) + png);
}

} // namespace tessaly
