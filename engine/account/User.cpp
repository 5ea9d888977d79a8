/*
 * Builds the account's user in one step from the profile reply, each member from its own key and
 * none from another member.
 */
#include "engine/account/User.h"

#include "engine/foundation/ServerTimestamp.h"

namespace tessaly {

// Every member is listed here, so the header's default values do not apply: for an absent key the
// value is what the reader's conversion or the status mapping returns. Some keys differ from the
// member they fill, such as "ReferalCode" and "Status".
User::User(const JsonReader& json)
    : id(json["Id"].toInt())
    , address(json["Address"].toText())
    , ageGroup(json["AgeGroup"].toInt())
    , avatar(json["Avatar"].toText())
    , chatBan(json["ChatBan"].toInt())
    , city(json["City"].toText())
    , country(json["Country"].toText())
    , dateOfBirth(ServerTimestamp::parseMilliseconds(json["DateBirth"].toText()))
    , dateJoined(ServerTimestamp::parseMilliseconds(json["DateJoined"].toText()))
    , email(json["Email"].toText())
    , firstName(json["FirstName"].toText())
    , gender(json["Gender"].toText())
    , lastName(json["LastName"].toText())
    , password(json["Password"].toText())
    , percentage(json["Percentage"].toInt())
    , phone(json["Phone"].toText())
    , refCode(json["ReferalCode"].toText())
    , state(json["State"].toText())
    , zip(json["Zip"].toText())
    , username(json["Username"].toText())
    , preferences(json["Preferences"])
    , verified(json["IsVerified"].toBool())
    , phoneStatus(phoneStatusFromProfile(json["PhoneStatus"].toInt()))
    , governmentStatus(governmentStatusFromProfile(json["Status"].toInt()))
    , governmentID(json["GovernmentId"].toText())
{
}

} // namespace tessaly
