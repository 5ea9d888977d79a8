/*
 * Feeds the lobby table from shared entries and tells the views which rows to move or repaint.
 * Rows come from filteredTables(), which is the loaded list itself or, during a search, the
 * narrowed copy that refilter() rebuilds. Loading and searching reset the model, sorting moves
 * rows through moveRows() so that persistent indexes stay on their entries, and in-place updates
 * send dataChanged alone. Code that replaces the list has to clear loadedIndexed_ and call
 * refilter(), or the look-ups by id answer from old positions. What a cell shows depends on the
 * entry's own kind, not on the selected tab.
 */
#include "app/lobby/LobbyListModel.h"

#include "app/lobby/LobbyColumns.h"
#include "engine/account/CurrencyManager.h"
#include "engine/foundation/DateFormats.h"
#include "engine/foundation/Fonts.h"
#include "engine/account/GameSpeedType.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/ServerText.h"
#include "engine/foundation/Skin.h"
#include "engine/foundation/Variant2.h"
#include "engine/lobby/LobbyEntryTexts.h"

#include <QColor>
#include <QSet>

#include <algorithm>
#include <array>

namespace varnel {

using tessaly::LobbyModelType;
using tessaly::LobbyTable;

namespace {

QString limitText(const LobbyTable& entry)
{
    const auto limit = entry.limitType();
    return limit ? tessaly::getString(*limit) : QString();
}

// Mixed games name their rotation; the others add the limit.
QString variantLine(const LobbyTable& entry)
{
    const QString variant = tessaly::getStringName(entry.newVariant());
    if (tessaly::rawValue(entry.newVariant()) > 19)
        return variant;
    const QString limit = limitText(entry);
    return limit.isEmpty() ? variant : variant + QStringLiteral(", ") + limit;
}

// The spaces around the slash matter: LobbyItemDelegate looks for exactly this separator to break
// a pair that is too wide for its column.
QString pair(qint64 first, qint64 second)
{
    return QString::number(first) + QStringLiteral(" / ") + QString::number(second);
}

QString averagePot(const LobbyTable& entry)
{
    // The pot is kept in the buy-in currency; a table without one counts in
    // the currency it is played in.
    std::optional<tessaly::Currency> currency = entry.tournamentCurrencyVal();
    if (!currency)
        currency = entry.currencyVal();
    // A multiplier of zero or less cannot divide, so the stored number is shown as it is.
    // Otherwise 12345 with a multiplier of 100 goes on as 123.45; the casts keep the fraction that
    // integer division would drop.
    if (!currency || currency->multiplier <= 0)
        return QString::number(entry.averagePot);
    return tessaly::CurrencyManager::showValueForFloat(double(entry.averagePot) / double(currency->multiplier), false,
                                                       false, true, *currency);
}

// A set of entries asked of every row of a long list: a bit per folded
// address turns away nearly every row before the set's own hash is computed,
// and no entry is read, so rows that stay cold in memory cost little.
class EntryFilter {
public:
    // Keeps a reference to the set, not a copy: the set has to outlive the filter and stay
    // unchanged, since an entry added later would have no bit.
    explicit EntryFilter(const QSet<const LobbyTable*>& entries) : entries_(entries)
    {
        for (const LobbyTable* entry : entries)
            bits_[slot(entry) / 64] |= quint64(1) << (slot(entry) % 64);
    }
    bool contains(const LobbyTable* entry) const
    {
        // A clear bit proves the entry is absent. A set bit may belong to another entry with the
        // same slot, so the set itself decides.
        return (bits_[slot(entry) / 64] >> (slot(entry) % 64) & 1) && entries_.contains(entry);
    }

private:
    static constexpr size_t slotCount = 1 << 16;
    static size_t slot(const LobbyTable* entry)
    {
        // Heap blocks are 16-byte aligned: the low bits carry nothing.
        const auto address = quintptr(entry) >> 4;
        // Without the two shifts, blocks a whole number of megabytes apart would share one slot;
        // folding the higher bits in spreads them.
        return size_t((address ^ (address >> 16) ^ (address >> 32)) % slotCount);
    }

    const QSet<const LobbyTable*>& entries_;
    std::array<quint64, slotCount / 64> bits_{};
};

QColor nameColor(const LobbyTable& entry)
{
    const auto& config = tessaly::Skin::shared().config();
    const QList<QColor>& colors = config.tableNameColors;
    // A colour number outside the skin's list, negative ones included, falls back to the plain
    // text colour.
    if (entry.tableColor >= 0 && entry.tableColor < colors.size())
        return colors.at(int(entry.tableColor));
    return config.colors.textColor;
}

} // namespace

LobbyListModel::LobbyListModel(QObject* parent) : QAbstractTableModel(parent) {}

void LobbyListModel::setEntries(tessaly::LobbyTableList entries)
{
    // A reset makes the views drop their selection and current cell, which is why a mere change of
    // order goes through moveRows() instead.
    beginResetModel();
    entries_ = std::move(entries);
    loadedIndexed_ = false;
    refilter();
    endResetModel();
}

void LobbyListModel::reorder(tessaly::LobbyTableList entries)
{
    // Entries are compared by address, not by id: an entry loaded afresh as a new object makes a
    // new list even if its id was there before.
    const bool sameSet = [&] {
        if (entries.size() != entries_.size())
            return false;
        QSet<const LobbyTable*> before;
        before.reserve(qsizetype(entries_.size()));
        for (const auto& entry : entries_)
            before.insert(entry.get());
        for (const auto& entry : entries)
            if (!before.contains(entry.get()))
                return false;
        return true;
    }();
    if (!sameSet) {
        setEntries(std::move(entries));
        return;
    }
    moveRows(std::move(entries));
}

void LobbyListModel::resort(const std::function<tessaly::LobbyTableList(const tessaly::LobbyTableList&)>& order)
{
    moveRows(order(entries_));
}

void LobbyListModel::moveRows(tessaly::LobbyTableList entries)
{
    // Qt wants this signal before the persistent indexes are read, since a view may save its state
    // as further persistent indexes when it arrives.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    QList<const LobbyTable*> owners;
    owners.reserve(before.size());
    // The rows are turned into entries while the old list is still in place; afterwards the old
    // row numbers mean nothing. The pointers are only compared from here on, not read.
    for (const QModelIndex& index : before)
        owners << filteredTables().at(size_t(index.row())).get();

    entries_ = std::move(entries);
    loadedIndexed_ = false;
    refilter();

    // A view holds a handful of persistent indexes (its selection, its
    // current and hovered cells): one pass over the rows finds them without
    // an index of every row.
    const tessaly::LobbyTableList& shown = filteredTables();
    QList<int> rows(owners.size(), -1);
    // Several indexes may stand on one entry, one for each selected column, so the inner loop goes
    // on after a match, and missing counts indexes, not entries.
    if (owners.size() <= 16) {
        qsizetype missing = owners.size();
        for (size_t row = 0; row < shown.size() && missing > 0; ++row) {
            const LobbyTable* entry = shown[row].get();
            for (qsizetype i = 0; i < owners.size(); ++i)
                if (rows[i] < 0 && owners[i] == entry) {
                    rows[i] = int(row);
                    --missing;
                }
        }
    } else {
        QHash<const LobbyTable*, int> rowOf;
        rowOf.reserve(qsizetype(shown.size()));
        // Walking from the last row up lets the topmost row of a repeated entry overwrite the
        // others, the same row the short branch finds.
        for (size_t row = shown.size(); row-- > 0;)
            rowOf.insert(shown[row].get(), int(row));
        for (qsizetype i = 0; i < owners.size(); ++i)
            rows[i] = rowOf.value(owners[i], -1);
    }
    QModelIndexList after;
    after.reserve(before.size());
    // Qt pairs both lists by position. An entry can lack a row when its name was changed in place
    // and no longer matches the search; its index then becomes invalid.
    for (qsizetype i = 0; i < before.size(); ++i)
        after << (rows[i] < 0 ? QModelIndex() : index(rows[i], before.at(i).column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void LobbyListModel::setSearchText(const QString& text)
{
    if (text == searchText_)
        return;
    // filteredTables() chooses its list by searchText_, so the assignment itself can change the
    // rows and has to lie inside the reset.
    beginResetModel();
    searchText_ = text;
    refilter();
    endResetModel();
}

bool LobbyListModel::matches(const LobbyTable& entry) const
{
    return entry.name().contains(searchText_, Qt::CaseInsensitive);
}

// Without a search the copy stays empty, as the rows then come straight from entries_. Only the
// row index is dropped here: a search moves rows but leaves the places in entries_ as they were.
void LobbyListModel::refilter()
{
    filtered_.clear();
    if (!searchText_.isEmpty())
        for (const auto& entry : entries_)
            if (matches(*entry))
                filtered_.push_back(entry);
    rowsIndexed_ = false;
}

tessaly::LobbyTablePtr LobbyListModel::entryAt(int row) const
{
    const tessaly::LobbyTableList& shown = filteredTables();
    if (row < 0 || size_t(row) >= shown.size())
        return nullptr;
    return shown[size_t(row)];
}

tessaly::LobbyTablePtr LobbyListModel::loadedEntry(qint64 id) const
{
    // The index holds until the list is replaced, so an entry has to keep its id while loaded. For
    // ids 7, 9, 7 the backward walk stores 7 at 2, 9 at 1, then 7 at 0.
    if (!loadedIndexed_) {
        loadedById_.clear();
        loadedById_.reserve(qsizetype(entries_.size()));
        // Where ids repeat, the first entry is the one an update names.
        for (size_t at = entries_.size(); at-- > 0;)
            loadedById_.insert(entries_[at]->id, qsizetype(at));
        loadedIndexed_ = true;
    }
    const qsizetype at = loadedById_.value(id, -1);
    return at < 0 ? nullptr : entries_[size_t(at)];
}

int LobbyListModel::rowOfId(qint64 id) const
{
    if (!rowsIndexed_) {
        const tessaly::LobbyTableList& shown = filteredTables();
        rowById_.clear();
        rowById_.reserve(qsizetype(shown.size()));
        for (size_t row = shown.size(); row-- > 0;)
            rowById_.insert(shown[row]->id, int(row));
        rowsIndexed_ = true;
    }
    return rowById_.value(id, -1);
}

void LobbyListModel::entryChanged(qint64 id)
{
    const int row = rowOfId(id);
    if (row >= 0)
        emit dataChanged(index(row, 0), index(row, LobbyColumns::count - 1));
}

bool LobbyListModel::hasLoaded(const QSet<const LobbyTable*>& entries) const
{
    if (entries.isEmpty())
        return false;
    const EntryFilter filter(entries);
    return std::any_of(entries_.cbegin(), entries_.cend(), [&](const auto& entry) { return filter.contains(entry.get()); });
}

void LobbyListModel::entriesChanged(const QSet<const LobbyTable*>& entries)
{
    if (entries.isEmpty())
        return;
    // One pass over the rows instead of an index: an index would be built
    // again after every re-sort and read every entry.
    const tessaly::LobbyTableList& shown = filteredTables();
    const EntryFilter filter(entries);
    int first = -1;
    // Ends the open run, if there is one; end is the row after it. Changes in rows 2, 3, 4 and 7
    // give two signals, 2 to 4 and 7 to 7.
    const auto flush = [&](int end) {
        if (first >= 0)
            emit dataChanged(index(first, 0), index(end - 1, LobbyColumns::count - 1));
        first = -1;
    };
    for (size_t row = 0; row < shown.size(); ++row) {
        if (!filter.contains(shown[row].get()))
            flush(int(row));
        else if (first < 0)
            first = int(row);
    }
    // A run that reaches the last row has no unchanged row after it to close it.
    flush(int(shown.size()));
}

void LobbyListModel::countdownsChanged(int first, int last)
{
    // The range may reach beyond the list: -3 to 50 on ten rows becomes 0 to 9. An empty list
    // makes last -1, and the check below stops there.
    first = qMax(first, 0);
    last = qMin(last, rowCount() - 1);
    if (first > last)
        return;
    emit dataChanged(index(first, countdownColumn), index(last, countdownColumn),
                     {Qt::DisplayRole, DetailRole, Qt::AccessibleTextRole});
}

void LobbyListModel::setGameModel(tessaly::LobbyGameModel model)
{
    if (model == gameModel_)
        return;
    gameModel_ = model;
    emit headerDataChanged(Qt::Horizontal, 0, LobbyColumns::count - 1);
}

int LobbyListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(filteredTables().size());
}

int LobbyListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : LobbyColumns::count;
}

// The column numbers mean something different for each kind and have to agree with the titles
// LobbyColumns gives for the tab. Columns left out, such as the first one of tournaments, give an
// empty text; the delegate paints a mark there.
QString LobbyListModel::text(const LobbyTable& entry, int column)
{
    const tessaly::LobbyEntryTexts texts(entry);
    switch (entry.modelType) {
    case LobbyModelType::ring:
        switch (column) {
        case 0: return QString::number(entry.playerCount) + QLatin1Char('/') + QString::number(entry.seatsOnTable);
        case 1: return tessaly::isolatedServerText(entry.name());
        case 2: return tessaly::getName(entry.gameSpeedType);
        case 3: return averagePot(entry);
        case 4: return QString::number(entry.waitingList);
        case 5: return texts.getStakes();
        default: return {};
        }
    case LobbyModelType::sng:
    case LobbyModelType::spinNGo:
        switch (column) {
        case 1: return tessaly::isolatedServerText(entry.name());
        case 2: return tessaly::getStringName(entry.newVariant());
        case 3: return pair(entry.nbPlayersActive, entry.maxPlayers);
        case 4: return texts.getBuyInText();
        case 5: return tessaly::LocalizationKeys::openButton();
        case 6: return limitText(entry);
        default: return {};
        }
    case LobbyModelType::tourney:
        switch (column) {
        case 1: return tessaly::isolatedServerText(entry.name());
        // The larger of the two counts is shown: 40 registered and a player count of 55, with a
        // maximum of 100, give 55 / 100.
        case 2: return pair(qMax(entry.nbPlayerRegistered, entry.playerCount), entry.maxPlayers);
        case 3: return texts.getBuyInText();
        case 4: return texts.getGTDString();
        case 5: return limitText(entry);
        // This column has to stay countdownColumn, or countdownsChanged() would repaint the wrong
        // one.
        case 6: return tessaly::DateFormats::loadTimeInterval(double(entry.startIn), false);
        default: return {};
        }
    }
    return {};
}

QString LobbyListModel::detail(const LobbyTable& entry, int column)
{
    // These two kinds show the variant in a column of its own, so their name stays on one line.
    if (column == 1 && entry.modelType != LobbyModelType::sng && entry.modelType != LobbyModelType::spinNGo)
        return variantLine(entry);
    if (column == countdownColumn && entry.modelType == LobbyModelType::tourney)
        return tessaly::LobbyEntryTexts(entry).getSchedulerForData();
    return {};
}

QFont LobbyListModel::font(const LobbyTable& entry, int column)
{
    if (column == 1)
        return entry.showCheckmarkIcon() ? tessaly::Fonts::customBoldFont(12.5) : tessaly::Fonts::customFont(12.5);
    switch (entry.modelType) {
    case LobbyModelType::ring:
        if (column == 5) // the stakes
            return tessaly::Fonts::customFont(10);
        break;
    case LobbyModelType::sng:
    case LobbyModelType::spinNGo:
        if (column == 4) // the buy-in
            return tessaly::Fonts::customFont(12);
        break;
    case LobbyModelType::tourney:
        if (column == 3 || column == 4) // the buy-in and the guarantee
            return tessaly::Fonts::customFont(12);
        break;
    }
    return tessaly::Fonts::customFont(12.5);
}

QVariant LobbyListModel::data(const QModelIndex& index, int role) const
{
    // Refuses an index that is invalid, out of range or of another model, so the row can be used
    // below without a further check.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const LobbyTable& entry = *filteredTables()[size_t(index.row())];
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole: return text(entry, column);
    case DetailRole: return detail(entry, column);
    case Qt::AccessibleTextRole: {
        // Screen readers do their own bidi: the marks would be read or shown.
        const QString line = detail(entry, column);
        return tessaly::withoutIsolates(line.isEmpty() ? text(entry, column) : text(entry, column) + QStringLiteral(", ") + line);
    }
    case Qt::ForegroundRole:
        if (column == 1 || (column == countdownColumn && entry.modelType == LobbyModelType::tourney))
            return nameColor(entry);
        // No value here makes the delegate fall back to the skin's text colour.
        return {};
    case Qt::FontRole: return font(entry, column);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(column == 1 ? Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter) : Qt::AlignCenter);
    case IdRole: return entry.id;
    case ModelTypeRole: return int(entry.modelType);
    case CheckmarkRole: return entry.showCheckmarkIcon();
    case PlayersRole: return entry.playerCount;
    case SeatsRole: return entry.seatsOnTable;
    case WaitingRole: return entry.waitingList;
    case AccessLimitedRole: return entry.isAccessLimited;
    default: return {};
    }
}

QVariant LobbyListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= LobbyColumns::count)
        return QAbstractTableModel::headerData(section, orientation, role);
    const LobbyColumns::Title title = LobbyColumns::titles(gameModel_)[size_t(section)];
    if (role == Qt::DisplayRole)
        return title.key.isEmpty() ? QString() : tessaly::clean(title.key);
    // The seats taken stand under no title; a reader hears them named.
    if (role == Qt::AccessibleTextRole && section == 0 && gameModel_ == tessaly::LobbyGameModel::ring)
        return tessaly::clean(QStringLiteral("LABEL.PLAYERS"));
    // The raw sort value ties a section to its order; a column without one gives no value.
    if (role == Qt::UserRole && title.sort)
        return tessaly::rawValue(*title.sort);
    return {};
}

} // namespace varnel
