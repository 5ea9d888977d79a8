#include "engine/foundation/JsonFields.h"

#include <QJsonObject>

#include <algorithm>

namespace tessaly {

JsonFields::Keys::Keys(std::initializer_list<const char*> names)
{
    int position = 0;
    for (const char* name : names)
        sorted_.emplace_back(QString::fromLatin1(name), position++);
    std::sort(sorted_.begin(), sorted_.end());
}

JsonFields::JsonFields(const Keys& keys, const JsonReader& value) : at_(keys.size(), -1)
{
    if (!value.isObject())
        return;
    const QJsonObject object = value.raw().toObject();
    // An object keeps its keys in order (its own lookups search them by
    // halves): the two ordered lists are walked side by side. Between a key
    // of plain letters and any other text, that order and QString's agree.
    auto wanted = keys.sorted_.cbegin();
    const auto last = keys.sorted_.cend();
    for (auto it = object.constBegin(); it != object.constEnd() && wanted != last; ++it) {
        const QString key = it.key();
        while (wanted != last) {
            const int order = wanted->first.compare(key);
            if (order > 0)
                break;
            if (order == 0) {
                at_[(wanted++)->second] = int(values_.size());
                values_.append(JsonReader(it.value()));
            } else {
                ++wanted;
            }
        }
    }
}

const JsonReader& JsonFields::absent()
{
    static const JsonReader none;
    return none;
}

} // namespace tessaly
