#pragma once

#include "engine/account/GovernmentStatus.h"
#include "engine/account/PhoneStatus.h"
#include "engine/connection/Preferences.h"
#include "engine/foundation/JsonReader.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tessaly {

// The logged-in account's profile, from the "MemberProfile" reply. A partial
// or malformed profile still gives a user, with the defaults below.
class User {
public:
    explicit User(const JsonReader& json);

    qint64 id = 0;
    QString address;
    qint64 ageGroup = 0;
    QString avatar;
    qint64 chatBan = 0;
    QString city;
    QString country;
    std::optional<QDateTime> dateOfBirth;
    std::optional<QDateTime> dateJoined;
    QString email;
    QString firstName;
    QString gender;
    QString lastName;
    // What the server sends under "Password"; never written to a log or file.
    QString password;
    qint64 percentage = 0;
    QString phone;
    QString refCode;
    QString state;
    QString zip;
    QString username;
    Preferences preferences;
    bool verified = false;
    PhoneStatus phoneStatus = PhoneStatus::Unverified;
    GovernmentStatus governmentStatus = GovernmentStatus::unverified;
    QString governmentID;
};

} // namespace tessaly
