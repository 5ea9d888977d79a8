#pragma once

#include "engine/foundation/IndexPath.h"

#include <QImage>
#include <QList>
#include <QString>

namespace tessaly {

// One section of the table-theme settings (deck, table, card back,
// background, card size) and the image names its choices stand for. Choices
// are saved from 1; an index path's item is the saved value - 1, so the
// names carry item + 1.
struct SkinHeaderSection {
    enum Index : qint64 { deck = 0, table = 1, cardBack = 2, background = 3, cardSize = 4 };

    QString name;
    QImage image;
    qint64 itemCount = 0;

    // The five sections with their localised titles and the skin's counts.
    static QList<SkinHeaderSection> generate();

    // The image the game window draws for a choice.
    static QString nameForItemAtIP(const IndexPath& indexPath);
    // The image the settings show as the choice's preview.
    static QString previewNameForItemAtIP(const IndexPath& indexPath);
};

} // namespace tessaly
