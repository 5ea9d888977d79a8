#include "app/table/BettingView.h"

#include "app/controls/ButtonItem.h"
#include "app/controls/FadePicture.h"
#include "app/controls/ItemCanvas.h"
#include "app/controls/ReaderNotice.h"
#include "app/controls/PokerTextField.h"
#include "app/controls/SkinImages.h"
#include "app/controls/TextItem.h"
#include "app/controls/ViewAnimation.h"
#include "app/controls/ViewChanges.h"
#include "app/table/BetButtonItem.h"
#include "app/table/BettingControls.h"
#include "app/table/PokerSlider.h"
#include "app/table/SurfaceLayer.h"
#include "engine/account/UserManager.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/ThemedImages.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/BetManager.h"
#include "engine/table/TableManager.h"

#include <QEvent>
#include <QKeySequence>
#include <QPainter>
#include <QPointer>
#include <QShortcut>
#include <QValidator>

#include <algorithm>
#include <cmath>
#include <utility>

namespace varnel {

using tessaly::LocalizationKeys;

namespace {

// An amount is written with digits and its separators: a letter is refused
// as it is typed, and the field never reads a word the bet cannot take.
class NoLetters final : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        return std::any_of(input.cbegin(), input.cend(), [](QChar c) { return c.isLetter(); }) ? Invalid : Acceptable;
    }
};

std::optional<QPixmap> themed(std::optional<QString> (*name)())
{
    const std::optional<QString> resolved = name();
    return resolved ? SkinImages::named(*resolved) : std::nullopt;
}

void styleStepButton(ButtonItem* button, std::optional<QString> (*image)())
{
    button->setImage(themed(image));
    button->setAnimate(false);
}

} // namespace

// The field's focus going as it is deleted must reach nobody. The items go
// from a canvas still there (ItemGroup).
BettingView::~BettingView()
{
    for (const QPointer<QShortcut>& shortcut : shortcuts_)
        delete shortcut.data();
    amountTextField_->disconnect(this);
    delete amountTextField_;
}

BettingView::BettingView(ItemCanvas& canvas, QWidget& parent)
    : QObject(&parent)
    , ItemGroup(canvas)
    , host_(parent)
    , amountTextField_(new PokerTextField(false, false, 40, &parent))
    // Added in Tab order: the decisions after the field, then the amounts.
    , foldButton_(nullptr)
    , callButton_(nullptr)
    , betButton_(add(std::make_unique<BetButtonItem>()))
    , betButtonA_(nullptr)
    , betButtonB_(nullptr)
    , maxButton_(nullptr)
    , minusButton_(nullptr)
    , slider_(nullptr)
    , plusButton_(nullptr)
    , notSent_(nullptr)
    , readerNotice_(nullptr)
    , fade_(nullptr)
{
    callButton_ = add(std::make_unique<BetButtonItem>());
    foldButton_ = add(std::make_unique<BetButtonItem>());
    betButtonA_ = add(std::make_unique<BetButtonItem>());
    betButtonB_ = add(std::make_unique<BetButtonItem>());
    maxButton_ = add(std::make_unique<BetButtonItem>());
    minusButton_ = add(std::make_unique<ButtonItem>());
    slider_ = add(std::make_unique<PokerSlider>());
    plusButton_ = add(std::make_unique<ButtonItem>());
    notSent_ = add(std::make_unique<TextItem>(
        Qt::white, Qt::Alignment::fromInt(int(Qt::AlignCenter) | int(Qt::TextWordWrap))));
    readerNotice_ = add(std::make_unique<ReaderNotice>());
    for (PaintedItem* item : items())
        item->setZ(SurfaceLayer::bettingBar);
    // Over the presets' row, over the buttons it covers.
    notSent_->setZ(SurfaceLayer::bettingBar + 1);
    notSent_->setBox(QColor(150, 20, 20, 220), 6);
    // The surface's item for the fade is there before the first turn, and
    // before anything below that retakes it.
    fade_ = new FadePicture(canvas, SurfaceLayer::barFading,
                            {[this](bool shown) { setVisible(shown); }, [this] { return geometry(); },
                             [this] { return picture(); }},
                            this);
    connect(fade_, &FadePicture::drawnChanged, this, &BettingView::paintItems);

    addListener(tessaly::NotificationNames::languageChange, [this](const tessaly::Notification&) { localize(); });
    addListener(tessaly::NotificationNames::skinSettingChange, [this](const tessaly::Notification&) { themeChange(); });
    addListener(tessaly::NotificationNames::betValueChange, [this](const tessaly::Notification& n) {
        betValueChanged(n.object.value<tessaly::BetManager*>());
    });

    styleStepButton(minusButton_, &tessaly::ThemedImages::bottomBarMinusName);
    styleStepButton(plusButton_, &tessaly::ThemedImages::bottomBarPlusName);
    // Held down, they step on, as the slider's keys do.
    minusButton_->setAutoRepeat(true);
    plusButton_->setAutoRepeat(true);
    // At the player's turn the keyboard goes from the field to the bet, call
    // and fold, then the amounts, before anything else of the table.
    const PaintedItem* tabOrder[] = {betButton_, callButton_,  foldButton_, betButtonA_, betButtonB_,
                                     maxButton_, slider_,      minusButton_, plusButton_};
    for (PaintedItem* item : items())
        if (const auto at = std::find(std::begin(tabOrder), std::end(tabOrder), item); at != std::end(tabOrder))
            item->setTabPriority(int(at - std::end(tabOrder)));
    QWidget::setTabOrder(amountTextField_, &canvas);
    // A popup over the table keeps the shortcuts from the bar under it.
    connect(&canvas, &ItemCanvas::modalChanged, this, [this](bool modal) {
        enableShortcuts();
        if (!modal && std::exchange(focusAfterQuestion_, false) && active_ && isVisible())
            takeFocus();
    });

    foldButton_->setPressAction([this] { decide(foldButton_, &tessaly::BetManager::foldTapped); });
    callButton_->setPressAction([this] { decide(callButton_, &tessaly::BetManager::callAction); });
    betButton_->setPressAction([this] { decide(betButton_, &tessaly::BetManager::betAction); });
    // At a fixed-limit table max bets at once.
    maxButton_->setPressAction([this] {
        endEditing();
        decide(maxButton_, &tessaly::BetManager::maxTap);
    });
    plusButton_->setPressAction([this] {
        endEditing();
        if (showsOpenTurn())
            manager_->plusTapped();
    });
    minusButton_->setPressAction([this] {
        endEditing();
        if (showsOpenTurn())
            manager_->minusTapped();
    });
    betButtonA_->setPressAction([this] { presetATapped(); });
    betButtonB_->setPressAction([this] { presetBTapped(); });
    slider_->onValueChanged = [this](int value) { sliderChanged(value); };
    slider_->onStep = [this](int steps) { stepAmount(steps); };
    slider_->describeValue = [this] { return manager_ ? manager_->currentBetString() : QString(); };
    slider_->readerScale = [this] {
        const std::optional<BettingControls::SliderSteps> steps = sliderSteps();
        if (!steps || !manager_)
            return PokerSlider::ReaderScale{};
        return PokerSlider::ReaderScale{steps->toReader(steps->lower), steps->toReader(steps->upper),
                                        steps->toReader(manager_->currentBetValue()), steps->toReader(steps->step)};
    };
    slider_->setFromReader = [this](double amount) {
        const std::optional<BettingControls::SliderSteps> steps = sliderSteps();
        if (!steps || !manager_)
            return;
        endEditing();
        manager_->setCurrentBetValue(steps->fromReader(amount));
    };
    addShortcut(QKeySequence(Qt::ALT | Qt::Key_F), foldButton_);
    addShortcut(QKeySequence(Qt::ALT | Qt::Key_C), callButton_);
    addShortcut(QKeySequence(Qt::ALT | Qt::Key_R), betButton_);

    amountTextField_->setFont(tessaly::Fonts::customFont(18));
    amountTextField_->setObjectName(QStringLiteral("amount"));
    amountTextField_->setValidator(new NoLetters(amountTextField_));
    connect(amountTextField_, &QLineEdit::textChanged, this, &BettingView::typedAmountChanged);
    connect(amountTextField_, &QLineEdit::editingFinished, this, &BettingView::settleTypedAmount);
    amountTextField_->setOnReturn([this] { returnInAmount(); });
    amountTextField_->hide();
    host_.installEventFilter(this);

    localize();
    place();
}

PokerTextField* BettingView::amountTextField() const
{
    return amountTextField_;
}

FadePicture* BettingView::fade() const
{
    return fade_;
}

QList<PaintedItem*> BettingView::items() const
{
    return {betButton_, callButton_, foldButton_, betButtonA_, betButtonB_, maxButton_,
            minusButton_, slider_, plusButton_, notSent_};
}

void BettingView::addShortcut(const QKeySequence& keys, BetButtonItem* button)
{
    // Anywhere in the window, as long as the bar shows.
    button->setKeyBinding(keys);
    auto* shortcut = new QShortcut(keys, &host_);
    shortcut->setEnabled(false);
    shortcuts_ << shortcut;
    connect(shortcut, &QShortcut::activated, this, [this, button] {
        if (!canvas() || canvas()->isModal() || !button->isVisible())
            return;
        // A typed amount the bet button is off for ends its typing as Return
        // does: the amount the bar would bet is heard before a bet goes.
        if (button == betButton_ && !button->isEnabled() && !validTextAmount_ && amountTextField_->isVisible()) {
            returnInAmount();
            return;
        }
        if (button->isEnabled())
            button->press();
    });
}

void BettingView::enableShortcuts()
{
    const bool on = isVisible() && canvas() && !canvas()->isModal();
    for (const QPointer<QShortcut>& shortcut : shortcuts_)
        if (shortcut)
            shortcut->setEnabled(on);
}

std::shared_ptr<tessaly::ActiveTableModel> BettingView::table() const
{
    return tableID_ ? tessaly::TableManager::shared().activeTableWithId(*tableID_) : nullptr;
}

QWidget* BettingView::window() const
{
    return host_.window();
}

void BettingView::setupBetManager()
{
    manager_ = std::make_shared<tessaly::BetManager>();
    manager_->tableID = tableID_;
    // Also a fold confirmed after the question, which answers later.
    connect(manager_.get(), &tessaly::BetManager::decisionSent, this, &BettingView::showSent);
    connect(manager_.get(), &tessaly::BetManager::decisionNotSent, this, &BettingView::showNotSent);
    // A decision in doubt stays shown as sent: the line says what is known.
    connect(manager_.get(), &tessaly::BetManager::decisionInDoubt, this,
            [this] { tell(LocalizationKeys::actionMayNotHaveReached); });
    connect(manager_.get(), &tessaly::BetManager::decisionLost, this,
            [this] { tell(LocalizationKeys::actionDidNotReach); });
    connect(manager_.get(), &tessaly::BetManager::turnReopened, this, &BettingView::turnReopened);
    tessaly::UserManager::shared().betManagers.push_back(manager_);
}

void BettingView::decide(BetButtonItem* button, void (tessaly::BetManager::*action)(const tessaly::TurnToken&))
{
    if (!manager_ || sentTurn_ || !showsOpenTurn())
        return;
    pressed_ = button;
    // The decision names the turn the bar was drawn for; the bid road sends
    // nothing once that is not the player's open turn.
    (manager_.get()->*action)(*drawn_);
}

bool BettingView::showsOpenTurn()
{
    if (!manager_)
        return false;
    const std::optional<tessaly::TurnToken> open = manager_->openTurn();
    if (drawn_ && open == drawn_)
        return true;
    if (!drawn_)
        return false;
    const bool passed = !open || open->turn != drawn_->turn || !open->sameStreet(*drawn_);
    // Drawn anew for what the table holds now: nothing of the old turn is
    // sent, not even its amounts for a turn of the player's that followed.
    reloadState();
    if (passed)
        emit turnPassed();
    return false;
}

void BettingView::showSent()
{
    const tessaly::PlayerTurnChange* turn = manager_ ? manager_->turn() : nullptr;
    if (!turn)
        return;
    sentTurn_ = turn->serial;
    showItem(notSent_, false);
    // Sent from the field (Return): the keyboard goes on to the player's
    // own place rather than nowhere.
    const bool typing = amountTextField_->hasFocus();
    endEditing();
    if (typing && canvas())
        canvas()->focusHome();
    hoveredCell_ = nullptr;
    enableControls(false);
    for (BetButtonItem* button : decisionButtons())
        button->setLit(button == pressed_);
    retakeFade();
}

void BettingView::showNotSent()
{
    // Nothing went: the bar stays as live as before the press.
    pressed_ = nullptr;
    tell(LocalizationKeys::actionNotSent);
}

void BettingView::tell(std::function<QString()> text)
{
    const tessaly::PlayerTurnChange* turn = manager_ ? manager_->turn() : nullptr;
    if (!turn || !canvas())
        return;
    notSentTurn_ = turn->serial;
    noticeText_ = std::move(text);
    notSent_->setFont(tessaly::Fonts::customFont(fontSize_));
    notSent_->setText(noticeText_());
    showItem(notSent_, true);
    retakeFade();
}

void BettingView::clearSent()
{
    if (!sentTurn_)
        return;
    sentTurn_.reset();
    enableControls(true);
    if (pressed_)
        pressed_->setLit(false);
    pressed_ = nullptr;
}

void BettingView::enableControls(bool enabled)
{
    amountTextField_->setEnabled(enabled);
    if (!canvas())
        return;
    for (PaintedItem* item : items())
        item->setEnabled(enabled);
}

void BettingView::title(BetButtonItem* button, const QString& text)
{
    if (canvas())
        button->setTitle(text, Qt::white, fontSize_);
}

void BettingView::reloadState()
{
    if (!canvas())
        return;
    const auto model = table();
    const tessaly::PlayerTurnChange* turn = model ? model->playerTurn.get() : nullptr;
    // The decision sent stays on screen until the server's next turn.
    if (sentTurn_ && turn && turn->serial == *sentTurn_ && turn->played) {
        active_ = true;
        animateActive();
        return;
    }
    clearSent();
    drawn_.reset();
    // What did not go concerned that turn only.
    if (!turn || turn->serial != notSentTurn_) {
        notSentTurn_.reset();
        showItem(notSent_, false);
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
    if (active_ && manager_)
        drawn_ = manager_->openTurn();
    // The pointer is elsewhere when the bar shows again.
    if (!active_)
        setHoveredPoint(std::nullopt);
    // A fade that starts here takes its picture of the bar as it is now.
    const bool shown = isVisible();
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
    for (BetButtonItem* button : decisionButtons())
        button->setEnabled(true);
    minusButton_->setEnabled(true);
    plusButton_->setEnabled(true);
    // Each button is named before it shows: a reader hears of it as it
    // shows, and would hear a bare "button" for one not titled yet.
    title(callButton_, controls.callTitle);
    if (controls.betShown)
        title(betButton_, controls.betTitle);
    if (controls.maxShown)
        title(maxButton_, controls.maxTitle);
    if (controls.presetsShown) {
        title(betButtonA_, controls.presetATitle);
        title(betButtonB_, controls.presetBTitle);
        betButtonA_->setEnabled(controls.presetAEnabled);
        betButtonB_->setEnabled(controls.presetBEnabled);
    }
    showItem(callButton_, true);
    showItem(foldButton_, controls.foldShown);
    writing_ = true;
    slider_->setRange(0, 100);
    slider_->setValue(0);
    writing_ = false;
    active_ = true;
    animateActive();

    showItem(betButton_, controls.betShown);
    for (PaintedItem* control : std::initializer_list<PaintedItem*>{minusButton_, slider_, plusButton_})
        showItem(control, controls.amountShown);
    showAmount(controls.amountShown);
    showItem(betButtonA_, controls.presetsShown);
    showItem(betButtonB_, controls.presetsShown);
    showItem(maxButton_, controls.maxShown);
}

void BettingView::startTurn(QWidget* focused)
{
    // The field left focused on an earlier turn shows this turn's amount too.
    writing_ = true;
    amountTextField_->setText(manager_->currentBetAmountString());
    writing_ = false;
    validTextAmount_ = true;
    focusOnShow_ = false;
    focusAfterQuestion_ = false;
    if (typingElsewhere(focused))
        return;
    // A window that is not shown yet (a tournament's table opening with the
    // turn already there) gets the keyboard once it shows; a question over
    // the table keeps it until it goes (the field under it would take it
    // unseen, and a reader would hear it).
    focusOnShow_ = !window()->isVisible();
    focusAfterQuestion_ = !focusOnShow_ && canvas() && canvas()->isModal();
    if (!focusOnShow_ && !focusAfterQuestion_)
        takeFocus();
    retakeFade();
}

bool BettingView::typingElsewhere(QWidget* focused) const
{
    return focused && focused != amountTextField_ && focused->testAttribute(Qt::WA_InputMethodEnabled);
}

void BettingView::takeFocus()
{
    if (amountShown_) {
        amountTextField_->setFocus(Qt::OtherFocusReason);
        amountTextField_->selectAll();
    } else if (canvas()) {
        canvas()->setFocusedItem(callButton_);
        canvas()->setFocus(Qt::OtherFocusReason);
    }
}

bool BettingView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched == &host_)
        focusOnWindowShown();
    return QObject::eventFilter(watched, event);
}

void BettingView::focusOnWindowShown()
{
    if (!focusOnShow_ || !isVisible() || !window()->isVisible())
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
    if (active_ == isVisible())
        return;
    if (!active_)
        handFocusOn();
    if (active_)
        fade_->fadeIn(fadeMs);
    else
        fade_->fadeOut(fadeMs);
}

void BettingView::retakeFade()
{
    fade_->retake();
}

void BettingView::localize()
{
    using Keys = LocalizationKeys;
    title(foldButton_, Keys::fold());
    for (BetButtonItem* button : {foldButton_, callButton_, betButton_})
        button->setAccessibleDescription(
            Keys::readerShortcut().arg(button->keyBinding().toString(QKeySequence::NativeText)));
    amountTextField_->setAccessibleName(Keys::readerBetAmount());
    if (canvas()) {
        slider_->setAccessibleName(Keys::readerBetSlider());
        minusButton_->setAccessibleName(Keys::readerLowerBet());
        plusButton_->setAccessibleName(Keys::readerRaiseBet());
        if (notSentTurn_ && noticeText_)
            notSent_->setText(noticeText_());
    }
    // Switched during the player's turn: the bar's titles in the new words,
    // the amount he chose kept.
    const auto model = table();
    if (active_ && model && manager_) {
        const BettingControls controls = BettingControls::make(BettingControls::Inputs::read(*model, *manager_));
        if (controls.active) {
            title(callButton_, controls.callTitle);
            if (controls.maxShown)
                title(maxButton_, controls.maxTitle);
            if (controls.betShown)
                title(betButton_, controls.amountShown ? betTitle(*manager_) : controls.betTitle);
            if (controls.presetsShown) {
                title(betButtonA_, controls.presetATitle);
                title(betButtonB_, controls.presetBTitle);
            }
        }
    }
    retakeFade();
}

void BettingView::applyGameSize(MacGameSize size)
{
    fontSize_ = windowMetrics(size).labelSize;
    if (!canvas())
        return;
    amountTextField_->setFont(tessaly::Fonts::customFont(fontSize_));
    for (BetButtonItem* button : decisionButtons())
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
    if (!model || !showsOpenTurn())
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
    if (!model || !showsOpenTurn())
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
    if (showsOpenTurn())
        manager_->handleSliderMovedToPercentage(value);
}

std::optional<BettingControls::SliderSteps> BettingView::sliderSteps() const
{
    const auto model = table();
    return model ? BettingControls::SliderSteps::read(*model) : std::nullopt;
}

void BettingView::stepAmount(int steps)
{
    const std::optional<BettingControls::SliderSteps> scale = sliderSteps();
    if (!manager_ || !scale)
        return;
    endEditing();
    manager_->setCurrentBetValue(scale->moved(manager_->currentBetValue(), steps));
}

void BettingView::writeAmount(const QString& text)
{
    writing_ = true;
    amountTextField_->setText(text);
    writing_ = false;
}

// Every key leaves the field as typed, so that the player finishes typing
// and hears his keys as he typed them: the bet button reads and sends the
// amount the field reads where it can send that amount, and is off
// otherwise (what is on the way to a number, "", "0.", "1,", or a number
// below the smallest raise or above the largest) until typing ends
// (settleTypedAmount).
void BettingView::typedAmountChanged(const QString& text)
{
    if (writing_ || !manager_)
        return;
    const tessaly::BetManager::TypedBet typed = manager_->typedBet(text);
    const bool aboveLargest = typed.number && typed.amount && *typed.number > *typed.amount;
    if (typed.valid) {
        validTextAmount_ = *typed.valid && !aboveLargest;
        betButton_->setEnabled(validTextAmount_);
    }
    if (typed.amount && !aboveLargest)
        manager_->setCurrentBetValue(*typed.amount);
}

std::optional<BettingView::Rewrite> BettingView::rewriteOfTypedAmount() const
{
    if (!manager_)
        return std::nullopt;
    const tessaly::BetManager::TypedBet typed = manager_->typedBet(amountTextField_->text());
    if (!typed.valid || !typed.number)
        return std::nullopt;
    if (typed.amount && *typed.number > *typed.amount)
        return Rewrite{*typed.amount, Rewrite::toLargest};
    if (!*typed.valid && *typed.number < typed.limits.lower)
        return Rewrite{typed.limits.lower, Rewrite::toSmallest};
    return std::nullopt;
}

// Typing ends (Return, or the keyboard goes elsewhere): the field reads the
// amount the bet button sends, and the button is on. A number above the
// largest raise reads as that raise and one below the smallest as the
// smallest, and a reader hears that the amount changed and why (the field
// reads another amount than the player typed); a text that is no amount the
// bet can take reads as the amount the button already showed.
std::optional<BettingView::Rewrite> BettingView::settleTypedAmount()
{
    if (!manager_ || sentTurn_ || !manager_->turn())
        return std::nullopt;
    const tessaly::BetManager::TypedBet typed = manager_->typedBet(amountTextField_->text());
    if (!typed.valid)
        return std::nullopt;
    const std::optional<Rewrite> rewrite = rewriteOfTypedAmount();
    if (rewrite)
        manager_->setCurrentBetValue(rewrite->amount);
    writeAmount(manager_->currentBetAmountString());
    validTextAmount_ = true;
    betButton_->setEnabled(true);
    if (rewrite)
        readerNotice_->announce((rewrite->limit == Rewrite::toLargest ? LocalizationKeys::readerBetChangedToLargest()
                                                                      : LocalizationKeys::readerBetChangedToSmallest())
                                    .arg(manager_->currentBetString()));
    return rewrite;
}

// Return bets what the field reads. A field that read no amount the button
// sends first reads one, and sends nothing: the player sees and hears the
// amount before a bet goes.
void BettingView::returnInAmount()
{
    if (!validTextAmount_) {
        const std::optional<Rewrite> rewrite = settleTypedAmount();
        // Return sent nothing: the player is told why before the turn runs out.
        if (rewrite && validTextAmount_)
            tell([amount = manager_->currentBetString(), limit = rewrite->limit] {
                return (limit == Rewrite::toLargest ? LocalizationKeys::aboveLargestRaise()
                                                    : LocalizationKeys::belowSmallestRaise())
                    .replace(QStringLiteral("#amount"), amount);
            });
        return;
    }
    if (canvas() && betButton_->isVisible() && betButton_->isEnabled())
        betButton_->press();
}

void BettingView::betValueChanged(tessaly::BetManager* manager)
{
    if (!manager || manager->tableID != tableID_ || !canvas())
        return;
    title(betButton_, betTitle(*manager));
    writing_ = true;
    const int before = slider_->value();
    slider_->setValue(int(std::lround(std::clamp(manager->percentageBet(), 0.0, 100.0))));
    // A new amount within the same percent is news to a reader all the same.
    if (slider_->value() == before)
        slider_->valueChanged();
    if (const std::optional<BettingControls::SliderSteps> steps = sliderSteps())
        slider_->setPageSteps(steps->pageSteps());
    if (!amountTextField_->hasFocus()) {
        amountTextField_->setText(manager->currentBetAmountString());
        validTextAmount_ = true;
        betButton_->setEnabled(true);
    }
    writing_ = false;
    retakeFade();
}

QString BettingView::betTitle(const tessaly::BetManager& manager)
{
    const tessaly::PlayerTurnChange* turn = manager.turn();
    const QString verb = turn && turn->isCheck() ? LocalizationKeys::bet() : LocalizationKeys::raise();
    return verb + QLatin1Char('\n') + manager.currentBetString();
}

void BettingView::themeChange()
{
    if (!canvas())
        return;
    // The sent decision stays lit; the buttons read their images at each paint.
    for (BetButtonItem* button : decisionButtons())
        button->setLit(sentTurn_ && button == pressed_);
    hoveredCell_ = nullptr;
    styleStepButton(minusButton_, &tessaly::ThemedImages::bottomBarMinusName);
    styleStepButton(plusButton_, &tessaly::ThemedImages::bottomBarPlusName);
    retakeFade();
}

void BettingView::setHoveredPoint(std::optional<QPointF> point)
{
    // The sent decision's button stays lit whatever the pointer does.
    if (sentTurn_ || !canvas())
        return;
    BetButtonItem* found = nullptr;
    if (point) {
        for (BetButtonItem* button : decisionButtons())
            if (button->rect().contains(*point))
                found = button;
    }
    if (found == hoveredCell_)
        return;
    if (hoveredCell_)
        hoveredCell_->setLit(false);
    hoveredCell_ = found;
    if (found)
        found->setLit(true);
    retakeFade();
}

BetButtonItem* BettingView::hoveredCell() const
{
    if (hoveredCell_ || !canvas())
        return hoveredCell_;
    for (BetButtonItem* button : decisionButtons())
        if (canvas()->hoveredItem() == button)
            return button;
    return nullptr;
}

void BettingView::paintItems()
{
    const bool inPicture = fade_->isFadingIn();
    if (canvas())
        for (PaintedItem* item : items())
            item->setPainted(!inPicture);
}

void BettingView::setVisible(bool visible)
{
    const bool changed = visible != isVisible();
    ItemGroup::setVisible(visible);
    if (!canvas())
        return;
    showField();
    enableShortcuts();
    if (changed)
        emit visibleChanged(visible);
}

void BettingView::showItem(PaintedItem* item, bool shown)
{
    wanted_.insert(item, shown);
    if (canvas())
        item->setVisible(shown && isVisible());
}

void BettingView::showAmount(bool shown)
{
    amountShown_ = shown;
    if (canvas())
        showField();
}

void BettingView::setFieldCovered(bool covered)
{
    if (covered == fieldCovered_)
        return;
    fieldCovered_ = covered;
    if (canvas())
        showField();
}

void BettingView::showField()
{
    amountTextField_->setVisible(isVisible() && amountShown_ && !fieldCovered_);
}

void BettingView::handFocusOn()
{
    // Hiding the focused field would hand the keyboard to the window's next
    // control (the previous hand's button): the table surface takes it, as
    // it does when the bar's own item had it.
    QWidget* focused = window()->focusWidget();
    const bool inBar = focused == amountTextField_;
    if (!canvas() || !(inBar || (canvas()->hasFocus() && items().contains(canvas()->focusedItem()))))
        return;
    // The player's own place at the table, where there is one.
    if (canvas()->focusHome())
        return;
    // Straight to the first item past the fading bar, as a widget form's
    // focus goes past a group that hides: a reader hears the one place it
    // lands, not each of the bar's items as they go.
    const QList<PaintedItem*> bar = items();
    canvas()->setFocusedItem(canvas()->firstInTabOrder([&bar](PaintedItem* item) { return bar.contains(item); }));
    if (inBar)
        canvas()->setFocus(Qt::OtherFocusReason);
}

QPoint BettingView::onHost(const QPoint& onCanvas) const
{
    return canvas()->mapTo(&host_, onCanvas);
}

QPixmap BettingView::picture() const
{
    ++picturesTaken_;
    const qreal ratio = canvas() ? canvas()->devicePixelRatioF() : amountTextField_->devicePixelRatioF();
    QPixmap pixmap(geometry().size() * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    if (canvas()) {
        painter.translate(-geometry().topLeft());
        const QList<PaintedItem*> own = items();
        canvas()->paintItems(painter, [&own](const PaintedItem& item) {
            return std::find(own.begin(), own.end(), &item) != own.end();
        });
        painter.resetTransform();
    }
    if (amountShown_ && canvas())
        amountTextField_->render(&painter, amountTextField_->pos() - onHost(geometry().topLeft()));
    return pixmap;
}

void BettingView::place()
{
    if (!canvas())
        return;
    const BettingControls::Frames f = BettingControls::layout(geometry().size());
    const QPoint origin = geometry().topLeft();
    amountTextField_->setFixedHeight(std::max(1, qRound(f.amount.height())));
    placeView(amountTextField_, f.amount.toRect().translated(onHost(origin)));
    const auto at = [origin](const QRectF& frame) { return QRectF(frame.toRect()).translated(origin); };
    foldButton_->setRect(at(f.fold));
    callButton_->setRect(at(f.call));
    betButton_->setRect(at(f.bet));
    betButtonA_->setRect(at(f.presetA));
    betButtonB_->setRect(at(f.presetB));
    maxButton_->setRect(at(f.max));
    minusButton_->setRect(at(f.minus));
    slider_->setRect(at(f.slider));
    plusButton_->setRect(at(f.plus));
    // Over the presets' row, which the bar can best do without meanwhile.
    notSent_->setRect(at(QRectF(f.presetA.topLeft(), f.max.bottomRight())));
}

} // namespace varnel
