#pragma once

#include <QPixmap>
#include <QWidget>

#include <optional>

namespace varnel {

// An image scaled to fit inside the view, centred. Assigning image shows it at
// once; loadImage fetches a remote image through the shared cache and shows it
// when it arrives, keeping the present picture meanwhile (and on failure).
class AspectFitImage : public QWidget {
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

    // Draws picture into rect with the given gravity, centred.
    static void drawContents(QPainter& painter, const QRect& rect, const QPixmap& picture, Qt::AspectRatioMode mode);

signals:
    // A remote image arrived and is shown.
    void contentsChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void setContents(const std::optional<QPixmap>& picture);

private:
    std::optional<QPixmap> image_;
    std::optional<QPixmap> contents_;
};

} // namespace varnel
