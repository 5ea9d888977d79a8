#pragma once

#include "app/controls/AlertManager.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace varnel {

class OstrelAlertView;
class SessionEnd;

// Quitting: the application ends without a question, unless the player sits
// at a table. Then one leave question for every such table is asked before
// any window closes; yes takes the session's road out (the tables left, the
// logout, the close frame) and ends the application, no keeps everything as
// it was.
class QuitQuestion : public QObject {
    Q_OBJECT
public:
    // host: where the question shows (the main screen); the first seated
    // table's view when there is none.
    QuitQuestion(SessionEnd& road, std::function<QWidget*()> host, QObject* parent = nullptr);

    void ask();
    // The same road without the question (the desktop is ending the session
    // and cannot answer one, or the last window went).
    void endWithoutAsking();
    // The question while it is shown; null otherwise.
    OstrelAlertView* question() const;
    // What ends the application; the event loop's end unless set.
    void setEndApplication(std::function<void()> end) { endApplication_ = std::move(end); }

private:
    void endApplication();

    SessionEnd& road_;
    std::function<QWidget*()> host_;
    std::function<void()> endApplication_;
    AlertManager alerts_;
    QPointer<OstrelAlertView> question_;
};

} // namespace varnel
