#include "app/table/BettingView.h"

#include "app/controls/DunmorButton.h"
#include "app/controls/FadePicture.h"
#include "app/controls/PokerTextField.h"
#include "app/controls/SkinImages.h"
#include "app/controls/ViewAnimation.h"
#include "app/controls/ViewChanges.h"
#include "app/table/BetButton.h"
#include "app/table/BettingControls.h"
#include "app/table/PokerSlider.h"
#include "engine/account/UserManager.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/ThemedImages.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/BetManager.h"
#include "engine/table/TableManager.h"

#include <QEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>

#include <cmath>
#include <utility>

namespace varnel {

using tessaly::LocalizationKeys;

namespace {

std::optional<QPixmap> themed(std::optional<QString> (*name)())
{
    const std::optional<QString> resolved = name();
    return resolved ? SkinImages::named(*resolved) : std::nullopt;
}

void styleStepButton(DunmorButton* button, std::optional<QString> (*image)())
{
    button->setBgImage(themed(image));
    button->setAnimate(false);
}

} // namespace

// The field loses its focus while QWidget's destructor hides the window,
// after this view is gone: what it would tell then must reach nobody.
BettingView::~BettingView()
{
    amountTextField_->disconnect(this);
}

BettingView::BettingView(QWidget* parent)
    : BaseView(parent)
    , amountTextField_(new PokerTextField(false, false, 40, this))
    , foldButton_(new BetButton(this))
    , callButton_(new BetButton(this))
    , betButton_(new BetButton(this))
    , betButtonA_(new BetButton(this))
    , betButtonB_(new BetButton(this))
    , maxButton_(new BetButton(this))
    , minusButton_(new DunmorButton(this))
    , slider_(new PokerSlider(this))
    , plusButton_(new DunmorButton(this))
{
    addListener(tessaly::NotificationNames::skinSettingChange, [this](const tessaly::Notification&) { themeChange(); });
    addListener(tessaly::NotificationNames::betValueChange, [this](const tessaly::Notification& n) {
        betValueChanged(n.object.value<tessaly::BetManager*>());
    });

    localize();
    foldButton_->setObjectName(QStringLiteral("fold"));
    callButton_->setObjectName(QStringLiteral("call"));
    betButton_->setObjectName(QStringLiteral("bet"));
    betButtonA_->setObjectName(QStringLiteral("presetA"));
    betButtonB_->setObjectName(QStringLiteral("presetB"));
    maxButton_->setObjectName(QStringLiteral("max"));

    styleStepButton(minusButton_, &tessaly::ThemedImages::bottomBarMinusName);
    styleStepButton(plusButton_, &tessaly::ThemedImages::bottomBarPlusName);
    minusButton_->setAccessibleName(QStringLiteral("Lower the bet"));
    plusButton_->setAccessibleName(QStringLiteral("Raise the bet"));
    minusButton_->setObjectName(QStringLiteral("minus"));
    plusButton_->setObjectName(QStringLiteral("plus"));

    connect(foldButton_, &QAbstractButton::clicked, this,
            [this] { decide(foldButton_, &tessaly::BetManager::foldTapped); });
    connect(callButton_, &QAbstractButton::clicked, this,
            [this] { decide(callButton_, &tessaly::BetManager::callAction); });
    connect(betButton_, &QAbstractButton::clicked, this,
            [this] { decide(betButton_, &tessaly::BetManager::betAction); });
    // At a fixed-limit table max bets at once.
    connect(maxButton_, &QAbstractButton::clicked, this, [this] {
        endEditing();
        decide(maxButton_, &tessaly::BetManager::maxTap);
    });
    connect(plusButton_, &QAbstractButton::clicked, this, [this] {
        endEditing();
        if (manager_)
            manager_->plusTapped();
    });
    connect(minusButton_, &QAbstractButton::clicked, this, [this] {
        endEditing();
        if (manager_)
            manager_->minusTapped();
    });
    connect(betButtonA_, &QAbstractButton::clicked, this, &BettingView::presetATapped);
    connect(betButtonB_, &QAbstractButton::clicked, this, &BettingView::presetBTapped);
    connect(slider_, &QSlider::valueChanged, this, &BettingView::sliderChanged);

    amountTextField_->setFont(tessaly::Fonts::customFont(18));
    amountTextField_->setAccessibleName(QStringLiteral("Bet amount"));
    amountTextField_->setObjectName(QStringLiteral("amount"));
    connect(amountTextField_, &QLineEdit::textChanged, this, &BettingView::typedAmountChanged);
    connect(amountTextField_, &QLineEdit::editingFinished, this, &BettingView::settleTypedAmount);
    amountTextField_->setOnReturn([this] { returnInAmount(); });

    notSent_ = new QLabel(this);
    notSent_->setObjectName(QStringLiteral("notSent"));
    notSent_->setTextFormat(Qt::PlainText);
    notSent_->setAlignment(Qt::AlignCenter);
    notSent_->setWordWrap(true);
    notSent_->setStyleSheet(QStringLiteral("QLabel { color: white; background-color: rgba(150, 20, 20, 220); "
                                           "border-radius: 6px; }"));
    notSent_->hide();

    // The plus button lies over the slider's end.
    plusButton_->raise();
    for (BetButton* button : {foldButton_, callButton_, betButton_, betButtonA_, betButtonB_, maxButton_})
        button->installEventFilter(this);
    setMouseTracking(true);
    setTabOrder(amountTextField_, betButton_);
    setTabOrder(betButton_, callButton_);
    setTabOrder(callButton_, foldButton_);
    place();
}

std::shared_ptr<tessaly::ActiveTableModel> BettingView::table() const
{
    return tableID_ ? tessaly::TableManager::shared().activeTableWithId(*tableID_) : nullptr;
}

void BettingView::setupBetManager()
{
    manager_ = std::make_shared<tessaly::BetManager>();
    manager_->tableID = tableID_;
    // Also a fold confirmed after the question, which answers later.
    connect(manager_.get(), &tessaly::BetManager::decisionSent, this, &BettingView::showSent);
    connect(manager_.get(), &tessaly::BetManager::decisionNotSent, this, &BettingView::showNotSent);
    connect(manager_.get(), &tessaly::BetManager::turnReopened, this, &BettingView::turnReopened);
    tessaly::UserManager::shared().betManagers.push_back(manager_);
}

void BettingView::decide(BetButton* button, void (tessaly::BetManager::*action)())
{
    if (!manager_ || sentTurn_)
        return;
    pressed_ = button;
    (manager_.get()->*action)();
}

void BettingView::showSent()
{
    const tessaly::PlayerTurnChange* turn = manager_ ? manager_->turn() : nullptr;
    if (!turn)
        return;
    sentTurn_ = turn;
    notSent_->hide();
    endEditing();
    hoveredCell_ = nullptr;
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        control->setEnabled(false);
    for (BetButton* button : findChildren<BetButton*>(Qt::FindDirectChildrenOnly))
        button->setHovered(button == pressed_);
    retakeFade();
}

void BettingView::showNotSent()
{
    const tessaly::PlayerTurnChange* turn = manager_ ? manager_->turn() : nullptr;
    if (!turn)
        return;
    // Nothing went: the bar stays as live as before the press.
    notSentTurn_ = turn;
    pressed_ = nullptr;
    const QString why = LocalizationKeys::actionNotSent();
    notSent_->setFont(tessaly::Fonts::customFont(fontSize_));
    notSent_->setText(why);
    notSent_->setAccessibleName(why);
    notSent_->show();
    notSent_->raise();
    retakeFade();
}

void BettingView::clearSent()
{
    if (!sentTurn_)
        return;
    sentTurn_ = nullptr;
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        control->setEnabled(true);
    if (pressed_)
        pressed_->setHovered(false);
    pressed_ = nullptr;
}

void BettingView::title(BetButton* button, const QString& text)
{
    button->setTitle(text, Qt::white, fontSize_);
    // A new text resets a button's shortcut to the text's mnemonic.
    if (button == foldButton_)
        button->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F));
    else if (button == callButton_)
        button->setShortcut(QKeySequence(Qt::ALT | Qt::Key_C));
    else if (button == betButton_)
        button->setShortcut(QKeySequence(Qt::ALT | Qt::Key_R));
}

void BettingView::reloadState()
{
    const auto model = table();
    // The decision sent stays on screen until the server's next turn.
    if (sentTurn_ && model && model->playerTurn.get() == sentTurn_ && model->playerTurn->played) {
        active_ = true;
        animateActive();
        return;
    }
    clearSent();
    // What did not go concerned that turn only.
    if (!model || model->playerTurn.get() != notSentTurn_) {
        notSentTurn_ = nullptr;
        notSent_->hide();
    }
    if (model && model->showBettingButtons() && manager_) {
        // Hiding a focused control hands the focus on: what had it comes first.
        const QPointer<QWidget> focused = window()->focusWidget();
        manager_->refresh();
        updateControls(*model);
        if (active_)
            startTurn(focused);
    }
    active_ = model && model->showBettingButtons();
    // The pointer is elsewhere when the bar shows again.
    if (!active_)
        setHoveredPoint(std::nullopt);
    // A fade that starts here takes its picture of the bar as it is now.
    const bool shown = !isHidden();
    animateActive();
    if (shown)
        retakeFade();
}

void BettingView::updateControls(const tessaly::ActiveTableModel& model)
{
    const BettingControls controls = BettingControls::make(BettingControls::Inputs::read(model, *manager_));
    if (!controls.active) {
        active_ = false;
        animateActive();
        return;
    }
    for (QAbstractButton* button : findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
        button->setEnabled(true);
    foldButton_->setVisible(controls.foldShown);
    writing_ = true;
    slider_->setRange(0, 100);
    slider_->setValue(0);
    writing_ = false;
    active_ = true;
    animateActive();

    title(callButton_, controls.callTitle);
    betButton_->setVisible(controls.betShown);
    if (controls.betShown)
        title(betButton_, controls.betTitle);
    for (QWidget* control : std::initializer_list<QWidget*>{minusButton_, slider_, amountTextField_, plusButton_})
        control->setVisible(controls.amountShown);
    betButtonA_->setVisible(controls.presetsShown);
    betButtonB_->setVisible(controls.presetsShown);
    maxButton_->setVisible(controls.maxShown);
    if (controls.maxShown)
        title(maxButton_, controls.maxTitle);
    if (controls.presetsShown) {
        title(betButtonA_, controls.presetATitle);
        title(betButtonB_, controls.presetBTitle);
        betButtonA_->setEnabled(controls.presetAEnabled);
        betButtonB_->setEnabled(controls.presetBEnabled);
    }
}

void BettingView::startTurn(QWidget* focused)
{
    // The field left focused on an earlier turn shows this turn's amount too.
    writing_ = true;
    amountTextField_->setText(manager_->currentBetAmountString());
    writing_ = false;
    validTextAmount_ = true;
    focusOnShow_ = false;
    if (typingElsewhere(focused))
        return;
    // A window that is not shown yet (a tournament's table opening with the
    // turn already there) gets the keyboard once it shows.
    focusOnShow_ = !window()->isVisible();
    if (!focusOnShow_)
        takeFocus();
    retakeFade();
}

bool BettingView::typingElsewhere(QWidget* focused) const
{
    return focused && !isAncestorOf(focused) && focused->testAttribute(Qt::WA_InputMethodEnabled);
}

void BettingView::takeFocus()
{
    if (amountTextField_->isVisibleTo(this)) {
        amountTextField_->setFocus(Qt::OtherFocusReason);
        amountTextField_->selectAll();
    } else {
        callButton_->setFocus(Qt::OtherFocusReason);
    }
}

void BettingView::showEvent(QShowEvent* event)
{
    BaseView::showEvent(event);
    if (!focusOnShow_ || !window()->isVisible())
        return;
    focusOnShow_ = false;
    // After the window's own showing, which hands out its first focus.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (active_ && !typingElsewhere(window()->focusWidget()))
                takeFocus();
        },
        Qt::QueuedConnection);
}

void BettingView::animateActive()
{
    // Shown or fading in already; hidden or fading out already.
    if (active_ == !isHidden())
        return;
    // A bar that is a window of its own has nothing behind it to fade over.
    if (!parentWidget()) {
        setVisible(active_);
        return;
    }
    fade_ = &FadePicture::of(this);
    if (active_)
        fade_->fadeIn(fadeMs);
    else
        fade_->fadeOut(fadeMs);
}

void BettingView::fadeOutOn(ItemCanvas* canvas, int z)
{
    FadePicture::of(this).fadeOutOn(canvas, z);
}

void BettingView::retakeFade()
{
    if (fade_)
        fade_->retake();
}

void BettingView::localize()
{
    title(foldButton_, LocalizationKeys::fold());
    retakeFade();
}

void BettingView::applyGameSize(MacGameSize size)
{
    fontSize_ = windowMetrics(size).labelSize;
    amountTextField_->setFont(tessaly::Fonts::customFont(fontSize_));
    for (BetButton* button : findChildren<BetButton*>(Qt::FindDirectChildrenOnly))
        title(button, button->text());
}

void BettingView::endEditing()
{
    if (amountTextField_->hasFocus())
        amountTextField_->clearFocus();
}

void BettingView::presetATapped()
{
    endEditing();
    const auto model = table();
    if (!model || !manager_)
        return;
    if (model->showBlindButtons())
        manager_->betTwoBigBlinds();
    else
        manager_->oneHalfTapped();
}

void BettingView::presetBTapped()
{
    endEditing();
    const auto model = table();
    if (!model || !manager_)
        return;
    if (model->showBlindButtons())
        manager_->betThreeBigBlinds();
    else if (model->isPotLimit())
        manager_->threeFoursTapped();
    else
        manager_->potTapped();
}

void BettingView::sliderChanged(int value)
{
    if (writing_ || !manager_)
        return;
    endEditing();
    manager_->handleSliderMovedToPercentage(value);
}

void BettingView::writeAmount(const QString& text)
{
    writing_ = true;
    amountTextField_->setText(text);
    writing_ = false;
}

// Every key leaves the field reading what the bet button reads and sends, or
// an amount it does not send at all (the button off). A number above the
// largest raise reads as that raise at once; one below the smallest raise,
// and what is on the way to a number ("", "0.", "1,"), stays as typed, so the
// player can go on typing, until typing ends (settleTypedAmount).
void BettingView::typedAmountChanged(const QString& text)
{
    const QString before = std::exchange(fieldText_, text);
    if (writing_ || !manager_)
        return;
    const tessaly::BetManager::TypedBet typed = manager_->typedBet(text);
    // The field reads the largest raise: a key that would not lower it is
    // refused, as the "." and the zeros of a "5.00" whose 5 was capped.
    if (text.size() > before.size() && readsLargestRaise(before)
        && (!typed.number || *typed.number >= typed.limits.upper)) {
        writeAmount(before);
        return;
    }
    if (typed.valid) {
        validTextAmount_ = *typed.valid;
        betButton_->setEnabled(*typed.valid);
    }
    if (!typed.amount)
        return;
    manager_->setCurrentBetValue(*typed.amount);
    if (typed.number && *typed.number > *typed.amount)
        writeAmount(manager_->currentBetAmountString());
}

bool BettingView::readsLargestRaise(const QString& text) const
{
    const tessaly::BetManager::TypedBet typed = manager_->typedBet(text);
    return typed.amount && *typed.amount == typed.limits.upper && text == manager_->currentBetAmountString();
}

// Typing ends (Return, or the keyboard goes elsewhere): the field reads the
// amount the bet button sends, and the button is on. A number below the
// smallest raise reads as that raise; a text that is no amount the bet can
// take reads as the amount the button already showed.
void BettingView::settleTypedAmount()
{
    if (!manager_ || sentTurn_ || !manager_->turn())
        return;
    const tessaly::BetManager::TypedBet typed = manager_->typedBet(amountTextField_->text());
    if (!typed.valid)
        return;
    if (!*typed.valid && typed.number && *typed.number < typed.limits.lower)
        manager_->setCurrentBetValue(typed.limits.lower);
    writeAmount(manager_->currentBetAmountString());
    validTextAmount_ = true;
    betButton_->setEnabled(true);
}

// Return bets what the field reads. A field that read no amount the button
// sends first reads one, and sends nothing: the player sees the amount
// before a bet goes.
void BettingView::returnInAmount()
{
    if (!validTextAmount_) {
        settleTypedAmount();
        return;
    }
    if (betButton_->isVisible() && betButton_->isEnabled())
        betButton_->click();
}

void BettingView::betValueChanged(tessaly::BetManager* manager)
{
    if (!manager || manager->tableID != tableID_)
        return;
    const tessaly::PlayerTurnChange* turn = manager->turn();
    const QString verb = turn && turn->isCheck() ? LocalizationKeys::bet() : LocalizationKeys::raise();
    title(betButton_, verb + QLatin1Char('\n') + manager->currentBetString());
    writing_ = true;
    slider_->setValue(int(std::lround(std::clamp(manager->percentageBet(), 0.0, 100.0))));
    if (!amountTextField_->hasFocus()) {
        amountTextField_->setText(manager->currentBetAmountString());
        validTextAmount_ = true;
        betButton_->setEnabled(true);
    }
    writing_ = false;
    retakeFade();
}

void BettingView::themeChange()
{
    for (BetButton* button : {foldButton_, callButton_, betButton_, betButtonA_, betButtonB_, maxButton_})
        button->setHovered(false);
    hoveredCell_ = nullptr;
    styleStepButton(minusButton_, &tessaly::ThemedImages::bottomBarMinusName);
    styleStepButton(plusButton_, &tessaly::ThemedImages::bottomBarPlusName);
    retakeFade();
}

void BettingView::setHoveredPoint(std::optional<QPointF> point)
{
    // The sent decision's button stays lit whatever the pointer does.
    if (sentTurn_)
        return;
    BetButton* found = nullptr;
    if (point) {
        for (BetButton* button : {callButton_, foldButton_, betButton_, betButtonA_, betButtonB_, maxButton_})
            if (QRectF(button->geometry()).contains(*point))
                found = button;
    }
    if (found == hoveredCell_)
        return;
    if (hoveredCell_)
        hoveredCell_->setHovered(false);
    hoveredCell_ = found;
    if (found)
        found->setHovered(true);
    retakeFade();
}

void BettingView::mouseMoveEvent(QMouseEvent* event)
{
    BaseView::mouseMoveEvent(event);
    setHoveredPoint(event->position());
}

void BettingView::leaveEvent(QEvent* event)
{
    BaseView::leaveEvent(event);
    setHoveredPoint(std::nullopt);
}

bool BettingView::eventFilter(QObject* watched, QEvent* event)
{
    // The buttons take the pointer's moves over them; the bar tells the hover.
    if (event->type() == QEvent::HoverMove || event->type() == QEvent::HoverEnter) {
        if (auto* widget = qobject_cast<QWidget*>(watched))
            setHoveredPoint(widget->mapToParent(static_cast<QHoverEvent*>(event)->position()));
    }
    return BaseView::eventFilter(watched, event);
}

void BettingView::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    place();
}

void BettingView::place()
{
    const BettingControls::Frames f = BettingControls::layout(size());
    placeView(foldButton_, f.fold.toRect());
    placeView(callButton_, f.call.toRect());
    placeView(betButton_, f.bet.toRect());
    placeView(betButtonA_, f.presetA.toRect());
    placeView(betButtonB_, f.presetB.toRect());
    placeView(maxButton_, f.max.toRect());
    amountTextField_->setFixedHeight(std::max(1, qRound(f.amount.height())));
    placeView(amountTextField_, f.amount.toRect());
    placeView(minusButton_, f.minus.toRect());
    placeView(slider_, f.slider.toRect());
    placeView(plusButton_, f.plus.toRect());
    // Over the presets' row, which the bar can best do without meanwhile.
    placeView(notSent_, QRectF(f.presetA.topLeft(), f.max.bottomRight()).toRect());
}

} // namespace varnel
