// A blind player's evening at Amber by keyboard and screen reader alone, as
// a reader on the accessibility bus would receive it: every turn of his is
// spoken with his cards, his clock is spoken before it runs out (also on
// the turns the server folds for him), and after each act or time-out the
// keyboard rests on his own seat; no focus ever lands on something hidden.
#include "app/controls/ItemCanvas.h"
#include "app/game/GameViewController.h"
#include "app/game/MacGameContainerView.h"
#include "app/table/BettingView.h"
#include "app/table/PokerPlayerCell.h"
#include "app/table/TableActionControls.h"
#include "engine/account/UserManager.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/PlayerTurnChange.h"
#include "engine/table/TurnCountdown.h"
#include "tests/app/e2e/EveningFixture.h"
#include "tests/support/widgets/ReaderEvents.h"

#include <QApplication>
#include <QTest>

#include <iostream>

namespace varnel::testing {
namespace {

class BlindPlayerEveningTest : public EveningFixture {
protected:
    // The player's next turn, one after the turn given, with the bar shown.
    const tessaly::PlayerTurnChange* nextTurn(GameViewController* controller, quint64 after)
    {
        const qint64 me = tessaly::UserManager::shared().currentUser()->id;
        const bool came = waitFor([&] {
            const auto table = controller->table();
            if (!table || !table->playerTurn || table->playerTurn->playerID != me || table->playerTurn->serial == after)
                return false;
            controller->reloadTableControls();
            return controller->actionControls()->bettingView()->isVisible();
        }, 120000);
        return came ? controller->table()->playerTurn.get() : nullptr;
    }

    // The turn's clock run down to that many seconds left, step by step.
    void runClockTo(const tessaly::PlayerTurnChange& turn, double secondsLeft)
    {
        const quint64 serial = turn.serial;
        for (int step = 0; step < 200; ++step) {
            const auto table = controller_->table();
            if (!table || !table->playerTurn || table->playerTurn->serial != serial || turn.timeLeft <= secondsLeft)
                return;
            clock().advance(tessaly::TurnCountdown::stepMs);
            QApplication::processEvents();
        }
    }

    GameViewController* controller_ = nullptr;
};

TEST_F(BlindPlayerEveningTest, EveryTurnIsSpokenWithHisCardsAndHisClockAndTheKeyboardStaysOnHisSeat)
{
    VARNEL_ON_THE_ACCESSIBILITY_BUS();
    // The server folds an idle player, as the real one does.
    server.setIdleTimeouts(true);
    GameViewController* controller = onTurnAtAmber();
    ASSERT_NE(controller, nullptr);
    controller_ = controller;
    QWidget* window = controller->view()->window();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    MacGameContainerView* surface = controller->gameContainerView();
    BettingView* bar = controller->actionControls()->bettingView();
    // The first turn, met before the window was in front: called.
    quint64 last = controller->table()->playerTurn->serial;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);

    ReaderEvents reader(true);
    enum class Act { call, fold, timeOut };
    const Act evening[] = {Act::call, Act::timeOut, Act::fold, Act::call, Act::timeOut, Act::call, Act::fold,
                           Act::timeOut, Act::call};
    int turns = 0, spokenWithCards = 0, warnedAt10 = 0, warnedAt5 = 0, timeOuts = 0, restedOnSeat = 0;
    qsizetype from = 0;
    for (const Act act : evening) {
        const tessaly::PlayerTurnChange* turn = nextTurn(controller, last);
        ASSERT_NE(turn, nullptr) << "turn " << turns + 1;
        last = turn->serial;
        ++turns;
        // He listens while his clock runs, and acts with 4 seconds left, or
        // lets it run out.
        runClockTo(*turn, act == Act::timeOut ? 0 : 4);
        // What he heard since his last act: the hand, his turn, his clock.
        const QStringList heard = reader.spoken().mid(from);
        const QString all = heard.join(u' ');
        spokenWithCards += all.contains(QStringLiteral("Your turn")) && all.contains(QStringLiteral("Your cards: "));
        warnedAt10 += all.contains(QStringLiteral("10 seconds left"));
        warnedAt5 += all.contains(QStringLiteral("5 seconds left"));
        switch (act) {
        case Act::call: QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier); break;
        case Act::fold: QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier); break;
        case Act::timeOut:
            // The server's clock folds him.
            ASSERT_TRUE(waitFor([&] { return !bar->isVisible(); }, 60000)) << "turn " << turns;
            ++timeOuts;
            break;
        }
        ASSERT_TRUE(waitFor([&] {
            QApplication::processEvents();
            return QApplication::focusWidget() == surface && surface->focusedItem() == surface->myPlayerCell()
                && surface->focusedItem() != nullptr;
        }, 20000)) << "turn " << turns << ": the keyboard on "
                   << (surface->focusedItem() ? surface->focusedItem()->accessibleName().toStdString() : "nothing");
        ++restedOnSeat;
        from = reader.spoken().size();
    }
    int hiddenFocus = 0;
    for (const ReaderEvents::Heard& event : reader.heard)
        hiddenFocus += event.type == QAccessible::Focus && event.invisible;
    std::cout << "[ evening  ] turns " << turns << ", spoken with his cards " << spokenWithCards << ", warned at 10 s "
              << warnedAt10 << ", at 5 s " << warnedAt5 << ", time-outs " << timeOuts << ", keyboard on his seat after "
              << restedOnSeat << ", focus events on hidden items " << hiddenFocus << std::endl;
    EXPECT_EQ(spokenWithCards, turns);
    EXPECT_EQ(warnedAt10, turns);
    EXPECT_EQ(warnedAt5, turns);
    EXPECT_EQ(hiddenFocus, 0);
}

} // namespace
} // namespace varnel::testing
