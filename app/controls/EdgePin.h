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
    static void unpin(QWidget* view);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    EdgePin(QWidget* view, int inset);
    void apply();

    QWidget* view_;
    int inset_;
};

} // namespace varnel
