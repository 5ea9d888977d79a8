#pragma once

#include <QString>
#include <QtGlobal>

namespace varnel {

// What the desktop calls each table and tournament window, so that a
// taskbar or a window list tells them apart: what the window shows first,
// then its kind ("Juniper – Hold'em", "Heads-up Turbo – Tournament",
// "Hand ID 4711 – Replayer"); the tournament window is its tournament's name.
class WindowTitles {
public:
    static QString table(qint64 tableID);
    static QString tournament(qint64 tournamentID);
};

} // namespace varnel
