// Sequences of frames through the connection's inbox (its backlog of blocks)
// and the reply coalescer, against a plain queue of the frames pushed: each
// input byte pair is an operation. Frames of every size around the backlog's
// block (and larger than one), lobby lists held behind others, frames that
// are no object behind a held list, turns that end, and connections replaced
// in the middle. Every frame not dropped with its connection is handed on
// once, in order; the backlog counts what waits exactly; once the frames
// stop, the lobby shows the last list handed on.
#include "engine/connection/FrameBacklog.h"
#include "engine/connection/FrameInbox.h"
#include "engine/foundation/Logger.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/lobby/LobbyList.h"
#include "engine/lobby/LobbyTable.h"
#include "fuzz/FuzzSupport.h"

#include <QRegularExpression>

#include <deque>
#include <optional>

using tessaly::FrameBacklog;
using tessaly::FrameInbox;
using tessaly::fuzz::FuzzEngine;
using tessaly::fuzz::propertyFailed;

namespace {

// What one input may push in all, so that a run stays quick.
constexpr qsizetype inputBytes = 12 * 1024 * 1024;

struct Waiting {
    int number = 0;      // a numbered frame's number, else 0
    qint64 listId = -1;  // a lobby list's table id, else -1
    qsizetype bytes = 0;
};

// A frame's length, near the sizes the backlog treats apart.
qsizetype lengthOf(quint8 kind, quint8 amount)
{
    switch (kind % 5) {
    case 0:
        return amount % 64;
    case 1:
        return FrameBacklog::blockBytes - 64 + amount % 128;
    case 2:
        return FrameBacklog::blockBytes / 2 + amount;
    case 3:
        return FrameBacklog::blockBytes + amount * 4096;
    default:
        return amount * 97;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    tessaly::fuzz::startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzEngine session;
    auto* wire = &session.openSession();
    tessaly::Socket& socket = tessaly::Socket::shared();

    std::deque<Waiting> model;
    QList<int> expected;
    QList<int> handled;
    std::optional<qint64> lastList;
    tessaly::NotificationCenter::shared().addObserver(tessaly::Logger::notificationName, [&](const tessaly::Notification& n) {
        static const QRegularExpression flood(QStringLiteral("Response with type: Flood(\\d+) not handled!"));
        const QRegularExpressionMatch match = flood.match(n.userInfo.value(tessaly::Logger::lineKey).toString());
        if (match.hasMatch())
            handled << match.captured(1).toInt();
    });
    // The frames the inbox handed on since the last look leave the model's front.
    const auto settle = [&] {
        while (qsizetype(model.size()) > socket.inbox().waiting()) {
            const Waiting gone = model.front();
            model.pop_front();
            if (gone.number)
                expected << gone.number;
            if (gone.listId >= 0)
                lastList = gone.listId;
        }
        qsizetype bytes = 0;
        for (const Waiting& frame : model)
            bytes += frame.bytes;
        if (socket.inbox().backlog().bytes() != bytes)
            propertyFailed("the backlog counts other bytes than wait");
        if (handled != expected)
            propertyFailed("numbered frames were handed on out of order, twice or not at all");
        if (wire->record->reading == socket.inbox().readingPaused())
            propertyFailed("the socket is read while the inbox is past its bound, or the reverse");
        if (model.empty() && lastList) {
            const tessaly::LobbyTableList& tables = tessaly::LobbyList::shared().tables();
            if (tables.empty() || tables.front()->id != *lastList)
                propertyFailed("the frames stopped with a lobby list still held");
        }
    };

    qsizetype pushed = 0;
    int serial = 0;
    for (size_t at = 0; at + 1 < size; at += 2) {
        const quint8 op = data[at];
        const quint8 arg = data[at + 1];
        switch (op % 8) {
        case 0:
        case 1:
        case 2: {
            const qsizetype length = lengthOf(op / 8, arg);
            if (pushed + length > inputBytes)
                break;
            pushed += length;
            // Some pads carry characters of two and three UTF-8 bytes.
            const QString pad = (op & 0x80) ? QString(length / 3, QChar(0x20AC)) : QString(length, u'x');
            const QString text = QStringLiteral(R"({"Response":"Flood%1","Pad":"%2"})").arg(++serial).arg(pad);
            model.push_back({serial, -1, text.toUtf8().size()});
            wire->textNow(text);
            break;
        }
        case 3: {
            const qint64 id = ++serial;
            const QString text = QStringLiteral(R"({"Response":"TableSummaries","TableSummaries":[{"Id":%1,"Name":"Oak","Players":2,"MaxPlayers":9}]})")
                                     .arg(id);
            model.push_back({0, id, text.toUtf8().size()});
            wire->textNow(text);
            break;
        }
        case 4: {
            static const char* const others[] = {"[]", "\"\"", "plain text", "{}", "{\"Response\":7}", "", "{\"Response\":"};
            const QString text = QString::fromUtf8(others[arg % 7]);
            model.push_back({0, -1, text.toUtf8().size()});
            wire->textNow(text);
            break;
        }
        case 5:
            // A slow frame's handling: the turn's time is spent.
            session.clock().stall(FrameInbox::sliceMs + arg % 4);
            break;
        case 6:
            // The turn ends; the frames waiting get the next.
            session.clock().advance(arg % 2);
            break;
        default:
            // The connection is replaced: what waits goes with it.
            socket.connect();
            model.clear();
            lastList.reset();
            wire->connectNow();
            socket.setStatus(tessaly::ConnectionStatus::checkedIn);
            socket.setLoggedInCurrentSession(true);
            break;
        }
        settle();
    }
    // Every turn to come runs.
    for (int turn = 0; turn < 100000 && socket.inbox().waiting() > 0; ++turn)
        session.clock().advance(0);
    settle();
    if (!model.empty())
        propertyFailed("frames still wait after every turn ran");
    return 0;
}
