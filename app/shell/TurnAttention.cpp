/*
 * Keeps one entry per open table window and brings it in line with the engine's turns whenever the
 * active tables or the focused window change. refresh does all the work: it rebuilds the entries,
 * raises a covered window once as its turn begins, and sets or clears the attention mark. The
 * entries carry over from one refresh to the next, which is how a new turn is told from one
 * already seen.
 */
#include "app/shell/TurnAttention.h"

#include "app/game/GameViewController.h"
#include "app/shell/UrgencyHint.h"
#include "app/shell/WindowRegistry.h"
#include "engine/foundation/Settings.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/PlayerTurnChange.h"
#include "engine/table/TableManager.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace varnel {

namespace {

// Qt's mark goes by itself once the turn's time is up; the urgency hint goes
// at the turn's end as the engine tells it.
constexpr int longestAlertMs = 10 * 60 * 1000;

int alertMs(const tessaly::ActiveTableModel& table)
{
    // With 0, Qt's alert has no time limit and lasts until the window is activated.
    if (!table.playerTurn || !(table.playerTurn->timeLeft > 0))
        return 0;
    // Seconds become whole milliseconds, rounded up and held between one second and the longest
    // alert: 12.3456 gives 12346, 0.2 gives 1000.
    return int(std::clamp(std::ceil(table.playerTurn->timeLeft * 1000.0), 1000.0, double(longestAlertMs)));
}

} // namespace

TurnAttention::TurnAttention(const WindowRegistry& windows, QObject* parent) : QObject(parent), windows_(windows)
{
    addListener(tessaly::NotificationNames::activeTablesChanged, [this](const tessaly::Notification&) { refresh(); });
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this] { refresh(); });
}

TurnAttention::~TurnAttention()
{
    // Only an asking entry has its urgency hint set, and nothing would clear it once this object
    // is gone.
    for (const Entry& entry : std::as_const(entries_))
        if (entry.state == State::asking)
            stop(entry.window);
}

bool TurnAttention::isAskingAttention(const QWidget* window) const
{
    return std::any_of(entries_.cbegin(), entries_.cend(), [window](const Entry& entry) {
        return entry.window && entry.window == window && entry.state == State::asking;
    });
}

void TurnAttention::refresh()
{
    // Rebuilt from the open table windows: a window on its way out is
    // forgotten, its mark taken off.
    QList<Entry> before;
    before.swap(entries_);
    const tessaly::TableManager& tables = tessaly::TableManager::shared();
    const bool jumps = tessaly::Settings::shared().jumpToTableTurnedOn();
    for (GameViewController* controller : windows_.pokerControllers()) {
        if (!controller->isViewLoaded())
            continue;
        QWidget* window = controller->view()->window();
        // A view that is its own window has not been put into a table window yet.
        if (window == controller->view())
            continue;
        const qint64 tableID = controller->currentTableID();
        const auto table = tables.activeTableWithId(tableID);
        const bool waits = table && table->playerTurn && !table->playerTurn->played &&
                           tables.myTurnTableIds.contains(tableID);
        const auto kept = std::find_if(before.begin(), before.end(),
                                       [window](const Entry& entry) { return entry.window == window; });
        // A known window keeps its state and leaves the old list, so what remains there at the end
        // are windows no longer found.
        Entry entry = kept == before.end() ? Entry{window, State::idle} : *kept;
        if (kept != before.end())
            before.erase(kept);
        if (!waits) {
            entry.seenBegin = false;
        } else if (!entry.seenBegin) {
            // Set even if the window needs no raising, so a table covered later in the same turn
            // is not pulled forward. It is reset once the table stops waiting.
            entry.seenBegin = true;
            if (!window->isActiveWindow() && overlapped(window))
                window->raise();
        }
        if (!waits || window->isActiveWindow()) {
            if (entry.state == State::asking)
                stop(window);
            // Back to idle even while the turn still waits, so that losing the focus can mark the
            // window again.
            entry.state = State::idle;
        } else if (entry.state == State::idle && !jumps) {
            // Also a turn the player saw begin: once another window took
            // the focus, nothing shows the table waits.
            entry.state = State::asking;
            QApplication::alert(window, alertMs(*table));
            UrgencyHint::set(window, true);
        }
        entries_.append(entry);
    }
    // The window may already be destroyed and its pointer null, which UrgencyHint::set accepts.
    for (const Entry& gone : std::as_const(before))
        if (gone.state == State::asking)
            stop(gone.window);
}

bool TurnAttention::overlapped(const QWidget* window)
{
    const QRect frame = window->frameGeometry();
    const QWidgetList windows = QApplication::topLevelWidgets();
    // Tooltips, menus and other popups do not count as covering the table.
    return std::any_of(windows.cbegin(), windows.cend(), [&](const QWidget* other) {
        return other != window && other->isVisible() && !other->isMinimized() &&
               (other->windowType() == Qt::Window || other->windowType() == Qt::Dialog) &&
               other->frameGeometry().intersects(frame);
    });
}

void TurnAttention::stop(QWidget* window)
{
    UrgencyHint::set(window, false);
}

} // namespace varnel
