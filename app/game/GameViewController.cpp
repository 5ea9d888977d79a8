#include "app/game/GameViewController.h"

#include "app/controls/CoolEditableTextField.h"
#include "app/controls/DeferredWhileCovered.h"
#include "app/controls/DialogFactory.h"
#include "app/controls/PaintedItem.h"
#include "app/controls/PendingRequest.h"
#include "app/controls/TextItem.h"
#include "app/controls/OstrelAlertView.h"
#include "app/controls/PokerTextField.h"
#include "app/controls/SkinImages.h"
#include "app/controls/ViewChanges.h"
#include "app/game/MacGameContainerView.h"
#include "app/game/TableBuyChips.h"
#include "app/game/TableDealerPicture.h"
#include "app/game/TableDrawControls.h"
#include "app/game/TableEventRouter.h"
#include "app/game/TableJoin.h"
#include "app/game/TableQuestions.h"
#include "app/game/TableReplayerControls.h"
#include "app/game/TableAnnouncements.h"
#include "app/game/TableToasts.h"
#include "app/game/TableTurnClock.h"
#include "app/game/TableWindowChrome.h"
#include "app/table/BettingView.h"
#include "app/table/ChatView.h"
#include "app/table/HandView.h"
#include "app/table/PokerPlayerCell.h"
#include "app/controls/CanvasMessagePopup.h"
#include "app/controls/CanvasOverlay.h"
#include "app/table/SurfaceLayer.h"
#include "app/table/TableActionControls.h"
#include "app/table/WaitingListView.h"
#include "app/table/TableRequests.h"
#include "app/table/TableSideViews.h"
#include "engine/account/SpectatingTournament.h"
#include "engine/account/UserManager.h"
#include "engine/connection/AddonRebuyManager.h"
#include "engine/connection/ServerMsg.h"
#include "engine/connection/Socket.h"
#include "engine/dispatch/ServerMessageHandler.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/Logger.h"
#include "engine/foundation/NotificationNames.h"
#include "engine/foundation/ServerText.h"
#include "engine/foundation/Skin.h"
#include "engine/foundation/ThemedImages.h"
#include "engine/foundation/Variant2.h"
#include "engine/lobby/LobbyEntryTexts.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/GameStatus.h"
#include "engine/table/TableInfo.h"
#include "engine/table/TableManager.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QWidget>

#include <algorithm>

namespace varnel {

using tessaly::LocalizationKeys;
using tessaly::NotificationNames;

namespace {

const QString className = QStringLiteral("GameViewController");
constexpr double turnPassedSeconds = 2.5;

// An item of the surface placed in the window's coordinates, as the widgets
// beside it are.
void placeOnSurface(PaintedItem& item, const QWidget& surface, const QRectF& place)
{
    item.setRect(QRectF(place.toAlignedRect().translated(-surface.pos())));
}

// The table's name over the table; a name too long for the room left of the
// leave button is cut at its end, and read out whole.
void placeTableName(TextItem& label, const QWidget& surface, const tessaly::ActiveTableModel* model,
                    const QSizeF& window, MacGameSize size, qreal tableCentreX)
{
    const QString name = model && model->summary ? tessaly::isolatedServerText(model->summary->name()) : QString();
    // Measured before it is set: the cut depends on the room the whole name
    // would take.
    const QFontMetrics metrics(label.font());
    const QSize whole = metrics.size(0, name);
    const QRectF frame = tableNameFrame(window, size, tableCentreX, QSizeF(whole));
    label.setText(frame.width() < whole.width() ? metrics.elidedText(name, Qt::ElideRight, int(frame.width())) : name);
    label.setAccessibleName(tessaly::withoutIsolates(name));
    placeOnSurface(label, surface, frame);
}

} // namespace

GameViewController::GameViewController(qint64 tableID, QObject* parent)
    : BaseController(parent), currentTableID_(tableID), tableEvents_(std::make_unique<TableEventRouter>(*this)),
      turnClock_(std::make_unique<TableTurnClock>(*this)),
      drawControls_(std::make_unique<TableDrawControls>(*this)),
      questions_(std::make_unique<TableQuestions>(*this)),
      chrome_(std::make_unique<TableWindowChrome>(*this)),
      buyChips_(std::make_unique<TableBuyChips>(*this)),
      replayer_(std::make_unique<TableReplayerControls>(*this)),
      join_(std::make_unique<TableJoin>(*this)),
      dealer_(std::make_unique<TableDealerPicture>(*this)),
      toasts_(std::make_unique<TableToasts>(*this)),
      announcements_(std::make_unique<TableAnnouncements>(*this))
{
    tessaly::Socket::shared().addConnectionListener(this);
}

GameViewController::~GameViewController()
{
    // The alerts, kept by the base, go after this window's part: one still
    // shown lets the surface go modal no more, which must not reach here.
    QObject::disconnect(modalChanged_);
    join_->hideLoader();
    // The table-event router leaves the dispatcher by itself, even when the
    // engine is already gone.
    tessaly::Socket::shared().removeConnectionListener(this);
}

std::shared_ptr<tessaly::ActiveTableModel> GameViewController::table() const
{
    return tessaly::TableManager::shared().activeTableWithId(currentTableID_);
}

MacGameSize GameViewController::gameSize() const
{
    return gameContainerView_ ? gameContainerView_->gameSize() : MacGameSize::medium;
}

void GameViewController::setup()
{
    QWidget* root = view();
    gameContainerView_ = new MacGameContainerView(currentTableID_, root);
    gameContainerView_->setObjectName(QStringLiteral("tableSurface"));
    announcements_->attach(*gameContainerView_);
    // The window's alerts are painted over the table with everything else.
    alertManager().paintOn(gameContainerView_, SurfaceLayer::questions);
    whileCovered_ = new DeferredWhileCovered(root);
    actionControls_ =
        new TableActionControls(currentTableID_, root, *gameContainerView_, *gameContainerView_->preActions());
    auto* requests = new TableRequests(this);
    requests->watch(*actionControls_);
    // A press on the bar drawn for a turn that had passed sent nothing.
    connect(actionControls_->bettingView(), &BettingView::turnPassed, this,
            [this] { toasts_->show(LocalizationKeys::turnPassed(), turnPassedSeconds); });

    MacGameContainerView& surface = *gameContainerView_;
    // After an action, a time-out or a box going away the keyboard comes
    // back to the player's own seat, never to another player's.
    surface.setFocusHome([view = gameContainerView_]() -> PaintedItem* { return view->myPlayerCell(); });
    tableNameLabel_ = surface.add(std::make_unique<TextItem>(QColor(Qt::white), Qt::AlignCenter));
    // Its press action, opening the previous hand's replay, brings the
    // pointer and the keyboard to it (updateHandIDViews).
    previousHandIDView_ = surface.add(std::make_unique<HandView>());
    previousHandIDView_->setPositionIsLeft(true);
    currentHandIDView_ = surface.add(std::make_unique<HandView>());
    currentHandIDView_->setPositionIsLeft(false);
    // Each badge stays hidden until the table has its hand to show, the
    // current one's number or the previous one's id (updateHandIDViews, on
    // every refresh).
    previousHandIDView_->setVisible(false);
    currentHandIDView_->setVisible(false);
    handStrengthLabel_ = surface.add(std::make_unique<TextItem>(tessaly::Colors::accentText(), Qt::AlignCenter));
    handStrengthLabel_->setVisible(tessaly::Skin::shared().config().showsTableHandStrength());
    const std::initializer_list<PaintedItem*> texts{tableNameLabel_, previousHandIDView_, currentHandIDView_,
                                                    handStrengthLabel_};
    for (PaintedItem* item : texts)
        item->setZ(SurfaceLayer::windowTexts);
    prepareControls();
    root->installEventFilter(this);
    gameContainerView_->installEventFilter(this);
    // The seats are placed as the surface takes its size, which may come
    // after the window's own layout.
    connect(gameContainerView_, &MacGameContainerView::seatsPlaced, this, [this] { placeDetails(); });

    const auto model = table();
    if (!model) {
        // The shell opens a window only for a table it registered; a table
        // gone meanwhile closes the window instead of showing it empty.
        tessaly::debugPrintPretty(className, QStringLiteral("No open table %1: closing its window").arg(currentTableID_));
        closeTable();
        return;
    }
    sideViews_ = new TableSideViews(currentTableID_, *gameContainerView_, root, this);
    requests->watch(*sideViews_);
    sideViews_->onNotesChanged = [this] { gameContainerView_->updateSeats(); };
    presentPlayerNote = [this](qint64 playerID) { sideViews_->showPlayerNote(playerID); };
    sideViews_->turnOpen = [this] { return holdsOpenTurn(); };

    // A table's own reload (a rock, a donated pot) names its message; one
    // that names none (a setting changed) is every window's.
    addListener(NotificationNames::reloadActiveTable, [this](const tessaly::Notification& notification) {
        if (notification.object.metaType() == QMetaType::fromType<tessaly::ServerMsg>() &&
            notification.object.value<tessaly::ServerMsg>().IdTable != currentTableID_)
            return;
        reloadTable();
    });
    addListener(NotificationNames::wrongTablePassword, [this](const tessaly::Notification& notification) {
        bool isNumber = false;
        const qint64 tableID = notification.object.toLongLong(&isNumber);
        if (isNumber && notification.object.isValid() && tableID == currentTableID_)
            join_->askPassword();
    });
    // A refusal answers the seat asked for: its box says why, and no "no
    // answer" follows it.
    addListener(NotificationNames::hideLoader, [this](const tessaly::Notification& notification) {
        bool isNumber = false;
        const qint64 tableID = notification.object.toLongLong(&isNumber);
        if (isNumber && notification.object.isValid() && tableID == currentTableID_)
            seatAnswered();
    });
    addListener(NotificationNames::skinSettingChange, [this](const tessaly::Notification&) { updateTheme(); });
    addTableEventListeners();
    tessaly::ServerMessageHandler::shared().addGameListener(tableEvents_.get());

    dealer_->update();
    applySizeFonts();
    layoutView();
    reloadTableControls();
    if (model->info)
        reloadTable();
    // An add-on offered before the window opened is asked now.
    if (const auto offer = tessaly::AddonRebuyManager::shared().getForTableID(currentTableID_))
        tableEvents_->addOnOffered(*offer);
}

void GameViewController::resignTextFields()
{
    // A click on the table, or the window's first showing, takes the
    // keyboard from the chat's input and the bet amount, so that the
    // betting bar's shortcuts reach the bar.
    QWidget* fields[] = {sideViews_ && sideViews_->chatView() ? sideViews_->chatView()->typeHereTF() : nullptr,
                         actionControls_->bettingView()->amountTextField()};
    QWidget* focused = QApplication::focusWidget();
    for (QWidget* field : fields)
        if (field && focused && (focused == field || field->isAncestorOf(focused)))
            focused->clearFocus();
}

bool GameViewController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == gameContainerView_ && event->type() == QEvent::MouseButtonPress) {
        // The chat's list and scroll bar are held, not pressed: the player
        // scrolls them and goes on typing.
        const PaintedItem* held = gameContainerView_->pointerItemAt(static_cast<QMouseEvent*>(event)->position());
        if (!held || held->isLive())
            resignTextFields();
    }
    if (isViewLoaded() && watched == view()) {
        if (event->type() == QEvent::Resize)
            layoutView();
        else if (event->type() == QEvent::Show && !appeared_)
            viewDidAppear();
    }
    return BaseController::eventFilter(watched, event);
}

void GameViewController::viewDidAppear()
{
    appeared_ = true;
    resignTextFields();
    const auto model = table();
    if (!model || closing_)
        return;
    if (!model->info)
        join_->join(*model);
    if (model->summary)
        gameContainerView_->updateSeatVisibility(model->summary->tableSeats());
}

void GameViewController::reloadControls(ControlsParts parts)
{
    // A covered window reads every control when it shows again.
    if (whileCovered_ && whileCovered_->defer(0, [this] { reloadTableControls(); }))
        return;
    const auto model = table();
    if (!model)
        return;
    if (parts == everyControl)
        ++controlsReloads_;
    if (parts & ControlsPart::turn) {
        // Before the bar: a turn opening under the note popup finds the
        // table free of it and takes the keyboard.
        if (sideViews_)
            sideViews_->turnChanged();
        actionControls_->refreshTurn();
    }
    if (parts & ControlsPart::panels)
        actionControls_->refreshPanels();
    if (parts & ControlsPart::pot)
        reloadPotLabel(*model);
    if (parts & ControlsPart::labels) {
        MacGameContainerView* surface = gameContainerView_;
        surface->tableTextDetailLabel()->setVisible(model->isDrawCardGame());
        if (model->summary)
            surface->setBlindsLine(tessaly::LobbyEntryTexts(*model->summary).generateTableInfoLabel());
    }
    if (parts & ControlsPart::window) {
        chrome_->refreshWindowControls(*model);
        chrome_->updateBottomButtons();
    }
    if (parts & ControlsPart::panels)
        layoutView();
}

void GameViewController::reloadPotLabel(const tessaly::ActiveTableModel& model)
{
    const bool showdown = model.summary && model.summary->gameStatus &&
                          model.summary->gameStatus->newStatus == tessaly::GameStatusType::Showdown;
    gameContainerView_->updatePotAmountLabel();
    gameContainerView_->potAmountLabel()->setVisible(model.showTotalPotAmountOnTable() && !showdown);
}

void GameViewController::updateGameSize(MacGameSize size)
{
    if (!gameContainerView_ || gameContainerView_->gameSize() == size)
        return;
    gameContainerView_->setGameSize(size);
    applySizeFonts();
    // Titles fitted for the old class would stay until the table's next event.
    if (const auto model = table())
        chrome_->updateStatusTitles(*model);
    actionControls_->applyGameSize(size);
    layoutView();
    QPointer<GameViewController> self(this);
    // The seats go with the surface.
    QPointer<MacGameContainerView> surface(gameContainerView_);
    for (PokerPlayerCell* cell : gameContainerView_->playerCells()) {
        cell->onClick = [self, surface, cell] {
            if (self && surface)
                self->didSelectPlayerCellWithTag(cell->tag());
        };
    }
}

void GameViewController::applySizeFonts()
{
    const qreal label = windowMetrics(gameSize()).labelSize;
    handStrengthLabel_->setFont(tessaly::Fonts::customBoldFont(label));
    tableNameLabel_->setFont(tessaly::Fonts::customFont(label));
    currentHandIDView_->setFont(tessaly::Fonts::customFont(label));
    previousHandIDView_->setFont(tessaly::Fonts::customFont(label));
}

void GameViewController::layoutView()
{
    if (!gameContainerView_)
        return;
    QWidget* root = view();
    const QRect whole = root->rect();
    placeView(gameContainerView_, whole);
    const QRectF table = gameContainerView_->tableRect();
    const GameWindowMetrics metrics = windowMetrics(gameSize());

    placeTableName(*tableNameLabel_, *gameContainerView_, this->table().get(), whole.size(), gameSize(),
                   table.center().x());
    chrome_->layoutControls();
    placeHandStrength();
    // The badges keep to the chat's top and the betting bar's top.
    const qreal chatTop = whole.height() - 10 - metrics.chatHeight;
    placeOnSurface(*previousHandIDView_, *gameContainerView_, QRectF(8, chatTop - 10 - 40, 160, 40));
    const qreal barTop = whole.height() - 8 - metrics.bettingBar.height();
    qreal handBottom = barTop - 20;
    // In the smaller windows the waiting list's corner reaches above the bar:
    // the number keeps above the list, opened or not, as it opens in place.
    if (actionControls_->waitingList()->isVisible())
        handBottom = std::min(handBottom, TableActionControls::waitingListFrame(whole.size(), true).top() - 4);
    placeOnSurface(*currentHandIDView_, *gameContainerView_,
                   QRectF(whole.width() - 8 - 160, handBottom - 40, 160, 40));
    actionControls_->layout(gameSize());
    if (sideViews_) {
        sideViews_->layout(whole, gameSize());
        gameContainerView_->setPanelKeepOut(
            TableSideViews::chatRect(whole, gameSize()).translated(-gameContainerView_->pos()));
    }
    placeDetails();
}

void GameViewController::placeDetails()
{
    if (!gameContainerView_ || !chrome_)
        return;
    // All in the window: the surface spans it from its corner.
    const QPointF corner = gameContainerView_->pos();
    QList<QRectF> keepOut;
    for (const QRectF& reach : gameContainerView_->seatsReach())
        keepOut << reach.translated(corner);
    for (const PaintedItem* item : std::initializer_list<const PaintedItem*>{
             chrome_->backOrSitoutBtn(), chrome_->leaveSeatButton(), tableNameLabel_})
        if (item && item->isVisible())
            keepOut << item->rect().translated(corner);
    actionControls_->setDetailsKeepOut(keepOut);
}

void GameViewController::setHandStrength(const QString& text)
{
    handStrengthLabel_->setText(text);
    placeHandStrength();
}

void GameViewController::placeHandStrength()
{
    if (!gameContainerView_)
        return;
    const qreal middle = view()->rect().width() / 2.0;
    const qreal tableBottom = gameContainerView_->tableRect().bottom();
    const QSizeF strength = handStrengthLabel_->naturalSize();
    placeOnSurface(*handStrengthLabel_, *gameContainerView_,
                   QRectF(middle - strength.width() / 2.0, tableBottom - 18, strength.width(), strength.height()));
}

void GameViewController::updateTheme()
{
    gameContainerView_->updateTheme();
    // The seats too: a new card back, or a note or colour saved at another
    // table, shows now rather than at the table's next event.
    gameContainerView_->updateSeats();
    chrome_->buyChipsBtn()->setImage(SkinImages::pixmap(tessaly::ThemedImages::buyChips()));
}

void GameViewController::localize()
{
    chrome_->localize();
    // The side buttons' titles are their names to a screen reader: renamed
    // now, even in a covered window whose controls wait for its next paint.
    if (const auto model = table())
        chrome_->updateStatusTitles(*model);
    reloadTableControls();
    gameContainerView_->updateSeats();
    if (overlay_)
        overlay_->localize();
    join_->localize();
}

bool GameViewController::isUserSeated() const
{
    // A replay may show the player in his recorded seat; he sits nowhere.
    const auto model = table();
    return model && !model->isReplayerTable() && model->imPlaying();
}

bool GameViewController::holdsOpenTurn() const
{
    const auto model = table();
    return model && model->showBettingButtons();
}

QList<QRect> GameViewController::barsOnScreen() const
{
    QList<QRect> bars;
    const auto onScreen = [&bars](const QWidget* canvas, const QRect& place) {
        if (canvas && !place.isEmpty())
            bars << QRect(canvas->mapToGlobal(place.topLeft()), place.size());
    };
    if (actionControls_) {
        // Its buttons and slider, placed whether the bar shows or not.
        QRectF bar;
        const QList<PaintedItem*> items = actionControls_->bettingView()->items();
        for (const PaintedItem* item : items)
            bar |= item->rect();
        onScreen(actionControls_->bettingView()->canvas(), bar.toAlignedRect());
    }
    if (chrome_)
        for (const PaintedItem* button : {chrome_->leaveBtn(), chrome_->backOrSitoutBtn(), chrome_->leaveSeatButton()})
            if (button && button->isVisible())
                onScreen(button->canvas(), button->rect().toAlignedRect());
    return bars;
}

void GameViewController::requestLeaveTable()
{
    if (closing_)
        return;
    if (!isUserSeated()) {
        closeTable();
        return;
    }
    // Asked in the window's question popup, in place of any question it
    // shows: a show-cards or rebuy countdown ends there unanswered.
    questions_->presentQuestion(MacGamePopupType::leaveTable, 0, true);
}

void GameViewController::closeTable()
{
    if (closing_)
        return;
    closing_ = true;
    join_->hideLoader();
    if (const auto model = table()) {
        if (model->isTournament() && model->summary)
            tessaly::UserManager::shared().removeSpectatingTournamentObject({model->summary->id, currentTableID_});
        // Forgets the table's betting and turn state before the leave
        // request drops it from the open tables.
        tessaly::TableManager::shared().removeActiveTableWithID(currentTableID_);
        tessaly::TableManager::shared().leaveTable(currentTableID_, false);
    }
    // The window may be gone by then: the delayed close holds the controller
    // weakly.
    QPointer<GameViewController> self(this);
    tessaly::Engine::current().scheduler().singleShot(closeDelayMs, this, [self] {
        if (self)
            self->finishClose();
    });
}

void GameViewController::finishClose()
{
    tessaly::ServerMessageHandler::shared().removeGameListener(tableEvents_.get());
    if (isViewLoaded() && view()->window() != view())
        view()->window()->close();
}

void GameViewController::putOverlay(std::function<QString()> message, bool autoHide, const QString& detail)
{
    if (!gameContainerView_)
        return;
    if (!overlay_) {
        overlay_ = std::make_unique<CanvasOverlay>(*gameContainerView_, SurfaceLayer::connectionOverlay);
        connect(overlay_.get(), &CanvasOverlay::shownChanged, this, [this] { coverTextFields(); });
    }
    overlay_->present(std::move(message), autoHide, detail);
}

void GameViewController::takeOverlay(bool animated)
{
    if (overlay_)
        overlay_->dismiss(animated);
}

void GameViewController::connectionStatusDidChange(tessaly::ConnectionStatus status)
{
    using S = tessaly::ConnectionStatus;
    if (status == S::disconnected || status == S::noInternet)
        join_->hideLoader();
    if (isViewLoaded())
        showConnectionStatus(status);
}

} // namespace varnel
