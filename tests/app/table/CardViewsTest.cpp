// The card and chip views on their own: hole-card selection, the board's
// places, folded piles, the folded hand, chip badges and pots. Views are
// made once and reused, whatever they are given.
#include "app/controls/ItemCanvas.h"
#include "app/controls/PaintBands.h"
#include "app/table/CardPainter.h"
#include "app/table/ChipView.h"
#include "app/table/FoldCardsCV.h"
#include "app/table/FoldCardsView.h"
#include "app/table/PlayerCardContainer.h"
#include "app/table/PokerCardCell.h"
#include "app/table/PokerTableCardsCollection.h"
#include "app/table/PotsView.h"
#include "app/table/SingleCardView.h"
#include "app/controls/TextItem.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/ResourceImageStore.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/SettingsKeys.h"
#include "tests/engine/table/TableFixture.h"
#include "tests/support/FillHeights.h"
#include "tests/support/FixedRandom.h"
#include "tests/support/widgets/PaintedArea.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace varnel {
namespace {

using tessaly::Card;
using tessaly::CardList;
using tessaly::CardNumberType;
using tessaly::CardType;

std::shared_ptr<Card> card(CardNumberType rank, CardType suit, bool isPublic = false)
{
    return std::make_shared<Card>(suit, rank, isPublic, false);
}

CardList hand(int count)
{
    CardList cards;
    for (int i = 0; i < count; ++i)
        cards.append(card(CardNumberType(2 + i), CardType::spades));
    return cards;
}

// Selections as text: Qt compares empty lists of numbers through a null
// pointer, which the sanitizer refuses.
QString listed(const QList<int>& selection)
{
    QStringList parts;
    for (int index : selection)
        parts << QString::number(index);
    return u'[' + parts.join(u',') + u']';
}

class CardViewsTest : public tessaly::testing::TableFixture {
protected:
    void SetUp() override
    {
        TableFixture::SetUp();
        host.resize(600, 400);
        canvasView = new ItemCanvas(&host);
        canvasView->resize(host.size());
        host.show();
    }

    // The painted items of a kind on the canvas.
    template <class Item>
    QList<Item*> itemsOf() const
    {
        QList<Item*> items;
        for (PaintedItem* item : canvasView->stacked())
            if (auto* found = dynamic_cast<Item*>(item))
                items.append(found);
        return items;
    }

    // A click on what shows of a card: its left quarter, which the next
    // card leaves uncovered.
    static void clickCard(ItemCanvas& surface, const PlayerCardContainer& cards, int index)
    {
        const QRectF card = cards.cardViews().at(index)->rect();
        QTest::mouseClick(&surface, Qt::LeftButton, {}, QPointF(card.left() + card.width() / 4, card.center().y()).toPoint());
    }

    // A table where the user, alone at it, has folded these cards.
    std::shared_ptr<tessaly::ActiveTableModel> foldedTable(const CardList& cards)
    {
        login(7);
        auto table = openTable(12, R"({"Type": 1, "Currency": 1, "Variant2": 1})",
                               R"({"Players": [{"Id": 7, "Name": "Ann", "Status": 1}]})");
        tessaly::Player* me = table->info->myPlayer();
        EXPECT_NE(me, nullptr);
        if (me) {
            me->cards = cards;
            me->hasFolded = true;
        }
        return table;
    }

    QWidget host;
    // What the board and the pots lie on, made once the engine is.
    ItemCanvas* canvasView = nullptr;
};

TEST_F(CardViewsTest, TheCardPainterDrawsFacesAndTheChosenBack)
{
    EXPECT_GT(CardPainter::backAspect(), 0.5);
    EXPECT_LT(CardPainter::backAspect(), 1.0);
    const auto ace = card(CardNumberType::Ace, CardType::hearts);
    EXPECT_EQ(CardPainter::imageName(ace.get(), CardLook::Face::big), ace->getCardImageName(true));
    EXPECT_GT(CardPainter::aspect(ace.get(), CardLook::Face::normal), 0);
    // The names are remembered: another deck or back chosen shows at once.
    for (const qint64 design : {2, 1}) {
        SCOPED_TRACE(design);
        tessaly::Settings::shared().setValue(tessaly::SettingsKeys::deckSetting, design);
        tessaly::Settings::shared().setValue(tessaly::SettingsKeys::cardsBackSetting, design);
        const QString suffix = u'_' + QString::number(design);
        EXPECT_TRUE(CardPainter::imageName(ace.get(), CardLook::Face::big).endsWith(suffix));
        EXPECT_EQ(CardPainter::imageName(ace.get(), CardLook::Face::big), ace->getCardImageName(true));
        EXPECT_TRUE(CardPainter::imageName(nullptr, CardLook::Face::normal).endsWith(suffix));
    }
    EXPECT_EQ(CardPainter::accessibleText(ace.get()), QStringLiteral("Ace of hearts"));
    EXPECT_EQ(CardPainter::accessibleText(nullptr), QStringLiteral("Card face down"));
    // Scaled once per size: the same pixmap comes back.
    const QPixmap first = CardPainter::picture(CardPainter::imageName(ace.get(), CardLook::Face::big), QSizeF(50, 75), 1);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first.cacheKey(), CardPainter::picture(CardPainter::imageName(ace.get(), CardLook::Face::big), QSizeF(50, 75), 1).cacheKey());

    // A veiled card is darker than the same card unveiled.
    QImage plain(50, 75, QImage::Format_ARGB32_Premultiplied);
    QImage veiled = plain;
    for (QImage* image : {&plain, &veiled}) {
        image->fill(Qt::transparent);
        QPainter painter(image);
        CardLook look;
        look.radius = 4;
        look.veil = image == &veiled ? CardPainter::tableVeil : 0;
        CardPainter::paint(painter, QRectF(0, 0, 50, 75), ace.get(), look);
    }
    EXPECT_GT(qGray(plain.pixel(25, 37)), qGray(veiled.pixel(25, 37)));
    // A missing picture draws nothing and does not fail.
    QImage empty(10, 10, QImage::Format_ARGB32_Premultiplied);
    empty.fill(Qt::transparent);
    QPainter painter(&empty);
    CardPainter::paint(painter, QRectF(0, 0, 0, 0), ace.get(), CardLook{});
}

TEST_F(CardViewsTest, ATableSizeCardIsDrawnInBandsWithTheSamePixelsAsDrawnWhole)
{
    const auto ace = card(CardNumberType::Ace, CardType::hearts);
    // Off the pixel grid and taller than the rows filled on the painting
    // thread alone, clipped to its corners and veiled: every fill the card has.
    const QRectF rect(7.3, 5.6, 121.7, 181.4);
    CardLook look;
    look.face = CardLook::Face::big;
    look.radius = 6.5;
    look.veil = CardPainter::tableVeil;
    look.clip = true;
    // 125 %: a logical row edge falls inside a device row, and a row drawn
    // twice would show through the veil as a darker line.
    for (const qreal ratio : {1.0, 1.25, 2.0}) {
        SCOPED_TRACE(ratio);
        const QPixmap picture = CardPainter::picture(CardPainter::imageName(ace.get(), look.face), rect.size(), ratio);
        ASSERT_FALSE(picture.isNull());
        QRectF place(QPointF(), picture.deviceIndependentSize());
        place.moveCenter(rect.center());
        const auto painted = [&](bool whole) {
            QImage canvas(qRound(140 * ratio), qRound(200 * ratio), QImage::Format_ARGB32_Premultiplied);
            canvas.setDevicePixelRatio(ratio);
            canvas.fill(Qt::darkGreen);
            QPainter painter(&canvas);
            if (!whole) {
                CardPainter::paint(painter, rect, ace.get(), look);
                return canvas;
            }
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            QPainterPath corners;
            corners.addRoundedRect(place, look.radius, look.radius);
            painter.setClipPath(corners);
            painter.drawPixmap(place.topLeft(), picture);
            painter.fillPath(corners, QColor(0, 0, 0, int(std::lround(255 * look.veil))));
            return canvas;
        };
        const QImage banded = painted(false);
        const QImage whole = painted(true);
        ASSERT_EQ(banded.size(), whole.size());
        QStringList rows;
        for (int y = 0; y < banded.height(); ++y)
            for (int x = 0; x < banded.width(); ++x)
                if (banded.pixel(x, y) != whole.pixel(x, y)) {
                    rows << QString::number(y);
                    break;
                }
        EXPECT_TRUE(rows.isEmpty()) << "device rows drawn otherwise in bands: " << rows.join(u',').toStdString();

        testing::FillHeights heights(QSize(140, 200), ratio);
        QPainter painter(&heights);
        CardPainter::paint(painter, rect, ace.get(), look);
        painter.end();
        EXPECT_GE(heights.fills(), 2 * int(place.height() * ratio / bandRows)) << "the card was not drawn whole";
        EXPECT_LE(heights.tallest(), bandRows);
    }
}

// The bundled pictures, counting the files read.
class CountingImageStore final : public tessaly::ImageStore {
public:
    explicit CountingImageStore(const tessaly::ResourceLocator& resources) : store_(resources) {}
    bool contains(const QString& name) const override { return store_.contains(name); }
    std::optional<QImage> image(const QString& name) const override
    {
        ++reads;
        return store_.image(name);
    }
    std::optional<QImage> sharpImage(const QString& name) const override
    {
        ++reads;
        return store_.sharpImage(name);
    }
    mutable int reads = 0;

private:
    tessaly::ResourceImageStore store_;
};

// Every card at the two sizes the seats and the board draw them: the
// sources, drawn at twice their size, once filled the pixmap cache and
// pushed out the pictures being drawn, so that each repaint read a file.
TEST_F(CardViewsTest, ADeckDrawnAtTheSeatsAndOnTheBoardIsReadOnceThenOnlyBlitted)
{
    auto& store = engine().provide<tessaly::ImageStore>(
        std::make_unique<CountingImageStore>(engine().resources()));
    const auto drawDeck = [] {
        for (int suit = 0; suit < 4; ++suit) {
            for (int rank = 2; rank <= 14; ++rank) {
                const auto one = card(CardNumberType(rank), CardType(suit));
                for (const auto& [face, size] : {std::pair{CardLook::Face::normal, QSizeF(36, 50)},
                                                 std::pair{CardLook::Face::big, QSizeF(50, 70)}}) {
                    EXPECT_FALSE(CardPainter::picture(CardPainter::imageName(one.get(), face), size, 1).isNull());
                }
            }
        }
    };
    drawDeck();
    const int firstReads = static_cast<CountingImageStore&>(store).reads;
    EXPECT_GT(firstReads, 0);
    drawDeck();
    drawDeck();
    EXPECT_EQ(static_cast<CountingImageStore&>(store).reads, firstReads);
}

TEST_F(CardViewsTest, SelectionReportsClicksInOrderAndOnceWhenTurnedOff)
{
    ItemCanvas surface(&host);
    surface.resize(host.size());
    surface.show();
    PlayerCardContainer cards(&surface);
    cards.setCardArea(QRectF(10, 10, 90, 40));
    cards.setCards(hand(3));
    cards.setVisible(true);
    // Where each card stands below the top of the cards' place.
    const auto top = [&](int index) { return cards.cardViews().at(index)->rect().top() - cards.rect().top(); };
    QStringList reports;
    cards.cardSelectionChange = [&](const QList<int>& selection) { reports.append(listed(selection)); };
    // Off: a click does nothing.
    clickCard(surface, cards, 1);
    EXPECT_TRUE(reports.isEmpty());

    cards.setSelectionEnabled(true);
    clickCard(surface, cards, 1);
    clickCard(surface, cards, 1);
    clickCard(surface, cards, 2);
    clickCard(surface, cards, 0);
    EXPECT_EQ(reports, (QStringList{"[1]", "[]", "[2]", "[2,0]"}));
    clock().advance(PlayerCardContainer::moveMs);
    EXPECT_EQ(top(2), 0) << "a selected card stands raised";
    EXPECT_EQ(top(1), 13);
    EXPECT_TRUE(cards.cardViews().at(0)->isVeiled());

    // New cards keep the selection and the views.
    const QList<SingleCardView*> views = cards.cardViews();
    cards.setCards(hand(3));
    EXPECT_EQ(cards.cardViews(), views);
    EXPECT_EQ(listed(cards.selectedIndexes()), QStringLiteral("[2,0]"));

    reports.clear();
    cards.setSelectionEnabled(false);
    EXPECT_EQ(reports, (QStringList{"[]"}));
    clock().advance(PlayerCardContainer::moveMs);
    EXPECT_EQ(top(0), 13);
    EXPECT_EQ(top(2), 13);

    // No cards: no views shown, and the selection is the owner's to clear.
    cards.setSelectionEnabled(true);
    clickCard(surface, cards, 0);
    cards.setCards({});
    EXPECT_TRUE(cards.cardViews().isEmpty());
    EXPECT_EQ(listed(cards.selectedIndexes()), QStringLiteral("[0]"));
    EXPECT_EQ(surface.stacked().size(), 3u) << "spare views are kept, not remade";
    for (const PaintedItem* spare : surface.stacked())
        EXPECT_FALSE(spare->isVisible());
}

TEST_F(CardViewsTest, DissolvedAndPublicCards)
{
    ItemCanvas surface(&host);
    surface.resize(host.size());
    surface.show();
    PlayerCardContainer cards(&surface);
    cards.setCardArea(QRectF(0, 0, 90, 60));
    CardList list = hand(2);
    list[0]->isDisolved = true;
    list[1]->isPublic = true;
    list.append(nullptr);
    cards.setCards(list);
    cards.setSelectionEnabled(true);
    clickCard(surface, cards, 0);
    clickCard(surface, cards, 0);
    EXPECT_TRUE(cards.cardViews().at(0)->isVeiled()) << "a dissolved card keeps its veil";
    EXPECT_FALSE(cards.cardViews().at(2)->isVeiled());
    clock().advance(PlayerCardContainer::moveMs);
    EXPECT_EQ(cards.cardViews().at(1)->rect().top(), 12) << "a public card stands at a fifth";
    clickCard(surface, cards, 1);
    clock().advance(PlayerCardContainer::moveMs);
    EXPECT_EQ(cards.cardViews().at(1)->rect().top(), 12) << "selected or not";
    EXPECT_EQ(cards.cardViews().at(2)->accessibleName(), CardPainter::accessibleText(nullptr));
}

// What stands on the cards (a speaker's bubble) stands on the highest card
// as it is drawn: the cards stand on whole pixels, the place they were given
// need not, and a bubble on a place a pixel lower covered the cards' edge.
TEST_F(CardViewsTest, TheCardsShownTopIsTheHighestCardAsDrawn)
{
    ItemCanvas surface(&host);
    surface.resize(host.size());
    surface.show();
    PlayerCardContainer cards(&surface);
    CardList list = hand(2);
    list[0]->isPublic = true;
    list[1]->isPublic = true;
    cards.setCards(list);
    for (const QRectF& area : {QRectF(10, 20, 90, 60), QRectF(10.6, 20.7, 90, 51), QRectF(3.3, 387.6, 74, 51.4)}) {
        SCOPED_TRACE(::testing::Message() << area.top() << " x " << area.height());
        cards.setCardArea(area);
        qreal highest = std::numeric_limits<qreal>::max();
        for (const SingleCardView* card : cards.cardViews())
            highest = std::min(highest, card->rect().top());
        ASSERT_TRUE(cards.shownTop());
        EXPECT_EQ(*cards.shownTop(), highest);
    }
}

TEST_F(CardViewsTest, TheBoardReusesItsPlaces)
{
    PokerTableCardsCollection board(*canvasView);
    board.setCentre(QPointF(300, 200));
    const CardList flop = hand(3);
    board.setCards(flop, {}, {});
    ASSERT_EQ(board.itemCount(), 3);
    EXPECT_FALSE(board.cells().at(0)->isRunItTwice());
    EXPECT_EQ(board.cells().at(2)->card(), flop.at(2));

    // Run twice with 2 and 1 cards: two double places, the last half empty.
    const CardList t1 = hand(2);
    const CardList t2{card(CardNumberType::Ace, CardType::clubs)};
    const QList<PokerCardCell*> before = itemsOf<PokerCardCell>();
    board.setCards(flop, t1, t2);
    ASSERT_EQ(board.itemCount(), 5);
    EXPECT_TRUE(board.cells().at(3)->isRunItTwice());
    EXPECT_EQ(board.cells().at(3)->card(), t1.at(0));
    EXPECT_EQ(board.cells().at(3)->runItTwiceCard(), t2.at(0));
    EXPECT_EQ(board.cells().at(4)->runItTwiceCard(), nullptr);
    // A place that showed two cards shows one again with nothing left over.
    board.setCards(hand(5), {}, {});
    EXPECT_FALSE(board.cells().at(4)->isRunItTwice());
    EXPECT_EQ(board.cells().at(4)->runItTwiceCard(), nullptr);
    board.setCards({}, {}, {});
    EXPECT_EQ(board.itemCount(), 0);
    EXPECT_EQ(itemsOf<PokerCardCell>().size(), 5);
    for (PokerCardCell* cell : before)
        EXPECT_TRUE(itemsOf<PokerCardCell>().contains(cell));

    // Scaled about its centre.
    board.setBoardScale(0.65);
    EXPECT_NEAR(board.boardRect().width(), 270 * 0.65, 1e-9);
    EXPECT_EQ(board.boardRect().center(), QPointF(300, 200));
    board.animateScale(1.2);
    clock().advance(PokerTableCardsCollection::scaleMs);
    EXPECT_DOUBLE_EQ(board.boardScale(), 1.2);
}

TEST_F(CardViewsTest, FoldedPilesFanOnceAfterAChangeOfCount)
{
    engine().provide<tessaly::RandomSource>(std::make_unique<tessaly::testing::FixedRandom>(0));
    FoldCardsView pile;
    pile.setPileRect(QRectF(50, 50, 31.2, 31.2));
    EXPECT_TRUE(pile.angles().isEmpty());
    clock().advance(FoldCardsView::fanDelayMs);
    EXPECT_EQ(pile.angles(), (QList<qreal>{14, 21}));
    // The same count: no new pile, no new fan.
    engine().provide<tessaly::RandomSource>(std::make_unique<tessaly::testing::FixedRandom>(1));
    pile.setCardCount(2);
    clock().advance(FoldCardsView::fanDelayMs);
    EXPECT_EQ(pile.angles(), (QList<qreal>{14, 21}));
    pile.setCardCount(4);
    EXPECT_TRUE(pile.angles().isEmpty());
    clock().advance(FoldCardsView::fanDelayMs);
    EXPECT_EQ(pile.angles().size(), 4);
    EXPECT_GT(pile.angles().at(0), 25);
    // A fan still due for an older pile is dropped.
    pile.setCardCount(2);
    pile.setCardCount(3);
    clock().advance(FoldCardsView::fanDelayMs);
    EXPECT_EQ(pile.angles().size(), 3);
}

TEST_F(CardViewsTest, ChipBadgesShowNothingAtZeroOrBelow)
{
    const tessaly::Currency dollars = tessaly::testing::makeCurrency(1, 100, 2, QStringLiteral("$"));
    ChipView chip;
    chip.setChipSize(22);
    // Grouped, in the currency's two decimals, then the symbol; as wide as
    // the chip, the text in bold 11 and 6 more.
    chip.setAmount(1234567, 11, dollars);
    EXPECT_EQ(chip.text(), QStringLiteral("12,345.67 $"));
    EXPECT_DOUBLE_EQ(chip.preferredWidth(),
                     22 + QFontMetricsF(tessaly::Fonts::customBoldFont(11)).horizontalAdvance(QStringLiteral("12,345.67 $")) + 6);
    for (qint64 amount : {qint64(0), qint64(-50)}) {
        chip.setAmount(amount, 11, dollars);
        EXPECT_EQ(chip.moneyAmount(), amount);
        EXPECT_TRUE(chip.text().isEmpty());
        EXPECT_DOUBLE_EQ(chip.preferredWidth(), 0);
    }
    // Without a currency there is nothing to write the amount in.
    chip.setAmount(100, 11, std::nullopt);
    EXPECT_TRUE(chip.text().isEmpty());
    // Tournament chips have no decimals.
    chip.setAmount(1500, 11, tessaly::Currency::tournamentCurrency());
    EXPECT_FALSE(chip.text().contains(u'.'));
    // A pot is 16 wider than a bet with the same text.
    ChipView pot;
    pot.setPotStyle();
    pot.setChipSize(22);
    pot.setAmount(1500, 11, tessaly::Currency::tournamentCurrency());
    EXPECT_DOUBLE_EQ(pot.preferredWidth(), chip.preferredWidth() + 16);
}

TEST_F(CardViewsTest, PotsReloadInPlaceAndSkipAPotWithoutCurrency)
{
    PotsView pots(*canvasView, 0);
    pots.setAnchor(QRectF(250, 200, 100, 22));
    pots.setCurrency(tessaly::testing::makeCurrency(1, 100, 2, QStringLiteral("$")));
    pots.setPots({tessaly::PotDetail::ofAmount(1000), tessaly::PotDetail::ofAmount(500)});
    pots.reloadPots();
    pots.reloadPots();
    EXPECT_EQ(pots.potViews().size(), 2);
    EXPECT_EQ(itemsOf<ChipView>().size(), 2);
    EXPECT_TRUE(pots.isVisible());
    EXPECT_TRUE(pots.potViews().at(0)->isHighlight());
    // The second pot lies left of the first, past the anchor.
    const QRect first = pots.potViews().at(0)->rect().toRect();
    const QRect second = pots.potViews().at(1)->rect().toRect();
    EXPECT_EQ(first.left(), 250);
    EXPECT_LT(second.right(), first.left());
    EXPECT_TRUE(pots.potViews().at(1)->isVisible());

    pots.setPots({});
    pots.reloadPots();
    EXPECT_FALSE(pots.isVisible());
    EXPECT_TRUE(pots.potViews().isEmpty());
    pots.setPots({tessaly::PotDetail::ofAmount(1000)});
    pots.setCurrency(std::nullopt);
    pots.reloadPots();
    EXPECT_FALSE(pots.isVisible());
}

TEST_F(CardViewsTest, TheFoldedHandShowsOnlyWhileTheUserHasFolded)
{
    login(7);
    auto table = openTable(12, R"({"Type": 1, "Currency": 1, "Variant2": 1})",
                           R"({"Players": [{"Id": 3, "Name": "Bo", "Status": 1}, {"Id": 7, "Name": "Ann", "Status": 1}]})");
    FoldCardsCV folded(*canvasView);
    const QRect place(30, 40, 220, 100);
    folded.setPlace(place);
    folded.update(table.get());
    EXPECT_FALSE(folded.isVisible());
    EXPECT_FALSE(folded.label()->isVisible());
    tessaly::Player* me = table->info->myPlayer();
    ASSERT_NE(me, nullptr);
    me->cards = hand(3);
    me->hasFolded = true;
    folded.update(table.get());
    EXPECT_TRUE(folded.isVisible());
    const QList<PaintedItem*> cards = folded.cardItems();
    ASSERT_EQ(cards.size(), 3);
    EXPECT_EQ(folded.cards().at(1), me->cards->at(1));
    EXPECT_EQ(folded.label()->text(), QStringLiteral("Folded"));
    EXPECT_EQ(folded.label()->rect(), QRectF(30, 40, 70, 30)) << "the badge at the top left";
    for (const PaintedItem* item : cards) {
        EXPECT_TRUE(item->isVisible());
        EXPECT_TRUE(QRectF(place).contains(item->rect())) << "cut at the hand's place";
    }
    // Cards 18 apart, each over the one before, the badge over them all.
    EXPECT_EQ(cards.at(1)->rect().x() - cards.at(0)->rect().x(), 18);
    const std::vector<PaintedItem*>& stacked = canvasView->stacked();
    const auto level = [&](const PaintedItem* item) {
        return std::find(stacked.begin(), stacked.end(), item) - stacked.begin();
    };
    EXPECT_LT(level(cards.at(0)), level(cards.at(1)));
    EXPECT_LT(level(cards.at(1)), level(cards.at(2)));
    EXPECT_LT(level(cards.at(2)), level(folded.label()));

    // A shorter hand hides the card left over, kept for the next.
    me->cards = hand(2);
    folded.update(table.get());
    EXPECT_EQ(folded.cardItems().size(), 2);
    EXPECT_FALSE(cards.at(2)->isVisible());

    // Never at the replay table, whatever the bar does.
    table->tableID = -11;
    me->cards = hand(2);
    folded.update(table.get());
    EXPECT_FALSE(folded.isVisible());
    for (const PaintedItem* item : cards)
        EXPECT_FALSE(item->isVisible());
    EXPECT_FALSE(folded.label()->isVisible());
    EXPECT_TRUE(FoldCardsCV::itemsFor(nullptr).isEmpty());
}

TEST_F(CardViewsTest, AnUnknownCardOfTheFoldedHandShowsTheCardBackByRuling)
{
    CardList cards = hand(2);
    cards.insert(1, nullptr);
    auto table = foldedTable(cards);
    FoldCardsCV folded(*canvasView);
    folded.setPlace(QRect(0, 0, 220, 100));
    folded.update(table.get());
    const QList<PaintedItem*> items = folded.cardItems();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items.at(0)->accessibleName(), QStringLiteral("2 of spades"));
    EXPECT_EQ(folded.cards().at(1), nullptr);
    EXPECT_EQ(items.at(1)->accessibleName(), QStringLiteral("Card face down"));
    EXPECT_EQ(items.at(2)->accessibleName(), QStringLiteral("3 of spades"));
}

// Every table event gives the hand again: only a change of what it shows
// paints its place again, and never past it.
TEST_F(CardViewsTest, TheFoldedHandRepaintsOnlyWhatChangedWithinItsPlace)
{
    auto table = foldedTable(hand(2));
    tessaly::Player* me = table->info->myPlayer();
    ASSERT_NE(me, nullptr);
    FoldCardsCV folded(*canvasView);
    const QRect place(300, 250, 220, 100);
    folded.setPlace(place);
    folded.update(table.get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    canvasView->repaint();
    QApplication::processEvents();
    // Its place and the pixel round it, which the canvas repaints with any
    // item for antialiased edges.
    const QRect reach = place.adjusted(-1, -1, 1, 1);

    struct Step {
        const char* name;
        std::function<void()> change;
        bool repaints;
    };
    const Step steps[] = {
        {"the same hand again", [] {}, false},
        {"the same cards in new objects", [&] { me->cards = hand(2); }, false},
        {"a card turned public in place", [&] { me->cards->at(1)->isPublic = true; }, true},
        {"another card", [&] { (*me->cards)[0] = card(CardNumberType::Ace, CardType::hearts); }, true},
        {"hidden", [&] { me->hasFolded = false; }, true},
        {"shown", [&] { me->hasFolded = true; }, true},
    };
    for (const Step& step : steps) {
        testing::PaintedArea inside(canvasView, reach);
        testing::PaintedArea all(canvasView);
        step.change();
        folded.update(table.get());
        QApplication::processEvents();
        EXPECT_EQ(all.area, inside.area) << step.name << ": painted past the hand's place";
        EXPECT_EQ(inside.area > 0, step.repaints) << step.name;
    }
}

} // namespace
} // namespace varnel
