#include "app/table/TableExtraDetailView.h"

#include "app/controls/LabelText.h"
#include "app/controls/MacButton.h"
#include "app/controls/ViewLayer.h"
#include "engine/account/CurrencyManager.h"
#include "engine/account/UserManager.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/TextHelpers.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/lobby/TournamentInfo.h"
#include "engine/lobby/TournamentPlayer.h"
#include "engine/lobby/TournamentPrize.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableManager.h"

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
                                          QStringLiteral(": Next Hand");

    qint64 remaining = 0;
    if (info) {
        for (const auto& player : info->players)
            remaining += player && player->chips >= 1;
    }
    out.playersIn = QStringLiteral("Players still in:") + QString::number(remaining) + u'/' +
                    QString::number(summary ? summary->nbPlayerRegistered : 0);

    const std::optional<qint64> position = summary ? summary->getMyPosition(userId) : std::nullopt;
    out.myPosition = LocalizationKeys::myPosition() + QStringLiteral(": ") +
                     (position ? QString::number(*position) : QStringLiteral("N/A"));

    const qint64 breakIn = summary ? summary->breakIn : 0;
    const qint64 breakEndsIn = summary ? summary->breakEndsIn : 0;
    if (breakIn > 0)
        out.gameBreak = QStringLiteral("Game Break: ") + tessaly::TextHelpers::getCountingStringFormatFromSeconds(breakIn);
    else if (breakEndsIn == 0)
        out.gameBreak = QStringLiteral("Game Break: N/A");
    else if (breakEndsIn > 0)
        out.gameBreak = QStringLiteral("Game Break: Currently");
    else
        out.gameBreak = QStringLiteral("Game Break: Next Hand");

    const auto currency = table.tourneyCurrency();
    if (info && info->prizes && !info->prizes->empty() && currency) {
        const qint64 multiplier = std::max<qint64>(1, currency->multiplier);
        out.firstPrize = QStringLiteral("First Prize: ") +
                         tessaly::CurrencyManager::showValueForFloat(double(info->prizes->front().amount) /
                                                                         double(multiplier),
                                                                     true, true, true, *currency);
    } else {
        out.firstPrize = QStringLiteral("First Prize: N/A");
    }
    return out;
}

TableExtraDetailView::TableExtraDetailView(QWidget* parent)
    : BaseView(parent)
    , myPositionLabel_(new LabelText(this))
    , playersInLabel_(new LabelText(this))
    , blindIncreaseLabel_(new LabelText(this))
    , gameBreakLabel_(new LabelText(this))
    , firstPrizeLabel_(new LabelText(this))
{
    ViewLayer::setCornerRadius(this, 6);
    setBackgroundColor(QColor(0, 0, 0, qRound(0.4 * 255)));
    for (LabelText* label : {myPositionLabel_, playersInLabel_, blindIncreaseLabel_, gameBreakLabel_, firstPrizeLabel_}) {
        label->setFont(tessaly::Fonts::customFont(12));
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(false);
    }
    place();
}

void TableExtraDetailView::update(qint64 tableID)
{
    const auto table = tessaly::TableManager::shared().activeTableWithId(tableID);
    if (!table)
        return;
    const auto& user = tessaly::UserManager::shared().currentUser();
    const Lines text = lines(*table, user ? std::optional<qint64>(user->id) : std::nullopt);
    myPositionLabel_->setText(text.myPosition);
    playersInLabel_->setText(text.playersIn);
    blindIncreaseLabel_->setText(text.blindIncrease);
    gameBreakLabel_->setText(text.gameBreak);
    firstPrizeLabel_->setText(text.firstPrize);
    place();
}

void TableExtraDetailView::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    place();
}

void TableExtraDetailView::place()
{
    const std::initializer_list<LabelText*> labels{myPositionLabel_, playersInLabel_, blindIncreaseLabel_,
                                                   gameBreakLabel_, firstPrizeLabel_};
    // The box is narrow: every line shares one size, small enough for the
    // longest, so none is cut.
    QStringList texts;
    for (LabelText* label : labels)
        texts << label->text();
    const QFont font = MacButton::fittedFont(tessaly::Fonts::customFont(12), texts, std::max(0, width() - 8));
    int top = 4;
    for (LabelText* label : labels) {
        label->setFont(font);
        const int h = label->sizeHint().height();
        label->setGeometry(4, top, std::max(0, width() - 8), h);
        top += h;
    }
}

} // namespace varnel
