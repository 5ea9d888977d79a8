#pragma once

#include "engine/foundation/RegisterField.h"

#include <QList>

namespace tessaly {

// The catalogue of every sign-up field the client knows.
class RegisterFields {
public:
    // The resource "registration_fields.json" read afresh, in file order; empty
    // when it is missing or not an array of objects. Entries that cannot make a
    // field are skipped.
    static QList<RegisterField> getRegisterFields();
};

} // namespace tessaly
