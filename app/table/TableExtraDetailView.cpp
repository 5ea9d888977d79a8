#include "app/table/TableExtraDetailView.h"

#include "app/controls/MacButton.h"
#include "app/controls/TextItem.h"
#include "app/table/SurfaceLayer.h"
#include "engine/account/CurrencyManager.h"
#include "engine/account/UserManager.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/Skin.h"
#include "engine/foundation/TextHelpers.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/lobby/TournamentInfo.h"
#include "engine/lobby/TournamentPlayer.h"
#include "engine/lobby/TournamentPrize.h"
#include "engine/lobby/TournamentStatus.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableManager.h"

#include <algorithm>

namespace varnel {

using tessaly::LocalizationKeys;

TableExtraDetailView::Lines TableExtraDetailView::lines(tessaly::ActiveTableModel& table,
                                                        std::optional<qint64> userId)
{
    Lines out;
    tessaly::LobbyTable* summary = table.summary.get();
    const auto info = table.tourneyInfo();

    const qint64 blindIn = summary ? summary->BlindIncreaseIn : 0;
    out.blindIncrease = blindIn > 0 ? LocalizationKeys::blindIncrease() + QStringLiteral(": ") +
                                          tessaly::TextHelpers::getCountingStringFormatFromSeconds(blindIn)
                                    : QStringLiteral(" ") + LocalizationKeys::blindIncrease() +
                                          QStringLiteral(": ") + LocalizationKeys::nextHand();

    // Out of the tournament (his result told), the players still in are
    // those placed ahead of him, or the winner alone, whatever chips the
    // last list of players still gave the others.
    const std::optional<qint64> finished = summary ? summary->finishedPlace() : std::nullopt;
    qint64 remaining = info ? info->playersWithChips() : 0;
    if (finished) {
        const qint64 ahead = std::max<qint64>(1, *finished - 1);
        remaining = info ? std::min(remaining, ahead) : ahead;
    }
    out.playersIn = LocalizationKeys::playersStillIn() + QString::number(remaining) + u'/' +
                    QString::number(summary ? summary->nbPlayerRegistered : 0);

    // Out of the tournament, the place he finished in, as the tournament's
    // window shows it.
    std::optional<qint64> position = summary ? summary->getMyPosition(userId) : std::nullopt;
    if (!position && finished)
        position = finished;
    else if (!position && summary && tessaly::tournamentStatusFrom(summary->status2) == tessaly::TournamentStatus::Completed)
        position = summary->placeInPlayersList(userId);
    out.myPosition = LocalizationKeys::myPosition() + QStringLiteral(": ") +
                     (position ? QString::number(*position) : LocalizationKeys::notAvailable());

    const qint64 breakIn = summary ? summary->breakIn : 0;
    const qint64 breakEndsIn = summary ? summary->breakEndsIn : 0;
    QString breakState;
    if (breakIn > 0)
        breakState = tessaly::TextHelpers::getCountingStringFormatFromSeconds(breakIn);
    else if (breakEndsIn == 0)
        breakState = LocalizationKeys::notAvailable();
    else if (breakEndsIn > 0)
        breakState = LocalizationKeys::currently();
    else
        breakState = LocalizationKeys::nextHand();
    out.gameBreak = LocalizationKeys::gameBreak() + QStringLiteral(": ") + breakState;

    const auto currency = table.tourneyCurrency();
    if (info && info->prizes && !info->prizes->empty() && currency) {
        const qint64 multiplier = std::max<qint64>(1, currency->multiplier);
        out.firstPrize = LocalizationKeys::firstPrize() + QStringLiteral(": ") +
                         tessaly::CurrencyManager::showValueForFloat(double(info->prizes->front().amount) /
                                                                         double(multiplier),
                                                                     true, true, true, *currency);
    } else {
        out.firstPrize = LocalizationKeys::firstPrize() + QStringLiteral(": ") + LocalizationKeys::notAvailable();
    }
    return out;
}

TableExtraDetailView::TableExtraDetailView(ItemCanvas& canvas)
    : ItemGroup(canvas)
    // A text item without text: the box's background, under the lines.
    , box_(add(std::make_unique<TextItem>(Qt::transparent, Qt::AlignLeft)))
{
    // The labels' look: the skin's text colour, one line each.
    const QColor colour = tessaly::Skin::shared().config().colors.textColor;
    for (TextItem*& line : lines_) {
        line = add(std::make_unique<TextItem>(colour, Qt::AlignLeft | Qt::AlignVCenter));
        line->setFont(tessaly::Fonts::customFont(12));
    }
    box_->setBox(QColor(0, 0, 0, qRound(0.4 * 255)), 6);
    box_->setZ(SurfaceLayer::tournamentDetails);
    for (TextItem* line : lines_)
        line->setZ(SurfaceLayer::tournamentDetails);
}

void TableExtraDetailView::update(qint64 tableID)
{
    if (!canvas())
        return;
    const auto table = tessaly::TableManager::shared().activeTableWithId(tableID);
    if (!table)
        return;
    const auto& user = tessaly::UserManager::shared().currentUser();
    const Lines text = lines(*table, user ? std::optional<qint64>(user->id) : std::nullopt);
    const std::array<const QString*, 5> texts{&text.myPosition, &text.playersIn, &text.blindIncrease,
                                              &text.gameBreak, &text.firstPrize};
    bool changed = false;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        changed = changed || lines_[i]->text() != *texts[i];
        lines_[i]->setText(*texts[i]);
    }
    // The font fits the longest line: only new words can change it.
    if (changed)
        place();
}

void TableExtraDetailView::place()
{
    const QRect box = geometry();
    box_->setRect(box);
    // The box is narrow: every line shares one size, small enough for the
    // longest, so none is cut.
    QStringList texts;
    for (const TextItem* line : lines_)
        texts << line->text();
    const int width = std::max(0, box.width() - 8);
    const QFont font = MacButton::fittedFont(tessaly::Fonts::customFont(12), texts, width);
    int top = box.top() + 4;
    for (TextItem* line : lines_) {
        line->setFont(font);
        const int height = qRound(line->naturalSize().height());
        line->setRect(QRect(box.left() + 4, top, width, height));
        top += height;
    }
}

} // namespace varnel
