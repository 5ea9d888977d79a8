#include "app/game/TableDealerPicture.h"

#include "app/controls/ClickableAspectImage.h"
#include "app/game/TableWindow.h"
#include "app/table/TableActionControls.h"
#include "engine/table/ActiveTableModel.h"

#include <QPointer>

namespace varnel {

void TableDealerPicture::build(QWidget* root)
{
    picture_ = new ClickableAspectImage(root);
    picture_->setObjectName(QStringLiteral("dealerPicture"));
    picture_->setAccessibleName(QStringLiteral("Dealer"));
    QPointer<QObject> alive(window_.lifetime());
    picture_->setAction([alive, this] {
        if (alive)
            showPopup();
    });
    picture_->hide();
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
        picture_->setImage(std::nullopt);
        return;
    }
    picture_->loadImage(*status->url);
}

} // namespace varnel
