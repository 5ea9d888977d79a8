#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QStringView>

namespace tessaly {

// The order in which a JSON text writes the keys of its objects. Qt's JSON
// objects keep their keys sorted; where the order an operator wrote is what
// the player sees (the sign-up lists), it is read from the text itself.
class JsonKeyOrder {
public:
    // The keys, in written order, of every object that is the value of a
    // member named memberName, in document order. A text that is not JSON
    // gives what was read before the fault.
    static QList<QStringList> objectsNamed(const QByteArray& text, QStringView memberName);
};

} // namespace tessaly
