/*
 * Titles the five columns through a function rather than a finished list, so the texts are looked
 * up whenever it runs, and sets a rule with the header.
 */
#include "app/tournament/BountyInfoHeaderView.h"

#include "engine/foundation/Localization.h"
#include "engine/foundation/LocalizationKeys.h"

namespace varnel {

BountyInfoHeaderView::BountyInfoHeaderView(QWidget* parent)
    : FiveLabelView(parent)
{
    using Keys = tessaly::LocalizationKeys;
    setHeaderTexts([] {
        return QStringList{tessaly::clean(QStringLiteral("TEXT.PLACESHORT")), Keys::name(), Keys::chips(),
                           Keys::bounty(), tessaly::clean(QStringLiteral("TEXT.BOUNTYWON"))};
    });
    addHeaderRule();
}

} // namespace varnel
