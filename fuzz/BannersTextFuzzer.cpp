// The "Banners" text of the site settings, inside a "Settings" reply on a
// checked-in session, then the rotation for a few minutes: never a crash,
// and each place's index stays inside that place's banners.
#include "engine/lobby/BannerManager.h"
#include "fuzz/FuzzSupport.h"

#include <QJsonDocument>
#include <QJsonObject>

using tessaly::BannerManager;
using tessaly::BannerPosition;
using tessaly::fuzz::FuzzEngine;
using tessaly::fuzz::propertyFailed;

namespace {

void checkIndexes(const BannerManager& banners, const QByteArray& text)
{
    for (auto [index, position] : {std::pair{banners.currentLeftIndex, BannerPosition::left},
                                   std::pair{banners.currentRightIndex, BannerPosition::right},
                                   std::pair{banners.currentBottomIndex, BannerPosition::bottom},
                                   std::pair{banners.currentTopIndex, BannerPosition::top}}) {
        const qsizetype count = banners.bannersAt(position).size();
        // With three banners, 0 to 2 pass and 3 fails; a place with no banners must stand at 0, so
        // a list that empties has to bring its index back.
        if (index < 0 || (count > 0 && index >= count) || (count == 0 && index != 0))
            propertyFailed("a banner index outside its place's banners", text);
    }
}

} // namespace

// libFuzzer calls this once, before the first input.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    tessaly::fuzz::startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzEngine session;
    auto& wire = session.openSession();
    const QByteArray text = tessaly::fuzz::bytes(data, size);
    // The input goes in as a JSON string value, so its quotes and braces are escaped on the way
    // out: the frame stays well formed whatever the bytes, and they reach the banners' own text.
    // Bytes that are not UTF-8 become replacement characters first.
    const QJsonObject frame{{QStringLiteral("Response"), QStringLiteral("Settings")},
                            {QStringLiteral("Settings"), QJsonObject{{QStringLiteral("Banners"), QString::fromUtf8(text)}}}};
    wire.textNow(QString::fromUtf8(QJsonDocument(frame).toJson(QJsonDocument::Compact)));
    const BannerManager& banners = BannerManager::shared();
    // 120 steps of 1000 ms are two minutes on the engine's clock; the first check sees the indexes
    // as the reply left them, before time moves.
    for (int second = 0; second < 120; ++second) {
        checkIndexes(banners, text);
        session.clock().advance(1000);
    }
    return 0;
}
