#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <QtGlobal>

class QPainter;

namespace varnel {

// The seats-taken circle of a cash-table row: one arc per seat around the
// count, the taken ones lit, and an outer red arc per waiting player (at
// most one per taken seat). Drawn in code at any size rather than from a
// picture per table size and count.
class PlayersCircle {
public:
    // Tables larger than this draw this many arcs; the count stays exact.
    static constexpr int maxDrawnSeats = 10;

    PlayersCircle(qint64 players, qint64 seats, qint64 waiting);

    // "4/6".
    QString label() const;
    // "+2", or empty with nobody waiting.
    QString waitingText() const;
    // Arcs drawn: all seats, the lit ones, the red ones (0 hides the red ring).
    int seatArcs() const { return seatArcs_; }
    int activeArcs() const { return activeArcs_; }
    int waitingArcs() const { return waitingArcs_; }

    // Start and span of arc i of n, in degrees counter-clockwise from three
    // o'clock, starting at twelve and going clockwise, with a small gap
    // between arcs.
    static QPair<double, double> arc(int index, int count);

    // The count in the middle and the waiting number at the top right.
    static QFont countFont();
    static QFont waitingFont();

    // showCheckmark: the player sits there, which darkens the disc.
    void paint(QPainter& painter, const QRectF& rect, bool showCheckmark, const QColor& litColor) const;

private:
    qint64 players_;
    qint64 seats_;
    qint64 waiting_;
    int seatArcs_;
    int activeArcs_;
    int waitingArcs_;
};

} // namespace varnel
