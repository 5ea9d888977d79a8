/*
 * Paints one numbered colour picture inside a frame and reports its index when pressed. Selection
 * goes in two steps: setSelectedColor only stores the wish, and applySelection turns it into the
 * shown state that both the frame and the accessible text read. Giving the same index or clip
 * again asks for no redraw.
 */
#include "app/table/ColorNotesCell.h"

#include "app/controls/ImageItem.h"
#include "app/controls/SkinImages.h"
#include "engine/foundation/LocalizationKeys.h"

#include <QPainter>

namespace varnel {

namespace {

// The colour's picture 7 points inside the frame, its corners cut round.
constexpr int pictureInset = 7;
constexpr qreal pictureRadius = 8;

} // namespace

ColorNotesCell::ColorNotesCell()
{
    setPressAction([this] {
        // The copy keeps the function alive should the handler replace onClick while it runs.
        if (auto report = onClick)
            report(colorIndex_);
    });
    setColorIndex(0);
}

void ColorNotesCell::setColorIndex(int index)
{
    // An empty name lets the constructor's call through although its 0 equals the default index;
    // without that test the swatch would start unnamed.
    if (index == colorIndex_ && !accessibleName().isEmpty())
        return;
    colorIndex_ = index;
    localize();
    changed();
}

void ColorNotesCell::localize()
{
    // Indices count from 0, names and pictures from 1: index 0 is colour 1 and note_1.
    setAccessibleName(tessaly::LocalizationKeys::colourNumber().arg(colorIndex_ + 1));
}

void ColorNotesCell::applySelection()
{
    if (shownSelected_ == selected_)
        return;
    shownSelected_ = selected_;
    changed();
    contentChanged();
}

void ColorNotesCell::setClip(const QRectF& clip)
{
    if (clip == clip_)
        return;
    clip_ = clip;
    changed();
}

QString ColorNotesCell::accessibleText() const
{
    return shownSelected_ ? QStringLiteral("chosen") : QString();
}

void ColorNotesCell::paint(QPainter& painter) const
{
    if (!clip_.isNull())
        painter.setClipRect(clip_, Qt::IntersectClip);
    const QRect place = rect().toAlignedRect();
    const std::optional<QPixmap> frame =
        SkinImages::skinned(shownSelected_ ? QStringLiteral("table_settings_marker") : QStringLiteral("table_settings_field"));
    if (frame)
        ImageItem::draw(painter, place, *frame, Qt::KeepAspectRatioByExpanding, 0);
    // The colours are the server's: plain pictures, no skin variant.
    if (const std::optional<QPixmap> colour = SkinImages::named(QStringLiteral("note_%1").arg(colorIndex_ + 1)))
        ImageItem::draw(painter, place.adjusted(pictureInset, pictureInset, -pictureInset, -pictureInset), *colour,
                        Qt::KeepAspectRatio, pictureRadius);
}

} // namespace varnel
