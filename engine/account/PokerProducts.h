#pragma once

#include "engine/account/IAPHelper.h"

#include <QSet>
#include <QString>

#include <memory>

namespace tessaly {

class Engine;

// The six chip packages on sale and the one IAPHelper that sells them.
class PokerProducts {
public:
    static inline const QString hundreadThousand = QStringLiteral("com.100k.chips");
    static inline const QString oneMilion = QStringLiteral("com.1m.chips");
    static inline const QString threeHalfMilion = QStringLiteral("com.3.5m.chips");
    static inline const QString twentyMilion = QStringLiteral("com.20m.chips");
    static inline const QString eightyFiveMillion = QStringLiteral("com.85m.chips");
    static inline const QString oneHundreadFiftyFiveMilion = QStringLiteral("com.155m.chips");

    // Sells through the store the engine was given, or UnavailableStore.
    explicit PokerProducts(Engine& engine);

    static IAPHelper& store();

private:
    static QSet<QString> productIdentifiers();

    std::unique_ptr<IAPHelper> helper_;
};

} // namespace tessaly
