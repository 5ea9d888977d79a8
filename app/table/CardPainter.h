#pragma once

#include <QPixmap>
#include <QRectF>
#include <QString>

class QPainter;

namespace tessaly {
class Card;
}

namespace varnel {

// How one card is drawn: the picture and what lies over it.
struct CardLook {
    // The ordinary face, the table-size face, or the small preview face.
    enum class Face { normal, big, preview };

    Face face = Face::normal;
    // Corners of the veil, and of the face when it is clipped.
    qreal radius = 0;
    // A black veil of this opacity over the face (0: none).
    qreal veil = 0;
    // The face itself is cut to the rounded corners.
    bool clip = false;
    // The rabbit-hunting mark over the face.
    bool rabbit = false;
};

// The one painter of every card the client shows: hole cards, the board, the
// folded hand, the hand-history strip and the dealer's lines. A face comes
// from the deck chosen in the table-theme settings, a card the user may not
// see (none) shows the chosen card back. Pictures are scaled once per
// (image, size in device pixels) and kept in the pixmap cache, so a repaint
// only blits; a new deck or back has new names and so new entries.
class CardPainter {
public:
    // The veils the card views use.
    static constexpr qreal tableVeil = 0.55;
    static constexpr qreal cellVeil = 0.6;

    // The image name of a card's face, or of the chosen back for none.
    static QString imageName(const tessaly::Card* card, CardLook::Face face);
    // Width / height of that picture; 0 when the skin has none.
    static qreal aspect(const tessaly::Card* card, CardLook::Face face);
    // Width / height of the chosen card back.
    static qreal backAspect() { return aspect(nullptr, CardLook::Face::normal); }
    // The named picture at that size (points) for a device pixel ratio; a
    // null pixmap when the skin lacks it.
    static QPixmap picture(const QString& name, const QSizeF& size, qreal ratio);

    // Draws the card into rect, its picture fitted and centred, then the
    // veil and the rabbit mark over the picture.
    static void paint(QPainter& painter, const QRectF& rect, const tessaly::Card* card, const CardLook& look);

    // How much higher than its item a public card of a listed row stands.
    static constexpr qreal listedLift = 7;

    // A card listed in a row of overlapping cards (folded hand, hand
    // history): a public card stands listedLift higher than the item, a
    // dissolved one is veiled (radius 2); none shows the card back.
    static void paintListed(QPainter& painter, const QRectF& item, const tessaly::Card* card, bool big = false);
    // Where that picture lies in its item.
    static QRectF listedRect(const QRectF& item, bool isPublic);

    // "Ace of hearts" in the player's language; a card face down for none.
    static QString accessibleText(const tessaly::Card* card);
};

} // namespace varnel
