#pragma once

#include <QList>
#include <QtGlobal>

#include <optional>

namespace tessaly {

class JsonReader;

// Extension data of a lobby entry; only made from the entry's "Ext" object.
class LobbyExt {
public:
    explicit LobbyExt(const JsonReader& json);

    std::optional<qint64> cap;
    std::optional<QList<qint64>> visibleOnlyTo;
};

} // namespace tessaly
