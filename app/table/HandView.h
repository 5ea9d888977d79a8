#pragma once

#include "app/controls/PaintedItem.h"
#include "engine/foundation/ObservableClass.h"

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QRectF>
#include <QString>

#include <optional>

namespace varnel {

// A hand number beside a star, painted by the table surface. With a press
// action a click runs it, and so do Space and Return while it has the
// focus; without one it is only a number, to the pointer and to a screen
// reader. The window owns two: the current hand's and the previous hand's.
class HandView : public PaintedItem, public tessaly::ObservableClass {
public:
    HandView();

    const QString& text() const { return text_; }
    void setText(const QString& text);
    const QFont& font() const { return font_; }
    void setFont(const QFont& font);
    const std::optional<QPixmap>& star() const { return star_; }

    bool positionIsLeft() const { return positionIsLeft_; }
    // The star goes to the left end (text aligned left) or the right end.
    void setPositionIsLeft(bool left);
    // The star's square at its end of the badge, as high as the badge.
    QRectF starRect() const;
    void themeChange();

    void paint(QPainter& painter) const override;

private:
    std::optional<QPixmap> star_;
    QString text_;
    QFont font_;
    QColor colour_;
    bool positionIsLeft_ = false;
};

} // namespace varnel
