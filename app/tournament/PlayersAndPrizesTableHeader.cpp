/*
 * Fills a three-label header with the titles of one of two lists, chosen by a type that is fixed
 * at construction. Since the type can't change, running updateTitles again, as localize does, only
 * renews the wording.
 */
#include "app/tournament/PlayersAndPrizesTableHeader.h"

#include "app/controls/LabelText.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/LocalizationKeys.h"

namespace varnel {

using Keys = tessaly::LocalizationKeys;

PlayersAndPrizesTableHeader::PlayersAndPrizesTableHeader(HeaderType headerType, QWidget* parent)
    : ThreeLabelView(parent), headerType_(headerType)
{
    BaseView::addBlackBackground(this);
    updateTitles();
}

void PlayersAndPrizesTableHeader::updateTitles()
{
    const QStringList titles = headerType_ == HeaderType::Players
                                   ? QStringList{Keys::rank(), Keys::name(), Keys::chips()}
                                   : QStringList{QStringLiteral("#"), tessaly::clean(QStringLiteral("TEXT.POOLSHARE")),
                                                 Keys::amount()};
    // Stops at the shorter of the two lists, so neither is read past its end if the base has fewer
    // or more than three labels.
    for (int index = 0; index < labels().size() && index < titles.size(); ++index)
        labels().at(index)->setText(titles.at(index));
}

} // namespace varnel
