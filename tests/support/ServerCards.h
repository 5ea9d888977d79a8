#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace tessaly::testing {

// Cards as the server writes them, from a short text: "As Kd 7c" is the
// ace of spades, the king of diamonds and the seven of clubs.
inline QJsonArray serverCards(const QString& text)
{
    QJsonArray list;
    for (const QString& card : text.split(u' ', Qt::SkipEmptyParts)) {
        const int rank = int(QStringLiteral("23456789TJQKA").indexOf(card.at(0))) + 2;
        const int suit = int(QStringLiteral("hdcs").indexOf(card.at(1)));
        list.append(QJsonObject{{"Number", rank}, {"Suit", suit}});
    }
    return list;
}

} // namespace tessaly::testing
