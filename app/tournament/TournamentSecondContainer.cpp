/*
 * Shows a tournament's players and prizes side by side. setTournament first sets the players list
 * to three or five columns, then builds the rows for both lists and hands them to the models. The
 * flag bounty_ ties the header, the delegate's kind and the row texts together, so it changes only
 * in showBountyColumns. The lists take roughly 0.6 and 0.4 of the width.
 */
#include "app/tournament/TournamentSecondContainer.h"

#include "app/controls/BaseView.h"
#include "app/controls/LabelRowDelegate.h"
#include "app/controls/LabelRowsModel.h"
#include "app/tournament/BountyInfoHeaderView.h"
#include "app/tournament/LabelListPane.h"
#include "app/tournament/PlayersAndPrizesTableHeader.h"
#include "app/tournament/TournamentRows.h"
#include "engine/account/UserManager.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/lobby/TournamentInfo.h"

#include <QListView>

namespace varnel {

using Keys = tessaly::LocalizationKeys;
using HeaderType = PlayersAndPrizesTableHeader::HeaderType;

// The players' model is made with five columns at once, enough for the bounty rows; later only the
// delegate's kind and the header change.
TournamentSecondContainer::TournamentSecondContainer(QWidget* parent)
    : LobbySubTitleView(parent), backgroundV_(new BaseView(this)),
      players_(new LabelListPane(5, LabelRowKind::three, QString(), this)),
      prizes_(new LabelListPane(3, LabelRowKind::three, QString(), this)), divider_(new BaseView(this))
{
    backgroundV_->setBackgroundColor(QColor(0, 0, 0, qRound(0.7 * 255)));
    // The background has the same rectangle as the players list, so it must lie beneath it or it
    // would cover the rows.
    backgroundV_->lower();
    players_->setHeader(new PlayersAndPrizesTableHeader(HeaderType::Players));
    prizes_->setHeader(new PlayersAndPrizesTableHeader(HeaderType::Prizes));
    divider_->setBackgroundColor(Qt::black);
    localize();
}

void TournamentSecondContainer::localize()
{
    setTitle(Keys::playersAndPrizes());
    players_->setListName(Keys::players());
    prizes_->setListName(tessaly::clean(QStringLiteral("TEXT.PRIZES")));
}

void TournamentSecondContainer::showBountyColumns(bool bounty)
{
    // setTournament calls this for every entry it gets. Without the check, each refresh would
    // destroy the header and build an equal one.
    if (bounty == bounty_)
        return;
    bounty_ = bounty;
    players_->delegate()->setKind(bounty ? LabelRowKind::five : LabelRowKind::three);
    if (bounty)
        players_->setHeader(new BountyInfoHeaderView);
    else
        players_->setHeader(new PlayersAndPrizesTableHeader(HeaderType::Players));
    // The delegate's kind has changed without any change in the model, so the view is asked to
    // repaint.
    players_->list()->viewport()->update();
}

void TournamentSecondContainer::setTournament(const tessaly::LobbyTable* entry)
{
    QList<LabelRow> playerRows;
    QList<LabelRow> prizeRows;
    // Without an entry the columns stay as they were last set, and the empty row lists below clear
    // both models.
    if (entry) {
        // Has to come before the rows are built, because bounty_ decides below whether a player
        // gets three texts or five.
        showBountyColumns(entry->isBountyTournament());
        const std::optional<tessaly::Currency> currency = TournamentRows::moneyCurrency(*entry);
        if (const auto& info = entry->tourneyInfo) {
            const tessaly::UserManager& user = tessaly::UserManager::shared();
            playerRows.reserve(qsizetype(info->players.size()));
            for (const auto& player : info->players) {
                // Entries of the players list may be null; they are skipped and leave no blank
                // row.
                if (!player)
                    continue;
                const bool mine = user.isMyid(player->IdPlayer);
                playerRows << (bounty_ ? TournamentRows::bountyPlayer(*player, mine, currency)
                                       : TournamentRows::player(*player, mine));
            }
            // Missing prizes count as an empty list. value_or returns a copy, which the loop keeps
            // alive until it ends.
            for (const tessaly::TournamentPrize& prize : info->prizes.value_or(std::vector<tessaly::TournamentPrize>{}))
                prizeRows << TournamentRows::prize(prize, currency);
        }
    }
    players_->model()->setRows(std::move(playerRows));
    prizes_->model()->setRows(std::move(prizeRows));
}

void TournamentSecondContainer::resizeEvent(QResizeEvent* event)
{
    LobbySubTitleView::resizeEvent(event);
    const int height = std::max(0, this->height() - contentTop);
    const int left = qRound(0.6 * width());
    players_->setGeometry(0, contentTop, left, height);
    backgroundV_->setGeometry(players_->geometry());
    // Measured from the right edge, so the list ends flush with the panel however the shares
    // round. At a width of 1000 the players take 0 to 600, the prizes start at 600 and the divider
    // stands at 602.
    prizes_->setGeometry(width() - qRound(0.4 * width()), contentTop, qRound(0.4 * width()), height);
    // Ten short of the lists at the top and the bottom.
    divider_->setGeometry(left + 2, contentTop + 10, 1, std::max(0, height - 20));
}

} // namespace varnel
