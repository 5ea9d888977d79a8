#pragma once

#include "engine/foundation/IndexPath.h"
#include "engine/foundation/SkinHeaderSection.h"

#include <QList>
#include <QPixmap>
#include <QString>

#include <optional>

namespace varnel {

// The player's choices of how every table looks: the deck, the felt, the
// card back, the window background and the card size, each saved as a
// number from 1 under its own key. The table window and its surface draw the
// images these choices name; the theme settings screen records them.
class SkinControllerDataSource {
public:
    SkinControllerDataSource();

    // The engine's instance, made (and loaded) on first use.
    static SkinControllerDataSource& shared();

    const QList<tessaly::SkinHeaderSection>& headerArray() const { return headerArray_; }
    // The sections again, with the titles of the language now chosen.
    void reloadHeaders() { headerArray_ = tessaly::SkinHeaderSection::generate(); }
    // One choice per section, in the order they were recorded.
    const QList<tessaly::IndexPath>& selectedIndexPaths() const { return selectedIndexPaths_; }

    // Reads every choice; a missing or non-number choice is replaced by its
    // default and saved at once.
    void loadSelections();
    // Makes indexPath its section's choice and saves it.
    void select(const tessaly::IndexPath& indexPath);

    // The saved key of a section (the card size for any other section).
    static QString keyFor(qint64 section);

    // The image names the table draws for the current choices (choice 1 when
    // nothing was saved yet).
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
    static tessaly::IndexPath chosen(qint64 section);
    static std::optional<QPixmap> image(const QString& name);

    QList<tessaly::SkinHeaderSection> headerArray_;
    QList<tessaly::IndexPath> selectedIndexPaths_;
};

} // namespace varnel
