/*
 * Checks how a User and its Preferences are built from the server's JSON: defaults for absent
 * keys, lenient reading of numbers and flags, strict dates, and raw status numbers turned into
 * enums. Building them is not a pure read, because preferences the server names are written to the
 * shared Settings and those it omits are taken from there. The tests therefore compare the object
 * with Settings as well, and set the switches beforehand where the outcome depends on them.
 */
#include "engine/account/User.h"
#include "AccountFixture.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using namespace tessaly;

namespace {

JsonReader parse(const char* text)
{
    return *JsonReader::parse(QByteArray(text));
}

class UserTest : public tessaly::testing::AccountFixture {};

TEST_F(UserTest, ProfileWithOnlyAnIdTakesEveryDefault)
{
    const User user(parse(R"({"Id": 42})"));
    EXPECT_EQ(user.id, 42);
    EXPECT_EQ(user.username, "");
    EXPECT_EQ(user.email, "");
    EXPECT_EQ(user.ageGroup, 0);
    EXPECT_FALSE(user.verified);
    EXPECT_FALSE(user.dateJoined);
    EXPECT_FALSE(user.dateOfBirth);
    EXPECT_EQ(user.phoneStatus, PhoneStatus::Unverified);
    EXPECT_EQ(user.governmentStatus, GovernmentStatus::unverified);
    // Preferences the server leaves out are the client's own: auto-muck on,
    // run it twice off, as a fresh client has them; nothing is written.
    EXPECT_TRUE(user.preferences.autoMuck);
    EXPECT_FALSE(user.preferences.runItTwice);
    EXPECT_TRUE(user.preferences.playerNotes.isEmpty());
    EXPECT_FALSE(Settings::shared().boolValue("auto-muck").has_value());
    EXPECT_FALSE(Settings::shared().boolValue("r2t").has_value());
}

// The player switched both on and the server never echoed them: a login
// whose preferences leave a key out keeps what the player set; one that
// names it is the server's word.
TEST_F(UserTest, PreferencesTheServerLeavesOutKeepThePlayersSettings)
{
    // The expected values hold for both the User and Settings, which must agree once the profile
    // has been read.
    struct Case {
        const char* profile;
        bool autoMuck;
        bool runItTwice;
    };
    // Each switch is decided on its own: naming AutoMuck leaves RunItTwice as the player set it,
    // and the other way round. A numeric 0 counts as false.
    const Case cases[] = {
        {R"({"Id": 1})", true, true},
        {R"({"Id": 1, "Preferences": {}})", true, true},
        {R"({"Id": 1, "Preferences": {"PlayerNotes": {"7": "tight"}}})", true, true},
        {R"({"Id": 1, "Preferences": {"AutoMuck": false}})", false, true},
        {R"({"Id": 1, "Preferences": {"RunItTwice": 0}})", true, false},
        {R"({"Id": 1, "Preferences": {"AutoMuck": false, "RunItTwice": false}})", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile);
        // Set again for each case, because a profile that names a switch overwrites the stored one
        // and would carry over into the next case.
        Settings::shared().setAutoMuck(true);
        Settings::shared().saveR2T(true);
        const User user(parse(c.profile));
        EXPECT_EQ(user.preferences.autoMuck, c.autoMuck);
        EXPECT_EQ(user.preferences.runItTwice, c.runItTwice);
        EXPECT_EQ(Settings::shared().autoMuck(), c.autoMuck);
        EXPECT_EQ(Settings::shared().R2T(), c.runItTwice);
    }
}

TEST_F(UserTest, ReadsEveryKey)
{
    // Several values come in a looser type than the field they fill: the id as a text, the
    // verified flag as "yes". Two keys differ from their fields in name, too: ReferalCode fills
    // refCode, and Status fills the government status.
    const User user(parse(R"({"Id": "7", "Address": "1 Road", "AgeGroup": 3, "Avatar": "a.png", "ChatBan": 1,
        "City": "Town", "Country": "PT", "DateJoined": "2021-03-04T05:06:07.089Z", "DateBirth": "1990-01-02T00:00:00.000Z",
        "GovernmentId": "G1", "Email": "e@x", "FirstName": "F", "Gender": "m", "LastName": "L", "Percentage": 50,
        "Phone": "123", "ReferalCode": "R", "State": "S", "Zip": "Z", "Username": "neo", "IsVerified": "yes",
        "PhoneStatus": 3, "Status": 2, "Preferences": {"AutoMuck": true}})"));
    EXPECT_EQ(user.id, 7);
    EXPECT_EQ(user.refCode, "R");
    EXPECT_EQ(user.username, "neo");
    EXPECT_EQ(user.governmentID, "G1");
    EXPECT_TRUE(user.verified);
    EXPECT_EQ(user.dateJoined, QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7, 89), QTimeZone::utc()));
    EXPECT_EQ(user.dateOfBirth, QDateTime(QDate(1990, 1, 2), QTime(0, 0), QTimeZone::utc()));
    EXPECT_EQ(user.phoneStatus, PhoneStatus::Verified);
    EXPECT_EQ(user.governmentStatus, GovernmentStatus::verified);
    EXPECT_TRUE(user.preferences.autoMuck);
}

TEST_F(UserTest, DatesNeedTheExactMillisecondPattern)
{
    // Each text misses the pattern in one way: no fraction, two fraction digits instead of three,
    // a 30 February, a space for the T, no closing Z. Each gives no date at all rather than an
    // approximate one.
    for (const char* text : {"2021-03-04T05:06:07Z", "2021-03-04T05:06:07.08Z", "2021-02-30T05:06:07.089Z",
                             "2021-03-04 05:06:07.089Z", "2021-03-04T05:06:07.089"}) {
        const User user(JsonReader(QJsonObject{{"DateJoined", text}}));
        EXPECT_FALSE(user.dateJoined) << text;
    }
}

TEST_F(UserTest, VerificationStates)
{
    struct Case {
        int raw;
        PhoneStatus phone;
        GovernmentStatus government;
    };
    // The same raw number goes to both keys, as the two enums number their states differently.
    // Their fallbacks differ as well: for 7, which neither defines, the phone becomes unknown but
    // the government status becomes unverified. 999 is a defined value, unknown in both.
    for (const Case& c : {Case{0, PhoneStatus::Unverified, GovernmentStatus::unverified},
                          Case{1, PhoneStatus::Rejected, GovernmentStatus::pending},
                          Case{4, PhoneStatus::Duplicated, GovernmentStatus::unverified},
                          Case{7, PhoneStatus::unknown, GovernmentStatus::unverified},
                          Case{999, PhoneStatus::unknown, GovernmentStatus::unknown}}) {
        const User user(JsonReader(QJsonObject{{"PhoneStatus", c.raw}, {"Status", c.raw}}));
        EXPECT_EQ(user.phoneStatus, c.phone) << c.raw;
        EXPECT_EQ(user.governmentStatus, c.government) << c.raw;
    }
    // The conversion itself reports an undefined number as no value; the fallbacks seen above are
    // applied when the User is built.
    EXPECT_FALSE(governmentStatusFromRawValue(7));
    EXPECT_FALSE(phoneStatusFromRawValue(7));
    EXPECT_EQ(phoneStatusFromRawValue(999), PhoneStatus::unknown);
    EXPECT_EQ(name(PhoneStatus::Unverified), "");
    EXPECT_EQ(name(PhoneStatus::unknown), "Unknown");
    EXPECT_FALSE(name(PhoneStatus::Verified).isEmpty());
    EXPECT_EQ(name(GovernmentStatus::unverified), "Not verified");
    EXPECT_EQ(name(GovernmentStatus::pending), "Verification pending");
}

TEST_F(UserTest, PreferencesColoursAndNotes)
{
    // The colours vary one thing at a time. With or without the hash a code is found (42 gives 1,
    // 45 gives 11), but lower case is not (43 gives 0), nor is a code outside the palette (44
    // gives 0).
    const Preferences prefs(parse(R"({"AutoMuck": true, "RunItTwice": false, "JumpToTable": 1, "Type": 2,
        "PlayerColor": {"42": "#17C1F0", "43": "17c1f0", "44": "ABCDEF", "45": "3272E1"},
        "PlayerNotes": {"42": "tight", "43": 5}})"));
    EXPECT_TRUE(prefs.jumpToTable);
    EXPECT_EQ(prefs.type, 2);
    EXPECT_EQ(prefs.getColorForPlayerID(42), "#17C1F0");
    EXPECT_EQ(prefs.getColorIndexForPlayer(42), 1);
    EXPECT_EQ(prefs.getColorIndexForPlayer(43), 0);
    EXPECT_EQ(prefs.getColorIndexForPlayer(44), 0);
    EXPECT_EQ(prefs.getColorIndexForPlayer(45), 11);
    // Index 0 has two meanings: the palette's entry EBEBEB, and no match. A player without a
    // colour gets it too, so 0 alone does not say that a colour was chosen.
    EXPECT_EQ(prefs.getColorIndexForPlayer(99), 0);
    EXPECT_EQ(prefs.getColorForPlayerID(99), "");
    // One note that is not a text drops every note.
    EXPECT_EQ(prefs.getNoteForPlayerID(42), "");
    // Building Preferences alone, without a User around it, already stores both switches.
    EXPECT_EQ(Settings::shared().boolValue("auto-muck"), true);
    EXPECT_EQ(Settings::shared().boolValue("r2t"), false);

    for (const char* code : {"#EBEBEB", "EBEBEB", ""})
        EXPECT_EQ(Preferences::getColorIndexFor(code), 0) << code;
    EXPECT_EQ(Preferences::getColorIndexFor("#3272E1"), 11);
    // Twelve colours make 11 the last valid index, the one found for 3272E1.
    EXPECT_EQ(Preferences::colors().size(), 12);
}

} // namespace
