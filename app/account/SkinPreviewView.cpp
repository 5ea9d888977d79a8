/*
 * Stacks four pictures into a sample table and places them again at each resize. The setters
 * change only a picture, never a position, so they may be called before or after the view has a
 * size.
 */
#include "app/account/SkinPreviewView.h"

#include "app/controls/FillingImage.h"
#include "app/controls/SkinImages.h"
#include "app/controls/ViewLayer.h"

#include <QtMath>

namespace varnel {

// Later children lie above earlier ones, so the background must be created first and the felt
// second. Members are initialised in the order the header declares them, which has to stay the
// same. The cards start with pictures; the other two wait for their setters.
SkinPreviewView::SkinPreviewView(QWidget* parent)
    : BaseView(parent)
    , bgImageView_(new AspectFillImage(this))
    , tableImageView_(new AspectFitImage(this))
    , cardsImageView_(new AspectFitImage(SkinImages::named(QStringLiteral("s11_1")), this))
    , cardBackgroundImageView_(new AspectFitImage(SkinImages::named(QStringLiteral("card_back_1")), this))
{
    ViewLayer::setCornerRadius(bgImageView_, 24);
}

void SkinPreviewView::setBgImage(const std::optional<QPixmap>& image) { bgImageView_->setImage(image); }
void SkinPreviewView::setTableImage(const std::optional<QPixmap>& image) { tableImageView_->setImage(image); }
// The deck is the card's back and the card, below, is its face.
void SkinPreviewView::setDeckImage(const std::optional<QPixmap>& image) { cardBackgroundImageView_->setImage(image); }
void SkinPreviewView::setCardImage(const std::optional<QPixmap>& image) { cardsImageView_->setImage(image); }

void SkinPreviewView::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    bgImageView_->setGeometry(rect());
    const QRect table = rect().adjusted(30, 30, -30, -30);
    tableImageView_->setGeometry(table);
    // The card back starts half its width right of the centre, the face ends
    // half its width left of it; both 6 points above the felt's middle.
    const qreal centreX = width() / 2.0;
    // For a view of 400 by 300 the felt spans y 30 to 269, center() gives 149 and centreY is
    // 143.5. The back then lands at 236, 84 and the face at 113, 95.
    const qreal centreY = table.center().y() + 0.5 - 6;
    const QSizeF back(72, 120);
    cardBackgroundImageView_->setGeometry(qRound(centreX + back.width() / 2), qRound(centreY - back.height() / 2),
                                          qRound(back.width()), qRound(back.height()));
    // 0.81 times the back's size in both directions.
    const QSizeF face(58.32, 97.2);
    cardsImageView_->setGeometry(qRound(centreX - face.width() / 2 - face.width()), qRound(centreY - face.height() / 2),
                                 qRound(face.width()), qRound(face.height()));
}

} // namespace varnel
