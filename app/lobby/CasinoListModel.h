#pragma once

#include "engine/foundation/CasinoInfo.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QPixmap>

namespace varnel {

// The casino games of the popup, each with its logo once it has loaded.
// Logos come over http and https only; a game whose logo is no such address
// shows its name.
class CasinoListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { LogoRole = Qt::UserRole + 1, ShowsNameRole };

    using QAbstractListModel::QAbstractListModel;

    void setGames(QList<tessaly::CasinoInfo> games);
    const QList<tessaly::CasinoInfo>& games() const { return games_; }
    const tessaly::CasinoInfo* gameAt(int row) const;

    // The logo's width at a height of 44, keeping its proportions.
    static int logoWidth(const QSize& image);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    void loadLogos();

    QList<tessaly::CasinoInfo> games_;
    QHash<QString, QPixmap> logos_;
};

} // namespace varnel
