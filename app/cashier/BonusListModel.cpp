/*
 * Turns gifts and tickets into the texts of a row and serves them to Qt's views as a list. The
 * model holds both lists, and type_ picks the one that rowCount, textsAt and data read. Texts are
 * built anew at each request, so they follow the skin's currencies at that moment.
 */
#include "app/cashier/BonusListModel.h"

#include "engine/account/CurrencyManager.h"
#include "engine/foundation/ServerText.h"
#include "engine/foundation/Skin.h"

#include <QSize>

namespace varnel {

BonusRowTexts BonusRowTexts::of(const tessaly::Gift& gift)
{
    BonusRowTexts texts;
    texts.type = gift.type ? tessaly::textLabel(*gift.type) : QString();
    const std::optional<tessaly::Currency> currency = tessaly::Skin::shared().currencyWithID(gift.currency);
    // The multiplier is the divisor below, so zero must not pass; the amount then stays empty.
    // 2500 remaining with multiplier 100 shows as 25.
    if (currency && currency->multiplier > 0) {
        texts.available = tessaly::CurrencyManager::showValueForFloat(
            double(gift.amountRemaining) / double(currency->multiplier), true, false, true, *currency);
    }
    return texts;
}

BonusRowTexts BonusRowTexts::of(const tessaly::Ticket& ticket)
{
    BonusRowTexts texts;
    // The server's name, cut to a name's length: the cell shows it, and a
    // reader and the tooltip take it whole.
    texts.type = tessaly::plainServerText(ticket.name);
    texts.available = QString::number(ticket.amount);
    const std::optional<tessaly::Currency> currency = tessaly::Skin::shared().currencyWithID(ticket.currency);
    // The name and count are already set, so a ticket in an unknown currency lacks just its value.
    if (!currency)
        return texts;
    const double entry = ticket.getEntry();
    // The fee shown beside the entry: a tenth, as the server prices tickets.
    const double fee = double(float(entry / 10));
    const auto money = [&currency](double value) {
        return tessaly::CurrencyManager::showValueForFloat(value, true, currency->isTourney(), false, *currency);
    };
    texts.value = money(entry) + QStringLiteral(" + ") + money(fee) + u' ';
    return texts;
}

QString BonusRowTexts::spoken() const
{
    // The value ends in a space for display, hence the trim. Empty parts are dropped, so a gift
    // reads as its kind and amount with no doubled comma.
    QStringList parts{type, value.trimmed(), available};
    parts.removeAll(QString());
    return parts.join(QStringLiteral(", "));
}

BonusListModel::BonusListModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

void BonusListModel::setContent(PopupBonusType type, QList<tessaly::Gift> gifts, QList<tessaly::Ticket> tickets)
{
    // The kind and both lists change inside one reset, so attached views drop their old rows and
    // never see a new kind with an old list.
    beginResetModel();
    type_ = type;
    gifts_ = std::move(gifts);
    tickets_ = std::move(tickets);
    endResetModel();
}

void BonusListModel::setGifts(QList<tessaly::Gift> gifts)
{
    // While tickets are shown, new gifts change no visible row, so they are stored without a reset
    // that would cost the view its selection.
    if (type_ != PopupBonusType::bonus) {
        gifts_ = std::move(gifts);
        return;
    }
    beginResetModel();
    gifts_ = std::move(gifts);
    endResetModel();
}

BonusRowTexts BonusListModel::textsAt(int row) const
{
    // A row outside the shown list gives empty texts instead of reading past its end.
    if (type_ == PopupBonusType::bonus)
        return row >= 0 && row < gifts_.size() ? BonusRowTexts::of(gifts_.at(row)) : BonusRowTexts{};
    return row >= 0 && row < tickets_.size() ? BonusRowTexts::of(tickets_.at(row)) : BonusRowTexts{};
}

int BonusListModel::rowCount(const QModelIndex& parent) const
{
    // A list has no children; Qt asks with a valid parent to find that out.
    if (parent.isValid())
        return 0;
    return int(type_ == PopupBonusType::bonus ? gifts_.size() : tickets_.size());
}

QVariant BonusListModel::data(const QModelIndex& index, int role) const
{
    // This bound also protects the direct at() calls under IdRole.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return textsAt(index.row()).type;
    case Qt::AccessibleTextRole:
        return textsAt(index.row()).spoken();
    case Qt::SizeHintRole:
        // The same 50 as BonusCell::rowHeight; the two have to change together.
        return QSize(0, 50);
    case IdRole:
        return type_ == PopupBonusType::bonus ? gifts_.at(index.row()).id : tickets_.at(index.row()).id;
    default:
        return {};
    }
}

} // namespace varnel
