// Table windows: a scripted 8-table session of whole hands played into open
// table windows (offscreen, each window drawn after every frame) against a
// session of as many hands with the windows open but not listening, and
// beside that with no window at all; and what a window holds after 100
// hands, and whether that grows from hand to hand, up to hand 1,000.
#include "app/game/GameViewController.h"
#include "app/game/TableEventRouter.h"
#include "bench/BenchSession.h"
#include "bench/Comparison.h"
#include "engine/dispatch/ServerMessageHandler.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableManager.h"
#include "tests/support/TableSession.h"

#include <QApplication>
#include <QPaintEvent>
#include <QSet>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tessaly::bench {

namespace {

using testing::TableSession;
using testing::tableSession;

constexpr int tableCount = 8;
constexpr qint64 me = 42;

// A quarter of a second between frames, as eight busy tables send them:
// flights and fades run their course between frames as in a session (with
// the clock stopped every chip ever thrown would stay in the air), and the
// server answers the connection's pings.
constexpr qint64 frameGapMs = 250;

// Every frame from `from` up to `to` as it comes, then the windows draw what
// it changed.
void play(const QStringList& frames, qsizetype from, qsizetype to)
{
    for (qsizetype i = from; i < to; ++i) {
        receive(frames.at(i));
        benchEngine().clock().advance(frameGapMs);
        benchWire().pongNow();
        QApplication::processEvents();
        // A frame comes inside the socket's event, after which the event loop
        // deletes what was let go; here the frame comes from outside any.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void play(const QStringList& frames)
{
    play(frames, 0, frames.size());
}

// One window per open table, shown at the medium size class.
class Windows {
public:
    explicit Windows(const TableSession& session, QSize size = QSize(1000, 760))
    {
        for (qint64 id : session.tableIds) {
            auto controller = std::make_unique<varnel::GameViewController>(id);
            QWidget* view = controller->view();
            view->resize(size);
            view->show();
            controllers_.push_back(std::move(controller));
        }
        QApplication::processEvents();
    }
    ~Windows()
    {
        for (auto& controller : controllers_)
            ServerMessageHandler::shared().removeGameListener(controller->tableEvents());
        controllers_.clear();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    const std::vector<std::unique_ptr<varnel::GameViewController>>& controllers() const { return controllers_; }

    // Whether every window is still open on the screen.
    bool allShown() const
    {
        return std::all_of(controllers_.begin(), controllers_.end(),
                           [](const auto& controller) { return controller->view()->isVisible(); });
    }

    // The engine alone: the windows stop listening.
    void listen(bool on)
    {
        for (auto& controller : controllers_) {
            if (on)
                ServerMessageHandler::shared().addGameListener(controller->tableEvents());
            else
                ServerMessageHandler::shared().removeGameListener(controller->tableEvents());
        }
    }

private:
    std::vector<std::unique_ptr<varnel::GameViewController>> controllers_;
};

// Opens the session's tables; false (and the benchmark skipped) when they
// did not open.
bool opened(const TableSession& session, benchmark::State& state)
{
    if (openTables(session))
        return true;
    state.SkipWithError("the table summaries did not open the tables");
    return false;
}

void TableWindows(benchmark::State& state)
{
    benchWire();
    constexpr int hands = 16;
    Comparison comparison(state, 2.0);
    int generation = 0;
    int messages = 0;
    qsizetype frameCount = 0;
    enum class Shown { noWindow, notListening, drawing };
    using Timed = std::function<void()>;
    // One run, timed by `time`: hands never seen before at tables of their
    // own, opened (and their windows) untimed, as hands replayed again would
    // find the engine's and the windows' caches warm.
    const auto run = [&](Shown shown, const std::function<void(const Timed&)>& time) {
        const TableSession session = tableSession(tableCount, hands, me, 5, ++generation);
        if (!opened(session, state))
            return false;
        messages = session.handMessages;
        frameCount = session.handFrames.size();
        const QStringList frames = asReceived(session.handFrames);
        std::optional<Windows> windows;
        if (shown != Shown::noWindow)
            windows.emplace(session);
        if (shown == Shown::notListening)
            windows->listen(false);
        time([&] { play(frames); });
        if ((!windows || windows->allShown()) && handsReachedTables(session, session.firstHandNumber + hands - 1))
            return true;
        state.SkipWithError("the hands did not reach the tables and their open windows");
        return false;
    };
    for (auto _ : state) {
        // Beside the bound, for scale: no window open at all. Windows that
        // only stop hearing the game still hear the dealer chat, draw it and
        // run their clocks, which the bounded baseline includes.
        if (!run(Shown::noWindow, [&](const Timed& fn) { comparison.beside("no_window", fn); })
            || !run(Shown::notListening, [&](const Timed& fn) { comparison.baseline(fn); })
            || !run(Shown::drawing, [&](const Timed& fn) { comparison.path(fn); }))
            break;
    }
    state.counters["messages"] = messages;
    state.counters["frames"] = double(frameCount);
    closeTables();
}
BENCHMARK(TableWindows)
    ->Name("Tables/8 open windows, fresh whole hands -> drawn vs windows not listening")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Time per table message with the windows drawing, in microseconds.
void TableWindowEvent(benchmark::State& state)
{
    benchWire();
    const TableSession session = tableSession(tableCount, 8, me);
    if (!opened(session, state))
        return;
    const QStringList frames = asReceived(session.handFrames);
    Windows windows(session);
    for (auto _ : state)
        state.SetIterationTime(Comparison::time([&] { play(frames); }) / session.handMessages);
    if (!windows.allShown() || !handsReachedTables(session, session.firstHandNumber + 7))
        state.SkipWithError("the hands did not reach the tables and their open windows");
    state.counters["messages"] = session.handMessages;
    closeTables();
}
BENCHMARK(TableWindowEvent)
    ->Name("Tables/one table message, drawn in its window")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3);

// What the windows paint: the frames (passes of the event loop in which a
// window painted), the paint events and the pixels they cover.
class PaintTally final : public QObject {
public:
    explicit PaintTally(const Windows& windows)
    {
        for (const auto& controller : windows.controllers())
            windows_.insert(controller->view()->window());
        qApp->installEventFilter(this);
    }
    ~PaintTally() override { qApp->removeEventFilter(this); }

    qint64 frames = 0;
    qint64 events = 0;
    qint64 pixels = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::UpdateRequest || event->type() == QEvent::UpdateLater) {
            last_ = nullptr;
        } else if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            const QWidget* window = static_cast<QWidget*>(watched)->window();
            if (!windows_.contains(window))
                return false;
            ++events;
            for (const QRect& rect : static_cast<QPaintEvent*>(event)->region())
                pixels += qint64(rect.width()) * rect.height();
            if (window != last_)
                ++frames;
            last_ = window;
        }
        return false;
    }

private:
    QSet<const QWidget*> windows_;
    const QWidget* last_ = nullptr;
};

// The frames of the session's tables as the screens bench's server sends
// them: each table's frames of a hand spread evenly over msPerHand, every
// table at once. The engine's clock moves a millisecond at a time and the
// windows draw what each millisecond changed, up to tailMs after the last
// frame.
void playPaced(const TableSession& session, const QStringList& frames, int hands, int msPerHand, int tailMs)
{
    const qsizetype tables = session.tableIds.size();
    const double msPerFrame =
        frames.isEmpty() ? 0 : double(msPerHand) * hands * double(tables) / double(frames.size());
    qsizetype next = 0;
    qint64 endMs = -1;
    for (qint64 ms = 0; endMs < 0 || ms <= endMs; ++ms) {
        // The tables' frames come interleaved, one of each in turn.
        while (next < frames.size() && double(next / tables) * msPerFrame <= double(ms))
            receive(frames.at(next++));
        if (next == frames.size() && endMs < 0)
            endMs = ms + tailMs;
        benchEngine().clock().advance(1);
        if (ms % 1000 == 0)
            benchWire().pongNow();
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The measured hands, apart from the warm-up before them: what callgrind
// counts (--toggle-collect).
[[gnu::noinline]] void playMeasured(const TableSession& session, const QStringList& frames, int hands)
{
    playPaced(session, frames, hands, 1000, 2000);
}

// Table windows of 960 x 706 (as the screens bench lays them out), each
// table at a hand a second: the same work at every run, on the engine's
// clock, where the screens bench's CPU time moves with the machine. A few
// hands first fill what the windows keep (the cards' pictures at their
// sizes, the dealer chat's rows); its counts are what the windows paint a
// table a hand after them, and its instructions are counted with
//   valgrind --tool=callgrind --toggle-collect='*playMeasured*' build/release/bench/varnel-bench \
//     --benchmark_filter='clock/12/'
void TableWindowsPaced(benchmark::State& state)
{
    benchWire();
    const int tables = int(state.range(0));
    // Some forty hands in all see most cards at every size they are drawn.
    const int warmUpHands = std::max(5, 40 / tables);
    constexpr int hands = 10;
    const TableSession session = tableSession(tables, warmUpHands + hands, me, 5, 1000);
    if (!opened(session, state))
        return;
    const QStringList frames = asReceived(session.handFrames);
    const qsizetype warmUpFrames = frames.size() * warmUpHands / (warmUpHands + hands);
    Windows windows(session, QSize(960, 706));
    playPaced(session, frames.mid(0, warmUpFrames), warmUpHands, 1000, 2000);
    std::optional<PaintTally> tally;
    for (auto _ : state) {
        tally.emplace(windows);
        playMeasured(session, frames.mid(warmUpFrames), hands);
    }
    if (!windows.allShown() || !handsReachedTables(session, session.firstHandNumber + warmUpHands + hands - 1)) {
        state.SkipWithError("the hands did not reach the tables and their open windows");
        return;
    }
    const double perTableHand = double(tables) * hands;
    state.counters["frames_per_table_hand"] = double(tally->frames) / perTableHand;
    state.counters["paint_events_per_table_hand"] = double(tally->events) / perTableHand;
    state.counters["pixels_per_table_hand"] = double(tally->pixels) / perTableHand;
    closeTables();
}
BENCHMARK(TableWindowsPaced)
    ->Name("Tables/windows at a hand a second, on the engine's clock")
    ->Arg(1)
    ->Arg(12)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// What 8 open windows hold after 100 hands, and what one more hand adds.
// From hand 10 a window still fills what it keeps up to a bound (the dealer
// chat's 500 lines take some twenty hands, the chat rows laid out, the shared
// pixmap cache); from hand 50 on all of that is full, so what a hand adds
// there is what grows without bound.
void TableWindowMemory(benchmark::State& state)
{
    benchWire();
    for (auto _ : state) {
        const TableSession session = tableSession(tableCount, 100, me);
        if (!opened(session, state))
            break;
        const QStringList frames = asReceived(session.handFrames);
        // The tables' hands are interleaved: a tenth of the frames is about
        // ten hands at every table.
        const qsizetype tenth = frames.size() / 10;
        const qsizetype half = frames.size() / 2;
        const std::size_t before = heapInUse();
        auto windows = std::make_unique<Windows>(session);
        play(frames, 0, tenth);
        const std::size_t afterTen = heapInUse();
        play(frames, tenth, half);
        const std::size_t afterFifty = heapInUse();
        play(frames, half, frames.size());
        const std::size_t afterHundred = heapInUse();
        if (!windows->allShown() || !handsReachedTables(session, session.firstHandNumber + 99)) {
            state.SkipWithError("the hands did not reach the tables and their open windows");
            break;
        }
        state.counters["bytes_per_window_after_100_hands"] = double(afterHundred - before) / tableCount;
        state.counters["bytes_per_window_per_hand_after_10"] =
            (double(afterHundred) - double(afterTen)) / tableCount / 90;
        state.counters["bytes_per_window_per_hand_after_50"] =
            (double(afterHundred) - double(afterFifty)) / tableCount / 50;
        windows.reset();
        closeTables();
    }
}
BENCHMARK(TableWindowMemory)->Name("Memory/table windows (8 open, 100 hands each)")->Iterations(1);

// The same over a long evening: four windows, 1,000 hands each, the heap in
// use read every 100 hands. From hand 100 on everything a window keeps is
// full, so the heap must stay flat: what a hand adds from there, and the
// largest rise over any stretch of 100 hands.
void TableWindowMemoryLong(benchmark::State& state)
{
    benchWire();
    constexpr int tables = 4;
    constexpr int hands = 1000;
    for (auto _ : state) {
        const TableSession session = tableSession(tables, hands, me);
        if (!opened(session, state))
            break;
        const QStringList frames = asReceived(session.handFrames);
        auto windows = std::make_unique<Windows>(session);
        std::vector<std::size_t> heap;
        for (int step = 1; step <= hands / 100; ++step) {
            play(frames, frames.size() * (step - 1) / 10, frames.size() * step / 10);
            heap.push_back(heapInUse());
        }
        if (!windows->allShown() || !handsReachedTables(session, session.firstHandNumber + hands - 1)) {
            state.SkipWithError("the hands did not reach the tables and their open windows");
            break;
        }
        double largestRise = 0;
        for (std::size_t i = 1; i < heap.size(); ++i)
            largestRise = std::max(largestRise, double(heap[i]) - double(heap[i - 1]));
        state.counters["bytes_per_window_per_hand_from_100"] =
            (double(heap.back()) - double(heap.front())) / tables / (hands - 100);
        state.counters["bytes_per_100_hands_largest_rise"] = largestRise;
        windows.reset();
        closeTables();
    }
}
BENCHMARK(TableWindowMemoryLong)->Name("Memory/table windows (4 open, 1,000 hands each)")->Iterations(1);

} // namespace

} // namespace tessaly::bench
