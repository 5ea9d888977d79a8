#pragma once

#include "app/controls/BaseView.h"

#include <QPixmap>

#include <functional>
#include <optional>

namespace varnel {

// An image scaled to fit inside the view, centred. Assigning image shows it at
// once; loadImage fetches a remote image through the shared cache and shows it
// when it arrives, keeping the present picture meanwhile (and on failure).
class AspectFitImage : public BaseView {
    Q_OBJECT
public:
    explicit AspectFitImage(QWidget* parent = nullptr);
    explicit AspectFitImage(const std::optional<QPixmap>& image, QWidget* parent = nullptr);

    const std::optional<QPixmap>& image() const { return image_; }
    // Every assignment shows the value; none clears the picture.
    void setImage(const std::optional<QPixmap>& image);
    // What the view shows now.
    const std::optional<QPixmap>& contents() const { return contents_; }

    void loadImage(const QString& address);

    // How a fetched picture came.
    enum class Arrival { cached, downloaded, failed };
    using FetchAnswer =
        std::function<void(const std::optional<QPixmap>& picture, Arrival arrival, const QString& error)>;
    // The picture at address through the shared cache: answered before this
    // returns from the memory cache, otherwise when its download ends (no
    // picture and the error on failure), never once context is gone.
    static void fetch(const QString& address, const QObject* context, FetchAnswer answer);

    // Draws picture into rect with the given gravity, centred.
    static void drawContents(QPainter& painter, const QRect& rect, const QPixmap& picture, Qt::AspectRatioMode mode);

signals:
    // A remote image (or the fallback for a failed one) is shown.
    void contentsChanged();

protected:
    AspectFitImage(const std::optional<QPixmap>& image, Qt::AspectRatioMode gravity, QWidget* parent);
    // A memory-cache hit is assigned to image; a download only fills the
    // picture; a failure runs onFailure with the error text.
    void load(const QString& address, std::function<void(const QString& error)> onFailure);
    void paintEvent(QPaintEvent* event) override;

private:
    void setContents(const std::optional<QPixmap>& picture);

    std::optional<QPixmap> image_;
    std::optional<QPixmap> contents_;
    Qt::AspectRatioMode gravity_;
};

} // namespace varnel
