#pragma once

#include "app/controls/KeptPicture.h"
#include "app/controls/PaintedItem.h"

#include <QFont>
#include <QRectF>
#include <QString>

#include <functional>

namespace varnel {

// One box of the pre-action strip, painted by the table surface: the skin's
// themed button image, a check box and a label. A press (a click on it, or
// Space with the focus on it) flips it, then runs buttonTap; owners that
// change the state directly call setChecked and it redraws. A screen reader
// hears it checked or not, by its label.
class PreBetButton : public PaintedItem {
public:
    explicit PreBetButton(const QString& label);

    // Redraws the box; no buttonTap.
    void setChecked(bool checked);
    const QString& text() const { return text_; }
    void setLabel(const QString& label);
    void setLabelSize(qreal pointSize);

    std::function<void()> buttonTap;

    // Where a box of that size writes its label, and in what font: from 2
    // right of the check box to a margin inside the box's rounded right end,
    // as large as the font given but small enough that every word of the
    // label stays whole on its line and the lines fit the box's height.
    struct Label {
        QRectF rect;
        QFont font;
    };
    static Label label(const QSizeF& box, const QString& text, const QFont& font);
    // The width of a box of that height, at least atLeast, that writes the
    // label at the font given rather than smaller: a language with longer
    // words widens its boxes instead of shrinking their labels past
    // reading.
    static qreal widthToHold(const QString& text, const QFont& font, qreal height, qreal atLeast);
    qreal labelSize() const { return labelSize_; }
    // The check box's place in a box of that size.
    static QRectF checkBox(const QSizeF& box);

    void paint(QPainter& painter) const override;

private:
    // All a box is drawn from: it is painted at every change round it (a
    // chip passing, the bar fading over it) and drawn again only at its own.
    struct Look {
        bool checked = false;
        QString text;
        qreal labelSize = 0;
        QRgb ink = 0;
        qint64 background = 0;
        qint64 mark = 0;
        bool operator==(const Look&) const = default;
    };
    void drawFace(QPainter& painter, const QRect& place, const Look& look) const;

    QString text_;
    qreal labelSize_ = 12;
    mutable KeyedPicture<Look> picture_;
};

} // namespace varnel
