#pragma once

#include "engine/lobby/LobbyGameModel.h"
#include "engine/lobby/LobbyTable.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QHash>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>

namespace varnel {

// The lobby list as the rows show it: the entries in the order the engine
// sorted them (no proxy sorts them again), narrowed by the search text. The
// narrowed list is kept (without a search the loaded list is shown as it is,
// not copied) and an id → row index is built on demand, so a row and a
// look-up by id cost the same on any length of list.
class LobbyListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        // The second line of a two-line cell (the name's variant, the
        // tournament's schedule).
        DetailRole,
        // Raw values the painting reads.
        ModelTypeRole,
        CheckmarkRole,
        PlayersRole,
        SeatsRole,
        WaitingRole,
        AccessLimitedRole,
    };

    explicit LobbyListModel(QObject* parent = nullptr);

    // A new list: the rows are rebuilt.
    void setEntries(tessaly::LobbyTableList entries);
    // The same entries in a new order: rows move, persistent indexes follow
    // their entries. A list that is not the same set of entries is a new list.
    void reorder(tessaly::LobbyTableList entries);
    // The loaded entries put in the order the function gives them; it must
    // return the same entries, so they are not checked again.
    void resort(const std::function<tessaly::LobbyTableList(const tessaly::LobbyTableList&)>& order);
    // Entries whose name holds the text, ignoring case; empty shows all.
    void setSearchText(const QString& text);
    QString searchText() const { return searchText_; }

    // What was loaded, in display order, and what the rows show.
    const tessaly::LobbyTableList& entries() const { return entries_; }
    const tessaly::LobbyTableList& filteredTables() const { return searchText_.isEmpty() ? entries_ : filtered_; }
    tessaly::LobbyTablePtr entryAt(int row) const;
    // The row of the first shown entry with the id; -1 when none is shown.
    int rowOfId(qint64 id) const;
    // The first loaded entry with the id, shown or not; null when none.
    tessaly::LobbyTablePtr loadedEntry(qint64 id) const;

    // The entry changed in place: its row repaints.
    void entryChanged(qint64 id);
    // A batch of entries changed in place: each run of their shown rows
    // repaints.
    void entriesChanged(const QSet<const tessaly::LobbyTable*>& entries);
    // Whether one of the entries is loaded, shown or not.
    bool hasLoaded(const QSet<const tessaly::LobbyTable*>& entries) const;
    // The countdowns of rows first to last changed: only their schedule
    // column repaints.
    void countdownsChanged(int first, int last);
    static constexpr int countdownColumn = 6;

    // The tab whose column titles headerData gives.
    void setGameModel(tessaly::LobbyGameModel model);
    tessaly::LobbyGameModel gameModel() const { return gameModel_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // What the cell of a column shows, and its second line.
    static QString text(const tessaly::LobbyTable& entry, int column);
    static QString detail(const tessaly::LobbyTable& entry, int column);
    // The font of a cell's text (its second line has a font of its own).
    static QFont font(const tessaly::LobbyTable& entry, int column);

private:
    void refilter();
    void moveRows(tessaly::LobbyTableList entries);
    bool matches(const tessaly::LobbyTable& entry) const;

    tessaly::LobbyTableList entries_;
    // The entries the search lets through; empty while there is no search.
    tessaly::LobbyTableList filtered_;
    // Both indexes are built on the first look-up after a change: a new list
    // shows without them, and a burst of updates builds each once.
    mutable QHash<qint64, int> rowById_;
    mutable bool rowsIndexed_ = false;
    // Where each loaded entry lies in entries_.
    mutable QHash<qint64, qsizetype> loadedById_;
    mutable bool loadedIndexed_ = false;
    QString searchText_;
    tessaly::LobbyGameModel gameModel_ = tessaly::LobbyGameModel::ring;
};

} // namespace varnel
