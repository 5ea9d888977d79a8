// The cashier's pure parts: the checks before a request leaves, the
// placement of the boxes, and the texts of history, bonus, ticket and rank
// rows.
#include "app/cashier/BonusListModel.h"
#include "app/cashier/CashierChecks.h"
#include "app/cashier/CashierHistoryModel.h"
#include "app/cashier/CashierLayout.h"
#include "app/cashier/RankView.h"
#include "app/cashier/RowWidgetList.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/Skin.h"
#include "tests/support/EngineFixture.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QStandardItemModel>

namespace varnel::testing {
namespace {

using Keys = tessaly::LocalizationKeys;

// Builds one gateway field whose hint is its name plus " hint", so a refusal over "iban" reads
// "iban hint is mandatory.". Without values the field is typed freely; with them it needs a pick
// from the list.
tessaly::GatewayFieldItem field(const QString& name, bool required, bool amount = false,
                                std::optional<QStringList> values = std::nullopt)
{
    tessaly::GatewayFieldItem item;
    item.fieldName = name;
    item.required = required;
    item.isAmountField = amount;
    item.values = values;
    item.hint = {tessaly::LocalizableServerString(QStringLiteral("en"), name + QStringLiteral(" hint"))};
    return item;
}

// The tests on this fixture run with a dollar of id 1, so JSON with Currency 1 finds a known
// currency and other ids do not.
class CashierChecksTest : public tessaly::testing::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        tessaly::Currency dollar;
        dollar.id = 1;
        dollar.symbol = QStringLiteral("$");
        dollar.multiplier = 100;
        dollar.decimalsVisible = 2;
        // The currency is both listed and chosen: the rows find theirs by id, while the rank
        // figures take the chosen one. With a multiplier of 100, an amount of 2500 reads as "25.00
        // $".
        tessaly::Skin::shared().updateCurrencies({dollar});
        tessaly::Skin::shared().setCurrency(dollar);
    }
};

TEST_F(CashierChecksTest, TransferAmountsAreWholePositiveNumbersThatFit)
{
    // The typed number is multiplied into the currency's smallest units: 5 x 100 = 500. A plus
    // sign and leading zeros are accepted.
    EXPECT_EQ(CashierChecks::transferUnits("5", 100), 500);
    EXPECT_EQ(CashierChecks::transferUnits("+5", 100), 500);
    EXPECT_EQ(CashierChecks::transferUnits("007", 100), 700);
    // Blanks are not trimmed and exponents are not read. The last value fits 64 bits by itself,
    // but times 100 it is 9223372036854775900, above the largest qint64, 9223372036854775807; one
    // less, as below, still fits.
    for (const char* refused : {"12.5", "abc", "", "-5", "0", "5 ", " 5", "+", "1e3", "92233720368547759"})
        EXPECT_EQ(CashierChecks::transferUnits(refused, 100), std::nullopt) << refused;
    // Fits alone, overflows once multiplied.
    EXPECT_EQ(CashierChecks::transferUnits("92233720368547758", 100), 9223372036854775800);
    // A multiplier of zero is refused, as it would turn the amount into nothing.
    EXPECT_EQ(CashierChecks::transferUnits("5", 0), std::nullopt);

    // transferFailure answers with the text to show, or nullopt when the transfer may go out. A
    // name of blanks alone counts as empty.
    EXPECT_EQ(CashierChecks::transferFailure("12.5", "bob", 100), Keys::inputTransferAmount());
    EXPECT_EQ(CashierChecks::transferFailure("5", "  ", 100), Keys::usernameEmpty());
    EXPECT_EQ(CashierChecks::transferFailure("5", "bob", 100), std::nullopt);
}

TEST_F(CashierChecksTest, FormAmountsAreCutToWholeUnits)
{
    const QLocale c = QLocale::c();
    // The fraction is dropped, not rounded: 12.9 gives 12.
    EXPECT_EQ(CashierChecks::formAmount("12.9", c), 12);
    EXPECT_EQ(CashierChecks::formAmount("1", c), 1);
    // The locale decides what the comma means; in German it is the decimal sign, so "12,5" is cut
    // to 12.
    EXPECT_EQ(CashierChecks::formAmount("12,5", QLocale(QLocale::German)), 12);
    // "0.5" is refused because it is cut to 0, and 1e30 because no 64-bit whole number holds it.
    for (const char* refused : {"", "abc", "0", "0.5", "-3", "1e30", "inf", "nan"})
        EXPECT_EQ(CashierChecks::formAmount(refused, c), std::nullopt) << refused;
}

TEST_F(CashierChecksTest, WithdrawalChecksRunInOrder)
{
    const QLocale c = QLocale::c();
    // The amount is marked as required but is left out of the filled values below, and a
    // withdrawal of 100 still passes: it is judged from its own argument, not among the mandatory
    // fields. The note is optional and may be missing.
    const QList<tessaly::GatewayFieldItem> fields{field("amount", true, true), field("iban", true),
                                                   field("bank", true, false, QStringList{"A", "B"}),
                                                   field("note", false)};
    const QHash<QString, QString> filled{{"iban", "DE00"}, {"bank", "A"}};
    // 100.00 available: 100 passes, 101 does not.
    EXPECT_EQ(CashierChecks::withdrawFailure("abc", 10000, 100, fields, filled, c), Keys::pleaseInputWithdrawalAmount());
    EXPECT_EQ(CashierChecks::withdrawFailure("", 10000, 100, fields, filled, c), Keys::pleaseInputWithdrawalAmount());
    EXPECT_EQ(CashierChecks::withdrawFailure("0", 10000, 100, fields, filled, c), Keys::pleaseInputWithdrawalAmount());
    EXPECT_EQ(CashierChecks::withdrawFailure("100", 10000, 100, fields, filled, c), std::nullopt);
    // One hundredth short is enough to refuse: 101 x 100 = 10100 against 10099 available.
    EXPECT_EQ(CashierChecks::withdrawFailure("101", 10099, 100, fields, filled, c), Keys::notEnoughFunds());
    // The amount is judged before the fields, the balance before the fields.
    EXPECT_EQ(CashierChecks::withdrawFailure("101", 10000, 100, fields, {}, c), Keys::notEnoughFunds());
    // Only the first missing field is named; an emptied one counts as
    // missing; a value list needs a pick.
    EXPECT_EQ(CashierChecks::withdrawFailure("1", 10000, 100, fields, {}, c), QStringLiteral("iban hint is mandatory."));
    // With bank filled in, the refusal can only come from the empty iban.
    EXPECT_EQ(CashierChecks::withdrawFailure("1", 10000, 100, fields, {{"iban", ""}, {"bank", "A"}}, c),
              QStringLiteral("iban hint is mandatory."));
    EXPECT_EQ(CashierChecks::withdrawFailure("1", 10000, 100, fields, {{"iban", "DE00"}}, c),
              QStringLiteral("bank hint is mandatory."));
}

TEST_F(CashierChecksTest, DepositsAboveTheCapNeedASmallMultiplier)
{
    const QLocale c = QLocale::c();
    EXPECT_EQ(CashierChecks::depositFailure("abc", 100, c), Keys::depositAmountTooSmall());
    EXPECT_EQ(CashierChecks::depositFailure("-1", 100, c), Keys::depositAmountTooSmall());
    // Two conditions together refuse a deposit: an amount above 10,000,000 and a multiplier above
    // 1000. This line and the two after it sit on either side of both limits.
    EXPECT_EQ(CashierChecks::depositFailure("10000001", 1000, c), std::nullopt);
    EXPECT_EQ(CashierChecks::depositFailure("10000001", 1001, c), Keys::amountToBig());
    EXPECT_EQ(CashierChecks::depositFailure("10000000", 1001, c), std::nullopt);
    // Here the multiplier is small, but 9000000000000000000 x 100 does not fit 64 bits, so the
    // amount is refused all the same.
    EXPECT_EQ(CashierChecks::depositFailure("9000000000000000000", 100, c), Keys::amountToBig());
}

TEST(CashierBoxesTest, BoxesFollowTheFormsThatAreShown)
{
    const QSize view(1200, 700);
    // The heights go in and the rectangles come out; a form without a height gets no rectangle.
    // History and transfer have a rectangle in each case, even where the history is not shown.
    struct Case {
        std::optional<int> withdraw, deposit;
        bool history;
        std::optional<QRect> withdrawRect, depositRect;
        QRect historyRect, transferRect;
    };
    // In the first case the withdrawal form ends at 38 + 200 = 238 and the deposit form starts 38
    // lower, at 276. The columns stand 20 apart: 20 + 280 + 20 = 320 for the history, and 320 +
    // 390 + 20 = 730 for the transfer. With no forms the history moves to 20 and the transfer to
    // 20 + 390 + 20 = 430.
    const QList<Case> cases{
        {200, 150, true, QRect(20, 38, 280, 200), QRect(20, 276, 280, 150), QRect(320, 38, 390, 630),
         QRect(730, 38, 210, 220)},
        {std::nullopt, 150, true, std::nullopt, QRect(20, 38, 280, 150), QRect(320, 38, 390, 630),
         QRect(730, 38, 210, 220)},
        {std::nullopt, std::nullopt, true, std::nullopt, std::nullopt, QRect(20, 38, 390, 630),
         QRect(430, 38, 210, 220)},
        // Without the history the transfer stands beside the forms.
        {200, std::nullopt, false, QRect(20, 38, 280, 200), std::nullopt, QRect(320, 38, 390, 630),
         QRect(320, 38, 210, 220)},
        {std::nullopt, std::nullopt, false, std::nullopt, std::nullopt, QRect(20, 38, 390, 630),
         QRect(20, 38, 210, 220)},
    };
    for (const Case& c : cases) {
        const CashierBoxes boxes = CashierBoxes::place({view, c.withdraw, c.deposit, c.history});
        EXPECT_EQ(boxes.withdraw, c.withdrawRect);
        EXPECT_EQ(boxes.deposit, c.depositRect);
        EXPECT_EQ(boxes.history, c.historyRect);
        EXPECT_EQ(boxes.transfer, c.transferRect);
    }
    // The title starts 36 above its box and is 30 high, which leaves 6 pixels between the two: 2 +
    // 30 = 32 against a box top of 38.
    EXPECT_EQ(CashierBoxes::titleFor(QRect(20, 38, 280, 200)), QRect(20, 2, 280, 30));
    // A view too short for the history leaves it empty, not negative.
    EXPECT_EQ(CashierBoxes::place({QSize(100, 10), std::nullopt, std::nullopt, true}).history.height(), 0);
}

TEST(CashierBoxesTest, FormHeightAndFieldsFollowTheGateway)
{
    const QFont font = QFont(QStringLiteral("DejaVu Sans"), 13);
    // A form without a note or fields is 108 high, and each field adds 34: 3 x 34 = 102.
    EXPECT_EQ(gatewayFormHeight(QString(), 0, font), 108);
    EXPECT_EQ(gatewayFormHeight(QString(), 3, font), 108 + 102);
    // Only the order is checked here, since the height of a wrapped note depends on the font.
    EXPECT_GT(gatewayFormHeight(QStringLiteral("word ").repeated(60), 0, font), gatewayFormHeight(QStringLiteral("word"), 0, font));

    const QSize form(280, 300);
    // Field n starts at 38 + 34 x n and is 32 high, which leaves 2 pixels to the next. Its width
    // is the form's less 20 on either side.
    EXPECT_EQ(GatewayFormRects::field(form, 0), QRect(20, 38, 240, 32));
    EXPECT_EQ(GatewayFormRects::field(form, 1), QRect(20, 72, 240, 32));
    EXPECT_EQ(GatewayFormRects::field(form, 2), QRect(20, 106, 240, 32));
    const GatewayFormRects rects = GatewayFormRects::place(form, 3);
    // The third field ends at 106 + 32 = 138, and the note begins 4 below it.
    EXPECT_EQ(rects.note.top(), 106 + 32 + 4);
    EXPECT_EQ(rects.submit, QRect(160, 248, 100, 40));
    // QRect::bottom() is the last row inside the rectangle, so adding 1 gives the first row after
    // it: the note fills the room down to the button without overlapping it.
    EXPECT_EQ(rects.note.bottom() + 1, rects.submit.top());
    EXPECT_EQ(rects.chooser, QRect(20, 6, 240, 18));
    // Without fields the note starts at 36; the spacing of the fields carried back by one row
    // would give 40, so this case stands on its own.
    EXPECT_EQ(GatewayFormRects::place(form, 0).note.top(), 36);
}

TEST_F(CashierChecksTest, HistoryRowsReadTheirTransaction)
{
    // The JSON goes through Transaction's own reader, so these rows also cover how missing keys
    // are read.
    const auto row = [](QJsonObject json) { return HistoryRowTexts::of(tessaly::Transaction(tessaly::JsonReader(json))); };
    // This row has no date and a status without a name, and both must still give a text. The extra
    // info is added behind the name of its kind.
    const HistoryRowTexts gift = row({{"Type", 63}, {"Status", 5}, {"Amount", 2500}, {"Currency", 1},
                                      {"ExtraInfo", "March"}});
    EXPECT_EQ(gift.date, QStringLiteral("Invalid\ndate"));
    EXPECT_EQ(gift.description, QStringLiteral("Rakeback bonus March"));
    EXPECT_EQ(gift.money, QStringLiteral("25.00 $"));
    EXPECT_EQ(gift.status, tessaly::clean(QStringLiteral("LABEL.NOTDEFINED")));
    EXPECT_FALSE(gift.withdrawalPending);

    // Without extra info the description is the kind's name alone.
    const HistoryRowTexts deposit = row({{"Type", 1}, {"Status", 2}, {"Currency", 1}, {"Amount", 100},
                                         {"Date", "2026-03-04T10:20:00.000Z"}});
    EXPECT_EQ(deposit.status, tessaly::clean(QStringLiteral("LABEL.PENDING")));
    EXPECT_EQ(deposit.description, Keys::deposit());
    EXPECT_TRUE(deposit.date.contains(u'\n'));
    // Only the day and the line break are checked, not the hour, which is left out of the
    // expectation.
    EXPECT_TRUE(deposit.date.startsWith(QStringLiteral("03/04/2026,")));

    // A kind and a currency this client does not know read as neutral text.
    const HistoryRowTexts unknown = row({{"Type", 999}, {"Status", 1}, {"Currency", 77}, {"ExtraInfo", "x"}});
    // With no name for the kind, the extra info stands alone; an unknown currency leaves the money
    // empty, not shown without its sign.
    EXPECT_EQ(unknown.description, QStringLiteral("x"));
    EXPECT_EQ(unknown.money, QString());
}

// Cancelling names only the currency, and the server then cancels the
// player's pending withdrawal in it: a row of any other pending kind must not
// offer it.
TEST_F(CashierChecksTest, AsRuledOnlyAPendingWithdrawalOffersToCancel)
{
    struct Case {
        int type;
        int status;
        bool offered;
    };
    // The cases vary one value at a time around the single one that offers a cancel, type 2 with
    // status 2: first other types with status 2, then type 2 with other statuses.
    for (const Case& c : {Case{2, 2, true}, Case{1, 2, false}, Case{3, 2, false}, Case{5, 2, false},
                          Case{4, 2, false}, Case{63, 2, false}, Case{999, 2, false}, Case{2, 1, false},
                          Case{2, 3, false}, Case{2, 5, false}}) {
        SCOPED_TRACE(::testing::Message() << "type " << c.type << ", status " << c.status);
        const tessaly::Transaction transaction(
            tessaly::JsonReader(QJsonObject{{"Type", c.type}, {"Status", c.status}, {"Currency", 1}}));
        // The two answers differ on purpose: a deposit, type 1 with status 2, is pending and still
        // offers no cancel.
        EXPECT_EQ(HistoryRowTexts::of(transaction).withdrawalPending, c.offered);
        EXPECT_EQ(transaction.isPending(), c.status == 2) << "pending still reads from the status alone";
    }
}

TEST_F(CashierChecksTest, BonusAndTicketTexts)
{
    // A gift fills the available and type columns and leaves the value column empty.
    const BonusRowTexts gift = BonusRowTexts::of(
        tessaly::Gift(tessaly::JsonReader(QJsonObject{{"Type", 3}, {"Currency", 1}, {"AmountRemaining", 2500}})));
    EXPECT_EQ(gift.available, QStringLiteral("25.00 $"));
    EXPECT_EQ(gift.type, tessaly::textLabel(tessaly::GiftType::rakeBack));
    EXPECT_EQ(gift.value, QString());

    const auto ticket = [](qint64 value) {
        return BonusRowTexts::of(tessaly::Ticket(tessaly::JsonReader(
            QJsonObject{{"Name", "Sunday 10"}, {"Value", value}, {"Qty", 3}, {"Currency", 1}})));
    };
    // A ticket of 1000 shows its value and, behind the plus, a tenth of it: 10.00 and 1.00. The
    // available column holds the quantity, not money.
    EXPECT_EQ(ticket(1000).value, QStringLiteral("10.00 $ + 1.00 $ "));
    EXPECT_EQ(ticket(1000).available, QStringLiteral("3"));
    EXPECT_EQ(ticket(1000).type, QStringLiteral("Sunday 10"));
    // For a value of zero both figures are left out, but the signs, the plus and the closing blank
    // stay.
    EXPECT_EQ(ticket(0).value, QStringLiteral(" $ +  $ "));

    // A currency the skin does not know leaves the amounts empty.
    EXPECT_EQ(BonusRowTexts::of(tessaly::Gift(tessaly::JsonReader(QJsonObject{{"Currency", 9}, {"AmountRemaining", 5}})))
                  .available,
              QString());
}

TEST_F(CashierChecksTest, RankFigures)
{
    // The two levels lie 30000 - 10000 = 20000 apart. A progress of 50 per cent is 10000 of that,
    // read as "100.00 $", and leaves as much again up to the next level, the figure expected for
    // rakeRequired.
    const tessaly::PlayerLevelStatus status(tessaly::JsonReader(QJsonObject{
        {"Currency", 1}, {"Level", 3}, {"Progress", 50}, {"AmountCurrentLevel", 10000}, {"AmountNextLevel", 30000},
        {"AmountRakebackPaid", 123456}, {"TotalRakebackEarned", 0}, {"RewardPercentage", 10},
        {"RewardPercentageNextLevel", 12.5}}));
    // The chosen currency is dereferenced here without a check, so SetUp must have set it.
    const RankFigures figures = RankFigures::of(status, *tessaly::Skin::shared().currency());
    EXPECT_EQ(figures.levelName, QStringLiteral("Gold"));
    EXPECT_EQ(figures.levelColor, tessaly::currentColor(tessaly::PlayerLevel::Gold));
    EXPECT_EQ(figures.progress, QStringLiteral("100.00 $"));
    EXPECT_EQ(figures.rakePaid, QStringLiteral("1,234.56 $"));
    // A zero amount reads as a bare "0", without the two decimals other amounts have.
    EXPECT_EQ(figures.rakebackEarned, QStringLiteral("0 $"));
    EXPECT_EQ(figures.rakebackLevel, QStringLiteral("10.0 %"));
    EXPECT_EQ(figures.rakeRequired, QStringLiteral("100.00 $"));
    // The line break in front belongs to the text and puts the next rank on its own line.
    EXPECT_EQ(figures.nextRank, QStringLiteral("\nPlatinum (12.5 %)"));
    // One decimal is shown even for a whole number, so zero becomes "0.0".
    EXPECT_EQ(RankFigures::percentText(0.1), QStringLiteral("0.1"));
    EXPECT_EQ(RankFigures::percentText(0), QStringLiteral("0.0"));
}

TEST(RowWidgetListTest, OnlyTheRowWidgetsDrawTheRows)
{
    // A ticket name longer than its label: the list's own text of the row
    // must not show past the label through the row's clear background.
    QStandardItemModel model;
    // The item carries display text, which a list view's default delegate would paint.
    model.appendRow(new QStandardItem(QStringLiteral("Evening Classic seat, Evening Classic seat")));
    RowWidgetList list;
    // A bare QWidget draws nothing of its own, so a mark in the picture can only come from the
    // list.
    list.setRowFactory([](const QModelIndex&) { return new QWidget; });
    list.setModel(&model);
    list.resize(300, 60);
    // Without a row widget the picture would show a different situation from the one meant, so the
    // test stops here.
    ASSERT_NE(list.rowWidget(0), nullptr);
    QImage picture(list.size(), QImage::Format_ARGB32);
    // White is what the count below compares with, so the list must leave this background
    // untouched as well as draw no text.
    picture.fill(Qt::white);
    list.render(&picture);
    int marked = 0;
    // Each pixel that is no longer white adds one, as the comparison counts as 0 or 1.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            marked += picture.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_EQ(marked, 0);
}

} // namespace
} // namespace varnel::testing
