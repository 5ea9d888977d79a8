#include "app/tournament/BountyInfoHeaderView.h"

namespace varnel {

BountyInfoHeaderView::BountyInfoHeaderView(QWidget* parent)
    : FiveLabelView(parent)
{
    setTexts({QStringLiteral("No."), QStringLiteral("Name"), QStringLiteral("Chips"), QStringLiteral("Bounty"),
              QStringLiteral("Bounty\nWon")});
    addHeaderRule();
}

} // namespace varnel
