// The question popup's texts, boxes and countdown, the bars' texts, and the
// answers a table window sends for each question and button.
#include "app/controls/Button.h"
#include "app/controls/ButtonItem.h"
#include "app/controls/CanvasPopup.h"
#include "app/controls/ItemCanvas.h"
#include "app/controls/TextItem.h"
#include "app/controls/LabelText.h"
#include "app/controls/OstrelMessagePopup.h"
#include "app/controls/PopupBackgroundView.h"
#include "app/game/BottomReplayerView.h"
#include "app/game/MacGameContainerView.h"
#include "app/game/MacGamePopupContent.h"
#include "app/game/MacGamePopupDelegate.h"
#include "app/game/MacGamePopupView.h"
#include "app/game/PauseView.h"
#include "app/game/TableEventRouter.h"
#include "app/game/TableQuestions.h"
#include "app/game/TableWindowChrome.h"
#include "app/table/BetButtonItem.h"
#include "app/table/BettingView.h"
#include "app/table/TableActionControls.h"
#include "app/table/TableSideViews.h"
#include "app/controls/CoolEditableTextField.h"
#include "app/table/ChatHeaderView.h"
#include "app/table/ChatView.h"
#include "engine/connection/AddonRebuyManager.h"
#include "engine/connection/MessageType.h"
#include "engine/connection/ServerMsg.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/SettingsKeys.h"
#include "engine/lobby/Player.h"
#include "engine/lobby/PlayerStatus.h"
#include "engine/table/PlayerTurnChange.h"
#include "engine/table/TableManager.h"
#include "engine/table/TableInfo.h"
#include "tests/app/game/PaintRecorder.h"
#include "tests/app/game/ShownControls.h"
#include "tests/app/game/TableWindowFixture.h"
#include "tests/app/game/ShownControls.h"
#include "tests/support/AllSent.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/widgets/AccessibilityAudit.h"
#include "tests/support/widgets/ItemClicks.h"
#include "tests/support/widgets/ReaderTree.h"

#include <QAccessible>
#include <QApplication>
#include <QSet>
#include <QJsonArray>
#include <QPointer>
#include <QWidget>

namespace varnel::testing {
namespace {

using tessaly::LocalizationKeys;

// The texts come from the engine's localisation table.
class TableTextsTest : public tessaly::testing::EngineFixture {};

// These strings are made from the question's type, a few facts and the seconds left, so no popup
// or window is needed. The expected values are built from the same localisation keys the content
// uses, with the fee, amount and seconds put in by hand.
TEST_F(TableTextsTest, EachQuestionHasItsTextsAndBox)
{
    MacGamePopupFacts facts;
    facts.addOnFee = QStringLiteral("5 $");
    // A free rebuy passes the word for free where a fee would stand. The expected question puts a
    // space and that word in place of #value, then adds the question mark.
    facts.rebuyFee = LocalizationKeys::free();
    facts.available = QStringLiteral("12.34 $");
    struct Case {
        MacGamePopupType type;
        // Unset means the question has no countdown, which changes the wording for a rebuy: with
        // 12 seconds its title ends in "?" and "12s" on a second line, without them it ends in "
        // ?".
        std::optional<int> seconds;
        QString title;
        QString text;
        QString one;
        QString two;
        QSizeF box;
    };
    // The seconds go to a different place for each type: into the title for a rebuy, into the text
    // for the cards question ("7s"), and nowhere for an add-on, whose expected strings do not
    // mention its 10 seconds.
    const QList<Case> cases{
        {MacGamePopupType::addon, 10, LocalizationKeys::addOn(), LocalizationKeys::offerAddon() + "5 $? ",
         LocalizationKeys::noThanks(), LocalizationKeys::yes(), {300, 180}},
        {MacGamePopupType::rebuy, 12, LocalizationKeys::rebuy() + "?\n12s",
         LocalizationKeys::rebuyQuestion().replace("#value", " " + LocalizationKeys::free()) + "?",
         LocalizationKeys::noThanks(), LocalizationKeys::oneXRebuy(), {320, 200}},
        {MacGamePopupType::rebuy, std::nullopt, LocalizationKeys::rebuy() + " ?",
         LocalizationKeys::rebuyQuestion().replace("#value", " " + LocalizationKeys::free()) + "?",
         LocalizationKeys::noThanks(), LocalizationKeys::oneXRebuy(), {320, 200}},
        {MacGamePopupType::leaveTable, std::nullopt, LocalizationKeys::leaveTable(), QString(), LocalizationKeys::no(),
         LocalizationKeys::yes(), {260, 130}},
        {MacGamePopupType::showCards, 7, LocalizationKeys::showCards(), "7s", LocalizationKeys::no(),
         LocalizationKeys::yes(), {300, 160}},
        {MacGamePopupType::confirmFold, std::nullopt, LocalizationKeys::fold(), LocalizationKeys::wantToFold(),
         LocalizationKeys::no(), LocalizationKeys::yes(), {300, 180}},
        {MacGamePopupType::buyRemainingFunds, std::nullopt, "Add 12.34 $?", LocalizationKeys::moreChipsDescription(),
         LocalizationKeys::no(), LocalizationKeys::yes(), {300, 180}},
        {MacGamePopupType::leaveSeat, std::nullopt, LocalizationKeys::leaveSeat(), LocalizationKeys::leaveSeatDuringHand(),
         LocalizationKeys::no(), LocalizationKeys::yes(), {300, 180}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        const MacGamePopupContent content = MacGamePopupContent::make(c.type, facts, c.seconds);
        EXPECT_EQ(content.title, c.title);
        EXPECT_EQ(content.text, c.text);
        EXPECT_EQ(content.buttonOne, c.one);
        EXPECT_EQ(content.buttonTwo, c.two);
        EXPECT_EQ(content.boxSize, c.box);
        // Bold belongs to the leave question alone, although its text is empty here. A popup that
        // reuses its label therefore has to set the weight for each new question, not just switch
        // it on.
        EXPECT_EQ(content.boldText, c.type == MacGamePopupType::leaveTable);
        EXPECT_FALSE(content.showsButtonThree);
    }
    // No balance known for the table's currency, or one without a sign:
    // the question still reads.
    for (const auto& [available, title] : {std::pair{"", "Add your remaining balance?"}, std::pair{" ", "Add your remaining balance?"},
                                           std::pair{"40 ", "Add 40?"}}) {
        // The amount is trimmed before it is judged: " " counts as no amount and gives the general
        // wording, while "40 " loses its trailing space and gives "Add 40?".
        MacGamePopupFacts unknown;
        unknown.available = QString::fromLatin1(available);
        EXPECT_EQ(MacGamePopupContent::make(MacGamePopupType::buyRemainingFunds, unknown, std::nullopt).title,
                  QString::fromLatin1(title));
    }
    // The flag was left unset for the cases above, which is why they expect no third button. Set,
    // it adds the button to a rebuy and leaves the add-on with two, so both the type and the fact
    // decide.
    facts.doubleRebuy = true;
    EXPECT_TRUE(MacGamePopupContent::make(MacGamePopupType::rebuy, facts, 3).showsButtonThree);
    EXPECT_FALSE(MacGamePopupContent::make(MacGamePopupType::addon, facts, 3).showsButtonThree);

    // The row is centred and ends 20 above the box's bottom edge. In a box of 320 x 200 two
    // buttons take 220, so left is (320 - 220) / 2 = 50 and top is 200 - 20 - 44 = 136; three take
    // 250, so left is 35. The narrower leave box keeps the full 220, which leaves 20 on each side.
    EXPECT_EQ(MacGamePopupContent::buttonRow({320, 200}, 2), QRectF(50, 136, 220, 44));
    EXPECT_EQ(MacGamePopupContent::buttonRow({320, 200}, 3), QRectF(35, 136, 250, 44));
    EXPECT_EQ(MacGamePopupContent::buttonRow({260, 130}, 2).width(), 220);
}

TEST_F(TableTextsTest, BreakOverlayTitleAndCountdownOfTheHour)
{
    // 125 seconds are 2 minutes and 5 seconds. 3725 is 3600 + 125, and the whole hour is dropped,
    // so both calls give the same text. With 0 as the first argument the title changes to the
    // tournament break, and the second argument supplies the 9 seconds shown.
    const QString starts = QStringLiteral("Game starts in\n02:05");
    EXPECT_EQ(PauseView::text(125, 125), starts);
    EXPECT_EQ(PauseView::text(3725, 3725), starts);
    EXPECT_EQ(PauseView::text(0, 9), LocalizationKeys::tournamentBreak() + "\n00:09");
}

TEST_F(TableTextsTest, ReplayStateGivesTheReplayerTitles)
{
    struct Case {
        bool playing;
        bool paused;
        QString stop;
        QString pause;
    };
    // All four combinations are listed to show that the titles do not depend on each other: the
    // first button's title follows playing, the second's follows paused, and enabled follows
    // playing whatever paused says.
    for (const Case& c : {Case{false, false, LocalizationKeys::start(), LocalizationKeys::pause()},
                          Case{false, true, LocalizationKeys::start(), LocalizationKeys::play()},
                          Case{true, false, LocalizationKeys::stop(), LocalizationKeys::pause()},
                          Case{true, true, LocalizationKeys::stop(), LocalizationKeys::play()}}) {
        const BottomReplayerView::Titles titles = BottomReplayerView::titles(c.playing, c.paused);
        EXPECT_EQ(titles.stop, c.stop);
        EXPECT_EQ(titles.pause, c.pause);
        EXPECT_EQ(titles.enabled, c.playing);
    }
}

// Keeps the number of each tapped button in order. An empty list after a question has closed
// therefore proves that it went unanswered, and a single entry that it was answered once.
class RecordingDelegate : public MacGamePopupDelegate {
public:
    void popupButtonOneTapped() override { answers << 1; }
    void popupButtonTwoTapped() override { answers << 2; }
    void popupButtonThreeTapped() override { answers << 3; }
    QList<int> answers;
};

class MacGamePopupViewTest : public tessaly::testing::EngineFixture {
protected:
    void SetUp() override
    {
        // The engine's own set-up runs before the canvas and popup are made, and its tear-down
        // runs after both are gone, so neither outlives the engine state it was made in.
        EngineFixture::SetUp();
        host = std::make_unique<ItemCanvas>();
        host->resize(600, 400);
        host->show();
        popup = std::make_unique<MacGamePopupView>(*host, 10);
    }
    void TearDown() override
    {
        // The popup was built on a reference to the canvas, so it has to go before the canvas
        // does.
        popup.reset();
        host.reset();
        EngineFixture::TearDown();
    }
    // A canvas to cover, shown, and its question.
    std::unique_ptr<ItemCanvas> host;
    std::unique_ptr<MacGamePopupView> popup;
};

TEST_F(MacGamePopupViewTest, CountdownShowsEverySecondThenClosesWithoutAnswer)
{
    RecordingDelegate delegate;
    // The first argument is the table's id. No table 7 is opened in these tests, so the popup is
    // tried apart from a table's own facts.
    popup->present(7, MacGamePopupType::showCards, &delegate, 10, false);
    EXPECT_TRUE(popup->isShowing());
    EXPECT_EQ(popup->boxSize(), QSizeF(300, 160));
    // The first entry is read before the clock moves, so the list holds eleven texts after ten
    // ticks: "10s" from the start, then "9s" down to "0s". The last tick writes "0s" and closes
    // the question, and the label can still be read afterwards.
    QStringList shown{popup->descLabel()->text()};
    for (int second = 0; second < 10; ++second) {
        clock().advance(MacGamePopupView::tickMs);
        shown << popup->descLabel()->text();
    }
    QStringList expected;
    for (int n = 10; n >= 0; --n)
        expected << QString::number(n) + "s";
    EXPECT_EQ(shown, expected);
    EXPECT_FALSE(popup->isShowing());
    EXPECT_FALSE(popup->isCountingDown());
    // Time goes on after the close to show that no leftover tick answers for the player later.
    clock().advance(5000);
    EXPECT_TRUE(delegate.answers.isEmpty());
}

TEST_F(MacGamePopupViewTest, ReplacingStopsTheCountdownAndAnswersOnce)
{
    RecordingDelegate delegate;
    popup->present(7, MacGamePopupType::showCards, &delegate, 10, false);
    // Two of the ten seconds are used up, so the cards question would have closed 8 seconds from
    // here had it not been replaced.
    clock().advance(2000);
    // The same popup takes the new question while the old one is still showing. Passed 0 seconds
    // and true, it has no countdown, and the box takes the new type's size and is centred again.
    popup->present(7, MacGamePopupType::leaveTable, &delegate, 0, true);
    EXPECT_EQ(popup->box().size(), QSize(260, 130));
    EXPECT_EQ(popup->box().center(), host->rect().center());
    EXPECT_FALSE(popup->isCountingDown());
    EXPECT_TRUE(popup->descLabel()->font().bold());
    // 20 seconds is well past the 8 the first countdown had left, so a timer that survived the
    // replacement would have closed this question by now.
    clock().advance(20000);
    EXPECT_TRUE(popup->isShowing()) << "the old countdown does not close the new question";

    // The next question does not keep the leave question's bold line.
    popup->present(7, MacGamePopupType::confirmFold, &delegate, 0, true);
    EXPECT_FALSE(popup->descLabel()->font().bold());
    // The row lists the buttons the question offers, while the third button still exists as a
    // hidden item. Code that walks the buttons should use the row.
    ASSERT_EQ(popup->buttonRow().size(), 2);
    EXPECT_FALSE(popup->buttonThree()->isVisible());
    clickItem(*popup->buttonTwo());
    EXPECT_EQ(delegate.answers, QList<int>{2});
    EXPECT_FALSE(popup->isShowing());
    // A second click on the same button finds the question already closed and must not reach the
    // delegate again; otherwise a double click would send a request twice.
    clickItem(*popup->buttonTwo());
    clock().advance(5000);
    EXPECT_EQ(delegate.answers, QList<int>{2});

    // A countdown below 0 closes at once, unanswered.
    popup->present(7, MacGamePopupType::rebuy, &delegate, -1, false);
    EXPECT_FALSE(popup->isShowing());
    EXPECT_EQ(delegate.answers, QList<int>{2});
}

TEST_F(MacGamePopupViewTest, AQuestionIsNamedByWhatItAsksThroughItsCountdown)
{
    RecordingDelegate delegate;
    popup->present(7, MacGamePopupType::rebuy, &delegate, 10, false);
    // The title drawn on the box also carries a second line with the seconds, such as "10s". The
    // accessible name leaves that line out, so it stays the same from tick to tick.
    const QString question = LocalizationKeys::rebuy() + QStringLiteral("?");
    EXPECT_EQ(popup->boxItem()->accessibleName(), question);
    EXPECT_EQ(popup->boxItem()->accessibleRole(), QAccessible::Dialog);
    clock().advance(MacGamePopupView::tickMs);
    EXPECT_EQ(popup->boxItem()->accessibleName(), question);
    // A new question replaces the name as well, without the old one being closed first.
    popup->present(7, MacGamePopupType::confirmFold, &delegate, 0, true);
    EXPECT_EQ(popup->boxItem()->accessibleName(), LocalizationKeys::fold());
}

TEST_F(MacGamePopupViewTest, ALineLongerThanTheBoxWrapsInsideIt)
{
    RecordingDelegate delegate;
    // No open table: the remaining-funds question with its longest wording.
    popup->present(std::nullopt, MacGamePopupType::buyRemainingFunds, &delegate, 0, true);
    // Whether a line is too wide depends on the font and the strings, so each label is checked
    // only if it needs to wrap. The count makes the test fail when neither does, instead of
    // passing without having tried anything.
    int wrapping = 0;
    for (TextItem* label : {popup->titleLabel(), popup->descLabel()}) {
        SCOPED_TRACE(label->text().toStdString());
        const QRect room = label->rect().toRect();
        EXPECT_TRUE(popup->box().contains(room));
        // A line wider than the box gets the lines it wraps to (up to the
        // label's most), not one line cut at both ends.
        const QFontMetrics metrics(label->font());
        if (metrics.horizontalAdvance(label->text()) > room.width()) {
            ++wrapping;
            EXPECT_GE(room.height(), 2 * metrics.height());
        }
    }
    EXPECT_GT(wrapping, 0) << "the case this test is for";
}

// The keyboard stays in the question while it shows: Tab goes round its
// buttons and never reaches the items under it; Escape closes it
// unanswered; the pointer reaches nothing under its veil.
TEST_F(MacGamePopupViewTest, TheQuestionKeepsTheKeyboardAndThePointerFromWhatLiesUnder)
{
    // A bare item that draws nothing, since the test needs just something under the question that
    // can hold the focus and take a press.
    class Under : public PaintedItem {
    public:
        void paint(QPainter&) const override {}
    };
    // The canvas owns the item from here on and hands back a plain pointer, which stays usable as
    // long as the canvas lives.
    Under* under = host->add(std::make_unique<Under>());
    under->setRect(QRectF(0, 0, 100, 100));
    int underPressed = 0;
    under->setPressAction([&underPressed] { ++underPressed; });
    host->activateWindow();
    // Keyboard focus depends on the window being active, so the test stops here if the platform
    // never activates it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    host->setFocus();
    // The focus starts on the item underneath, so the first Tab has to be led into the question
    // and not merely kept there.
    host->setFocusedItem(under);

    RecordingDelegate delegate;
    bool modal = false;
    QObject::connect(host.get(), &ItemCanvas::modalChanged, [&modal](bool now) { modal = now; });
    popup->present(7, MacGamePopupType::rebuy, &delegate, 0, true);
    ASSERT_TRUE(host->isModal());
    EXPECT_TRUE(modal);
    ASSERT_EQ(popup->buttonRow().size(), 2) << "no double rebuy without a table";
    // Six presses go three times round a row of two buttons, so the stops at 0 and 2 must be the
    // same button. One press per button would not show that Tab wraps round.
    QList<PaintedItem*> reached;
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(host.get(), Qt::Key_Tab);
        reached << host->focusedItem();
    }
    EXPECT_FALSE(reached.contains(under));
    EXPECT_TRUE(reached.contains(popup->buttonOne()) && reached.contains(popup->buttonTwo()));
    EXPECT_EQ(reached.at(0), reached.at(2)) << "round and round its two buttons";

    // The point lies on the item and outside the box: 320 x 200 centred on 600 x 400 covers x from
    // 140 to 460 and y from 100 to 300. The click therefore lands on the veil.
    QTest::mouseClick(host.get(), Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_EQ(underPressed, 0);
    QTest::keyClick(host.get(), Qt::Key_Escape);
    EXPECT_FALSE(popup->isShowing());
    // The canvas stops being modal as soon as the question closes, while the pointer is tried
    // again only once the fade has run its course.
    EXPECT_FALSE(host->isModal());
    EXPECT_FALSE(modal);
    EXPECT_TRUE(delegate.answers.isEmpty());

    // Faded out, the table under it takes the pointer again.
    clock().advance(CanvasPopup::fadeMs);
    QTest::mouseClick(host.get(), Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_EQ(underPressed, 1);
    EXPECT_FALSE(popup->veil()->isVisible());
}

// A fade draws one picture of the box, scaled and at an opacity, and none
// of the question's items one by one; shown, the items draw themselves and
// a tick of the countdown repaints its line, not the table under the veil.
TEST_F(MacGamePopupViewTest, AFadeDrawsOnePictureAndATickRepaintsOnlyItsLine)
{
    // Pending layout and paint events are worked off first, so the picture used for comparison is
    // that of a settled canvas.
    QCoreApplication::processEvents();
    const QImage before = host->grab().toImage();
    RecordingDelegate delegate;
    popup->present(7, MacGamePopupType::showCards, &delegate, 10, false);
    // The fade begins within present itself. Until it ends the title, text, button and box items
    // report that they are not painted, as the single picture stands in for them.
    ASSERT_TRUE(popup->isFading());
    for (const PaintedItem* item : {static_cast<PaintedItem*>(popup->titleLabel()), static_cast<PaintedItem*>(popup->descLabel()),
                                    static_cast<PaintedItem*>(popup->buttonOne()), popup->boxItem()})
        EXPECT_FALSE(item->isPainted());
    clock().advance(CanvasPopup::fadeMs / 2);
    EXPECT_GT(popup->opacity(), 0.0);
    EXPECT_LT(popup->opacity(), 1.0);
    // The second half brings the clock to the end of the fade. The opacity has to be exactly 1
    // there, and the items take over from the picture.
    clock().advance(CanvasPopup::fadeMs / 2);
    ASSERT_FALSE(popup->isFading());
    EXPECT_EQ(popup->opacity(), 1.0);
    for (const PaintedItem* item : {static_cast<PaintedItem*>(popup->titleLabel()), static_cast<PaintedItem*>(popup->descLabel()),
                                    static_cast<PaintedItem*>(popup->buttonOne()), popup->boxItem()})
        EXPECT_TRUE(item->isPainted());

    // The veil darkens the canvas outside the box by 0.6.
    QCoreApplication::processEvents();
    const QImage shown = host->grab().toImage();
    // Both points lie outside the 300 x 160 box, which covers x from 150 to 450 and y from 120 to
    // 280 on this canvas.
    for (const QPoint at : {QPoint(5, 5), QPoint(590, 390)}) {
        const QRgb bare = before.pixel(at);
        const QRgb veiled = shown.pixel(at);
        // A black veil at 0.6 leaves 0.4 of what lies under it, so a channel of 100 comes out at
        // 40. The tolerance of 2 takes up rounding.
        EXPECT_NEAR(qRed(veiled), qRound(qRed(bare) * 0.4), 2);
        EXPECT_NEAR(qGreen(veiled), qRound(qGreen(bare) * 0.4), 2);
    }

    // The recorder is set up after the waiting events are done, so the repaints of the fade do not
    // count towards the tick's.
    PaintRecorder painted(host.get());
    // The countdown runs from present, not from the end of the fade. The time already spent fading
    // is part of the first second, so this step ends exactly on the first tick and the text goes
    // from "10s" to "9s".
    clock().advance(MacGamePopupView::tickMs - CanvasPopup::fadeMs);
    QCoreApplication::processEvents();
    EXPECT_EQ(popup->descLabel()->text(), QStringLiteral("9s"));
    // Without this a tick that painted nothing would leave the check of the painted area with
    // nothing to prove.
    ASSERT_GT(painted.paints, 0);
    EXPECT_TRUE(QRegion(popup->box()).contains(painted.painted.boundingRect()))
        << "repainted past the box: " << painted.painted.boundingRect().width() << "x"
        << painted.painted.boundingRect().height();
}

// ---- Answers against the scripted server

class TableQuestionsTest : public TableWindowFixture {
protected:
    // Opens the public table, waits for its snapshot and then writes the user straight into the
    // third seat of the model, with the double rebuy allowed so that the third button can be
    // pressed. The server's record is emptied last, so a test sees just the requests its own steps
    // cause.
    GameViewController* openSeated(const QJsonObject& extra = {})
    {
        GameViewController* controller = open(publicTable, false, extra);
        EXPECT_NE(controller, nullptr);
        // The model is written to directly below, so the server's first state has to be in before
        // that.
        EXPECT_TRUE(waitForSnapshot(controller));
        model()->info->players[2] = tessaly::Player(tessaly::JsonReader(player(userID, "demo", 100000)));
        model()->summary->isDoubleRebuy = true;
        // Writing to the model does not redraw the table by itself; the window takes up the new
        // player and the double rebuy here.
        controller->reloadTable();
        server.clearReceived();
        return controller;
    }
    static std::shared_ptr<tessaly::ActiveTableModel> model()
    {
        return tessaly::TableManager::shared().activeTableWithId(publicTable);
    }
    // Puts the question up directly, with the window's own handler as its delegate, so a test
    // covers what an answer does apart from what made the window ask. A button number other than 1
    // or 2 means the third.
    void answer(GameViewController* controller, MacGamePopupType type, int button)
    {
        controller->questions()->gamePopup()->present(publicTable, type, controller->questions(), 0, true);
        ASSERT_TRUE(controller->questions()->gamePopup()->isShowing());
        ButtonItem* pressed = button == 1   ? controller->questions()->gamePopup()->buttonOne()
                              : button == 2 ? controller->questions()->gamePopup()->buttonTwo()
                                            : controller->questions()->gamePopup()->buttonThree();
        clickItem(*pressed);
        EXPECT_FALSE(controller->questions()->gamePopup()->isShowing());
    }
};

// A question over a table window is painted by the window's canvas: no
// widget comes over the table, the text fields hide under its veil and come
// back after it, a screen reader reads it and its buttons, and the table's
// own controls under the veil take no click.
TEST_F(TableQuestionsTest, AQuestionIsPaintedByTheTableAndCoversItsTextFields)
{
    GameViewController* controller = openSeated();
    // The table is given time to settle, so the list of shown widgets taken below differs later
    // through the question alone.
    clock().advance(2000);
    QCoreApplication::processEvents();
    MacGameContainerView* surface = controller->gameContainerView();
    // The chat's tab shows its field.
    clickItem(*controller->sideViews()->chatView()->topHeaderView()->name2Label());
    QWidget* chatField = controller->sideViews()->chatView()->typeHereTF();
    ASSERT_TRUE(chatField->isVisible());
    const QStringList before = shownWidgets(*controller);
    const ButtonItem* leave = controller->chrome()->leaveBtn();
    ASSERT_TRUE(leave->isVisible());
    // Checked before the question comes up, so that finding nothing at this point later can be put
    // down to the veil and not to a wrong position.
    ASSERT_EQ(surface->itemAt(leave->rect().center()), leave);

    MacGamePopupView* popup = controller->questions()->gamePopup();
    popup->present(publicTable, MacGamePopupType::leaveTable, controller->questions(), 0, true);
    clock().advance(CanvasPopup::fadeMs);
    QCoreApplication::processEvents();
    EXPECT_FALSE(chatField->isVisible());
    // The expected list is the earlier one less the chat field. The comparison therefore fails
    // both if another widget disappears and if the question brings one of its own.
    QStringList expected = before;
    expected.removeAll(widgetLine(*chatField));
    EXPECT_EQ(shownWidgets(*controller), expected);
    EXPECT_EQ(surface->itemAt(leave->rect().center()), nullptr) << "under the veil";

    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(surface);
    ASSERT_NE(reader, nullptr);
    // Name and role are kept as pairs, so a title read out as a button would not pass, while the
    // order in which the reader finds the items does not matter.
    QSet<std::pair<QString, int>> read;
    for (QAccessibleInterface* child : testing::readerDescendants(reader))
        read.insert({child->text(QAccessible::Name), int(child->role())});
    EXPECT_TRUE(read.contains({LocalizationKeys::leaveTable(), int(QAccessible::Dialog)}));
    EXPECT_TRUE(read.contains({LocalizationKeys::no(), int(QAccessible::Button)}));
    EXPECT_TRUE(read.contains({LocalizationKeys::yes(), int(QAccessible::Button)}));

    clickItem(*popup->buttonOne());
    EXPECT_FALSE(popup->isShowing());
    // The field returns at the moment of the close, before the fade has ended. The leave button is
    // reachable again after it.
    EXPECT_TRUE(chatField->isVisible()) << "back as the question goes";
    clock().advance(CanvasPopup::fadeMs);
    QCoreApplication::processEvents();
    EXPECT_EQ(shownWidgets(*controller), before);
    EXPECT_EQ(surface->itemAt(leave->rect().center()), leave);
    EXPECT_TRUE(requestsOfType(105).isEmpty()) << "No keeps the seat";
}

// Ruled: "Leave seat" stood the player up and folded his hand at once (a
// click meant for a window the table lay over). During a hand he is in it
// asks first, as leaving the table does; out of a hand it acts at once.
TEST_F(TableQuestionsTest, RulingLeavingTheSeatDuringAHandThePlayerIsInAsksFirst)
{
    GameViewController* controller = openSeated();
    // Waits for the server to have what was sent, then counts the status changes that mean leaving
    // the seat. The status is compared because the request type alone does not tell which change
    // was asked for.
    const auto leaveSeatRequests = [&] {
        sync();
        int sent = 0;
        for (const QJsonObject& fields : requestFields(tessaly::rawValue(tessaly::MessageType::changeStatus)))
            sent += number(fields.value("Value2")) == tessaly::rawValue(tessaly::PlayerStatus::leaveSeat);
        return sent;
    };
    // Two empty entries are enough to count as holding cards, since the question depends on there
    // being cards and on the fold, not on which cards they are. The controls are reloaded so the
    // window sees the changed player.
    const auto holdCards = [&](bool hold, bool folded) {
        tessaly::Player& me = *model()->info->myPlayer();
        me.cards = hold ? tessaly::CardList{nullptr, nullptr} : tessaly::CardList{};
        me.hasFolded = folded;
        controller->reloadTableControls();
    };
    ButtonItem* leaveSeat = controller->chrome()->leaveSeatButton();
    MacGamePopupView* popup = controller->questions()->gamePopup();
    holdCards(true, false);
    ASSERT_TRUE(leaveSeat->isVisible());

    clickItem(*leaveSeat);
    ASSERT_TRUE(popup->isShowing());
    EXPECT_EQ(popup->type(), MacGamePopupType::leaveSeat);
    EXPECT_EQ(leaveSeatRequests(), 0) << "nothing before the answer";
    clickItem(*popup->buttonOne());
    EXPECT_EQ(leaveSeatRequests(), 0) << "No keeps the seat";
    // The fade has to be over before the next click, as the veil lies over the seat button until
    // then.
    clock().advance(CanvasPopup::fadeMs);

    clickItem(*leaveSeat);
    ASSERT_TRUE(popup->isShowing());
    clickItem(*popup->buttonTwo());
    EXPECT_EQ(leaveSeatRequests(), 1);
    clock().advance(CanvasPopup::fadeMs);

    // Folded, or holding no cards: at once.
    for (const auto& [hold, folded] : {std::pair{true, true}, std::pair{false, false}}) {
        SCOPED_TRACE(hold ? "folded" : "no cards");
        // The Yes answer above has left a request in the record, so it is emptied for each case to
        // count from zero.
        server.clearReceived();
        holdCards(hold, folded);
        clickItem(*leaveSeat);
        EXPECT_FALSE(popup->isShowing());
        EXPECT_EQ(leaveSeatRequests(), 1);
    }
}

TEST_F(TableQuestionsTest, EachButtonSendsItsRequest)
{
    GameViewController* controller = openSeated();
    const qint64 hand = model()->info->handNumber();
    struct Case {
        MacGamePopupType type;
        int button;
        qint64 requestType;
        QJsonObject fields;
    };
    // At a ring table the add-on and rebuy share request type 12, and Value2 tells the answers
    // apart: -1 declines, 1 accepts and 2 takes the double rebuy. Declining is sent too. The
    // objects are compared whole, so a stray IdTournament would fail the case.
    const QList<Case> ring{
        {MacGamePopupType::addon, 1, 12, {{"type", 12}, {"IdTable", publicTable}, {"Value2", -1}}},
        {MacGamePopupType::addon, 2, 12, {{"type", 12}, {"IdTable", publicTable}, {"Value2", 1}}},
        {MacGamePopupType::rebuy, 1, 12, {{"type", 12}, {"IdTable", publicTable}, {"Value2", -1}}},
        {MacGamePopupType::rebuy, 2, 12, {{"type", 12}, {"IdTable", publicTable}, {"Value2", 1}}},
        {MacGamePopupType::rebuy, 3, 12, {{"type", 12}, {"IdTable", publicTable}, {"Value2", 2}}},
        {MacGamePopupType::showCards, 2, 14, {}},
    };
    for (const Case& c : ring) {
        SCOPED_TRACE(int(c.type) * 10 + c.button);
        server.clearReceived();
        answer(controller, c.type, c.button);
        sync();
        const QList<QJsonObject> sent = requestFields(c.requestType);
        ASSERT_EQ(sent.size(), 1);
        // The cards question has no expected fields in the list because its request carries the
        // hand number, which is known only once the table is open. Its fields are checked after
        // the loop.
        if (!c.fields.isEmpty())
            EXPECT_EQ(sent.first(), c.fields);
    }
    // The record is emptied at the start of each round and not at the end, so the cards request
    // from the last case can still be read here.
    const QJsonObject show = requestFields(14).constFirst();
    EXPECT_EQ(number(show.value("IdTable")), publicTable);
    EXPECT_EQ(number(show.value("HandNumber")), hand);
    EXPECT_EQ(number(show.value("Value2")), 1);

    // Refusals that send nothing.
    server.clearReceived();
    answer(controller, MacGamePopupType::showCards, 1);
    answer(controller, MacGamePopupType::confirmFold, 1);
    answer(controller, MacGamePopupType::buyRemainingFunds, 1);
    answer(controller, MacGamePopupType::leaveTable, 1);
    // Confirm fold with no turn of the player's running sends nothing either.
    answer(controller, MacGamePopupType::confirmFold, 2);
    sync();
    // The whole list of received types is compared, not just the types named in this test, so a
    // request of some other kind from one of the five answers would also be caught.
    EXPECT_EQ(server.receivedTypes(), QList<qint64>{402});

    // At a tournament table the add-on and rebuy carry the tournament.
    model()->info->IdTournament = 77;
    server.clearReceived();
    answer(controller, MacGamePopupType::rebuy, 3);
    sync();
    ASSERT_EQ(requestFields(12).size(), 1);
    // The same answer as at the ring table now has one more field, the tournament's id read from
    // the table's info. IdTable stays in the request beside it.
    EXPECT_EQ(requestFields(12).first(),
              (QJsonObject{{"type", 12}, {"IdTable", publicTable}, {"IdTournament", 77}, {"Value2", 2}}));
}

TEST_F(TableQuestionsTest, AddOnAcceptDropsTheOfferAndDeclineKeepsIt)
{
    GameViewController* controller = openSeated();
    tessaly::ServerMsg offer;
    offer.IdTable = publicTable;
    offer.IdPlayer = userID;
    offer.Value = 20;
    tessaly::AddonRebuyManager::shared().addAddonObject(offer);
    // Declining comes first because accepting removes the offer, after which there would be
    // nothing left to show that No keeps it.
    answer(controller, MacGamePopupType::addon, 1);
    EXPECT_TRUE(tessaly::AddonRebuyManager::shared().getForTableID(publicTable).has_value());
    answer(controller, MacGamePopupType::addon, 2);
    EXPECT_FALSE(tessaly::AddonRebuyManager::shared().getForTableID(publicTable).has_value());
}

TEST_F(TableQuestionsTest, BuyingTheRemainingFundsSendsTheWholeBalance)
{
    GameViewController* controller = openSeated();
    const auto currency = model()->tableCurrency();
    ASSERT_TRUE(currency.has_value());
    tessaly::UserManager::shared().setAvailableHundredths(currency->id, 1234);
    answer(controller, MacGamePopupType::buyRemainingFunds, 2);
    sync();
    ASSERT_EQ(requestFields(12).size(), 1);
    // The balance is held in hundredths and the request counts in the currency's own units. For
    // 1234, a multiplier of 100 gives 1234, and a multiplier of 1 gives 12, as the division is
    // between whole numbers.
    EXPECT_EQ(requestFields(12).first().value("Value2").toInteger(), 1234 * currency->multiplier / 100);
    EXPECT_FALSE(requestFields(12).first().contains("IdTournament"));
}

TEST_F(TableQuestionsTest, ConfirmFoldFoldsOnTheOwnRunningTurn)
{
    GameViewController* controller = openSeated();
    // The turn starts from empty data and gets just the table and the player, which is enough to
    // mark it as the user's own. It is placed in the model directly, without passing through the
    // manager.
    auto turn = std::make_unique<tessaly::PlayerTurnChange>(tessaly::JsonReader(QJsonObject{}));
    turn->tableID = publicTable;
    turn->playerID = userID;
    model()->playerTurn = std::move(turn);
    // The question is raised by a notification that carries the table's id, so the window has to
    // pick out the one meant for its own table.
    tessaly::postNotification(tessaly::NotificationNames::showFold, QVariant::fromValue(publicTable));
    ASSERT_TRUE(controller->questions()->gamePopup()->isShowing());
    EXPECT_EQ(controller->questions()->gamePopup()->type(), MacGamePopupType::confirmFold);
    controller->questions()->gamePopup()->buttonTwo()->press();
    sync();
    ASSERT_EQ(requestFields(13).size(), 1);
    EXPECT_EQ(number(requestFields(13).first().value("Value2")), -1);
    // The table manager is shared, so the turn made here is removed before the test ends.
    model()->playerTurn.reset();
}

// Ruled: the window's fold question, answered after its turn had ended,
// folded the turn current then, through a manager no bar heard. It folds its
// own turn only, through the bar's manager, and the bar shows the fold sent.
TEST_F(TableQuestionsTest, RulingTheFoldQuestionFoldsOnlyItsOwnTurnThroughTheBar)
{
    GameViewController* controller = openSeated();
    // Hands over a turn the way the server's would arrive. Two calls carry identical values, so
    // the turns can be told apart only as separate objects; comparing table, player or amounts
    // would take the second for the first.
    const auto myTurn = [] {
        tessaly::TableManager::shared().handlePlayerTurnChange(std::make_unique<tessaly::PlayerTurnChange>(
            tessaly::JsonReader(QJsonObject{{"IdTable", publicTable}, {"IdPlayer", userID}, {"Value2", 100},
                                            {"Value3", 1000}, {"Values", QJsonArray{1000, 0, 0, 0, 0, 15}}})));
    };
    MacGamePopupView* popup = controller->questions()->gamePopup();
    myTurn();
    tessaly::postNotification(tessaly::NotificationNames::showFold, QVariant::fromValue(publicTable));
    ASSERT_TRUE(popup->isShowing());
    myTurn();    // the server's next turn comes before the answer
    popup->buttonTwo()->press();
    sync();
    EXPECT_TRUE(requestFields(13).isEmpty());
    // The late Yes leaves the new turn unplayed, so the player can still act on it.
    EXPECT_FALSE(model()->playerTurn->played);

    // Asked again, the question now belongs to the turn that is current, and the same button folds
    // it.
    tessaly::postNotification(tessaly::NotificationNames::showFold, QVariant::fromValue(publicTable));
    ASSERT_TRUE(popup->isShowing());
    popup->buttonTwo()->press();
    sync();
    ASSERT_EQ(requestFields(13).size(), 1);
    EXPECT_EQ(number(requestFields(13).first().value("Value2")), -1);
    EXPECT_TRUE(model()->playerTurn->played);
    BettingView* bar = controller->actionControls()->bettingView();
    // The fold went through the manager the bar listens to, which is why the bar locks its buttons
    // without waiting for the server.
    EXPECT_FALSE(bar->foldButton()->isEnabled()) << "the bar shows the fold as sent";
    EXPECT_FALSE(bar->callButton()->isEnabled());
    model()->playerTurn.reset();
}

TEST_F(TableQuestionsTest, LeavingAsksInTheQuestionPopupInPlaceOfTheShowCardsQuestion)
{
    GameViewController* controller = openSeated();
    // Set before the server asks, because the rest of the test needs the cards question to come
    // up.
    tessaly::Settings::shared().setAutoMuck(false);
    tessaly::ServerMsg ask;
    ask.IdTable = publicTable;
    ask.IdPlayer = userID;
    ask.Value = 10;
    // The message goes straight to the window's event handler, so the question is up when the call
    // returns and no wait for the server is needed.
    controller->tableEvents()->showCardsAsked(ask);
    MacGamePopupView* popup = controller->questions()->gamePopup();
    ASSERT_EQ(popup->type(), MacGamePopupType::showCards);
    ASSERT_TRUE(popup->isCountingDown());

    // The leave button lies under the question's veil: the window's close.
    EXPECT_FALSE(controller->view()->window()->close());
    ASSERT_TRUE(popup->isShowing());
    EXPECT_EQ(popup->type(), MacGamePopupType::leaveTable);
    EXPECT_EQ(popup->boxSize(), QSizeF(260, 130));
    EXPECT_EQ(popup->titleLabel()->text(), LocalizationKeys::leaveTable());
    EXPECT_EQ(popup->buttonOne()->text(), LocalizationKeys::no());
    EXPECT_EQ(popup->buttonTwo()->text(), LocalizationKeys::yes());
    EXPECT_FALSE(popup->isCountingDown());
    EXPECT_TRUE(controller->alertManager().alerts().isEmpty()) << "no second question beside it";

    // Yes now belongs to the leave question. If the replaced question were still wired to the
    // button, a cards request of type 14 would go out as well.
    popup->buttonTwo()->press();
    sync();
    EXPECT_TRUE(requestFields(14).isEmpty()) << "the cards question went unanswered";
    ASSERT_EQ(requestFields(105).size(), 1);
    EXPECT_EQ(number(requestFields(105).first().value("IdTable")), publicTable);
}

TEST_F(TableQuestionsTest, ReEntryRegistersAgainOrExpires)
{
    GameViewController* controller = openSeated();
    controller->questions()->showReEntryOffer();
    OstrelAlertView* alert = controller->questions()->reEntryAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->expireDuration(), 30);
    ButtonItem* accept = paintedButton(alert, LocalizationKeys::reEntry());
    ASSERT_NE(accept, nullptr);
    clickItem(*accept);
    sync();
    ASSERT_EQ(requestFields(121).size(), 1);
    // The model has no tournament id set in this test, and the request carries the table's own id
    // in that field.
    EXPECT_EQ(number(requestFields(121).first().value("IdTournament")), publicTable);
    EXPECT_EQ(number(requestFields(121).first().value("Value2")), 1);
    EXPECT_TRUE(tessaly::Settings::shared().boolOrFalse(tessaly::SettingsKeys::justReentry));

    // Unanswered, it goes after 30 seconds and sends nothing. (So long on the
    // test clock the link to the server times out: the check is local.)
    server.clearReceived();
    // The accepted offer is deleted later, not at once. Clearing it here ensures that the alert
    // read below is the new one.
    flushDeletes();
    controller->questions()->showReEntryOffer();
    // The alert deletes itself after it expires, so it is held by a pointer that turns null
    // instead of dangling. The check below accepts either state, gone or on its way out.
    QPointer<OstrelAlertView> expiring = controller->questions()->reEntryAlert();
    ASSERT_FALSE(expiring.isNull());
    clock().advance(GameViewController::reEntryExpiryMs + 1000);
    flushDeletes();
    EXPECT_TRUE(expiring.isNull() || expiring->isDismissing());
    ASSERT_TRUE(tessaly::testing::allSentArrived(server));
    EXPECT_TRUE(requestFields(121).isEmpty());
}

TEST_F(TableQuestionsTest, AReEntryAtItsOpenTournamentTableRecordsNoWaitForATable)
{
    // The table of tournament 301, which runs with late registration.
    constexpr qint64 tournament = 301;
    tessaly::TableManager::shared().setTables({std::make_shared<tessaly::LobbyTable>(tessaly::JsonReader(
        QJsonObject{{"Id", tournament}, {"Type", 4}, {"Status2", 3}, {"TournamentStartupChips", 5000}}))});
    GameViewController* controller = openSeated({{"Id", tournament}, {"Type", 4}});
    // With the id set, the window can tell that the tournament it registers for again is the one
    // whose table is already open.
    model()->info->IdTournament = tournament;
    controller->questions()->showReEntryOffer();
    ASSERT_NE(controller->questions()->reEntryAlert(), nullptr);
    ButtonItem* accept = paintedButton(controller->questions()->reEntryAlert(), LocalizationKeys::reEntry());
    ASSERT_NE(accept, nullptr);
    clickItem(*accept);
    sync();
    ASSERT_EQ(requestFields(121).size(), 1);
    EXPECT_EQ(number(requestFields(121).first().value("IdTournament")), tournament);
    EXPECT_TRUE(requestFields(120).isEmpty()) << "its table is open: no subscription for a table to come";
    EXPECT_TRUE(tessaly::TableManager::shared().registeredTournaments.empty());
}

// The tournament's end as the server sends it: the player's result, then the
// end, in one batch.
class TournamentEndTest : public TableQuestionsTest {
protected:
    static constexpr qint64 tournament = 301;

    // Builds on the seated table, with the tournament's id set in the model as well, since the
    // server's result and end messages name the tournament and not the table.
    GameViewController* openTournamentTable()
    {
        GameViewController* controller = openSeated({{"Id", tournament}, {"Type", 2}});
        model()->info->IdTournament = tournament;
        return controller;
    }

    // The batch travels through the scripted server, so its arrival is waited for in real time, up
    // to 5 seconds. The count is of the alerts showing in all, not of those added by this batch.
    void push(const QJsonArray& batch, GameViewController* controller, qsizetype alertsAfter)
    {
        server.sendServerMsg(batch);
        ASSERT_TRUE(QTest::qWaitFor([&] { return controller->alertManager().alerts().size() == alertsAfter; }, 5000))
            << controller->alertManager().alerts().size();
    }

    static QJsonObject result(qint64 place)
    {
        return {{"MsgType", 51},
                {"IdPlayer", userID},
                {"IdTournament", tournament},
                {"Value", place},
                {"Value2", 0},
                {"PlayerData", QJsonObject{{"Id", userID}, {"Name", "demo"}}}};
    }
    static QJsonObject end() { return {{"MsgType", 2}, {"IdTournament", tournament}}; }

    // Turns each box into one line of title, text and button titles, so a whole alert can be
    // compared at once. A missing part stays empty between the bars, as in "Tournament ended.||"
    // followed by the button.
    static QStringList shown(GameViewController* controller)
    {
        QStringList boxes;
        for (OstrelAlertView* alert : controller->alertManager().alerts()) {
            QStringList buttons;
            for (const QString& each : alert->actionTitles())
                buttons << each;
            boxes << alert->popupTitle().value_or(QString()) + u'|' + alert->descriptionText().value_or(QString()) +
                         u'|' + buttons.join(u',');
        }
        return boxes;
    }
};

TEST_F(TournamentEndTest, RulingAWinIsOneBoxWithTheResultAndTheWayToTheLobby)
{
    GameViewController* controller = openTournamentTable();
    QPointer<GameViewController> alive(controller);
    // Both messages come in one batch and must end in a single box that joins the result with the
    // button to the lobby.
    push(QJsonArray{result(1), end()}, controller, 1);
    EXPECT_EQ(shown(controller),
              QStringList{"You won|You finished the tournament in 1st place.|" + LocalizationKeys::goToLobby()});
    // The engine shows no box of its own.
    EXPECT_TRUE(alerts->alerts.empty());
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_FALSE(window->inherits("QMessageBox") && window->isVisible());

    clickItem(*paintedButton(controller->alertManager().alerts().first(), 0));
    // The window does not close on the click itself but after a delay on the test clock. Its
    // deletion then needs the event loop, hence the wait that follows.
    clock().advance(GameViewController::closeDelayMs);
    EXPECT_TRUE(QTest::qWaitFor([&] { return alive.isNull(); }, 5000)) << "the window goes";
}

TEST_F(TournamentEndTest, AnEliminationShowsThePlaceAndTheLaterEndItsOwnNotice)
{
    GameViewController* controller = openTournamentTable();
    push(QJsonArray{result(3)}, controller, 1);
    EXPECT_EQ(shown(controller), QStringList{"You lost|You finished the tournament in 3rd place.|OK"});
    EXPECT_TRUE(alerts->alerts.empty());
    clickItem(*paintedButton(controller->alertManager().alerts().first(), 0));
    // The first box has to be gone by now, as the next push expects one alert in all: the notice
    // of the end.
    EXPECT_TRUE(controller->alertManager().alerts().isEmpty());

    push(QJsonArray{end()}, controller, 1);
    EXPECT_EQ(shown(controller), QStringList{"Tournament ended.||" + LocalizationKeys::goToLobby()});
}

} // namespace
} // namespace varnel::testing
