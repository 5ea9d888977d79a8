#include "app/game/MacGamePopupView.h"

#include "app/controls/ButtonItem.h"
#include "app/controls/SkinImages.h"
#include "app/controls/TextItem.h"
#include "app/game/MacGamePopupDelegate.h"
#include "engine/account/UserManager.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/Scheduler.h"
#include "engine/foundation/Skin.h"
#include "engine/lobby/LobbyEntryTexts.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableManager.h"

#include <algorithm>

namespace varnel {

namespace {

// Both wrap within the box: a fee or a balance makes the lines longer than
// its width.
const Qt::Alignment wrapped = Qt::Alignment::fromInt(Qt::AlignCenter | Qt::TextWordWrap);

std::unique_ptr<ButtonItem> makeButton(const std::optional<QPixmap>& background)
{
    auto button = std::make_unique<ButtonItem>();
    button->setImage(background);
    return button;
}

} // namespace

MacGamePopupView::MacGamePopupView(ItemCanvas& canvas, int z, QObject* parent)
    : CanvasPopup(canvas, QSizeF(300, 230), z, parent)
    , title_(addToBox(std::make_unique<TextItem>(tessaly::Skin::shared().config().colors.textColor, wrapped)))
    , descLabel_(addToBox(std::make_unique<TextItem>(tessaly::Skin::shared().config().colors.textColor, wrapped)))
    , buttonOne_(addToBox(makeButton(SkinImages::skinned(QStringLiteral("cta_side")))))
    , buttonTwo_(addToBox(makeButton(SkinImages::ctaMain())))
    , buttonThree_(addToBox(makeButton(SkinImages::ctaMain())))
{
    title_->setFont(tessaly::Fonts::customFont(16));
    descLabel_->setFont(tessaly::Fonts::customFont(16));
    buttonOne_->setPressAction([this] { answer(&MacGamePopupDelegate::popupButtonOneTapped); });
    buttonTwo_->setPressAction([this] { answer(&MacGamePopupDelegate::popupButtonTwoTapped); });
    buttonThree_->setPressAction([this] { answer(&MacGamePopupDelegate::popupButtonThreeTapped); });
    // Escape closes the question unanswered, as a countdown that runs out.
    setEscapeHandler([this] { setVisibleSeconds(-1); });
}

void MacGamePopupView::localize()
{
    // A question open across a change of language asks it in the new one.
    if (isShowing())
        applyContent(contentSeconds_);
}

MacGamePopupView::~MacGamePopupView() = default;

QList<ButtonItem*> MacGamePopupView::buttonRow() const
{
    QList<ButtonItem*> row{buttonOne_, buttonTwo_};
    if (content_.showsButtonThree)
        row << buttonThree_;
    return row;
}

bool MacGamePopupView::showsWithGroup(const PaintedItem& item) const
{
    if (&item == buttonThree_)
        return content_.showsButtonThree;
    return CanvasPopup::showsWithGroup(item);
}

MacGamePopupFacts MacGamePopupView::facts() const
{
    MacGamePopupFacts facts;
    const auto table = tableID_ ? tessaly::TableManager::shared().activeTableWithId(*tableID_) : nullptr;
    if (!table)
        return facts;
    if (const auto& entry = table->summary) {
        const tessaly::LobbyEntryTexts texts(*entry);
        facts.addOnFee = entry->AddOnFee < 1 ? tessaly::LocalizationKeys::free() : texts.addonFeeString();
        facts.rebuyFee = entry->RebuyFee < 1 ? tessaly::LocalizationKeys::free() : texts.rebuyFeeString();
        facts.doubleRebuy = entry->isDoubleRebuy;
    }
    if (const auto currency = table->tableCurrency())
        facts.available = tessaly::UserManager::shared().getAvailableStringFor(*currency);
    return facts;
}

void MacGamePopupView::present(std::optional<qint64> tableID, MacGamePopupType type, MacGamePopupDelegate* delegate,
                               int seconds, bool withoutTimer)
{
    tableID_ = tableID;
    type_ = type;
    del_ = delegate;
    // A replaced question's countdown never reaches the new one.
    stopCountdown();
    applyContent(withoutTimer ? std::nullopt : std::optional<int>(seconds));
    // Sized before it shows, so that it grows in at its own size.
    resizeBox(content_.boxSize);
    show();
    if (withoutTimer)
        return;
    setVisibleSeconds(seconds);
    if (visibleSeconds_ >= 0)
        startCountdown();
}

void MacGamePopupView::applyContent(std::optional<int> secondsLeft)
{
    if (!type_)
        return;
    contentSeconds_ = secondsLeft;
    content_ = MacGamePopupContent::make(*type_, facts(), secondsLeft);
    title_->setText(content_.title);
    descLabel_->setText(content_.text);
    // Read out as the question it asks, without the countdown under it: a
    // name changing every second would be announced every second.
    setAccessibleName(content_.title.section(u'\n', 0, 0));
    // Each question sets its own font: the leave question's bold line does
    // not stay for the next one.
    QFont font = tessaly::Fonts::customFont(content_.boldText ? 13 : 16);
    font.setBold(content_.boldText);
    descLabel_->setFont(font);
    const QList<ButtonItem*> all{buttonOne_, buttonTwo_, buttonThree_};
    const QString titles[] = {content_.buttonOne, content_.buttonTwo, content_.buttonThree};
    for (qsizetype i = 0; i < all.size(); ++i)
        all.at(i)->setTitle(titles[i], Qt::white, 15);
    buttonThree_->setVisible(isShowing() && content_.showsButtonThree);
    if (isShowing() && canvas())
        layoutBox(box());
}

void MacGamePopupView::layoutBox(const QRect& box)
{
    const QList<ButtonItem*> row = buttonRow();
    const QRectF rowRect = MacGamePopupContent::buttonRow(box.size(), int(row.size())).translated(box.topLeft());
    const qreal spacing = 10;
    const qreal width = (rowRect.width() - spacing * (row.size() - 1)) / row.size();
    for (qsizetype i = 0; i < row.size(); ++i)
        row.at(i)->setRect(
            QRectF(rowRect.left() + i * (width + spacing), rowRect.top(), width, rowRect.height()).toRect());
    // The title 20 from the top, 10 in from each side, at most two lines; the
    // text 40 in, centred in the box's height, at most three.
    const int titleWidth = box.width() - 20;
    title_->setRect(QRect(box.left() + 10, box.top() + 20, titleWidth, title_->heightForWidth(titleWidth, 2)));
    const int textWidth = std::max(0, box.width() - 80);
    const int textHeight = descLabel_->heightForWidth(textWidth, 3);
    descLabel_->setRect(QRect(box.left() + 40, box.top() + (box.height() - textHeight) / 2, textWidth, textHeight));
    retake();
}

void MacGamePopupView::setVisibleSeconds(int seconds)
{
    visibleSeconds_ = seconds;
    if (seconds < 0) {
        stopCountdown();
        close();
    }
}

void MacGamePopupView::startCountdown()
{
    timer_ = tessaly::Engine::current().scheduler().createTimer();
    timer_->start(tickMs, true, [this] { timerTick(); });
    timerTick();
}

void MacGamePopupView::stopCountdown()
{
    timer_.reset();
}

void MacGamePopupView::timerTick()
{
    if (visibleSeconds_ < 0) {
        stopCountdown();
        return;
    }
    if (type_ == MacGamePopupType::rebuy || type_ == MacGamePopupType::showCards)
        applyContent(visibleSeconds_);
    setVisibleSeconds(visibleSeconds_ - 1);
}

void MacGamePopupView::answer(void (MacGamePopupDelegate::*requirement)())
{
    if (!isShowing())
        return;
    if (del_)
        (del_->*requirement)();
    setVisibleSeconds(-1);
}

void MacGamePopupView::close()
{
    if (isShowing())
        hide();
}

} // namespace varnel
