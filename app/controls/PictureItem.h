#pragma once

#include "app/controls/PaintedItem.h"

#include <QColor>
#include <QFont>
#include <QString>

namespace varnel {

// A skin picture stretched over the item's place, with a caption centred
// on it (a badge, a label on a picture).
class PictureItem : public PaintedItem {
public:
    const QString& pictureName() const { return pictureName_; }
    void setPictureName(const QString& name);
    const QString& caption() const { return caption_; }
    void setCaption(const QString& text, const QFont& font, const QColor& colour);

    void paint(QPainter& painter) const override;

private:
    QString pictureName_;
    QString caption_;
    QFont font_;
    QColor colour_;
};

} // namespace varnel
