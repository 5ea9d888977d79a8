#pragma once

#include <QList>
#include <QString>

namespace tessaly {
class PotResult;
}

namespace varnel {

class MacGameContainerView;
class TableToast;
class TableWindow;

// The transient texts over a table window: a table's notices, a pot's
// winners and the wait for a seat asked for.
class TableToasts {
public:
    explicit TableToasts(TableWindow& window) : window_(window) {}

    // A text over the window for seconds; several may overlap. None before
    // the window's view is loaded.
    TableToast* show(const QString& text, double seconds);
    // The winners of a pot, when the player wants them shown.
    void showWinningMessage(const tessaly::PotResult& result);
    // The toasts on screen now, the earliest first.
    QList<TableToast*> shown();

private:
    MacGameContainerView* loadedSurface() const;

    TableWindow& window_;
};

} // namespace varnel
