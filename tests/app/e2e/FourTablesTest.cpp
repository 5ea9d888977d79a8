// Four tables at once, each in its own window, a whole hand at each with the
// tables' frames interleaved as the server pushes them: every window shows
// its own players, its own hole cards and its own board, and nothing of
// another table.
#include "app/table/PokerTableCardsCollection.h"
#include "tests/app/e2e/EveningFixture.h"
#include "tests/support/ShownText.h"
#include "tests/support/TableSession.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

namespace varnel::testing {
namespace {

// What a table's frames deal: the player's cards, the board at the
// showdown and the names at the table.
struct Dealt {
    QStringList mine;
    QStringList board;
    QSet<QString> names;
};

QStringList stems(const QJsonArray& cards)
{
    QStringList out;
    for (const QJsonValue& card : cards)
        out << tessaly::Card::getCard(tessaly::JsonReader(card))->imageStem();
    out.sort();
    return out;
}

QJsonArray messagesOf(const QByteArray& frame)
{
    return QJsonDocument::fromJson(frame).object().value("ServerMsg").toArray();
}

QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

class FourTablesTest : public EveningFixture {};

TEST_F(FourTablesTest, AHandAtEachOfFourTablesShowsOnlyInItsOwnWindow)
{
    ASSERT_NE(logInByHand(), nullptr);
    const qint64 me = tessaly::UserManager::shared().currentUser()->id;
    const tessaly::testing::TableSession session = tessaly::testing::tableSession(4, 1, me);

    // The tables' summaries open their windows; the snapshots seat them.
    QHash<qint64, Dealt> dealt;
    for (const QByteArray& frame : session.openingFrames) {
        const QJsonObject object = QJsonDocument::fromJson(frame).object();
        for (const QJsonValue& message : messagesOf(frame))
            for (const QJsonValue& player : message["Info"]["Players"].toArray())
                dealt[message["IdTable"].toInteger()].names << player["Name"].toString();
        server.sendText(QString::fromUtf8(frame));
        Q_UNUSED(object);
    }
    ASSERT_TRUE(waitFor([&] { return delegate->windows().pokerControllers().size() == 4; }));
    QHash<qint64, GameViewController*> windows;
    for (const qint64 id : session.tableIds) {
        windows[id] = controllerOf(id);
        ASSERT_NE(windows[id], nullptr) << id;
        windows[id]->view()->window()->resize(1000, 760);
    }
    ASSERT_TRUE(waitFor([&] {
        for (GameViewController* window : std::as_const(windows))
            if (window->isLoaderShown() || !window->gameContainerView()->myPlayerCell())
                return false;
        return true;
    }));

    // The hands interleaved as they come, in three parts: up to every
    // table's deal, then up to the showdowns, then the hands' ends.
    QList<QByteArray> parts[3];
    int dealsSent = 0;
    for (const QByteArray& frame : session.handFrames) {
        int part = dealsSent < 4 ? 0 : 1;
        for (const QJsonValue& message : messagesOf(frame)) {
            Dealt& table = dealt[message["IdTable"].toInteger()];
            const int type = message["MsgType"].toInt();
            if (type == 22 && message["IdPlayer"].toInteger() == me) {
                table.mine = stems(message["AllCards"].toArray());
                ++dealsSent;
            }
            if (type == 4 && message["Value"].toInt() == 6)
                table.board = stems(message["AllCards"].toArray());
            if (type == 81)
                part = 2;
        }
        parts[part] << frame;
    }
    const auto send = [&](const QList<QByteArray>& frames) {
        for (const QByteArray& frame : frames)
            server.sendText(QString::fromUtf8(frame));
    };

    // The deal: the player's own two cards in each window.
    send(parts[0]);
    ASSERT_TRUE(waitFor([&] {
        for (const qint64 id : session.tableIds)
            if (sorted(shownCards(windows[id]->gameContainerView()->myPlayerCell())) != dealt[id].mine)
                return false;
        return true;
    })) << "each window shows the cards of its own table";
    send(parts[1]);

    // Each window: its own board, the player's own cards there, and only
    // the players of its own table.
    ASSERT_TRUE(waitFor([&] {
        for (GameViewController* window : std::as_const(windows))
            if (window->gameContainerView()->communityCardsCollection()->itemCount() != 5)
                return false;
        return true;
    }));
    QSet<QString> boards;
    for (const qint64 id : session.tableIds) {
        MacGameContainerView* surface = windows[id]->gameContainerView();
        QStringList board;
        for (const auto& card : surface->communityCardsCollection()->cards())
            if (card)
                board << card->imageStem();
        EXPECT_EQ(sorted(board), dealt[id].board) << id;
        boards << dealt[id].board.join(u' ');
        QStringList names;
        for (const QString& name : std::as_const(dealt[id].names))
            names << tessaly::testing::shown(name);
        int seated = 0;
        for (PokerPlayerCell* cell : surface->playerCells()) {
            if (cell->isEmpty() || !cell->isVisible())
                continue;
            ++seated;
            EXPECT_TRUE(names.contains(cell->content().name)) << id << " shows " << cell->content().name.toStdString();
        }
        // Every one of the six players has his seat on the surface.
        EXPECT_EQ(seated, 6) << id;
    }
    EXPECT_EQ(boards.size(), 4) << "four different deals";

    // The hands end: every board and every seat's cards are cleared.
    send(parts[2]);
    ASSERT_TRUE(waitFor([&] {
        for (GameViewController* window : std::as_const(windows))
            if (window->gameContainerView()->communityCardsCollection()->itemCount() != 0)
                return false;
        return true;
    }));
    for (GameViewController* window : std::as_const(windows)) {
        clock().advance(1000);
        EXPECT_TRUE(shownCards(window->gameContainerView()->myPlayerCell()).isEmpty());
    }
}

} // namespace
} // namespace varnel::testing
