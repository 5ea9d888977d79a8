/*
 * Plays made-up poker hands in memory with seeded cards and records each step as the JSON frame a
 * server would push. tableSession() creates one TableScript per table, takes its opening frames,
 * plays all its hands, and only then merges the tables' batches into one stream. Inside a script,
 * bid() moves chips from a stack to the pot and message() numbers what is sent. The order in which
 * messages are built is therefore part of the output: moving one can change its id and the amounts
 * it shows.
 */
#include "tests/support/TableSession.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <numeric>
#include <random>

namespace tessaly::testing {

namespace {

constexpr int seats = 6;

QByteArray compact(const QJsonObject& frame)
{
    return QJsonDocument(frame).toJson(QJsonDocument::Compact);
}

QByteArray batch(const QJsonArray& messages)
{
    return compact(QJsonObject{{QStringLiteral("Response"), QStringLiteral("ServerMsg")},
                               {QStringLiteral("ServerMsg"), messages}});
}

QJsonObject card(int rank, int suit)
{
    return QJsonObject{{QStringLiteral("Number"), rank}, {QStringLiteral("Suit"), suit}};
}

// One table's hands, batch by batch.
class TableScript {
public:
    // bigBlind_ is computed from smallBlind_, which works because smallBlind_ is declared first.
    // The blinds repeat every four generations but the stacks do not: generation 0 has 50/100 and
    // 10000, generation 1 has 100/200 and 100 * 200 + 37 = 20037, generation 4 has 50/100 again
    // but 10148. The hand number starts one short because hand() counts up before using it.
    TableScript(qint64 tableId, qint64 me, unsigned seed, int generation)
        : tableId_(tableId)
        , random_(seed)
        , smallBlind_(50 * (1 + generation % 4))
        , bigBlind_(2 * smallBlind_)
        , handNumber_(firstHandNumber(generation) - 1)
    {
        players_.push_back(me);
        // Table 7001 seats players 70011 to 70015. Five seats fit under the factor of ten, so
        // neighbouring tables share no player but the user.
        for (int seat = 1; seat < seats; ++seat)
            players_.push_back(tableId * 10 + seat);
        stacks_.assign(seats, 100 * bigBlind_ + 37 * generation);
    }

    static qint64 firstHandNumber(int generation) { return 500001 + qint64(generation) * 10000; }

    QByteArray summary() const
    {
        const QJsonObject entry{{QStringLiteral("Id"), tableId_},          {QStringLiteral("Type"), 1},
                                {QStringLiteral("Name"), QStringLiteral("Table %1").arg(tableId_)},
                                {QStringLiteral("Blind"), smallBlind_},     {QStringLiteral("Currency"), 3},
                                {QStringLiteral("Limit"), 1},              {QStringLiteral("MaxPlayers"), seats},
                                {QStringLiteral("TakeSeatMin"), 20},       {QStringLiteral("TakeSeatMax"), 100},
                                {QStringLiteral("PlayerCount"), seats}};
        return compact(QJsonObject{{QStringLiteral("Response"), QStringLiteral("TableSummary")},
                                   {QStringLiteral("TableSummary"), entry}});
    }

    // Not const: the message takes an id from the same counter as the hands, so a snapshot between
    // two hands leaves a gap of one in the ids of the hand batches. Taken before the first hand,
    // it carries the number just below that hand's.
    QByteArray snapshot()
    {
        QJsonArray seated;
        for (int seat = 0; seat < seats; ++seat) {
            seated.append(QJsonObject{{QStringLiteral("Id"), players_[seat]},
                                      {QStringLiteral("Name"), QStringLiteral("Player %1").arg(players_[seat])},
                                      {QStringLiteral("Money"), stacks_[seat]},
                                      {QStringLiteral("Status"), 1}});
        }
        const QJsonObject info{{QStringLiteral("Id"), tableId_},
                               {QStringLiteral("HandNumber"), handNumber_},
                               {QStringLiteral("Players"), seated}};
        return batch(QJsonArray{message(0, {{QStringLiteral("Info"), info}})});
    }

    // The batches of one hand, in order.
    QList<QByteArray> hand()
    {
        // Every hand comes to 26 batches: dealer, blinds and cards (3), one per seat before the
        // flop (6), five on each of three streets (15), the showdown and the closing message (2).
        QList<QByteArray> out;
        ++handNumber_;
        // The button moves before it is used, so the first hand has its dealer in seat 1, the
        // small blind in seat 2 and the big blind in seat 3.
        dealer_ = (dealer_ + 1) % seats;
        const int sb = (dealer_ + 1) % seats;
        const int bb = (dealer_ + 2) % seats;
        std::vector<int> deck(52);
        std::iota(deck.begin(), deck.end(), 0);
        std::shuffle(deck.begin(), deck.end(), random_);
        int next = 0;
        // Takes the next card of the shuffled deck, so no card comes up twice in a hand. Card 0
        // becomes rank 2 of suit 0, card 51 rank 2 + 12 = 14 of suit 3. A hand uses 15 of the 52:
        // two for the user, five for the board and two for each of the four players at the
        // showdown.
        const auto draw = [&] { const int c = deck[std::size_t(next++)]; return card(2 + c % 13, c / 13); };

        out << batch({message(20, {{QStringLiteral("IdPlayer"), players_[dealer_]}}),
                      message(3, {{QStringLiteral("Value"), handNumber_},
                                  {QStringLiteral("Values"), QJsonArray{0, seats}}})});
        // Must come before the blinds, since bid() adds them to the pot.
        pot_ = 0;
        out << batch({bid(12, sb, smallBlind_), bid(13, bb, bigBlind_)});
        QJsonArray cards;
        for (int seat = 0; seat < seats; ++seat) {
            // Only the user's cards are given with their values; every other seat gets two empty
            // objects, which tell the client how many cards there are but not which.
            if (seat == 0) {
                cards.append(message(22, {{QStringLiteral("IdPlayer"), players_[0]},
                                          {QStringLiteral("AllCards"), QJsonArray{draw(), draw()}}}));
            } else {
                cards.append(message(22, {{QStringLiteral("IdPlayer"), players_[seat]},
                                          {QStringLiteral("Cards"), QJsonArray{QJsonObject{}, QJsonObject{}}}}));
            }
        }
        out << batch(cards);

        // Pre-flop: the first two after the big blind call, the others fold,
        // the blinds complete and check; three players see the flop.
        std::vector<int> inHand;
        // In the first hand of generation 0 (big blind in seat 3) the seats act in the order 4, 5,
        // 0, 1, 2, 3. Seats 4 and 5 call 100, 0 and 1 fold, 2 adds 50 and 3 checks. That leaves
        // inHand as 4, 5, 2, 3 and the pot at 150 + 100 + 100 + 50 = 400.
        for (int step = 1; step <= seats; ++step) {
            const int seat = (bb + step) % seats;
            const bool stays = step <= 2 || seat == sb || seat == bb;
            const qint64 owed = seat == sb ? bigBlind_ - smallBlind_ : (seat == bb ? 0 : bigBlind_);
            // The turn is built before the bid that answers it, so it shows the stack and the pot
            // as they were when the player had to decide.
            QJsonArray act{turn(seat, owed)};
            if (!stays)
                act.append(bid(10, seat, 0));
            else
                act.append(owed == 0 ? bid(14, seat, 0) : bid(16, seat, owed));
            out << batch(act);
            if (stays)
                inHand.push_back(seat);
        }
        QJsonArray board{draw(), draw(), draw()};
        for (const char* street : {"flop", "turn", "river"}) {
            if (QLatin1String(street) == QLatin1String("turn") || QLatin1String(street) == QLatin1String("river"))
                board.append(draw());
            const int status = board.size() == 3 ? 3 : (board.size() == 4 ? 4 : 5);
            out << batch({message(27, {{QStringLiteral("Pots"), QJsonArray{QJsonObject{{QStringLiteral("Amount"), pot_}}}}}),
                          message(4, {{QStringLiteral("Value"), status}, {QStringLiteral("AllCards"), board}}),
                          turn(inHand.front(), 0)});
            // Each check travels with the next player's turn. The last check of a street has none
            // to announce: the next batch opens the following street or the showdown.
            for (std::size_t i = 0; i < inHand.size(); ++i) {
                QJsonArray act{bid(14, inHand[i], 0)};
                if (i + 1 < inHand.size())
                    act.append(turn(inHand[i + 1], 0));
                out << batch(act);
            }
        }
        // Showdown: the first player left wins the pot.
        const int winner = inHand.front();
        QJsonArray showdown{message(4, {{QStringLiteral("Value"), 6}, {QStringLiteral("AllCards"), board}})};
        QJsonArray losers;
        for (int seat : inHand) {
            const QJsonArray hole{draw(), draw()};
            if (seat != 0)
                showdown.append(message(24, {{QStringLiteral("IdPlayer"), players_[seat]}, {QStringLiteral("Cards"), hole}}));
            if (seat != winner)
                losers.append(QJsonObject{{QStringLiteral("IdPlayer"), players_[seat]}, {QStringLiteral("HandResult"), 2},
                                          {QStringLiteral("Cards"), hole}});
        }
        // Has to precede message 32, which reports the stack with the winnings in it. The winner
        // is the seat after the big blind, so the win moves round with the button: over six hands
        // a seat pays one big blind in four of them and wins four big blinds once, and the stacks
        // end where they began however many hands are played.
        stacks_[std::size_t(winner)] += pot_;
        showdown.append(message(30, {{QStringLiteral("Pot"), QJsonObject{{QStringLiteral("Amount"), pot_},
                                                                            {QStringLiteral("Winners"), QJsonArray{QJsonObject{
                                                                                 {QStringLiteral("IdPlayer"), players_[winner]},
                                                                                 {QStringLiteral("HandResult"), 4},
                                                                                 {QStringLiteral("Cards"), board}}}},
                                                                            {QStringLiteral("Loosers"), losers}}}}));
        showdown.append(message(32, {{QStringLiteral("IdPlayer"), players_[winner]},
                                     {QStringLiteral("Value"), pot_},
                                     {QStringLiteral("Value2"), stacks_[std::size_t(winner)]},
                                     {QStringLiteral("Cards"), board}}));
        out << batch(showdown);
        out << batch({message(81, {})});
        return out;
    }

    // Uses nothing of the table, so any script can count any table's frame; a frame without a
    // "ServerMsg" array counts as 0.
    int messagesIn(const QByteArray& frame) const
    {
        return int(QJsonDocument::fromJson(frame).object().value(QStringLiteral("ServerMsg")).toArray().size());
    }

private:
    // Takes the next id of this table with every call, including for messages nested in a larger
    // batch. The fields go in last, so one named like the three fixed keys would replace it.
    QJsonObject message(int type, const QList<std::pair<QString, QJsonValue>>& fields)
    {
        QJsonObject m{{QStringLiteral("MsgType"), type}, {QStringLiteral("IdTable"), tableId_},
                      {QStringLiteral("Id"), ++messageId_}};
        for (const auto& [key, value] : fields)
            m.insert(key, value);
        return m;
    }

    QJsonObject bid(int kind, int seat, qint64 amount)
    {
        // Both amounts change before the message is built, so Value2 is the stack after the bid.
        // Folds and checks pass 0 and leave them alone.
        stacks_[std::size_t(seat)] -= amount;
        pot_ += amount;
        return message(kind, {{QStringLiteral("IdPlayer"), players_[seat]},
                              {QStringLiteral("Value"), amount},
                              {QStringLiteral("Value2"), stacks_[std::size_t(seat)]}});
    }

    // Value2 is twice what is owed but at least a big blind: with blinds 50/100, owing 100 gives
    // 200, while owing 50 or nothing gives 100.
    QJsonObject turn(int seat, qint64 owed)
    {
        const qint64 stack = stacks_[std::size_t(seat)];
        return message(21, {{QStringLiteral("IdPlayer"), players_[seat]},
                            {QStringLiteral("Value"), owed},
                            {QStringLiteral("Value2"), std::max(owed * 2, bigBlind_)},
                            {QStringLiteral("Value3"), stack},
                            {QStringLiteral("Values"), QJsonArray{stack, 0, 0, pot_, owed, 15}}});
    }

    qint64 tableId_;
    std::mt19937 random_;
    std::vector<qint64> players_;
    std::vector<qint64> stacks_;
    qint64 smallBlind_;
    qint64 bigBlind_;
    qint64 handNumber_;
    qint64 messageId_ = 0;
    qint64 pot_ = 0;
    int dealer_ = 0;
};

} // namespace

TableSession tableSession(int tables, int handsPerTable, qint64 me, unsigned seed, int generation)
{
    TableSession session;
    session.firstHandNumber = TableScript::firstHandNumber(generation);
    std::vector<TableScript> scripts;
    for (int t = 0; t < tables; ++t) {
        const qint64 id = 7001 + qint64(generation) * 1000 + t;
        session.tableIds << id;
        // Each table shuffles with its own seed, so tables do not deal the same cards: with the
        // default seed 5, table 7002 uses 6 and the first table of generation 1 uses 136. The same
        // arguments give the same session again.
        scripts.emplace_back(id, me, seed + unsigned(generation) * 131 + unsigned(t), generation);
        session.openingFrames << scripts.back().summary() << scripts.back().snapshot();
    }
    // The tables' hands run side by side: one batch of each table in turn.
    std::vector<QList<QByteArray>> pending(scripts.size());
    for (int h = 0; h < handsPerTable; ++h) {
        for (std::size_t t = 0; t < scripts.size(); ++t) {
            pending[t] << scripts[t].hand();
            // Taken right after the hand so that it shows the stacks that hand left; a snapshot
            // made after the loop would show the last hand's for all of them.
            session.snapshotsAfterHand[session.tableIds.at(qsizetype(t))] << scripts[t].snapshot();
        }
    }
    // Goes round until a whole pass finds every queue empty. Two tables A and B give A1, B1, A2,
    // B2 and so on, with each table's own order kept. Without tables the first pass ends it, and
    // scripts.front() is not reached.
    for (bool any = true; any;) {
        any = false;
        for (auto& queue : pending) {
            if (queue.isEmpty())
                continue;
            any = true;
            const QByteArray frame = queue.takeFirst();
            session.handMessages += scripts.front().messagesIn(frame);
            session.handFrames << frame;
        }
    }
    return session;
}

} // namespace tessaly::testing
