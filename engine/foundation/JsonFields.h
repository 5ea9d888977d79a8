#pragma once

#include "engine/foundation/JsonReader.h"

#include <QString>
#include <QVarLengthArray>

#include <initializer_list>
#include <utility>
#include <vector>

namespace tessaly {

// The values of a fixed list of keys of one JSON object, found in one pass
// over the object instead of one lookup per key: for records made by the
// thousand (a lobby list reply holds tens of thousands of entries), where a
// lookup per key costs more than parsing the text. Reads go by the key's
// position in the list and give what JsonReader::operator[] would.
class JsonFields {
public:
    // The key list, made once per record type: names of plain letters,
    // digits and '_'.
    class Keys {
    public:
        Keys(std::initializer_list<const char*> names);
        int size() const { return int(sorted_.size()); }

    private:
        friend class JsonFields;
        // Each name (plain letters, digits and '_') with its position in the
        // list, in the order of the keys of a parsed object.
        std::vector<std::pair<QString, int>> sorted_;
    };

    JsonFields(const Keys& keys, const JsonReader& value);

    const JsonReader& operator[](int position) const
    {
        const int slot = at_.value(position, -1);
        return slot < 0 ? absent() : values_[slot];
    }

private:
    static const JsonReader& absent();

    // The slot of each key's value; -1 for a key the object lacks.
    QVarLengthArray<int, 128> at_;
    QVarLengthArray<JsonReader, 64> values_;
};

} // namespace tessaly
