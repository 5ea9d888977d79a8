/*
 * Places a picture and a button as one column and fills the picture from a fetch that may answer
 * later. Both items are held by reference, so they have to be alive whenever a method here uses
 * them.
 */
#include "app/table/DealerOptionView.h"

#include "app/controls/FittingImage.h"
#include "app/controls/ImageItem.h"
#include "app/table/BetButtonItem.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/Logger.h"

#include <algorithm>

namespace varnel {

DealerOptionView::DealerOptionView(BetButtonItem& button, ImageItem& imageView)
    : button_(button)
    , imageView_(imageView)
{
    button_.setWordedTitle(&tessaly::LocalizationKeys::thatsAllForMe, Qt::white, 11.2);
}

DealerOptionView::~DealerOptionView()
{
    tessaly::debugPrintPretty(QStringLiteral("DealerOptionView"), QStringLiteral("Deinit."));
}

void DealerOptionView::setGeometry(const QRect& place)
{
    const int w = place.width();
    imageView_.setRect(QRect(place.topLeft(), QSize(w, w)));
    // A place 95 wide and 130 high gives a square of 95, a gap of 4 and a button 31 high; in a
    // place too low the button gets height 0, not a negative one.
    button_.setRect(QRect(place.left(), place.top() + w + 4, w, std::max(0, place.height() - w - 4)));
}

void DealerOptionView::loadImage(const QString& address, const QObject* context, std::function<void()> shown)
{
    // The callback holds a bare this, so context must not outlive this view; the popup passes
    // itself, the view's owner.
    AspectFitImage::fetch(address, context,
                          [this, address, shown = std::move(shown)](const std::optional<QPixmap>& picture,
                                                                    AspectFitImage::Arrival, const QString& error) {
                              if (!picture) {
                                  tessaly::debugPrintPretty(QStringLiteral("DealerOptionView"),
                                                            QStringLiteral("Failed to load image with name: ") +
                                                                address + QStringLiteral(" ") + error);
                                  return;
                              }
                              imageView_.setImage(picture);
                              if (shown)
                                  shown();
                          });
}

} // namespace varnel
