#pragma once

#include "engine/foundation/JsonReader.h"

#include <QString>
#include <QStringView>
#include <QVarLengthArray>

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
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
        int size() const { return count_; }

        // The position of a name in the list; -1 for a name not in it.
        int positionOf(QStringView name) const;
        // The same for a name in UTF-8, as simdjson gives it.
        int positionOf(std::string_view name) const;

    private:
        // The names in a small open-addressed table with a hash of a few
        // characters: a key of the object is found with about one comparison
        // whatever the list's length, which a general-purpose hash of the
        // whole text cannot match at this size.
        struct Slot {
            QString name;
            std::string utf8;
            int position = -1;
        };
        template<typename Name>
        int find(Name name) const;
        std::vector<Slot> slots_;
        int count_ = 0;
    };

    JsonFields(const Keys& keys, const JsonReader& value);

    // Calls found(position, value) for every key of the object that is in
    // the list, in the object's order (a key written twice, twice): for a
    // record that reads each key as it comes.
    template<typename Found>
    static void forEachListed(const Keys& keys, const JsonReader& object, Found&& found)
    {
        eachListed(
            keys, object,
            [](void* call, int position, JsonReader&& value) {
                (*static_cast<std::remove_reference_t<Found>*>(call))(position, std::move(value));
            },
            &found);
    }

    // Whether the object has the key: most keys of a record are absent from
    // most messages, and their readings can stop here.
    bool has(int position) const { return at_.value(position, -1) >= 0; }

    const JsonReader& operator[](int position) const
    {
        const int slot = at_.value(position, -1);
        return slot < 0 ? absent() : values_[slot];
    }

private:
    static const JsonReader& absent();
    static void eachListed(const Keys& keys, const JsonReader& object, void (*found)(void*, int, JsonReader&&),
                           void* call);
    void found(int position, JsonReader&& value);

    // The slot of each key's value; -1 for a key the object lacks.
    QVarLengthArray<int, 128> at_;
    QVarLengthArray<JsonReader, 64> values_;
};

} // namespace tessaly
