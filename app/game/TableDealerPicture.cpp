/*
 * Shows the picture whose address the table's dealer status names, and opens the dealer popup when
 * it is pressed. build() has to come before update(), which uses the picture without checking it.
 * The download answers later, so update() notes the address it asked for and the answer is held
 * against it.
 */
#include "app/game/TableDealerPicture.h"

#include "app/controls/FittingImage.h"
#include "app/controls/ImageItem.h"
#include "app/controls/ItemCanvas.h"
#include "app/game/TableWindow.h"
#include "app/table/SurfaceLayer.h"
#include "app/table/TableActionControls.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/Logger.h"
#include "engine/table/ActiveTableModel.h"

#include <QPointer>

namespace varnel {

void TableDealerPicture::build(ItemCanvas& surface)
{
    picture_ = surface.add(std::make_unique<ImageItem>());
    // Over the table's top edge, with the window's other controls.
    picture_->setZ(SurfaceLayer::windowButtons);
    picture_->setAccessibleName(tessaly::LocalizationKeys::readerDealer());
    // The item belongs to the surface and may outlive this object, so the press checks the
    // window's lifetime object before touching it.
    QPointer<QObject> alive(window_.lifetime());
    picture_->setPressAction([alive, this] {
        if (alive)
            showPopup();
    });
    // update() sets the image but leaves visibility alone, so showing the picture is up to whoever
    // holds picture().
    picture_->setVisible(false);
}

void TableDealerPicture::showPopup()
{
    if (window_.isClosing())
        return;
    window_.actionControls()->showDealerPopup();
}

void TableDealerPicture::update()
{
    const auto model = window_.table();
    const std::optional<tessaly::DealerStatus> status = model ? model->dealerStatus : std::nullopt;
    // A status without an address keeps no stale picture either.
    if (!status || !status->url || status->url->isEmpty()) {
        // Clearing the address also turns away a download still under way, since its answer no
        // longer matches.
        address_.clear();
        picture_->setImage(std::nullopt);
        return;
    }
    address_ = *status->url;
    const QString address = address_;
    // The present picture stays while the new one comes, and when it fails;
    // no answer comes once the window is gone.
    AspectFitImage::fetch(address, window_.lifetime(),
                          [this, address](const std::optional<QPixmap>& picture, AspectFitImage::Arrival arrival,
                                          const QString& error) {
                              // When the status goes from picture A to B before A has arrived,
                              // address_ is B and A's late answer is dropped.
                              if (address != address_)
                                  return;
                              if (arrival == AspectFitImage::Arrival::failed) {
                                  tessaly::debugPrintPretty(QStringLiteral("TableDealerPicture"),
                                                            QStringLiteral("[Error]: ") + error);
                                  tessaly::debugPrintPretty(QStringLiteral("TableDealerPicture"),
                                                            QStringLiteral("Failed to load image with name: ") + address);
                                  return;
                              }
                              picture_->setImage(picture);
                          });
}

} // namespace varnel
