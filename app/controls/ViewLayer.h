#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QPainterPath>
#include <QPixmap>
#include <QString>

class QPainter;
class QRegion;
class QWidget;

namespace varnel {

// What a view's layer adds to its look: rounded corners, a border and named
// gradients under the content. It is kept on the widget and painted by the
// application's own views (BaseView and the controls) from their paintEvent.
class ViewLayer : public QObject {
    Q_OBJECT
public:
    struct Gradient {
        QString name;
        QColor bottom;
        QColor top;
    };

    // The view's layer, made on first use.
    static ViewLayer& of(QWidget* view);
    static const ViewLayer* find(const QWidget* view);

    qreal cornerRadius() const { return cornerRadius_; }
    bool clipsToBounds() const { return clips_; }
    QColor borderColor() const { return borderColor_; }
    qreal borderWidth() const { return borderWidth_; }
    const QList<Gradient>& gradients() const { return gradients_; }

    void setCornerRadius(qreal radius);
    void setClipsToBounds(bool clips);
    void setBorder(const QColor& color, qreal width);
    // Puts a gradient below every earlier one.
    void insertGradient(Gradient gradient);
    // The first gradient of that name; false when there is none.
    bool removeGradient(const QString& name);

    // The rounded outline of the view's rectangle.
    static QPainterPath outline(const QWidget* view);
    // Background and gradients under region (the paint event's), then
    // (paintOver) the border.
    static void paintUnder(const QWidget* view, QPainter& painter, const QColor& background, const QRegion& region);
    static void paintOver(const QWidget* view, QPainter& painter);

    // The helpers screens call. Rounding follows the skin's corner switch;
    // borders do not.
    static QWidget* setCornerRadius(QWidget* view, qreal radius);
    static void roundCornersIfNeeded(QWidget* view);
    static QWidget* setBorder(QWidget* view, const QColor& color, qreal width);
    // Replaces the view's "gradijent" layer with a two-colour gradient under its
    // content (navigation colour to inactive text colour, swapped when inverted).
    static void addGradient(QWidget* view, const QString& name, bool inverted = false);
    static Gradient makeGradient(const QString& name, bool inverted);
    // The gradient alone over a view of that size, as its layer paints it,
    // for what draws the view's look without a widget.
    static QPixmap gradientPicture(const QSize& size, qreal ratio, const Gradient& gradient);
    static void removeGradient(QWidget* view, const QString& name);
    // Fills shape with the gradient, its bottom colour at the rect's bottom
    // row and its top colour at its top.
    static void fillGradient(QPainter& painter, const QPainterPath& shape, const QRect& rect, const Gradient& gradient);

    static inline const QString gradientName = QStringLiteral("gradijent");

private:
    explicit ViewLayer(QWidget* view);
    void changed();

    qreal cornerRadius_ = 0;
    bool clips_ = false;
    QColor borderColor_;
    qreal borderWidth_ = 0;
    QList<Gradient> gradients_;
};

} // namespace varnel
