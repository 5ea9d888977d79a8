#include "app/table/FoldCardsCV.h"

#include "app/controls/FadePicture.h"
#include "app/controls/LabelText.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/Skin.h"
#include "engine/lobby/Player.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableInfo.h"

#include <QEvent>

namespace varnel {

FoldCardsCV::FoldCardsCV(QWidget* parent) : ZeroSeletionCV(parent), label_(new LabelText(this))
{
    layout().preferredSize = QSizeF(42.5, 85);
    setAccessibleName(QStringLiteral("Folded hand"));
    // A fixed text, as the hand history writes it.
    label_->setText(QStringLiteral("Folded"));
    label_->setTextFormat(Qt::PlainText);
    label_->setAlignment(Qt::AlignCenter);
    label_->setFont(tessaly::Fonts::customFont(14.4));
    label_->setTextColor(tessaly::Skin::shared().config().colors.textColor);
    label_->setStyleSheet(QStringLiteral("background: rgba(0, 0, 0, 204); border-radius: 10px;"));
    label_->setGeometry(0, 0, 70, 30);
    hide();
}

tessaly::CardList FoldCardsCV::itemsFor(const tessaly::ActiveTableModel* tableData)
{
    if (!tableData || !tableData->info || !tableData->info->imPlaying())
        return {};
    // The hand as dealt: a card the server kept face down shows the card
    // back in its place (the snapshot's own list of the user's cards drops
    // a hand with such a card altogether).
    const tessaly::Player* me = tableData->info->myPlayer();
    return me && me->cards ? *me->cards : tessaly::CardList{};
}

void FoldCardsCV::update(const tessaly::ActiveTableModel* tableData)
{
    if (tableData && tableData->isReplayerTable()) {
        hide();
        return;
    }
    setCards(itemsFor(tableData));
    folded_ = tableData && tableData->imFolded();
    apply();
    label_->raise();
}

void FoldCardsCV::showAfter(QWidget* bar)
{
    if (bar_)
        bar_->removeEventFilter(this);
    if (barFade_)
        disconnect(barFade_, nullptr, this, nullptr);
    bar_ = bar;
    barFade_ = bar_ && bar_->parentWidget() ? &FadePicture::of(bar_) : nullptr;
    if (bar_)
        bar_->installEventFilter(this);
    // The picture may fade out on the table surface, no widget of its own.
    if (barFade_)
        connect(barFade_, &FadePicture::drawnChanged, this, &FoldCardsCV::apply);
    apply();
}

void FoldCardsCV::apply()
{
    // The bar's place is taken while the bar or its fading picture shows.
    setVisible(folded_ && !(bar_ && (!bar_->isHidden() || (barFade_ && barFade_->isDrawn()))));
}

bool FoldCardsCV::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == bar_ && (event->type() == QEvent::Hide || event->type() == QEvent::Show))
        apply();
    return ZeroSeletionCV::eventFilter(watched, event);
}

} // namespace varnel
