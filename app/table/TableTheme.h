#pragma once

#include <QPixmap>
#include <QString>

#include <optional>

namespace tessaly {
struct IndexPath;
}

namespace varnel {

// The player's saved choice of how every table looks: the deck, the felt,
// the card back, the window background and the card size, each a number from
// 1 under its own key. The table window and its surface read the images the
// choices name; the theme settings screen records them.
class TableTheme {
public:
    // The saved key of a section (the card size for any other section).
    static QString keyFor(qint64 section);
    // The section's saved choice, the first design before one was saved.
    static tessaly::IndexPath chosen(qint64 section);

    // The image names the table draws for the current choices.
    static QString cardBackImageName();
    static QString backgroundImageName();
    static QString tableImageName();
    static QString backgroundPreviewImageName();
    static QString tablePreviewImageName();
    static QString deckPreviewImageName();

    // Those images; nothing (and a log line) when the bundle lacks one.
    static std::optional<QPixmap> cardBackImage() { return image(cardBackImageName()); }
    static std::optional<QPixmap> backgroundImage() { return image(backgroundImageName()); }
    static std::optional<QPixmap> tableImage() { return image(tableImageName()); }
    static std::optional<QPixmap> backgroundPreviewImage() { return image(backgroundPreviewImageName()); }
    static std::optional<QPixmap> tablePreviewImage() { return image(tablePreviewImageName()); }
    static std::optional<QPixmap> deckPreviewImage() { return image(deckPreviewImageName()); }

private:
    static std::optional<QPixmap> image(const QString& name);
};

} // namespace varnel
