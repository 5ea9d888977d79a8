#include "engine/foundation/JsonFields.h"

#include <QJsonObject>

namespace tessaly {

JsonFields::Keys::Keys(std::initializer_list<const char*> names) : count_(int(names.size()))
{
    std::size_t size = 8;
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
        slots_[at] = Slot{text, position++};
    }
}

std::size_t JsonFields::Keys::hashOf(QStringView name)
{
    const std::size_t length = std::size_t(name.size());
    if (length == 0)
        return 0;
    return length * 0x9E3779B1u ^ std::size_t(name.front().unicode()) * 0x85EBCA77u ^
           std::size_t(name.back().unicode()) * 0xC2B2AE3Du ^ std::size_t(name[length / 2].unicode()) * 0x27D4EB2Fu;
}

int JsonFields::Keys::positionOf(QStringView name) const
{
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hashOf(name) & mask;; at = (at + 1) & mask) {
        const Slot& slot = slots_[at];
        if (slot.position < 0)
            return -1;
        if (slot.name == name)
            return slot.position;
    }
}

JsonFields::JsonFields(const Keys& keys, const JsonReader& value) : at_(keys.size(), -1)
{
    if (!value.isObject())
        return;
    const QJsonObject object = value.raw().toObject();
    for (auto it = object.constBegin(), end = object.constEnd(); it != end; ++it) {
        const int wanted = keys.positionOf(it.key());
        if (wanted < 0)
            continue;
        at_[wanted] = int(values_.size());
        values_.append(JsonReader(it.value()));
    }
}

const JsonReader& JsonFields::absent()
{
    static const JsonReader none;
    return none;
}

} // namespace tessaly
