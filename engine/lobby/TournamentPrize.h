#pragma once

#include <QtGlobal>

namespace tessaly {

class JsonReader;

// One prize place of a tournament.
class TournamentPrize {
public:
    explicit TournamentPrize(const JsonReader& json);

    qint64 amount = 0;
    qint64 percentage = 0;
    qint64 position = 0;
};

} // namespace tessaly
