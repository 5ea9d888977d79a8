#pragma once

#include <QObject>

class QWidget;

namespace varnel {

// Keeps a child's four edges on its parent's edges, inset by a margin, for
// views laid over their host outside the host's own layout (popups, overlays).
// Deleting the pin (or unpin) ends the rule.
class EdgePin : public QObject {
    Q_OBJECT
public:
    static EdgePin* pinEdgesToSuperview(QWidget* view, int inset = 0);
    // A strip of the given height along the parent's bottom edge, inset at
    // both sides.
    static EdgePin* pinToBottom(QWidget* view, int sideInset, int height);
    static void unpin(QWidget* view);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    EdgePin(QWidget* view, int inset, int bottomHeight);
    void apply();

    QWidget* view_;
    int inset_;
    // 0: all four edges.
    int bottomHeight_;
};

} // namespace varnel
