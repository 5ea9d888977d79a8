#pragma once

#include "app/lobby/AddressPixmaps.h"
#include "engine/foundation/CasinoInfo.h"

#include <QAbstractListModel>
#include <QList>

namespace varnel {

// The casino games of the popup, each with its logo once it has loaded.
// Logos come over http and https only; a game whose logo is no such address
// shows its name.
class CasinoListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { LogoRole = Qt::UserRole + 1, ShowsNameRole };

    explicit CasinoListModel(QObject* parent = nullptr);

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
    AddressPixmaps logos_;
};

} // namespace varnel
