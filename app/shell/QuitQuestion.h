#pragma once

#include "app/controls/AlertManager.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace varnel {

class GameViewController;
class OstrelAlertView;
class WindowRegistry;

// Quitting: the application ends at once, unless the player sits at a table.
// Then one leave question for every such table is asked before any window
// closes; yes leaves them all and ends the application as soon as the leave
// requests are on their way, no keeps everything as it was.
class QuitQuestion : public QObject {
    Q_OBJECT
public:
    // host: where the question shows (the main screen); the first seated
    // table's view when there is none.
    QuitQuestion(WindowRegistry& windows, std::function<QWidget*()> host, QObject* parent = nullptr);

    void ask();
    // The same road without the question (the desktop is ending the session
    // and cannot answer one): every seated table is left, and then, once
    // the leave requests are on their way, then runs.
    void leaveWithoutAsking(std::function<void()> then);
    // The question while it is shown; null otherwise.
    OstrelAlertView* question() const;
    // What ends the application; the event loop's end unless set.
    void setEndApplication(std::function<void()> end) { endApplication_ = std::move(end); }

private:
    void endApplication();
    // The controllers of the tables the player sits at.
    QList<QPointer<GameViewController>> seatedTables() const;
    // Leaves the tables, then runs then as the windows close.
    void leave(const QList<QPointer<GameViewController>>& seated, std::function<void()> then);

    WindowRegistry& windows_;
    std::function<QWidget*()> host_;
    std::function<void()> endApplication_;
    AlertManager alerts_;
    QPointer<OstrelAlertView> question_;
};

} // namespace varnel
