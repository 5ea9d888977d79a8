#include "app/game/PauseView.h"

#include "app/controls/LabelText.h"
#include "app/controls/PaintedItem.h"
#include "app/table/SurfaceLayer.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/TextHelpers.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableManager.h"

#include <QPainter>

namespace varnel {

// The veil or the box: a fill, with or without a text, over its place but
// the uncovered places.
class PauseView::Part final : public PaintedItem {
public:
    explicit Part(const QColor& fill) : fill_(fill) {}

    const QString& text() const { return text_; }
    void setText(const QString& text)
    {
        if (text == text_)
            return;
        text_ = text;
        setAccessibleName(text);
        changed();
    }
    void setFont(const QFont& font, const QColor& colour)
    {
        font_ = font;
        colour_ = colour;
        changed();
    }
    void setUncovered(const QRegion& places)
    {
        if (places == uncovered_)
            return;
        const QRegion changedPlaces = (places ^ uncovered_) & rect().toAlignedRect();
        uncovered_ = places;
        changedWithin(changedPlaces);
    }

    bool contains(const QPointF& point) const override
    {
        return rect().contains(point) && !uncovered_.contains(point.toPoint());
    }

    void paint(QPainter& painter) const override
    {
        const QRect place = rect().toAlignedRect();
        if (!uncovered_.isEmpty())
            painter.setClipRegion(QRegion(place) - uncovered_, Qt::IntersectClip);
        painter.fillRect(place, fill_);
        if (text_.isEmpty())
            return;
        // As the notice's label drew it: centred, broken at words.
        painter.setFont(font_);
        painter.setPen(colour_);
        painter.drawText(place, Qt::AlignCenter | Qt::TextWordWrap, text_);
    }

private:
    QColor fill_;
    QString text_;
    QFont font_;
    QColor colour_;
    QRegion uncovered_;
};

PauseView::PauseView(ItemCanvas& canvas)
    : ItemGroup(canvas)
    , veil_(add(std::make_unique<Part>(QColor(0, 0, 0, qRound(0.6 * 255)))))
    , box_(add(std::make_unique<Part>(tessaly::Colors::greyDarkBg())))
{
    for (Part* part : {veil_, box_}) {
        part->setZ(SurfaceLayer::pauseNotice);
        part->setBlocksPointer(true);
    }
    veil_->setAccessibleName(tessaly::LocalizationKeys::tournamentBreak());
    box_->setFont(tessaly::Fonts::customFont(12.5), LabelText::textLookColour());
    box_->setText(tessaly::LocalizationKeys::tournamentBreak());
}

QString PauseView::text(qint64 gameStartsIn, qint64 pauseTime)
{
    const QString title =
        gameStartsIn > 0 ? QStringLiteral("Game starts in") : tessaly::LocalizationKeys::tournamentBreak();
    return title + QLatin1Char('\n') + tessaly::TextHelpers::getCountingStringFormatFromSeconds(pauseTime);
}

void PauseView::update(qint64 tableID)
{
    if (!canvas())
        return;
    const auto table = tessaly::TableManager::shared().activeTableWithId(tableID);
    if (!table)
        return;
    const qint64 pause = table->pauseTime();
    setVisible(pause > 0);
    box_->setText(text(table->summary ? table->summary->gameStartsIn : 0, pause));
}

void PauseView::setUncovered(const QRegion& places)
{
    if (!canvas())
        return;
    veil_->setUncovered(places);
    box_->setUncovered(places);
}

const QString& PauseView::countdown() const
{
    return box_->text();
}

PaintedItem* PauseView::veil() const
{
    return veil_;
}

PaintedItem* PauseView::box() const
{
    return box_;
}

QRect PauseView::boxFrame(const QSize& notice)
{
    return QRectF(notice.width() / 2.0 - 95, notice.height() / 2.0 - 100 - 70, 190, 70).toRect();
}

void PauseView::place()
{
    const QRect notice = geometry();
    veil_->setRect(notice);
    box_->setRect(boxFrame(notice.size()).translated(notice.topLeft()));
}

} // namespace varnel
