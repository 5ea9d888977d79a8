#pragma once

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace varnel::testing {

// A device that draws nothing and notes the tallest fill handed to it, in
// device rows: the height of what was drawn, cut to the painter's clip. Qt's
// raster engine hands a fill of 96 rows or more to its thread pool.
class FillHeights final : public QPaintDevice {
public:
    FillHeights(QSize size, qreal ratio) : size_(size), ratio_(ratio), engine_(this) {}

    QPaintEngine* paintEngine() const override { return const_cast<Engine*>(&engine_); }
    // The tallest fill so far, and how many there were.
    int tallest() const { return tallest_; }
    int fills() const { return fills_; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return size_.width();
        case PdmHeight: return size_.height();
        case PdmDevicePixelRatio: return int(ratio_);
        case PdmDevicePixelRatioScaled: return int(ratio_ * devicePixelRatioFScale());
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        default: return QPaintDevice::metric(metric);
        }
    }

private:
    class Engine final : public QPaintEngine {
    public:
        explicit Engine(FillHeights* owner) : QPaintEngine(AllFeatures), owner_(owner) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        Type type() const override { return User; }
        void drawPath(const QPainterPath& path) override { note(path.boundingRect()); }
        void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override
        {
            note(QPolygonF(QList<QPointF>(points, points + count)).boundingRect());
        }
        void drawPixmap(const QRectF& target, const QPixmap&, const QRectF&) override { note(target); }
        void drawImage(const QRectF& target, const QImage&, const QRectF&, Qt::ImageConversionFlags) override
        {
            note(target);
        }

    private:
        // The engine's own coordinates are the painter's; the clip is the
        // painter's too, and the device's scale makes rows of it.
        void note(const QRectF& drawn)
        {
            QRectF place = painter()->worldTransform().mapRect(drawn);
            if (painter()->hasClipping())
                place &= painter()->worldTransform().mapRect(painter()->clipBoundingRect());
            const QRectF device = QTransform::fromScale(owner_->ratio_, owner_->ratio_).mapRect(place);
            // A band's edge lies on a device row; mapped back and forth it
            // may miss it by a rounding error.
            constexpr qreal slack = 1e-6;
            const int rows = int(std::ceil(device.bottom() - slack) - std::floor(device.top() + slack));
            owner_->tallest_ = std::max(owner_->tallest_, rows);
            ++owner_->fills_;
        }

        FillHeights* owner_;
    };

    QSize size_;
    qreal ratio_;
    Engine engine_;
    int tallest_ = 0;
    int fills_ = 0;
};

} // namespace varnel::testing
