/*
 * Checks the records behind the account pages: transactions, tickets and player levels, with the
 * hand history for comparison. Each record is built from server JSON, and its derived texts,
 * amounts and colours are compared with fixed results. Amounts depend on the currencies registered
 * in SetUp, where id 1 is dollars with 100 units each and id 77 is left unknown. Dates also depend
 * on the time zone and default locale of the process, which one test changes and puts back.
 */
#include "engine/account/PlayerLevelStatus.h"
#include "engine/account/Ticket.h"
#include "engine/account/Transaction.h"
#include "engine/account/TransactionType.h"
#include "engine/foundation/Localization.h"
#include "engine/lobby/HandHistory.h"
#include "AccountFixture.h"

#include <QJsonObject>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace tessaly;
using tessaly::testing::makeCurrency;

namespace {

JsonReader parse(const char* text)
{
    return *JsonReader::parse(QByteArray(text));
}

class RecordsTest : public tessaly::testing::AccountFixture {
protected:
    void SetUp() override
    {
        // The base fixture has to be set up before currencies can be registered.
        AccountFixture::SetUp();
        useCurrencies({makeCurrency(1, 100, 2, "$")});
    }
};

// The cashier lists its history beside the hand histories: one moment
// reads the same in both, with its year, in the device's zone and whatever
// the language.
TEST_F(RecordsTest, RulingCashierAndHandHistoryWriteAMomentAlike)
{
    qputenv("TZ", "Europe/Paris");
    // Makes the C library read the changed TZ variable; setting it alone need not take effect.
    tzset();
    struct Case {
        const char* locale;
        const char* moment; // UTC
        const char* shown;
    };
    // Paris is one hour ahead of UTC in winter and two in summer. So 05:46 becomes 06:46, and
    // 22:05 on July 1 becomes 00:05 on July 2, which moves the date as well.
    const Case cases[] = {
        {"en_US", "2026-12-15T05:46:07", "12/15/2026, 06:46"},
        {"de_DE", "2026-12-12T17:40:00", "12/12/2026, 18:40"},
        {"ru_RU", "2026-07-01T22:05:00", "07/02/2026, 00:05"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
        // The two records get different date forms: transactions carry milliseconds, hand
        // histories do not.
        const Transaction transaction(JsonReader(QJsonObject{{"Date", QString::fromLatin1(c.moment) + ".000Z"}}));
        const HandHistory hand(JsonReader(QJsonObject{{"Date", QString::fromLatin1(c.moment) + "Z"}}));
        EXPECT_EQ(transaction.getDateString(), c.shown);
        EXPECT_EQ(hand.dateToShow(), c.shown);
    }
    // Locale and time zone belong to the whole process, so they are reset for the tests that run
    // after this one.
    QLocale::setDefault(QLocale::c());
    qunsetenv("TZ");
    tzset();
}

TEST_F(RecordsTest, TicketWorthAndDemo)
{
    const Ticket ticket(parse(R"({"Name": "10+1", "Value": 110000, "Qty": "3", "Currency": 1, "Id": 16})"));
    EXPECT_EQ(ticket.amount, 3);
    // 110000 units divided by the multiplier 100.
    EXPECT_EQ(ticket.getEntry(), 1100.0);
    // Without a known currency there is no multiplier to divide by, and the worth is 0.
    EXPECT_EQ(Ticket(parse(R"({"Value": 5, "Currency": 77})")).getEntry(), 0.0);
    const Ticket demo = Ticket::demo();
    EXPECT_EQ(demo.name, "10+1");
    EXPECT_EQ(demo.value, 110000);
    EXPECT_EQ(demo.id, 16);
}

TEST_F(RecordsTest, PlayerLevels)
{
    // Platinum and Diamond both count as the top, with the same text and colour.
    EXPECT_EQ(nextLevelString(PlayerLevel::Platinum), "Max Level");
    EXPECT_EQ(nextLevelColor(PlayerLevel::Platinum), QColor(253, 0, 10));
    EXPECT_EQ(nextLevelString(PlayerLevel::Diamond), "Max Level");
    EXPECT_EQ(nextLevelColor(PlayerLevel::Diamond), QColor(253, 0, 10));
    EXPECT_EQ(currentColor(PlayerLevel::Basic), QColor(255, 255, 255));
    EXPECT_EQ(nextLevelString(PlayerLevel::Basic), "Bronze");
    EXPECT_EQ(nextLevelColor(PlayerLevel::Bronze), QColor(163, 161, 161));
    // A number outside the known levels gives no value here; the fallback to Basic is made when a
    // status is read.
    EXPECT_FALSE(playerLevelFromRawValue(6));

    PlayerLevelStatus status(parse(R"({"Currency": 1, "Level": 4, "Progress": 25, "AmountCurrentLevel": 1000,
        "AmountNextLevel": 5000, "RewardPercentage": 12.5, "IdPlayer": 3})"));
    ASSERT_TRUE(status.currency);
    EXPECT_EQ(status.currency->id, 1);
    EXPECT_EQ(status.currentLevelString(), "Platinum");
    // Progress is a percentage of the span between the two levels: 25% of 5000 - 1000 is 1000.
    EXPECT_EQ(status.playerRankCurrentLevelEarned(), 1000);
    EXPECT_EQ(status.rewardPercentage, 12.5);
    EXPECT_FALSE(status.levelUp);
    status.progress = 33;
    status.currentLevelAmount = 0;
    status.nextLevelAmount = 10;
    // 33% of 10 is 3.3, shown as the whole number 3.
    EXPECT_EQ(status.playerRankCurrentLevelEarned(), 3);

    // The unknown currency leaves the object unset but keeps its id, and the unknown level 9
    // becomes Basic.
    const PlayerLevelStatus odd(parse(R"({"Currency": 77, "Level": 9, "IsPromotion": true})"));
    EXPECT_FALSE(odd.currency);
    EXPECT_EQ(odd.currencyId, 77);
    EXPECT_EQ(odd.level, PlayerLevel::Basic);
    EXPECT_TRUE(odd.levelUp);
}

TEST_F(RecordsTest, TransactionTexts)
{
    const Transaction transfer(parse(R"({"Date": "2024-05-06T07:08:09.123Z", "Type": 3, "Amount": 2500,
        "Currency": 1, "Status": 2, "ExtraInfo": "bob"})"));
    EXPECT_TRUE(transfer.isPending());
    EXPECT_EQ(transfer.getMoney(), "25.00 $");
    EXPECT_TRUE(transfer.descriptionText().endsWith(" bob"));
    EXPECT_EQ(transfer.getStatus(), clean("LABEL.PENDING"));
    // The expected text is computed in the local zone, so the test holds wherever it runs.
    const QDateTime local = QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9, 123), QTimeZone::utc()).toLocalTime();
    EXPECT_EQ(transfer.getDateString(), local.toString("MM/dd/yyyy, HH:mm"));

    EXPECT_EQ(Transaction(parse(R"({"Type": 60, "ExtraInfo": "x"})")).descriptionText(), "Signup bonus x");
    // The blank after the label stays even when there is no extra text.
    EXPECT_EQ(Transaction(parse(R"({"Type": 61})")).descriptionText(), clean("LABEL.GIFTDEPOSITBONUS") + " ");
    // An unknown type has no label, which leaves the blank and the extra text.
    EXPECT_EQ(Transaction(parse(R"({"Type": 500, "ExtraInfo": "x"})")).descriptionText(), " x");
    for (int status : {0, 9})
        EXPECT_EQ(Transaction(JsonReader(QJsonObject{{"Status", status}})).getStatus(), clean("LABEL.NOTDEFINED"));
    // The same moment without milliseconds is not accepted for a transaction.
    EXPECT_EQ(Transaction(parse(R"({"Date": "2024-05-06T07:08:09Z"})")).getDateString(), "Invalid date");

    // Tournament chips show no decimals; a huge amount keeps every unit.
    EXPECT_EQ(Transaction(parse(R"({"Amount": 1500, "Currency": 8})")).getMoney(), "1,500");
    // The whole part is 2^24 + 1, the first whole number that a float cannot hold.
    EXPECT_EQ(Transaction(parse(R"({"Amount": 1677721701, "Currency": 1})")).getMoney(), "16,777,217.01 $");
    EXPECT_EQ(Transaction(parse(R"({"Amount": 0, "Currency": 1})")).getMoney(), " $");
    EXPECT_EQ(Transaction(parse(R"({"Amount": 10, "Currency": 77})")).getMoney(), "");
    // Set after the transaction was built: getMoney() reads the skin at each call, so the sign
    // disappears at once.
    Skin::shared().config().hideCurrency = true;
    EXPECT_EQ(transfer.getMoney(), "25.00");
    EXPECT_EQ(transactionTypeFromRawValue(4), TransactionType::WithdrawCanceled);
    EXPECT_FALSE(transactionTypeFromRawValue(6));
}

} // namespace
