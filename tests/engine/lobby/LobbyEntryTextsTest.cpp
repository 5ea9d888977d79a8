/*
 * Pins the exact wording that LobbyEntryTexts and LobbyEntrySeats derive from a lobby table:
 * amounts, labels, countdowns, button titles, seat cells and icon names. A case writes a table as
 * a JSON literal, entry() turns it into a LobbyTable, and a getter's result is compared with a
 * literal or with a localized string from clean(). The fixture registers the currencies before the
 * case runs, because amounts are formatted through them. Skin and Settings are shared objects, so
 * a case that changes them affects the checks that follow it.
 */
#include "LobbyJson.h"

#include "engine/foundation/Currency.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/Skin.h"
#include "engine/foundation/Variant2.h"
#include "engine/lobby/LobbyEntrySeats.h"
#include "engine/lobby/LobbyEntryTexts.h"
#include "engine/lobby/MixTablesDetails.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ShownText.h"

using namespace tessaly;
using namespace tessaly::testing;

namespace {

class LobbyEntryTextsTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // Two currencies are registered: id 1, which shows "$" and has 100 minor units to the
        // unit, and the tournament currency. Ids such as 4, 5 and 999 therefore stand for a
        // currency the skin does not know, and cases below rely on that to get empty texts.
        Skin::shared().updateCurrencies({testCurrency(1, "USD"), Currency::tournamentCurrency()});
    }
    // The texts read their entry by reference: keep every entry alive for the
    // whole test, since the cases build them inline.
    LobbyEntryTexts texts(const LobbyTablePtr& table)
    {
        // Storing the pointer first matters: an entry built inline in the call would otherwise be
        // destroyed at the end of the caller's statement.
        kept_.push_back(table);
        return LobbyEntryTexts(*table);
    }

private:
    // Grows by one with each texts() call and is released with the fixture, which gtest builds
    // anew for every test.
    std::vector<LobbyTablePtr> kept_;
};

TEST_F(LobbyEntryTextsTest, Stakes)
{
    // The small blind is 50 / 100 = 0.50 and the big blind is twice that, 1.00.
    EXPECT_EQ(texts(entry(R"({"Blind": 50, "Currency": 1})")).getStakes(), "0.50 $ / 1.00 $");
    EXPECT_EQ(texts(entry(R"({"Blind": 1500, "Currency": 8})")).getStakes(), "1,500 / 3,000");
    // A zero blind leaves both numbers empty but keeps the symbols and the separator, hence the
    // two spaces after the slash.
    EXPECT_EQ(texts(entry(R"({"Blind": 0, "Currency": 1})")).getStakes(), " $ /  $");
    // An unregistered currency empties the whole text instead of showing raw minor units.
    EXPECT_EQ(texts(entry(R"({"Blind": 50, "Currency": 5})")).getStakes(), "");
    // This comes last in the case because it drops the symbol from the amounts formatted after it.
    Skin::shared().config().hideCurrency = true;
    EXPECT_EQ(texts(entry(R"({"Blind": 50, "Currency": 1})")).getStakes(), "0.50 / 1.00");
}

TEST_F(LobbyEntryTextsTest, BlindsText)
{
    const QString blinds = clean("LABEL.BLINDS") + ": ";
    // Blinds and ante are shortened here, unlike in getStakes(): 100 becomes 1, and the ante of 50
    // becomes 0.5.
    EXPECT_EQ(texts(entry(R"({"Blind": 100, "Ante": 50, "Currency": 1})")).getBlindsText(), blinds + "1/2/0.5");
    // A whole ante keeps one decimal, so 500 reads 5.0 while the blinds beside it read 1/2.
    EXPECT_EQ(texts(entry(R"({"Blind": 100, "Ante": 500, "Currency": 1})")).getBlindsText(), blinds + "1/2/5.0");
    // Without an ante the third part and its slash disappear.
    EXPECT_EQ(texts(entry(R"({"Blind": 50, "Currency": 1})")).getBlindsText(), blinds + "0.5/1");
}

TEST_F(LobbyEntryTextsTest, FeesAndPrizes)
{
    // One entry is read through three getters, so a row shows where they differ. Freeroll,
    // InitialBuyFree and OptionOnlyTicket replace the buy-in and the prize pool, while the fee
    // string still gives the plain amount.
    struct Case {
        const char* json;
        QString fee, buyIn, prizePool;
    };
    // The prize pool is the fee times MaxPlayers: 1000 × 9 = 9000 minor units, or 90.00. A house
    // fee of 0.1 adds "+ 1.00 $" to the fee but not to the pool, which stays at 2 × 10.00 = 20.00.
    // The unregistered currency 4 empties all three texts.
    const Case cases[] = {
        {R"({"EntryFee": 1000, "Currency": 1, "MaxPlayers": 9})", "10.00 $", "10.00 $", "90.00 $"},
        {R"({"EntryFee": 1000, "Currency": 1, "HouseFeePercentage": 0.1, "MaxPlayers": 2})", "10.00 $ + 1.00 $",
         "10.00 $ + 1.00 $", "20.00 $"},
        {R"({"EntryFee": 0, "Currency": 1})", "0 $", "0 $", "0 $"},
        {R"({"EntryFee": 500, "Currency": 1, "Freeroll": true})", "5.00 $", "Freeroll", "Freeroll"},
        {R"({"EntryFee": 500, "Currency": 1, "InitialBuyFree": true})", "5.00 $", "1st buy-in Free", "1st buy-in Free"},
        {R"({"EntryFee": 500, "Currency": 1, "OptionOnlyTicket": true})", "5.00 $", "Ticket Only", "Ticket Only"},
        // A tournament pays its fee in the skin's current currency.
        {R"({"EntryFee": 250, "Currency": 1, "TournamentStartupChips": 1000, "MaxPlayers": 4})", "2.50 $", "2.50 $",
         "10.00 $"},
        {R"({"EntryFee": 250, "Currency": 4})", "", "", ""},
    };
    for (const Case& c : cases) {
        // This row bypasses texts(), so the local pointer has to keep the entry alive for as long
        // as t refers to it.
        const auto tEntry = entry(c.json);
        const LobbyEntryTexts t(*tEntry);
        EXPECT_EQ(t.getFeeString(), c.fee) << c.json;
        EXPECT_EQ(t.getBuyInText(), c.buyIn) << c.json;
        EXPECT_EQ(t.getPrizePool(), c.prizePool) << c.json;
    }
    const auto named = entry(R"({"EntryFee": 250, "Currency": 1, "Name": "Sunday"})");
    // The expected text is compared exactly, including the two spaces between the amount and "on".
    EXPECT_EQ(texts(named).getReentryFeeString(),
              "Do you want to re-enter the tournament for the price of: 2.50 $  on " + shown("Sunday") + "?");
}

TEST_F(LobbyEntryTextsTest, GuaranteeRebuyAddOnAndReEntry)
{
    EXPECT_EQ(texts(entry(R"({"PrizeGuaranteed": 0})")).getGTDString(), "N/A");
    // The entry names no currency, yet the guarantee is shown with "$" and with grouped thousands:
    // 123456 / 100 = 1,234.56. A guarantee of zero reads "N/A" instead of a zero amount.
    EXPECT_EQ(texts(entry(R"({"PrizeGuaranteed": 123456})")).getGTDString(), "1,234.56 $");
    // Nothing is on offer here: no rebuys, no add-on, and neither an entry fee nor startup chips
    // for a re-entry.
    const auto noneEntry = entry(R"({"ReBuyNbLimit": 0, "HasAddOn": false, "Currency": 1})");
    const LobbyEntryTexts none(*noneEntry);
    EXPECT_EQ(none.rebuyFeeString(), "N/A");
    EXPECT_EQ(none.addonFeeString(), "N/A");
    EXPECT_EQ(none.reentryString(), "N/A");
    // Three different fees show that no getter reads another one's field. The re-entry price is
    // the entry fee, 300 / 100 = 3.00.
    const auto allEntry = entry(R"({"ReBuyNbLimit": 2, "HasAddOn": true, "Currency": 1, "RebuyFee": 100,
        "AddOnFee": 200, "EntryFee": 300, "TournamentStartupChips": 10})");
    const LobbyEntryTexts all(*allEntry);
    EXPECT_EQ(all.rebuyFeeString(), "1.00 $");
    EXPECT_EQ(all.addonFeeString(), "2.00 $");
    EXPECT_EQ(all.reentryString(), "3.00 $");
}

TEST_F(LobbyEntryTextsTest, MinutesAndLateRegistration)
{
    EXPECT_EQ(texts(entry(R"({"PeriodDuration": 10})")).getBlindMinutes(), "10 " + clean("LABEL.MINUTES"));
    // The period counts blind levels, so the minutes are 3 levels × 10 minutes = 30.
    EXPECT_EQ(texts(entry(R"({"LateRegistrationPeriod": 3, "PeriodDuration": 10})")).getLateRegistrationString(),
              "30 " + clean("LABEL.MINUTES"));
    // A product of exactly 1 takes the singular label.
    EXPECT_EQ(texts(entry(R"({"LateRegistrationPeriod": 1, "PeriodDuration": 1})")).getLateRegistrationString(),
              "1 " + clean("LABEL.MINUTE"));
    EXPECT_EQ(texts(entry(R"({"LateRegistrationPeriod": 0, "PeriodDuration": 10})")).getLateRegistrationString(),
              clean("TEXT.UNAVAILABLE"));
    // 9000000000000000000 still fits in a signed 64-bit integer, but ten times that does not. The
    // result must stop at the largest value, 9223372036854775807, since plain signed overflow is
    // undefined in C++.
    EXPECT_EQ(texts(entry(R"({"LateRegistrationPeriod": 9000000000000000000, "PeriodDuration": 10})"))
                  .getLateRegistrationString(),
              "9223372036854775807 " + clean("LABEL.MINUTES"));
}

// Late registration running with no period told (the countdown beside it
// says how long it stays open) reads "Available"; a period told reads as its
// minutes in every state, and only a tournament not in late registration
// without one reads "Unavailable".
TEST_F(LobbyEntryTextsTest, RulingLateRegistrationRunningIsNeverUnavailable)
{
    struct Case {
        const char* json;
        QString expected;
    };
    // The first two rows run late registration (status 3) without a usable period, one leaving it
    // out and one giving zero. The middle two differ only in status and must both read 30 minutes.
    // The last two have no period and a status other than 3.
    for (const Case& c : {
             Case{R"({"Status2": 3, "RegistrationEndIn": 1790, "PeriodDuration": 10})", clean("LABEL.AVAILABLE")},
             Case{R"({"Status2": 3, "LateRegistrationPeriod": 0, "PeriodDuration": 0})", clean("LABEL.AVAILABLE")},
             Case{R"({"Status2": 3, "LateRegistrationPeriod": 3, "PeriodDuration": 10})", "30 " + clean("LABEL.MINUTES")},
             Case{R"({"Status2": 2, "LateRegistrationPeriod": 3, "PeriodDuration": 10})", "30 " + clean("LABEL.MINUTES")},
             Case{R"({"Status2": 4, "PeriodDuration": 10})", clean("TEXT.UNAVAILABLE")},
             Case{R"({"Status2": 2, "PeriodDuration": 10})", clean("TEXT.UNAVAILABLE")},
         })
        EXPECT_EQ(texts(entry(c.json)).getLateRegistrationString(), c.expected) << c.json;
    // The rows compare one localized lookup with another and would still pass if the wording
    // changed, so the English text is pinned here.
    EXPECT_EQ(clean("LABEL.AVAILABLE"), "Available");
}

TEST_F(LobbyEntryTextsTest, StatusTexts)
{
    // Indexed by the Status2 value, so the order is part of the test. Values 6 and 7 share the
    // cancelled label.
    const char* keys[] = {"LABEL.HIDDEN", "LABEL.ANNOUNCED", "TEXT.REGISTRATIONALLOWED", "TEXT.LATE",
                          "LABEL.RUNNING", "BUTTON.COMPLETED", "BUTTON.CANCELLED", "BUTTON.CANCELLED"};
    for (int status = 0; status <= 7; ++status) {
        // Builds for example {"Status2": 3}. The temporary byte array lives until the end of this
        // statement, which is long enough because json() makes its own copy of the text.
        const auto table = entry(QByteArray("{\"Status2\": ").append(QByteArray::number(status)).append("}").constData());
        EXPECT_EQ(texts(table).getStatusString(), clean(keys[status])) << status;
    }
    // A status beyond the known values counts as cancelled, both in the enum and in the scheduler
    // text.
    EXPECT_EQ(texts(entry(R"({"Status2": 9})")).getStatus(), TournamentStatus::Canceled);
    EXPECT_EQ(texts(entry(R"({"Status2": 9})")).getSchedulerForData(), clean("BUTTON.CANCELLED"));
    EXPECT_EQ(texts(entry(R"({"Status2": 4})")).getSchedulerForData(), clean("LABEL.RUNNING"));
    // An announced tournament shows a countdown in the scheduler where a running one shows its
    // status label. 3725 seconds are 1 h (3600) + 2 min (120) + 5 s, so 01:02:05. The three times
    // differ, so a getter that read the wrong field would fail.
    const auto soonEntry = entry(R"({"Status2": 1, "StartIn": 3725, "RegistrationEndIn": 59, "RegistrationsStartIn": 3600})");
    const LobbyEntryTexts soon(*soonEntry);
    EXPECT_EQ(soon.getSchedulerForData(), "01:02:05");
    EXPECT_EQ(soon.timeStringStartingIn(), "01:02:05");
    EXPECT_EQ(soon.timeLateRegistrationEnding(), "00:00:59");
    EXPECT_EQ(soon.announcedRegistrationStarted(), "01:00:00");
    EXPECT_EQ(texts(entry(R"({"Status2": 3})")).getStatus(), TournamentStatus::RunningWithLateRegistration);
}

TEST_F(LobbyEntryTextsTest, RegisterButtonTitle)
{
    struct Case {
        const char* json;
        const char* key;
    };
    // The status picks the group of titles, and the player's own state then decides within it. In
    // status 2 a registered player may unregister, 9 of 9 players is full, and 8 of 9 is still
    // open. In status 3 an eliminated player may jump in again only with CanReEntry, and an entry
    // without startup chips reads as unknown.
    const Case cases[] = {
        {R"({"Status2": 0, "TournamentStartupChips": 1})", "LABEL.HIDDEN"},
        {R"({"Status2": 1, "TournamentStartupChips": 1})", "LABEL.ANNOUNCED"},
        {R"({"Status2": 2, "TournamentStartupChips": 1, "ImRegistered": true})", "TITLE.UNREGISTER"},
        {R"({"Status2": 2, "TournamentStartupChips": 1, "NbPlayerRegistered": 9, "MaxPlayers": 9})", "TEXT.FULL"},
        {R"({"Status2": 2, "TournamentStartupChips": 1, "NbPlayerRegistered": 8, "MaxPlayers": 9})", "BUTTON.REGISTER"},
        {R"({"Status2": 3})", "LABEL.UNKNOWN"},
        {R"({"Status2": 3, "TournamentStartupChips": 1})", "BUTTON.JUMPIN"},
        {R"({"Status2": 3, "TournamentStartupChips": 1, "ImRegistered": true, "ImEliminated": true,
            "CanReEntry": true})", "BUTTON.JUMPIN"},
        {R"({"Status2": 3, "TournamentStartupChips": 1, "ImRegistered": true, "ImEliminated": true})",
         "TITLE.CANTREGISTERQUESTION"},
        {R"({"Status2": 3, "TournamentStartupChips": 1, "ImRegistered": true})", "TITLE.REGISTERED"},
        {R"({"Status2": 4, "TournamentStartupChips": 1})", "LABEL.RUNNING"},
        {R"({"Status2": 5, "TournamentStartupChips": 1})", "BUTTON.COMPLETED"},
        {R"({"Status2": 6, "TournamentStartupChips": 1})", "BUTTON.CANCELLED"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(texts(entry(c.json)).tournamentRegisterButtonTitle(), clean(c.key)) << c.json;
}

TEST_F(LobbyEntryTextsTest, TableInfoLabel)
{
    const QString blinds = clean("LABEL.BLINDS") + ": 1/2";
    // The label joins variant, limit and blinds with commas. The blinds come out as 1/2 from a
    // Blind of 100.
    EXPECT_EQ(texts(entry(R"({"Id": 4, "Variant2": 1, "Limit": 1, "Blind": 100, "Currency": 1})")).generateTableInfoLabel(),
              getStringName(Variant2::TexasHoldEm) + ", NL, " + blinds);
    // A field the table lacks leaves no empty place between commas, in
    // every language.
    for (const char* code : {"en", "de", "es", "fr", "it", "ru"}) {
        SCOPED_TRACE(code);
        // The language is set before any expected text is built, because clean() and
        // getStringName() are called again in each round.
        Settings::shared().setLanguage(QString::fromLatin1(code));
        const QString languageBlinds = clean("LABEL.BLINDS") + ": 1/2";
        // Each row drops a part: limit 0 drops the limit, the unregistered currency 999 drops the
        // blinds, and the last row drops both. The unknown variant 99 falls back to Texas Hold'em
        // instead of being left out.
        const struct {
            const char* json;
            QString label;
        } cases[] = {
            {R"({"Variant2": 99, "Limit": 0, "Blind": 100, "Currency": 1})",
             getStringName(Variant2::TexasHoldEm) + ", " + languageBlinds},
            {R"({"Variant2": 1, "Limit": 1, "Blind": 100, "Currency": 999})",
             getStringName(Variant2::TexasHoldEm) + ", " + clean("TEXT.LIMIT.NL")},
            {R"({"Variant2": 1, "Limit": 0, "Blind": 100, "Currency": 999})", getStringName(Variant2::TexasHoldEm)},
        };
        for (const auto& c : cases)
            EXPECT_EQ(texts(entry(c.json)).generateTableInfoLabel(), c.label) << c.json;
    }
    // The blinds string above was built in English and is used again below, so the language has to
    // be put back first.
    Settings::shared().setLanguage(QStringLiteral("en"));

    auto mixed = entry(R"({"Variant2": 100, "Limit": 2, "Blind": 100, "Currency": 1})");
    // Until its details are attached, a mix table is named by the mix variant itself.
    EXPECT_EQ(texts(mixed).generateTableInfoLabel(), getStringName(Variant2::MixTable) + ", PL, " + blinds);
    auto details = std::make_shared<MixTablesDetails>();
    // The second row, with variant 20 and limit 2, is the one selected by variant index 1 below.
    details->tables = {{1, 1, 0, 100, 0}, {20, 2, 0, 100, 0}};
    mixed->mixTablesDetails = details;
    mixed->setMixTableVariantIndex(1);
    mixed->setMixTableCurrentHandIndex(3);
    mixed->mixTableTotalHands = 5;
    // The variant index counts from zero and is shown plus one, so 1 becomes "2.". The hand index
    // is shown as it is, giving 3/5.
    EXPECT_EQ(texts(mixed).generateTableInfoLabel(), "2. " + getStringName(Variant2::SevenStud) + ", 3/5, PL, " + blinds);

    auto replay = entry(R"({"Variant2": 10})");
    Currency plain;
    plain.id = 3;
    // Changes the entry in place: it takes the id -11, both currency ids from the argument, and
    // the seated flag. The label is then a fixed text that ignores the variant.
    replay->configureForReplayer(plain);
    EXPECT_EQ(texts(replay).generateTableInfoLabel(), "Hand-Replay");
    EXPECT_EQ(replay->id, -11);
    EXPECT_EQ(replay->currency, 3);
    EXPECT_EQ(replay->tournamentCurrency, 3);
    EXPECT_TRUE(replay->isImSitOnTheTable);
}

TEST_F(LobbyEntryTextsTest, SeatCellsBuyInBoundsAndIcons)
{
    using C = CellPosition;
    // The entry is a temporary that lasts until the end of the return statement. The lambda
    // returns the cells by value, so they outlive it.
    const auto cells = [](const char* json) { return LobbyEntrySeats(*entry(json)).getTablePositions(); };
    EXPECT_EQ(cells(R"({"MaxPlayers": 4})"), (std::vector<C>{C::a, C::c, C::i, C::f, C::h}));
    EXPECT_EQ(cells(R"({"MaxPlayers": 6})"), (std::vector<C>{C::j, C::a, C::b, C::e, C::f, C::g}));
    EXPECT_EQ(cells(R"({"MaxPlayers": 10})").size(), 10u);
    // A negative seat count gets the same ten cells as a ten-seat table.
    EXPECT_EQ(cells(R"({"MaxPlayers": -3})").size(), 10u);
    EXPECT_EQ(cells(R"({"MaxPlayers": 180, "TournamentNbSeatsPerTable": 9})").front(), C::j);

    const auto cash = entry(R"({"Blind": 50, "Currency": 1, "TakeSeatMin": 40, "TakeSeatMax": 100,
        "TakeSeatDefault": 100})");
    const LobbyEntrySeats seats(*cash);
    // Seat bounds count big blinds: 10 × (2 × 50) = 1000 minor units.
    EXPECT_DOUBLE_EQ(seats.calculateChipsValue(10), 1000);
    const ChipsScreenModel model = seats.getChipModel();
    // The model keeps the bounds as big blinds, not as money. The numbers match the range text
    // below only because one big blind is exactly 1.00 here: 40 × 100 = 4000 minor units, or
    // 40.00.
    EXPECT_DOUBLE_EQ(model.minimum, 40);
    EXPECT_DOUBLE_EQ(model.maximum, 100);
    EXPECT_DOUBLE_EQ(model.defaultValue, 100);
    EXPECT_EQ(texts(cash).getBuyInRange(), "40.00 - 100.00 ($)");

    EXPECT_TRUE(LobbyEntrySeats(*entry("{}")).getLobbyIconImages().isEmpty());
    EXPECT_EQ(LobbyEntrySeats(*entry(R"({"IsFast": true, "IsStraddle": true, "Ante": 5})")).getLobbyIconImages(),
              (QStringList{"lobby_icon_fast_v1", "lobby_icon_straddle_v1", "lobby_icon_ante"}));
    // The icons have a fixed order that does not follow the JSON: rebuy comes second although
    // BountyRing is written before ReBuyNbLimit.
    EXPECT_EQ(LobbyEntrySeats(*entry(R"({"CanReEntry": true, "BountyRing": 1, "ReBuyNbLimit": 1, "HasPassword": 1,
        "Bounty": 5})")).getLobbyIconImages(),
              (QStringList{"lobby_icon_re_entry", "lobby_icon_rebuy", "lobby_icon_anonymous", "lobby_icon_bounty",
                           "lobby_icon_dealer_bounty"}));
}

} // namespace
