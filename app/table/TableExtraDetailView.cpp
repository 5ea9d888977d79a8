/*
 * Writes the five lines of a tournament's details box and fits them into the rectangle the box is
 * given. update() has lines() word them from the table's model, copies them into the text items
 * and calls place() if one of them changed. place() takes one font for the whole set from fit(),
 * stacks the lines from the top and notes in shownLines_ how many have room. showsWithGroup()
 * answers from that count, so the two must keep to the same rule.
 */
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

#include <QFontMetrics>

#include <algorithm>

namespace varnel {

using tessaly::LocalizationKeys;

// The summary, the tournament info and the currency can each be missing: each line checks what it
// reads and falls back to a zero or a fixed wording, so all five are filled in.
TableExtraDetailView::Lines TableExtraDetailView::lines(tessaly::ActiveTableModel& table,
                                                        std::optional<qint64> userId)
{
    Lines out;
    tessaly::LobbyTable* summary = table.summary.get();
    const auto info = table.tourneyInfo();

    // Zero or below, or no summary, leaves no countdown to show, and the line names the next hand
    // instead.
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
        // Finished 5th, 4 are ahead of him: a list that still gives 7 players chips is capped to
        // 4. Finished 1st, the 0 ahead is raised to 1. Without the tournament info the number
        // ahead stands alone.
        const qint64 ahead = std::max<qint64>(1, *finished - 1);
        remaining = info ? std::min(remaining, ahead) : ahead;
    }
    out.playersIn = LocalizationKeys::playersStillIn() + QString::number(remaining) + u'/' +
                    QString::number(summary ? summary->nbPlayerRegistered : 0);

    // Out of the tournament, the place he finished in, as the tournament's
    // window shows it.
    std::optional<qint64> position = summary ? summary->getMyPosition(userId) : std::nullopt;
    // The summary's own position comes first, then the finishing place; the list of players is
    // searched only when both are missing and the tournament is completed.
    if (!position && finished)
        position = finished;
    else if (!position && summary && tessaly::tournamentStatusFrom(summary->status2) == tessaly::TournamentStatus::Completed)
        position = summary->placeInPlayersList(userId);
    out.myPosition = LocalizationKeys::myPosition() + QStringLiteral(": ") +
                     (position ? QString::number(*position) : LocalizationKeys::notAvailable());

    // A countdown to the break wins over its end. With none, the end's sign decides: 0 reads not
    // available, above 0 the break is on, below 0 it reads next hand. A missing summary leaves
    // both at 0.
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
        // The amount is divided by the currency's multiplier: 5000 at a multiplier of 100 is shown
        // as 50. The floor of 1 keeps a multiplier of 0 from dividing by zero.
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
    // By reference, so that the pointer add() returns lands in the array itself.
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
    // In the order of lines_, which the label getters index too: a new order here must be made
    // there as well.
    const std::array<const QString*, 5> texts{&text.myPosition, &text.playersIn, &text.blindIncrease,
                                              &text.gameBreak, &text.firstPrize};
    bool changed = false;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        // Once one line differs the comparison is skipped, but setText() still runs for each line.
        changed = changed || lines_[i]->text() != *texts[i];
        lines_[i]->setText(*texts[i]);
    }
    // The font fits the longest line: only new words can change it.
    if (changed)
        place();
}

TableExtraDetailView::Fit TableExtraDetailView::fit(const QStringList& texts, const QSize& box)
{
    // Smaller than this a line no longer reads; a box too low for all of
    // them at it shows those that fit.
    constexpr qreal smallest = 7;
    const int width = std::max(0, box.width() - 8);
    const int height = std::max(0, box.height() - 8);
    QFont font = MacButton::fittedFont(tessaly::Fonts::customFont(12), texts, width);
    const auto lineHeight = [](const QFont& candidate) { return QFontMetrics(candidate).height(); };
    // Half a point at a time, testing the next size before taking it, so this loop never takes the
    // font below the smallest.
    while (qsizetype(lineHeight(font)) * texts.size() > height && font.pointSizeF() - 0.5 >= smallest)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    return {font, int(std::min<qsizetype>(texts.size(), height / std::max(1, lineHeight(font))))};
}

void TableExtraDetailView::place()
{
    const QRect box = geometry();
    // The box is narrow: every line shares one size, small enough for the
    // longest, so none is cut.
    QStringList texts;
    for (const TextItem* line : lines_)
        texts << line->text();
    const Fit fitted = fit(texts, box.size());
    shownLines_ = fitted.lines;
    const int width = std::max(0, box.width() - 8);
    int top = box.top() + 4;
    for (int i = 0; i < int(lines_.size()); ++i) {
        TextItem* line = lines_[std::size_t(i)];
        line->setFont(fitted.font);
        const int height = qRound(line->naturalSize().height());
        // Lines without room all get the place just under the last shown one, and are hidden.
        line->setRect(QRect(box.left() + 4, top, width, height));
        // A box without room for every line is as low as those it shows.
        if (i < shownLines_)
            top += height;
        line->setVisible(isVisible() && i < shownLines_);
    }
    if (shownLines_ < int(lines_.size()))
        box_->setRect(QRect(box.left(), box.top(), box.width(), shownLines_ > 0 ? top + 4 - box.top() : 0));
    else
        box_->setRect(box);
    box_->setVisible(isVisible() && shownLines_ > 0);
}

// Items are told apart by address. The rule is the one place() applies, so both agree on which
// lines are left out.
bool TableExtraDetailView::showsWithGroup(const PaintedItem& item) const
{
    if (&item == box_)
        return shownLines_ > 0;
    for (int i = 0; i < int(lines_.size()); ++i)
        if (&item == lines_[std::size_t(i)])
            return i < shownLines_;
    return true;
}

} // namespace varnel
