#pragma once

#include "app/controls/CanvasPopup.h"
#include "engine/lobby/SpinValue.h"

#include <QList>
#include <QStringList>

#include <memory>
#include <optional>

namespace tessaly {
class Timer;
}

namespace varnel {

class ImageItem;

// The spin-and-go prize draw over a table window, painted by the window's
// canvas: a reel of multipliers scrolls behind a blinking frame for five
// seconds, stops on the drawn multiplier and the popup closes 1.5 s later.
// A second announcement starts the run again on the same reel, replacing
// its timers.
class SpinNGoMacView : public CanvasPopup {
    Q_OBJECT
public:
    static constexpr int scrollStepMs = 40;
    static constexpr int scrollStep = 40;
    static constexpr int blinkMs = 500;
    static constexpr int runMs = 5000;
    static constexpr int closeDelayMs = 1500;
    // The entries repeat this many times down the reel.
    static constexpr int repeats = 10;

    SpinNGoMacView(ItemCanvas& canvas, int z, QSizeF popupSize = QSizeF(300, 200), QObject* parent = nullptr);
    ~SpinNGoMacView() override;

    void localize() override;

    // Where the reel shows: the glass of the frame's picture, scaled to the
    // popup as the picture is.
    static QRect reelRect(QSizeF popupSize);
    // The frame's top row of bulbs, in the box's coordinates.
    static QRectF topBulbs(QSizeF popupSize);
    // The title's picture (the SPIN letters between two bolts) and, inside
    // it, what it draws, in the box's coordinates: standing on the frame
    // above its top row of bulbs, whose blinking would run through the
    // letters.
    static QRect titleRect(QSizeF popupSize);
    static QRectF titleDrawing(QSizeF popupSize);
    // The reel's entries, in reel order.
    static const QList<tessaly::SpinValue>& spinValuesArray();
    // The row the reel stops on for a multiplier; none for one the reel
    // does not hold.
    static std::optional<int> stopRow(qint64 multiplier);

    // The multiplier of the bus's announcement (a server message) when it
    // names the tournament the table plays; none for any other.
    static std::optional<qint64> announcedMultiplier(const QVariant& announcement, qint64 tableID);
    // Shows the reel over the canvas and starts (or restarts) its run
    // towards the multiplier.
    void run(qint64 multiplier);

    // Timer actions.
    void autoScroll();
    void tickBackground();
    void stopScroll();

    qint64 valueToSelect() const { return valueToSelect_; }
    bool shouldStop() const { return shouldStop_; }
    int backgroundTick() const { return backgroundTick_; }
    bool isRunning() const;

    // The reel's labels from top to bottom, the entries repeated.
    const QStringList& reelLabels() const;
    // The reel as painted in the glass, and how far it has scrolled.
    PaintedItem* reelItem() const;
    int reelOffset() const;
    // The row at the middle of the glass.
    int rowShown() const;
    ImageItem* backgroundImage() const { return backgroundImage_; }
    ImageItem* spinLogo() const { return spinLogoView_; }
    PaintedItem* rays() const;

protected:
    void layoutBox(const QRect& box) override;

private:
    class Reel;
    class Rays;

    void stopTimers();

    qint64 valueToSelect_ = 0;
    Rays* backgroundImageCircle_;
    ImageItem* backgroundImage_;
    Reel* tableView_;
    ImageItem* spinLogoView_;
    int backgroundTick_ = 1;
    std::unique_ptr<tessaly::Timer> timer_;
    std::unique_ptr<tessaly::Timer> imageTimer_;
    std::unique_ptr<tessaly::Timer> stopTimer_;
    std::unique_ptr<tessaly::Timer> closeTimer_;
    bool shouldStop_ = true;
};

} // namespace varnel
