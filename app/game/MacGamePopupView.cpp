#include "app/game/MacGamePopupView.h"

#include "app/controls/Button.h"
#include "app/controls/LabelText.h"
#include "app/controls/PopupBackgroundView.h"
#include "app/controls/SkinImages.h"
#include "app/game/MacGamePopupDelegate.h"
#include "engine/account/UserManager.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/Scheduler.h"
#include "engine/lobby/LobbyEntryTexts.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableManager.h"

#include <QEvent>

namespace varnel {

namespace {

Button* makeButton(QWidget* parent, const std::optional<QPixmap>& background)
{
    auto* button = new Button(parent);
    button->setBgImage(background);
    button->setMinimumWidth(60);
    return button;
}

void setButtonTitle(Button* button, const QString& title)
{
    button->setTitle(title, Qt::white, 15, 18);
    button->setAccessibleName(title);
}

} // namespace

MacGamePopupView::MacGamePopupView(QSizeF popupSize, QWidget* parent)
    : OstrelPopup(popupSize, parent)
    , title_(new LabelText(containerView()))
    , descLabel_(new LabelText(containerView()))
    , buttonOne_(makeButton(containerView(), SkinImages::skinned(QStringLiteral("cta_side"))))
    , buttonTwo_(makeButton(containerView(), SkinImages::ctaMain()))
    , buttonThree_(makeButton(containerView(), SkinImages::ctaMain()))
{
    title_->setTextFormat(Qt::PlainText);
    title_->setAlignment(Qt::AlignCenter);
    title_->setMaximumNumberOfLines(2);
    // Both wrap within the box: a fee or a balance makes the lines longer
    // than its width, and an unwrapped line is cut at both ends.
    title_->setWordWrap(true);
    descLabel_->setTextFormat(Qt::PlainText);
    descLabel_->setAlignment(Qt::AlignCenter);
    descLabel_->setMaximumNumberOfLines(3);
    descLabel_->setWordWrap(true);
    buttonOne_->setActionHandler([this] { answer(&MacGamePopupDelegate::popupButtonOneTapped); });
    buttonTwo_->setActionHandler([this] { answer(&MacGamePopupDelegate::popupButtonTwoTapped); });
    buttonThree_->setActionHandler([this] { answer(&MacGamePopupDelegate::popupButtonThreeTapped); });
    buttonThree_->hide();
    // Escape closes the question unanswered, as a countdown that runs out.
    setEscapeHandler([this] { setVisibleSeconds(-1); });
    containerView()->installEventFilter(this);
}

MacGamePopupView::~MacGamePopupView() = default;

QList<Button*> MacGamePopupView::buttonRow() const
{
    QList<Button*> row{buttonOne_, buttonTwo_};
    if (content_.showsButtonThree)
        row << buttonThree_;
    return row;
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

void MacGamePopupView::present(QWidget* host, std::optional<qint64> tableID, MacGamePopupType type,
                               MacGamePopupDelegate* delegate, int seconds, bool withoutTimer)
{
    tableID_ = tableID;
    type_ = type;
    del_ = delegate;
    // A replaced question's countdown never reaches the new one.
    stopCountdown();
    applyContent(withoutTimer ? std::nullopt : std::optional<int>(seconds));
    // Sized before it shows, so that it grows in at its own size.
    resizeBox(content_.boxSize);
    OstrelPopup::show(host);
    layoutContent();
    scheduleRelayout();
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
    content_ = MacGamePopupContent::make(*type_, facts(), secondsLeft);
    title_->setText(content_.title);
    descLabel_->setText(content_.text);
    // Read out as the question it asks, without the countdown under it: a
    // name changing every second would be announced every second.
    const QString question = content_.title.section(u'\n', 0, 0);
    if (accessibleName() != question)
        setAccessibleName(question);
    // Each question sets its own font: the leave question's bold line does
    // not stay for the next one.
    QFont font = title_->font();
    font.setBold(content_.boldText);
    if (content_.boldText)
        font.setPointSizeF(13);
    descLabel_->setFont(content_.boldText ? font : title_->font());
    setButtonTitle(buttonOne_, content_.buttonOne);
    setButtonTitle(buttonTwo_, content_.buttonTwo);
    setButtonTitle(buttonThree_, content_.buttonThree);
    buttonThree_->setEnabled(content_.showsButtonThree);
    buttonThree_->setVisible(content_.showsButtonThree);
}

void MacGamePopupView::layoutContent()
{
    const QSizeF box = containerView()->size();
    const QList<Button*> row = buttonRow();
    const QRectF rowRect = MacGamePopupContent::buttonRow(box, int(row.size()));
    const qreal spacing = 10;
    const qreal width = (rowRect.width() - spacing * (row.size() - 1)) / row.size();
    for (qsizetype i = 0; i < row.size(); ++i)
        row.at(i)->setGeometry(
            QRectF(rowRect.left() + i * (width + spacing), rowRect.top(), width, rowRect.height()).toRect());
    const int titleWidth = int(box.width()) - 20;
    const int titleHeight = title_->heightForWidth(titleWidth) > 0 ? title_->heightForWidth(titleWidth)
                                                                    : title_->sizeHint().height();
    title_->setGeometry(10, 20, titleWidth, titleHeight);
    const int textWidth = std::max(0, int(box.width()) - 80);
    const int textHeight = descLabel_->heightForWidth(textWidth) > 0 ? descLabel_->heightForWidth(textWidth)
                                                                     : descLabel_->sizeHint().height();
    descLabel_->setGeometry(40, int((box.height() - textHeight) / 2), textWidth, textHeight);
    // Tab goes through the buttons left to right.
    for (qsizetype i = 1; i < row.size(); ++i)
        QWidget::setTabOrder(row.at(i - 1), row.at(i));
}

void MacGamePopupView::scheduleRelayout()
{
    // Labels whose fonts or texts changed with the question measure their
    // final height only after the box has been shown and polished: the box
    // lays itself out once more a moment later. A newer question replaces
    // the pending pass.
    relayout_ = tessaly::Engine::current().scheduler().createTimer();
    relayout_->start(relayoutDelayMs, false, [this] {
        if (!isShowing())
            return;
        containerView()->update();
        layoutContent();
        ++relayouts_;
    });
}

bool MacGamePopupView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == containerView() && event->type() == QEvent::Resize)
        layoutContent();
    return OstrelPopup::eventFilter(watched, event);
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
    if (type_ == MacGamePopupType::rebuy || type_ == MacGamePopupType::showCards) {
        applyContent(visibleSeconds_);
        layoutContent();
    }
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
