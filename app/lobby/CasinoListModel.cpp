/*
 * Serves the casino games as a flat list, with logos that AddressPixmaps fetches by address and
 * announces when they arrive.
 */
#include "app/lobby/CasinoListModel.h"

#include "engine/foundation/LinkOpener.h"
#include "engine/foundation/ServerText.h"

namespace varnel {

CasinoListModel::CasinoListModel(QObject* parent) : QAbstractListModel(parent)
{
    // Games may share a logo, so the search goes on past the first match and repaints each such
    // row.
    connect(&logos_, &AddressPixmaps::arrived, this, [this](const QString& address) {
        for (int row = 0; row < games_.size(); ++row)
            if (games_.at(row).logo() == address)
                emit dataChanged(index(row), index(row), {LogoRole});
    });
}

void CasinoListModel::setGames(QList<tessaly::CasinoInfo> games)
{
    beginResetModel();
    games_ = std::move(games);
    endResetModel();
    loadLogos();
}

// The pointer leads into games_ and holds only until the next setGames().
const tessaly::CasinoInfo* CasinoListModel::gameAt(int row) const
{
    return row >= 0 && row < games_.size() ? &games_.at(row) : nullptr;
}

int CasinoListModel::logoWidth(const QSize& image)
{
    // Guards the division: a null picture has height 0. One of 200 by 100 gives 44 * 200 / 100 =
    // 88.
    if (image.height() <= 0)
        return 0;
    return qRound(44.0 * image.width() / image.height());
}

void CasinoListModel::loadLogos()
{
    for (const tessaly::CasinoInfo& game : games_)
        logos_.load(game.logo());
}

int CasinoListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(games_.size());
}

QVariant CasinoListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const tessaly::CasinoInfo& game = games_.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return tessaly::plainServerText(game.name());
    case LogoRole: {
        // An invalid value until the picture is held, which CasinoCell takes as nothing to draw.
        const auto logo = logos_.pixmap(game.logo());
        return logo ? QVariant(*logo) : QVariant();
    }
    case ShowsNameRole: return !tessaly::isWebAddress(game.logo());
    default: return {};
    }
}

} // namespace varnel
