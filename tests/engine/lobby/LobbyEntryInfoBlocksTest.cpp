/*
 * Checks the text blocks shown for a lobby entry: the short preview, the full information and the
 * text of the register popup. Each test builds an entry from JSON, adds tournament details, a user
 * or tickets where they matter, and has LobbyEntryInfoBlocks generate a document. It then compares
 * the plain lines, or the format of a piece of text. Expected titles come from the localization
 * table too, so they follow the language set at that moment, and a changed translation doesn't
 * break them.
 */
#include "LobbyJson.h"

#include "engine/account/Ticket.h"
#include "engine/account/User.h"
#include "engine/account/UserManager.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/Currency.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/Skin.h"
#include "engine/lobby/LobbyEntryInfoBlocks.h"

#include "engine/foundation/Fonts.h"
#include "engine/lobby/TournamentInfo.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ShownText.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>

using namespace tessaly;
using namespace tessaly::testing;

namespace {

class LobbyEntryInfoBlocksTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // Entries name their currency by number, and "Currency": 1 finds this one, which is why
        // amounts read like "5.00 $".
        Skin::shared().updateCurrencies({testCurrency(1, "USD"), Currency::tournamentCurrency()});
    }

    // Splits at line ends, so a document that ends with one yields an empty last string. Tests
    // that count rows have to take it off.
    static QStringList lines(const std::unique_ptr<QTextDocument>& document)
    {
        return document->toPlainText().split(u'\n');
    }
    // The format of the first character of text in the document.
    static QTextCharFormat formatOf(const std::unique_ptr<QTextDocument>& document, const QString& text)
    {
        QTextCursor found = document->find(text);
        // EXPECT and not ASSERT, because ASSERT returns without a value and can't be used in a
        // function that has to return one.
        EXPECT_FALSE(found.isNull()) << text.toStdString();
        QTextCursor at(document.get());
        // A cursor reports the format of the character before it, so it has to stand one past the
        // start of the match. At the start itself it could give the format of the title in front
        // of the value.
        at.setPosition(found.selectionStart() + 1);
        return at.charFormat();
    }
    // Looks the title up when called, so a test that changes the language must do so before
    // building its rows.
    static QString row(const char* key, const QString& value) { return clean(key) + ": " + value; }

    // A tournament's hours before registration, as each language words them.
    struct HoursCase {
        const char* language;
        int hours;
        const char* shown;
    };
    // Sets the language first, because both the generated document and the expected title read it.
    // The row is looked for anywhere in the text, and the language of the last case stays set on
    // return.
    static void expectHoursShown(std::initializer_list<HoursCase> cases)
    {
        for (const HoursCase& c : cases) {
            Settings::shared().setLanguage(QString::fromLatin1(c.language));
            const auto tourney =
                entry(QStringLiteral(R"({"Type": 4, "TimeBeforeRegistration": %1})").arg(c.hours).toUtf8().constData());
            const QStringList shown = lines(LobbyEntryInfoBlocks(*tourney).generateTournamentInfoString());
            // Compares the whole line, so a wrong title fails as well as a wrong plural.
            EXPECT_TRUE(shown.contains(row("TEXT.REGISTRATIONALLOWED", QString::fromUtf8(c.shown))))
                << c.language << " " << c.hours << ": " << shown.join(" | ").toStdString();
        }
    }
};

// The same fields shown for three types of entry, which differ in the number of rows: three for
// type 2, four for 16 and six for 4. The first three rows are common to them.
TEST_F(LobbyEntryInfoBlocksTest, PreviewRowsByModel)
{
    const char* common = R"("Status2": 2, "EntryFee": 500, "Currency": 1, "PeriodDuration": 10, "TournamentStartupChips": 1)";
    struct Case {
        const char* type;
        int rows;
    };
    for (const Case c : {Case{"2", 3}, Case{"16", 4}, Case{"4", 6}}) {
        const auto table = entry(QByteArray("{\"Type\": ").append(c.type).append(", ").append(common).append("}").constData());
        const auto document = LobbyEntryInfoBlocks(*table).generateTournamentPreviewString();
        QStringList shown = lines(document);
        // Removes the empty string after the final line end, so the size below counts rows only.
        EXPECT_EQ(shown.takeLast(), "") << c.type;
        EXPECT_EQ(shown.size(), c.rows) << c.type;
        EXPECT_EQ(shown[0], row("LABEL.STATUS", clean("TEXT.REGISTRATIONALLOWED")));
        // The fee is given in hundredths: 500 reads as 5.00.
        EXPECT_EQ(shown[1], row("TEXT.BUYIN", "5.00 $"));
        EXPECT_EQ(shown[2], row("TEXT.BLINDINCREASE", "10 " + clean("LABEL.MINUTES")));
        // The guaranteed prize closes the longer previews. The entry states none, and the row then
        // says "N/A" instead of being left out.
        if (c.rows > 3)
            EXPECT_EQ(shown.last(), row("LABEL.GTD", "N/A"));
    }
}

// Sized and resolved as every label of the client: Arial where it is
// installed, the system's sans font where it is not, never a serif fallback.
TEST_F(LobbyEntryInfoBlocksTest, RowsAreGrayTitlesAndWhiteValuesInTheClientsArial)
{
    const auto document = LobbyEntryInfoBlocks(*entry(R"({"Type": 2, "Freeroll": true})")).generateTournamentPreviewString();
    const QTextCharFormat title = formatOf(document, clean("TEXT.BUYIN"));
    // The expected font comes from the same function the client uses, as the family it resolves to
    // depends on the system.
    const QFont arial14 = Fonts::customFont(14);
    EXPECT_EQ(title.foreground().color(), QColor(Qt::gray));
    EXPECT_EQ(title.fontPointSize(), arial14.pointSizeF());
    EXPECT_EQ(title.fontFamilies().toStringList(), QStringList{arial14.family()});
    const QTextCharFormat value = formatOf(document, "Freeroll");
    EXPECT_EQ(value.foreground().color(), QColor(Qt::white));
}

// One running tournament with nearly every field set, compared as a whole list, so a row that is
// added, dropped or moved fails here.
TEST_F(LobbyEntryInfoBlocksTest, FullInformation)
{
    // The id matches player 7 in the details below, which is what makes a position row possible.
    UserManager::shared().setCurrentUser(User(json(R"({"Id": 7})")));
    const auto table = entry(R"({"Type": 4, "Status2": 3, "ImRegistered": true, "TournamentStartupChips": 5000, "NbPlayerRegistered": 120,
        "MaxPlayers": 200, "Freeroll": true, "PeriodDuration": 15, "Bounty": 20, "BountyProgressive": 10,
        "TimeBeforeRegistration": 1, "LateRegistrationPeriod": 2, "MinPlayers": 10, "ReBuyNbLimit": 3,
        "NbRebuyUsed": 1, "HasAddOn": true, "NbAddonUsed": 1, "DescriptionExt": "Deep stacks", "Currency": 1})");
    // The details say 3 registered and the entry 120. The players row shows the entry's figure
    // next to the players still holding chips: "2/120".
    table->applyNewTournamentInfo(TournamentInfo::fromJson(json(R"({"NbPlayerRegistered": 3, "Players": [
        {"IdPlayer": 7, "NbChips": 900}, {"IdPlayer": 8, "NbChips": 100}, {"IdPlayer": 9, "NbChips": 0}]})")),
        7);
    table->getMyPosition(7);
    const QStringList shown = lines(LobbyEntryInfoBlocks(*table).generateTournamentInfoString());
    // Derived rows: late registration is 2 periods of 15 minutes, so 30. The stacks leave out
    // player 9, who has no chips: the shortest is 100, not 0, and the average is (900 + 100) / 2 =
    // 500. The last line spells out the namespace of shown() because the local list hides it.
    const QStringList expected{
        row("TEXT.DATE", LobbyEntryInfoBlocks(*table).startDate()),
        row("TEXT.MYPOSITION", "1"),
        row("TEXT.NUMOFPLAYERS", "2/120"),
        row("TEXT.STARTINGCHIPS", "5000"),
        row("TEXT.BUYIN", "Freeroll"),
        row("TEXT.BLINDINCREASE", "15 " + clean("LABEL.MINUTES")),
        row("LABEL.GUARANTEEDPRIZE", "N/A"),
        row("LABEL.BOUNTY", "20%"),
        row("LABEL.BOUNTYPROGRESSIVE", "10%"),
        row("TEXT.REGISTRATIONALLOWED", "1 hour before"),
        row("TEXT.LATE", "30 " + clean("LABEL.MINUTES")),
        row("TEXT.MINIMUMREGISTRATIONS", "10"),
        row("LABEL.REBUYSALLOWED", "1/3"),
        row("TEXT.ADDON", "1/1"),
        "",
        clean("LABEL.STACKS"),
        row("LABEL.SHORTESTSTACK", "100"),
        row("TEXT.HIGHESTSTACK", "900"),
        row("TEXT.AVERAGESTACK", "500"),
        "",
        "Description: " + tessaly::testing::shown("Deep stacks"),
    };
    EXPECT_EQ(shown, expected);
}

// The row and the players' list beside it never disagree, whether the list
// was sorted yet or not: a finished player's place, the rest by chips with
// ties in the server's order.
TEST_F(LobbyEntryInfoBlocksTest, MyPositionIsThePlaceThePlayersListGives)
{
    UserManager::shared().setCurrentUser(User(json(R"({"Id": 7})")));
    struct Case {
        const char* players;
        const char* expected;
    };
    // Player 7 is last by chips in the first case. In the second he is listed first but has fewer
    // than player 8, so he is second. Equal stacks leave him behind player 8, whom the server
    // lists first. In the last case his place is the 2 recorded in PositionEnded.
    for (const Case c : {
             Case{R"([{"IdPlayer": 8, "NbChips": 900}, {"IdPlayer": 9, "NbChips": 500}, {"IdPlayer": 7, "NbChips": 100}])", "3"},
             Case{R"([{"IdPlayer": 7, "NbChips": 100}, {"IdPlayer": 8, "NbChips": 900}, {"IdPlayer": 9, "NbChips": 0}])", "2"},
             Case{R"([{"IdPlayer": 8, "NbChips": 500}, {"IdPlayer": 7, "NbChips": 500}])", "2"},
             Case{R"([{"IdPlayer": 7, "NbChips": 2000}, {"IdPlayer": 8, "NbChips": 0}])", "1"},
             Case{R"([{"IdPlayer": 8, "NbChips": 2000, "PositionEnded": 1}, {"IdPlayer": 7, "NbChips": 0, "PositionEnded": 2}])", "2"},
         }) {
        const auto table = entry(R"({"Type": 4, "Status2": 3, "ImRegistered": true, "Currency": 1})");
        table->applyNewTournamentInfo(
            TournamentInfo::fromJson(json(QByteArray(R"({"Players": )").append(c.players).append("}").constData())), 7);
        // The second line, after the date. value() gives an empty string if the text is shorter,
        // so the comparison fails instead of the test crashing.
        const QString before = lines(LobbyEntryInfoBlocks(*table).generateTournamentInfoString()).value(1);
        EXPECT_EQ(before, row("TEXT.MYPOSITION", c.expected)) << c.players;
        // Sorting must not change the answer. The place is read from the unsorted list above, from
        // the sorted list's own field, and then from the text once more.
        table->sortPlayersForTournamentPreview();
        EXPECT_EQ(QString::number(table->myPlayer(7)->position), c.expected) << "the list's place, " << c.players;
        EXPECT_EQ(lines(LobbyEntryInfoBlocks(*table).generateTournamentInfoString()).value(1), before) << c.players;
    }
}

// Ruled: a player the list of players holds but his registration does not
// (a list merged from partial records keeps one who has left) read a place
// while the register button offered him to jump in. The row follows the
// registration: none before the start, during the run or after the end for
// him; his place in each once registered (out of it, where he finished).
TEST_F(LobbyEntryInfoBlocksTest, RulingMyPositionOnlyForAPlayerTheRegistrationHas)
{
    UserManager::shared().setCurrentUser(User(json(R"({"Id": 7})")));
    // Player 7 is in both sets of details, so a missing row can't be blamed on a missing player;
    // it comes from the entry's registration. By chips he is second to player 8, and in the
    // finished set second by PositionEnded.
    const char* players = R"({"Players": [{"IdPlayer": 8, "NbChips": 900}, {"IdPlayer": 7, "NbChips": 500}]})";
    const char* finished = R"({"Players": [{"IdPlayer": 8, "NbChips": 1400}, {"IdPlayer": 7, "NbChips": 0, "PositionEnded": 2}]})";
    struct Case {
        const char* entry;
        const char* details;
        const char* expected; // nullptr: no row
    };
    // The first four cases are pairs that differ only in "ImRegistered", before the start and
    // during the run. The fifth has him eliminated but still registered, so he keeps the place he
    // finished in even though he may enter again.
    for (const Case c : {
             Case{R"({"Type": 4, "Status2": 2})", players, nullptr},
             Case{R"({"Type": 4, "Status2": 2, "ImRegistered": true})", players, "2"},
             Case{R"({"Type": 4, "Status2": 3})", players, nullptr},
             Case{R"({"Type": 4, "Status2": 3, "ImRegistered": true})", players, "2"},
             Case{R"({"Type": 4, "Status2": 3, "ImRegistered": true, "ImEliminated": true, "CanReEntry": true})", finished, "2"},
             Case{R"({"Type": 4, "Status2": 5})", finished, nullptr},
             Case{R"({"Type": 2, "Status2": 5, "ImRegistered": true})", finished, "2"},
         }) {
        const auto table = entry(c.entry);
        table->applyNewTournamentInfo(TournamentInfo::fromJson(json(c.details)), 7);
        const QStringList shown = lines(LobbyEntryInfoBlocks(*table).generateTournamentInfoString());
        // Found by its title, not by its index, because the rows in front of it vary with the type
        // and status of the entry.
        const auto found = std::find_if(shown.cbegin(), shown.cend(),
                                        [](const QString& line) { return line.startsWith(clean("TEXT.MYPOSITION")); });
        // The text of the found row is read only when the check fails, and then there is a row to
        // read.
        if (!c.expected)
            EXPECT_EQ(found, shown.cend()) << c.entry << ": " << found->toStdString();
        else
            EXPECT_TRUE(found != shown.cend() && *found == row("TEXT.MYPOSITION", c.expected))
                << c.entry << ": " << shown.join(" | ").toStdString();
    }
}

// Before the start the row counts the registered against the maximum, 80/200, where a running
// tournament shows those left against the registered. This type shows no hours before
// registration, although the entry carries 2.
TEST_F(LobbyEntryInfoBlocksTest, PlayersRowBeforeTheStart)
{
    const auto table = entry(R"({"Type": 2, "Status2": 2, "NbPlayerRegistered": 80, "MaxPlayers": 200,
        "TimeBeforeRegistration": 2})");
    const QStringList shown = lines(LobbyEntryInfoBlocks(*table).generateTournamentInfoString());
    EXPECT_EQ(shown[0], row("TEXT.NUMOFPLAYERS", "80/200"));
    EXPECT_FALSE(shown.join("\n").contains(clean("TEXT.REGISTRATIONALLOWED")));
}

// The hours before the start read as each language counts them: no "0 hour
// before", and Russian's three forms.
TEST_F(LobbyEntryInfoBlocksTest, RulingTheHoursBeforeRegistrationTakeTheLanguagesPluralForm)
{
    // The numbers sit where the forms change. In Russian 21 goes with 1 and 24 with 3, while 11
    // goes with 0 and 48. French uses the singular for 0, where English and German use the plural.
    expectHoursShown({
        {"en", 0, "0 hours before"},     {"en", 1, "1 hour before"},        {"en", 2, "2 hours before"},
        {"en", 21, "21 hours before"},   {"de", 0, "0 Stunden vorher"},     {"de", 1, "1 Stunde vorher"},
        {"de", 5, "5 Stunden vorher"},   {"es", 1, "1 hora antes"},         {"es", 3, "3 horas antes"},
        {"fr", 0, "0 heure avant"},      {"fr", 1, "1 heure avant"},        {"fr", 2, "2 heures avant"},
        {"it", 1, "1 ora prima"},        {"it", 12, "12 ore prima"},        {"ru", 0, "за 0 часов до начала"},
        {"ru", 1, "за 1 час до начала"}, {"ru", 3, "за 3 часа до начала"},   {"ru", 11, "за 11 часов до начала"},
        {"ru", 21, "за 21 час до начала"}, {"ru", 24, "за 24 часа до начала"}, {"ru", 48, "за 48 часов до начала"},
    });
}

// An operator's table that words the hours the older way, a singular and a
// plural word after the count and no plural forms, is read as it words them;
// one that has the plural forms is counted in them.
TEST_F(LobbyEntryInfoBlocksTest, RulingAnOperatorsTableWithTheOlderHourWordsIsStillRead)
{
    QTemporaryDir skin;
    ASSERT_TRUE(skin.isValid());
    ASSERT_TRUE(QDir(skin.path()).mkpath(QStringLiteral("localization")));
    // The file closes as the lambda returns, so both tables are complete on disk before
    // makeEngine() reads them. A failed ASSERT leaves only the lambda, not the test.
    const auto writeTable = [&](const char* code, const QByteArray& json) {
        QFile file(skin.filePath(QStringLiteral("localization/%1.json").arg(QLatin1String(code))));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(json);
    };
    // The raw string needs its own delimiter, since the German text contains a closing parenthesis
    // followed by a quote, which would end a plain one. With the older words 0 and 1 take the
    // first text and 2 the second.
    writeTable("de", R"json({"TEXT.REGISTRATIONALLOWED": "Anmeldung", "TEXT.HOURPRIOR": "Stündchen zuvor",
                             "TEXT.HOURSPRIOR": "Stündchen zuvor (mehrere)"})json");
    // Holds both wordings, and the plural forms must win: 1 reads "за 1 час", not "1 ч. до
    // старта". The count goes where %1 stands, so it needn't come first.
    writeTable("ru", R"({"TEXT.REGISTRATIONALLOWED": "Регистрация", "TEXT.HOURPRIOR": "ч. до старта",
                         "TEXT.HOURSPRIOR": "ч. до старта", "TEXT.HOURSBEFORE.ONE": "за %1 час",
                         "TEXT.HOURSBEFORE.FEW": "за %1 часа", "TEXT.HOURSBEFORE.MANY": "за %1 часов",
                         "TEXT.HOURSBEFORE.OTHER": "за %1 часа"})");
    makeEngine(skin.path());
    expectHoursShown({
        {"de", 0, "0 Stündchen zuvor"}, {"de", 1, "1 Stündchen zuvor"}, {"de", 2, "2 Stündchen zuvor (mehrere)"},
        {"ru", 1, "за 1 час"},          {"ru", 3, "за 3 часа"},          {"ru", 5, "за 5 часов"},
    });
}

// The popup is built three times: without a ticket, with a matching one, and for an entry that
// takes tickets only.
TEST_F(LobbyEntryInfoBlocksTest, RegisterPopupWithAndWithoutTicket)
{
    UserManager::shared().setCurrentUser(User(json(R"({"Id": 7})")));
    UserManager::shared().setAvailableHundredths(1, 123456);
    // The entry accepts ticket 16, but the user holds none yet, so the price stands as it is.
    const auto sng = entry(R"({"Type": 2, "EntryFee": 500, "Currency": 1, "Ticket": 16})");
    auto document = LobbyEntryInfoBlocks(*sng).getAttributedStringForRegisterPopup();
    // The last line is empty without a ticket; the note about tickets takes its place further
    // down.
    EXPECT_EQ(lines(document), (QStringList{clean("LABEL.YOURAVAILABLEBALANCE") + ": " +
                                                UserManager::shared().getAvailableStringFor(*sng->tournamentCurrencyVal()),
                                            clean("TEXT.BUYIN") + ": 5.00 $", ""}));
    EXPECT_EQ(formatOf(document, "5.00 $").foreground().color(), Colors::accentText());
    EXPECT_FALSE(formatOf(document, "5.00 $").fontStrikeOut());

    // The ticket's id equals the entry's "Ticket". That match strikes the price through and adds
    // the note as the last line. The document has to be generated again, as the earlier one
    // doesn't change.
    UserManager::shared().tickets = {Ticket(json(R"({"Id": 16, "Currency": 1})"))};
    document = LobbyEntryInfoBlocks(*sng).getAttributedStringForRegisterPopup();
    EXPECT_TRUE(formatOf(document, "5.00 $").fontStrikeOut());
    EXPECT_EQ(lines(document).last(), clean("LABEL.TICKETSFORTHISTOURNAMENT"));
    EXPECT_EQ(formatOf(document, clean("LABEL.TICKETSFORTHISTOURNAMENT")).foreground().color(), Colors::inactiveText());

    // The matching ticket is still held, yet "Ticket Only" isn't struck through as the price was
    // above. This type also opens with the start time instead of the balance.
    const auto ticketOnly = entry(R"({"Type": 4, "EntryFee": 500, "Currency": 1, "Ticket": 16, "OptionOnlyTicket": true})");
    document = LobbyEntryInfoBlocks(*ticketOnly).getAttributedStringForRegisterPopup();
    EXPECT_TRUE(lines(document).first().startsWith(clean("LABEL.STARTTIME")));
    EXPECT_FALSE(formatOf(document, "Ticket Only").fontStrikeOut());
}

} // namespace
