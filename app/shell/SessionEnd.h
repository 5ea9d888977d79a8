#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>

namespace varnel {

class GameViewController;
class WindowRegistry;

// The one road out of a session, for logging out, quitting and the desktop's
// ending signals alike: the tables the player sits at are left first, then the
// player is logged out, so the server never keeps a seat playing with no
// window behind it. Ending the client then closes the connection with its
// close frame and ends once that frame has left the process, or after a
// short bound when the system will not take it.
class SessionEnd : public QObject {
public:
    static constexpr int closeFrameBoundMs = 200;

    explicit SessionEnd(WindowRegistry& windows, QObject* parent = nullptr);

    // The controllers of the tables the player sits at.
    QList<QPointer<GameViewController>> seatedTables() const;
    // Their names, as the questions show them.
    static QStringList namesOf(const QList<QPointer<GameViewController>>& tables);

    // The player's own logout: the tables left, then the account's logout
    // (the saved login forgotten too). The connection stays for the next
    // login.
    void logOut();
    // The client's end: the tables left, the player logged out, the
    // connection closed; then runs once, when the close frame is out.
    void endClient(std::function<void()> then);

private:
    void leave(const QList<QPointer<GameViewController>>& tables);

    WindowRegistry& windows_;
};

} // namespace varnel
