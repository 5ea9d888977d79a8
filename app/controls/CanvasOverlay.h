#pragma once

#include "app/controls/ItemGroup.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

namespace varnel {

class ClockAnimation;

// The dimming overlay of a window whose canvas paints everything over it (a
// table window): OverlayView's look, texts and timings, painted by the
// canvas at a layer of its own instead of a widget over it. It keeps the
// pointer from everything under it, as the widget did; the window hides its
// text fields, which no layer reaches, while it shows.
class CanvasOverlay : public QObject, public ItemGroup {
    Q_OBJECT
public:
    CanvasOverlay(ItemCanvas& canvas, int z, QObject* parent = nullptr);
    ~CanvasOverlay() override;

    // As OverlayView::showOverlay: shows the overlay, or changes the text of
    // the one shown (one fading out still goes); with autoHide, whatever
    // overlay shows 0.5 s later fades out. A message given as a function is
    // asked for again at each localize().
    void present(std::function<QString()> message, bool autoHide, const QString& detail = {});
    void dismiss(bool animated);
    void localize();

    // From present() until dismissed, its fade out included: what covers the
    // window's fields.
    bool isShowing() const { return isVisible(); }
    const QString& message() const;
    const QString& detail() const;
    // 1 when shown; less as it fades out.
    qreal opacity() const { return opacity_; }
    bool isFading() const { return !fading_.isNull(); }

signals:
    // Came or went (at the end of its fade).
    void shownChanged(bool shown);

protected:
    void place() final;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Sheet;

    void setOpacity(qreal opacity);
    void remove();

    Sheet* sheet_;
    std::function<QString()> message_;
    qreal opacity_ = 1;
    QPointer<ClockAnimation> fading_;
};

} // namespace varnel
