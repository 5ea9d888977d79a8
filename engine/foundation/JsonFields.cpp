/*
 * Picks the listed keys out of a JSON object in a single walk over its members, whether Qt or
 * simdjson parsed it. Keys turns a name into its position through a probed hash table built once.
 * The walk hands each listed member to a callback, and the constructor's callback files the value
 * under its position, so that later reads are index lookups.
 */
#include "engine/foundation/JsonFields.h"

#include "engine/foundation/FrameJson.h"

#include <QJsonObject>

namespace tessaly {

namespace {

std::size_t unitOf(QChar c) { return c.unicode(); }
// Plain char may be signed; without the cast a byte of 0x80 or more would become a huge number.
std::size_t unitOf(char c) { return static_cast<unsigned char>(c); }

// A hash of the length and a few characters: the same for a name as UTF-16
// and as UTF-8 while it is ASCII, as every key in a list is.
template<typename Name>
std::size_t hashOf(Name name)
{
    const std::size_t length = std::size_t(name.size());
    if (length == 0)
        return 0;
    return length * 0x9E3779B1u ^ unitOf(name.front()) * 0x85EBCA77u ^ unitOf(name.back()) * 0xC2B2AE3Du ^
           unitOf(name[length / 2]) * 0x27D4EB2Fu;
}

bool sameName(const QString& listed, const std::string&, QStringView name) { return listed == name; }
bool sameName(const QString&, const std::string& listed, std::string_view name) { return listed == name; }

} // namespace

template<typename Name>
int JsonFields::Keys::find(Name name) const
{
    // The table's size is a power of two, so the mask wraps the probe round. The loop has no other
    // end than an empty slot or a match, and relies on the constructor leaving slots empty.
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hashOf(name) & mask;; at = (at + 1) & mask) {
        const Slot& slot = slots_[at];
        if (slot.position < 0)
            return -1;
        if (sameName(slot.name, slot.utf8, name))
            return slot.position;
    }
}

JsonFields::Keys::Keys(std::initializer_list<const char*> names) : count_(int(names.size()))
{
    std::size_t size = 8;
    // At least four slots per name keep probes short and guarantee an empty one: 10 names need 40
    // slots and get 64.
    while (size < 4 * names.size())
        size *= 2;
    slots_.resize(size);
    int position = 0;
    for (const char* name : names) {
        const QString text = QString::fromLatin1(name);
        Q_ASSERT(positionOf(text) < 0);
        std::size_t at = hashOf(text) & (size - 1);
        while (slots_[at].position >= 0)
            at = (at + 1) & (size - 1);
        slots_[at] = Slot{text, std::string(name), position++};
    }
}


int JsonFields::Keys::positionOf(QStringView name) const { return find(name); }

int JsonFields::Keys::positionOf(std::string_view name) const { return find(name); }

JsonFields::JsonFields(const Keys& keys, const JsonReader& value) : at_(keys.size(), -1)
{
    forEachListed(keys, value, [this](int position, JsonReader&& found) { this->found(position, std::move(found)); });
}

void JsonFields::eachListed(const Keys& keys, const JsonReader& object, void (*found)(void*, int, JsonReader&&),
                            void* call)
{
    if (!object.isObject())
        return;
    if (object.readByQt()) {
        // A named copy keeps the members alive while the iterators run over them.
        const QJsonObject members = FrameAccess::qt(object).toObject();
        for (auto it = members.constBegin(), end = members.constEnd(); it != end; ++it) {
            const int position = keys.positionOf(it.key());
            if (position >= 0)
                found(call, position, JsonReader(it.value()));
        }
        return;
    }
    const auto& document = FrameAccess::document(object);
    for (const auto field : simdjson::dom::object(FrameAccess::element(object).get_object().value_unsafe())) {
        const int position = keys.positionOf(field.key);
        if (position >= 0)
            found(call, position, FrameAccess::make(document, field.value));
    }
}

void JsonFields::found(int position, JsonReader&& value)
{
    // Of a key written twice, the last value counts, as in Qt's object.
    if (at_[position] >= 0) {
        // Only the value is replaced and the slot stays: for "a" written as 1 and then 2, at_
        // keeps its index and values_ holds one entry, 2.
        values_[at_[position]] = std::move(value);
        return;
    }
    at_[position] = int(values_.size());
    values_.append(std::move(value));
}

const JsonReader& JsonFields::absent()
{
    // One shared value for every missing key, so that operator[] can return a reference.
    static const JsonReader none;
    return none;
}

} // namespace tessaly
