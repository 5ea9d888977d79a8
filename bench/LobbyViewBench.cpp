// The lobby tab over a long list: building its rows, a column sort through
// the header, a search keystroke and a burst of live updates, each against
// the engine's share of the same work measured in the same run. The view may
// add at most what the engine costs (ratio 2), and a burst of updates, with
// the re-sort and repaint that follow it, costs the view the same on a short
// list as on a long one (ratio 1).
#include "app/controls/DunmorTextField.h"
#include "app/controls/PokerTextField.h"
#include "app/lobby/LobbyListModel.h"
#include "app/lobby/LobbyTableView.h"
#include "app/lobby/LobbyListSorting.h"
#include "app/lobby/LobbyViewController.h"
#include "bench/BenchSession.h"
#include "bench/Comparison.h"
#include "bench/LobbyReply.h"
#include "engine/lobby/LobbyList.h"
#include "engine/lobby/LobbySorter.h"
#include "engine/lobby/PokerFilters.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <memory>
#include <random>

namespace tessaly::bench {

namespace {

constexpr int viewLobbySize = 20000;
constexpr int shortViewLobbySize = 2000;
constexpr int burst = 512;

// The lobby list as the engine holds it after a reply of that size.
LobbyTableList lobbyOf(int size)
{
    benchWire().textNow(QString::fromUtf8(lobbyReply(QStringLiteral("TableSummaries"), size)));
    LobbyTableList tables = LobbyList::shared().tables();
    LobbyList::shared().clear();
    return tables;
}

const LobbyTableList& longLobby()
{
    static const LobbyTableList tables = lobbyOf(viewLobbySize);
    return tables;
}

const LobbyTableList& shortLobby()
{
    static const LobbyTableList tables = lobbyOf(shortViewLobbySize);
    return tables;
}

// A lobby tab on screen (offscreen), on the cash-table tab.
std::unique_ptr<varnel::LobbyViewController> shownLobby()
{
    auto lobby = std::make_unique<varnel::LobbyViewController>();
    QWidget* view = lobby->view();
    view->resize(1024, 750);
    view->show();
    QCoreApplication::processEvents();
    return lobby;
}

// What the event loop does after a change: the view's delayed layout and
// the repaint of what changed.
void settle()
{
    benchEngine().clock().advance(0);
    QCoreApplication::processEvents();
}

LobbyTableList engineOrder(const LobbyTableList& tables)
{
    return LobbySorter(LobbySortContext::current()).sortedByPoker(tables);
}

QStringList burstFor(int size)
{
    std::mt19937 random(23);
    QStringList frames;
    for (unsigned i = 0; i < burst; ++i) {
        // Cash tables are every fourth entry.
        const int index = 4 * std::uniform_int_distribution<int>(0, size / 4 - 1)(random);
        frames.append(QString::fromUtf8(liveLobbyRingFrame(100000 + index, i)));
    }
    return frames;
}

void play(const QStringList& frames)
{
    for (const QString& text : frames)
        benchWire().textNow(text);
}

// What a burst reached: the rows the lobby tab's list reports changed, and
// the repaints of the list on the screen.
class BurstReach : public QObject {
public:
    explicit BurstReach(const varnel::LobbyViewController& lobby)
        : list_(lobby.tableView()->table()->viewport())
        , connection_(QObject::connect(lobby.model(), &QAbstractItemModel::dataChanged,
                                       [this](const QModelIndex& from, const QModelIndex& to) {
                                           rows_ += to.row() - from.row() + 1;
                                       }))
    {
        list_->installEventFilter(this);
    }
    ~BurstReach() override
    {
        QObject::disconnect(connection_);
        list_->removeEventFilter(this);
    }

    // Whether rows changed and the list was repainted since the last call.
    bool take()
    {
        const bool reached = rows_ > 0 && paints_ > 0;
        rows_ = 0;
        paints_ = 0;
        return reached;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints_;
        return false;
    }

private:
    QWidget* list_;
    long rows_ = 0;
    long paints_ = 0;
    QMetaObject::Connection connection_;
};

// Rows built from a new list: the engine's default order, then the rows.
void LobbyViewBuild(benchmark::State& state)
{
    const LobbyTableList& tables = longLobby();
    auto lobby = shownLobby();
    Comparison comparison(state, 2.0);
    for (auto _ : state) {
        LobbyList::shared().setTables(tables);
        comparison.baseline([&] { benchmark::DoNotOptimize(engineOrder(tables)); });
        comparison.path([&] {
            lobby->reloadGameData();
            settle();
        });
        if (lobby->model()->rowCount() != viewLobbySize)
            state.SkipWithError("the list did not reach the rows");
    }
    LobbyList::shared().clear();
}
BENCHMARK(LobbyViewBuild)->Name("LobbyView/rows of 20000 vs engine order")->UseManualTime()->Unit(benchmark::kMillisecond);

// A click on the name title: the engine's column order, then the rows move.
void LobbyViewHeaderSort(benchmark::State& state)
{
    const LobbyTableList& tables = longLobby();
    auto lobby = shownLobby();
    LobbyList::shared().setTables(tables);
    lobby->reloadGameData();
    settle();
    const LobbySorter sorter(LobbySortContext::current());
    Comparison comparison(state, 2.0);
    for (auto _ : state) {
        lobby->sorting()->resetSorting(true);
        settle();
        comparison.baseline([&] { benchmark::DoNotOptimize(sorter.sortRingByFilter(tables, FilterType::Name)); });
        comparison.path([&] {
            lobby->sorting()->didSelectFilter(rawValue(FilterType::Name));
            settle();
        });
        if (lobby->sorting()->sortedBy() != FilterType::Name)
            state.SkipWithError("the header did not sort");
    }
    LobbyList::shared().clear();
}
BENCHMARK(LobbyViewHeaderSort)->Name("LobbyView/header sort of 20000 vs engine sort")->UseManualTime()->Unit(benchmark::kMillisecond);

// One character typed into the empty search field: the narrowing of the
// loaded list, then the rows.
void LobbyViewSearchKeystroke(benchmark::State& state)
{
    const LobbyTableList& tables = longLobby();
    auto lobby = shownLobby();
    LobbyList::shared().setTables(tables);
    lobby->reloadGameData();
    settle();
    varnel::PokerTextField* field = lobby->searchTextField()->textField();
    const QString typed = QStringLiteral("7");
    Comparison comparison(state, 2.0);
    for (auto _ : state) {
        field->clear();
        settle();
        // The same narrowing done on the engine's list, without rows.
        comparison.baseline([&] {
            LobbyTableList narrowed;
            for (const auto& entry : tables)
                if (entry->name().contains(typed, Qt::CaseInsensitive))
                    narrowed.push_back(entry);
            benchmark::DoNotOptimize(narrowed);
        });
        comparison.path([&] {
            field->setText(typed);
            settle();
        });
        if (PokerFilters::shared().tableSearchText != typed)
            state.SkipWithError("the keystroke did not reach the search");
    }
    field->clear();
    LobbyList::shared().clear();
}
BENCHMARK(LobbyViewSearchKeystroke)->Name("LobbyView/search keystroke on 20000 vs narrowing")->UseManualTime()->Unit(benchmark::kMillisecond);

// A burst of live updates and the one re-sort after it, with the lobby tab
// showing the list, against the same burst and the engine's re-sort with no
// lobby tab at all.
void LobbyViewLiveBurst(benchmark::State& state)
{
    const LobbyTableList& tables = longLobby();
    const QStringList frames = burstFor(viewLobbySize);
    Comparison comparison(state, 2.0);
    for (auto _ : state) {
        LobbyList::shared().setTables(tables);
        comparison.baseline([&] {
            play(frames);
            benchmark::DoNotOptimize(engineOrder(LobbyList::shared().tables()));
        });
        auto lobby = shownLobby();
        lobby->reloadGameData();
        settle();
        BurstReach reach(*lobby);
        comparison.path([&] {
            play(frames);
            settle();
        });
        if (!reach.take()) {
            state.SkipWithError("the burst did not reach the rows on the screen");
            break;
        }
    }
    LobbyList::shared().clear();
}
BENCHMARK(LobbyViewLiveBurst)
    ->Name("LobbyView/512 live updates and re-sort on 20000 vs engine")
    ->UseManualTime()
    ->MinTime(0.2)
    ->Unit(benchmark::kMillisecond);

// A burst and the re-sort and repaint after it, with the lobby tab showing
// a long list, against the same with it showing a short one.
void LobbyViewLiveUpdateScaling(benchmark::State& state)
{
    const LobbyTableList& longList = longLobby();
    const LobbyTableList& shortList = shortLobby();
    const QStringList longFrames = burstFor(viewLobbySize);
    const QStringList shortFrames = burstFor(shortViewLobbySize);
    auto lobby = shownLobby();
    BurstReach reach(*lobby);
    const auto load = [&](const LobbyTableList& tables) {
        LobbyList::shared().setTables(tables);
        lobby->reloadGameData();
        settle();
        reach.take();
    };
    Comparison comparison(state, 1.0);
    for (auto _ : state) {
        load(shortList);
        comparison.baseline([&] {
            play(shortFrames);
            settle();
        });
        const bool shortReached = reach.take();
        load(longList);
        comparison.path([&] {
            play(longFrames);
            settle();
        });
        if (!shortReached || !reach.take()) {
            state.SkipWithError("the burst did not reach the rows on the screen");
            break;
        }
    }
    LobbyList::shared().clear();
}
BENCHMARK(LobbyViewLiveUpdateScaling)
    ->Name("LobbyView/512 live updates, re-sort and repaint on 20000 vs on 2000")
    ->UseManualTime()
    ->MinTime(0.2)
    ->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace tessaly::bench
