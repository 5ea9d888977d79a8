#pragma once

#include <QtGlobal>

#include <optional>

namespace tessaly {

// The kinds of sign-up field; the raw values are the field ids of the
// registration catalogue and of the skin's "register_fields".
enum class RegisterFieldType : int {
    firstName = 1,
    lastName,
    username,
    email,
    password,
    confirmPassword,
    referalCode,
    promoCode,
    country,
    state,
    city,
    phone,
    zip,
    dateBirth,
    governemntID,
    streetAddress,
    address,
};

// The kind whose raw value is raw; nothing outside 1 to 17.
std::optional<RegisterFieldType> registerFieldTypeFrom(qint64 raw);

} // namespace tessaly
