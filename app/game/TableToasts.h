#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace tessaly {
class PotResult;
}

namespace varnel {

class TableWindow;

// The transient texts over a table window: a table's notices and a pot's
// winners.
class TableToasts {
public:
    explicit TableToasts(TableWindow& window) : window_(window) {}

    // A text over the window for seconds; several may overlap.
    void show(const QString& text, double seconds);
    // The winners of a pot, when the player wants them shown.
    void showWinningMessage(const tessaly::PotResult& result);
    // The toasts on screen now.
    QList<QWidget*> shown();

private:
    TableWindow& window_;
};

} // namespace varnel
