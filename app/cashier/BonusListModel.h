#pragma once

#include "engine/account/Gift.h"
#include "engine/account/Ticket.h"

#include <QAbstractListModel>
#include <QList>

namespace varnel {

// Which list the bonuses and tickets dialog shows.
enum class PopupBonusType { bonus, tickets };

// What a bonus or ticket row shows.
struct BonusRowTexts {
    // The kind of gift, or the ticket's name.
    QString type;
    // A ticket's value and a tenth of it ("10.00 $ + 1.00 $ "); empty for a
    // gift.
    QString value;
    // A gift's remaining amount, or the number of tickets.
    QString available;

    // Empty amounts for a currency the skin does not know.
    static BonusRowTexts of(const tessaly::Gift& gift);
    static BonusRowTexts of(const tessaly::Ticket& ticket);
    // The row as a screen reader says it.
    QString spoken() const;
};

// The rows of the bonuses and tickets dialog: the gifts of the current
// currency or the tickets held, whichever the dialog shows.
class BonusListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { IdRole = Qt::UserRole + 1 };

    explicit BonusListModel(QObject* parent = nullptr);

    PopupBonusType type() const { return type_; }
    const QList<tessaly::Gift>& gifts() const { return gifts_; }
    const QList<tessaly::Ticket>& tickets() const { return tickets_; }
    // A new list shows new rows.
    void setContent(PopupBonusType type, QList<tessaly::Gift> gifts, QList<tessaly::Ticket> tickets);
    void setGifts(QList<tessaly::Gift> gifts);

    BonusRowTexts textsAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    PopupBonusType type_ = PopupBonusType::bonus;
    QList<tessaly::Gift> gifts_;
    QList<tessaly::Ticket> tickets_;
};

} // namespace varnel
