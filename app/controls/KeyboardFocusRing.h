#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace varnel {

class FocusRingView;

// Shows where the keyboard is: whatever control Tab, Shift+Tab or a shortcut
// moves the focus to gets a ring in the accent colour drawn inside its
// edges, unless it draws its focus itself (the application's buttons and
// switches). A click or code moving the focus takes the ring away, as the
// buttons' own rings go. One per application.
class KeyboardFocusRing : public QObject {
    Q_OBJECT
public:
    explicit KeyboardFocusRing(QObject* parent = nullptr);
    ~KeyboardFocusRing() override;

    // The control ringed now, or none.
    QWidget* ringed() const;
    // The ring itself while it is shown, or none.
    QWidget* ring() const;

    static bool drawsOwnFocus(const QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ringAround(QWidget* widget);
    void hideRing();

    QPointer<FocusRingView> view_;
    // Kept while the window is inactive, so the ring comes back with it.
    QPointer<QWidget> target_;
};

} // namespace varnel
