#pragma once

#include "app/controls/BaseView.h"
#include "app/controls/TextFitCache.h"
#include "app/table/MacGameSize.h"
#include "app/table/SeatContent.h"
#include "app/table/SeatInside.h"
#include "engine/connection/Card.h"
#include "engine/lobby/CellPosition.h"

#include <QPixmap>
#include <QPointer>

#include <functional>
#include <optional>

namespace tessaly {
struct Currency;
}

namespace varnel {

class AspectFillImage;
class AspectFitImage;
class BountyLabel;
class ChatBubble;
class ContainerLabelView;
class PlayerCardContainer;

// One seat of a table window: the frame picture with the avatar, the name
// and the stack or status, the pro and rock marks and the time-bank bar. It
// draws a SeatContent the surface works out from the table model and keeps
// no model state itself. The parts that stand outside the seat (dealer
// button, bounty badge, draw counts, note icon, chat bubble) are children of
// the seat's parent, kept in place by the seat and raised above every seat.
class PokerPlayerCell : public BaseView {
    Q_OBJECT
public:
    PokerPlayerCell(tessaly::CellPosition cell, QWidget* surface);
    ~PokerPlayerCell() override;

    std::optional<tessaly::CellPosition> cellPosition() const { return cellPosition_; }
    std::function<void()> onClick;

    MacGameSize gameSize() const { return size_; }
    // Fonts and parts for a new class; the same class again changes nothing.
    void setGameSize(MacGameSize size);
    std::optional<tessaly::HorizontalPlayerSide> side() const { return side_; }
    void setSide(std::optional<tessaly::HorizontalPlayerSide> side);

    const SeatContent& content() const { return content_; }
    void setContent(const SeatContent& content);
    bool isEmpty() const { return content_.isEmpty; }

    bool isActive() const { return isActive_; }
    void setActive(bool active) { isActive_ = active; }
    bool isHovered() const { return isHovered_; }
    void setHovered(bool hovered);
    bool isTimebank() const { return isTimebank_; }
    void setTimebank(bool timebank) { isTimebank_ = timebank; }
    bool isReplayer() const { return isReplayer_; }
    void setReplayer(bool replayer) { isReplayer_ = replayer; }
    qreal totalTimebankTime() const { return totalTimebankTime_; }
    void setTotalTimebankTime(qreal seconds) { totalTimebankTime_ = seconds; }
    qreal secondsToPlay() const { return secondsToPlay_; }
    void setSecondsToPlay(qreal seconds) { secondsToPlay_ = seconds; }
    // Redraws the bar from the seconds left; hidden at 0.
    void updateTimeBankLine();
    // Bounty in the tournament currency; the badge hides at 0.
    void setBounty(qint64 amount, const std::optional<tessaly::Currency>& currency);
    // The player's hole cards (none: no cards); shown while the seat shows
    // cards.
    void setCards(const std::optional<tessaly::CardList>& cards);
    // Click-selection of the hole cards on (with the callback that hears the
    // selection) or off; off reports the empty selection to the callback
    // that was there before.
    void setCardSelection(bool enabled, std::function<void(const QList<int>&)> onChange);
    // Shows the text in the bubble over the avatar until the next message.
    void showChatMessage(const QString& message);

    // Where the parts lie now, in the seat's coordinates.
    SeatInside::Parts parts() const;
    // The hole cards' place on the surface (they stand on the seat's top).
    std::optional<QRect> cardsGeometry(int cardCount) const;

    BountyLabel* bountyLabel() const;
    // The discard counts of draw games, under the avatar.
    ContainerLabelView* drawCountsView() const;
    ChatBubble* chatBubble() const;
    AspectFitImage* dealerButton() const;
    AspectFitImage* noteIcon() const;
    AspectFillImage* avatar() const { return avatar_; }
    // The hole cards: painted by the surface directly below the seat.
    PlayerCardContainer* cardsView() const;

    // Places the parts outside the seat; the surface calls it after moving
    // the seat.
    void placeOutsideParts();
    // The outside parts follow the seat's visibility and opacity.
    void setSeatVisible(bool visible);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void updateAvatar();
    bool cardsShown() const;
    void updateCardsVisibility();
    void updateDrawCounts();
    QPixmap scaled(const QString& name, const QSize& size, Qt::AspectRatioMode mode) const;

    std::optional<tessaly::CellPosition> cellPosition_;
    MacGameSize size_ = MacGameSize::medium;
    std::optional<tessaly::HorizontalPlayerSide> side_;
    SeatContent content_;
    // A first content is always taken, even one equal to the default.
    bool contentSet_ = false;
    // Where the time bar was last drawn, so a refresh repaints only it.
    QRectF shownTimeBank_;
    ElidedTextCache shownName_;
    ElidedTextCache shownDetail_;
    bool isActive_ = false;
    bool isHovered_ = false;
    bool isTimebank_ = false;
    bool isReplayer_ = false;
    qreal totalTimebankTime_ = 13;
    qreal secondsToPlay_ = 0;
    bool seatVisible_ = true;
    // Width the discard counts need.
    qreal drawCountsWidth_ = 0;
    QString shownAvatar_;

    AspectFillImage* avatar_;
    QPointer<AspectFitImage> dealer_;
    QPointer<AspectFitImage> note_;
    QPointer<BountyLabel> bounty_;
    QPointer<ContainerLabelView> drawCounts_;
    ChatBubble* bubble_;
    QPointer<PlayerCardContainer> cards_;
};

} // namespace varnel
