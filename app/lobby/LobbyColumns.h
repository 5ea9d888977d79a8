#pragma once

#include "engine/lobby/FilterType.h"
#include "engine/lobby/LobbyGameModel.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>
#include <utility>

namespace varnel {

// The seven columns of the lobby list: what each title says and sorts by for
// a game model, and how wide each is at a width. Pure, so that the header,
// the rows and the tests agree.
class LobbyColumns {
public:
    static constexpr int count = 7;
    static constexpr int rowHeight = 50;
    static constexpr int headerHeight = 32;

    struct Title {
        QString key;                            // localisation key; empty: no title
        std::optional<tessaly::FilterType> sort; // the plain order it sorts by
    };

    // The column titles of a game model, left to right.
    static std::array<Title, count> titles(tessaly::LobbyGameModel model);

    // Column widths at a row width: the first a fixed 46, the others shares
    // of what is left once the 64 points of margins and spacing are taken.
    static std::array<double, count> widths(double rowWidth);
    // Left edge and width of each column in a row of that width: inset 2 at
    // both ends, the spare room spread evenly between the columns (at
    // least 2 apart).
    static std::array<std::pair<double, double>, count> spans(double rowWidth);
};

} // namespace varnel
