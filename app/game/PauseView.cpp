#include "app/game/PauseView.h"

#include "app/controls/LabelText.h"
#include "app/controls/ViewLayer.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/TextHelpers.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableManager.h"

namespace varnel {

PauseView::PauseView(QWidget* parent)
    : BaseView(parent), timeLabel_(new LabelText(tessaly::LocalizationKeys::tournamentBreak(), this))
{
    setBackgroundColor(QColor(0, 0, 0, qRound(0.6 * 255)));
    timeLabel_->setTextFormat(Qt::PlainText);
    timeLabel_->setAlignment(Qt::AlignCenter);
    timeLabel_->setBackgroundColor(tessaly::Colors::greyDarkBg());
    ViewLayer::of(timeLabel_).setCornerRadius(10);
    ViewLayer::of(timeLabel_).setClipsToBounds(true);
    setAccessibleName(tessaly::LocalizationKeys::tournamentBreak());
}

QString PauseView::text(qint64 gameStartsIn, qint64 pauseTime)
{
    const QString title =
        gameStartsIn > 0 ? QStringLiteral("Game starts in") : tessaly::LocalizationKeys::tournamentBreak();
    return title + QLatin1Char('\n') + tessaly::TextHelpers::getCountingStringFormatFromSeconds(pauseTime);
}

void PauseView::update(qint64 tableID)
{
    const auto table = tessaly::TableManager::shared().activeTableWithId(tableID);
    if (!table)
        return;
    const qint64 pause = table->pauseTime();
    setVisible(pause > 0);
    timeLabel_->setText(text(table->summary ? table->summary->gameStartsIn : 0, pause));
}

void PauseView::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    timeLabel_->setGeometry(QRectF(width() / 2.0 - 95, height() / 2.0 - 100 - 70, 190, 70).toRect());
}

} // namespace varnel
