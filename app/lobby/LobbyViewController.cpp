/*
 * Runs the lobby screen: it builds the views, lays them out by hand and keeps list, selection and
 * side panels in step. Tab clicks pass through selectGameModel, which empties the list and asks
 * the server for another; lists and live updates come back as notifications and reach the model
 * directly or through the sorting object. A row picked in the table becomes selectedTableId_, and
 * that id, not the row, is what survives a model reset. PokerFilters holds the current tab and the
 * search text, so both must be written there before the handlers that read them run. Much of the
 * code needs setup to have made tableView_ first.
 */
#include "app/lobby/LobbyViewController.h"

#include "app/controls/BaseView.h"
#include "app/controls/Button.h"
#include "app/controls/ClickThroughtLabel.h"
#include "app/controls/ClickableAspectImage.h"
#include "app/controls/DunmorTextField.h"
#include "app/controls/FittingImage.h"
#include "app/controls/GameModeButton.h"
#include "app/controls/LabelText.h"
#include "app/controls/PokerTextField.h"
#include "app/controls/PopupButton.h"
#include "app/controls/SkinImages.h"
#include "app/controls/ViewLayer.h"
#include "app/lobby/LobbyCellContentView.h"
#include "app/lobby/LobbyCurrencyView.h"
#include "app/lobby/LobbyFooterView.h"
#include "app/lobby/LobbyGameSettingsView.h"
#include "app/lobby/LobbyChatView.h"
#include "app/lobby/LobbyListModel.h"
#include "app/lobby/LobbyListSorting.h"
#include "app/lobby/LobbyRequests.h"
#include "app/lobby/LobbyPreviewTableView.h"
#include "app/lobby/LobbyPreviewTournamentView.h"
#include "app/lobby/LobbyProfileView.h"
#include "app/lobby/LobbySectionContainerView.h"
#include "app/lobby/LobbySidePanels.h"
#include "app/lobby/LobbyStatusFooterView.h"
#include "app/lobby/LobbyTableOpener.h"
#include "app/lobby/LobbyTableView.h"
#include "engine/account/UserManager.h"
#include "engine/connection/Socket.h"
#include "engine/dispatch/BusObjects.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/Logger.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/Scheduler.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/Skin.h"
#include "engine/lobby/Filters.h"
#include "engine/lobby/LiveLobbyRing.h"
#include "engine/lobby/LiveLobbyRingSelected.h"
#include "engine/lobby/LobbyList.h"
#include "engine/lobby/LobbySorter.h"
#include "engine/lobby/PokerFilters.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/HandReplayData.h"
#include "engine/table/TableManager.h"

#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QTableView>

#include <utility>

namespace varnel {

using tessaly::FilterType;
using tessaly::LobbyGameModel;
using tessaly::NotificationNames;
using tessaly::PokerFilters;
using tessaly::TableManager;

namespace {

// Period of the repeating timer started in setup, whose tick runs updateTimer.
constexpr int clockMs = 1000;

// Tags 0 to 2 have their own case; 3 and anything else fall to the last title. The same numbers
// index tabHidden and go into lobbyGameModelFrom, so the three must keep one order.
QString tabTitleKey(int tag)
{
    switch (tag) {
    case 0: return QStringLiteral("BUTTON.RINGGAMES");
    case 1: return QStringLiteral("BUTTON.SITNGO");
    case 2: return QStringLiteral("LABEL.TOURNAMENT");
    default: return QStringLiteral("BUTTON.SPINNGO");
    }
}

// An index outside 0 to 3 counts as hidden, so gameModeButtonSize gives it no width.
bool tabHidden(int index)
{
    const auto& config = tessaly::Skin::shared().config();
    switch (index) {
    case 0: return config.hideRing;
    case 1: return config.hideSNG;
    case 2: return config.hideTourneys;
    case 3: return config.hideSpinNGo;
    default: return true;
    }
}

} // namespace

// The model is a QObject child of the controller, while the opener and the sorting are unique_ptr
// members that use it. Members are destroyed before QObject deletes its children, so both helpers
// are gone by the time the model is.
LobbyViewController::LobbyViewController(QObject* parent)
    : BaseController(parent), model_(new LobbyListModel(this)),
      tableOpener_(std::make_unique<LobbyTableOpener>(windows_, *model_, *this)),
      sorting_(std::make_unique<LobbyListSorting>(*model_, *this))
{
}

LobbyViewController::~LobbyViewController()
{
    tessaly::debugPrintPretty(this, QStringLiteral("Deinit."));
}

// Hands out a reference to the model's own list, not a snapshot: a caller that needs the entries
// past the next reload has to copy them.
const tessaly::LobbyTableList& LobbyViewController::loadedDataSource() const
{
    return model_->entries();
}

const tessaly::LobbyTableList& LobbyViewController::filteredTables() const
{
    return model_->filteredTables();
}

QWidget* LobbyViewController::loadView()
{
    auto* view = new BaseView;
    view->setObjectName(QStringLiteral("lobbyView"));
    const auto& config = tessaly::Skin::shared().config();
    view->setBackgroundColor(config.hasWhiteDesign ? config.colors.inactiveTextColor : config.colors.navigationSolid);
    view->resize(1024, 750);
    // Resizing, showing and clicks on the view reach the controller through this filter alone. The
    // resize above comes before it is installed, so setup does the first layout itself.
    view->installEventFilter(this);
    return view;
}

// The order matters: the table view must exist before the sorting, the selection signal and the
// layout can use it, and the banner before the side panels that receive it.
void LobbyViewController::setup()
{
    QWidget* root = view();
    logoView_ = new AspectFitImage(SkinImages::skinned(QStringLiteral("lobby_logo")), root);
    logoView_->setObjectName(QStringLiteral("lobbyLogo"));

    gameButtonContainerView_ = new BaseView(root);
    buildTabs();

    // The model and the table's header both take the game model from PokerFilters, as they do
    // again in showGameModel. Changing one without the other would leave the header on another
    // tab's mode than the rows.
    model_->setGameModel(PokerFilters::shared().selectedGameModel());
    tableView_ = new LobbyTableView(model_, root);
    sorting_->setTableView(tableView_);
    tableView_->setSelectionDelegate(this);
    tableView_->headerView()->setOnSelectFilter([this](int tag) { sorting_->didSelectFilter(tag); });
    tableView_->headerView()->setGameMode(PokerFilters::shared().selectedGameModel());
    // Clicks and selectRow both arrive here. The guard keeps restoreSelection out: without it, a
    // reset whose list lacks the selected entry would wipe selectedTableId_, and the entry could
    // not be selected again when it returns.
    connect(tableView_->table()->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (restoringSelection_)
            return;
        const QModelIndexList rows = tableView_->table()->selectionModel()->selectedRows();
        const auto entry = rows.isEmpty() ? nullptr : model_->entryAt(rows.first().row());
        selectionDidChange(entry ? std::optional<qint64>(entry->id) : std::nullopt);
    });
    // A new list clears the view's selection; the selected table is found
    // again by its id.
    connect(model_, &QAbstractItemModel::modelReset, this, &LobbyViewController::restoreSelection);

    buildFilters();
    buildSearch();

    topRightBanner_ = new ClickableAspectImage(std::nullopt, root);
    topRightBanner_->setObjectName(QStringLiteral("topRightBanner"));
    ViewLayer::setCornerRadius(topRightBanner_, 8);
    sidePanels_ = new LobbySidePanels(topRightBanner_, root);
    // The currency switch lies within the banner's room, over it: the
    // banner, made later, would take its clicks.
    if (currencyView_)
        currencyView_->raise();
    // The same widget under two names: layoutViews moves the whole column through
    // rightHandSection_, while the panels are addressed through sidePanels_.
    rightHandSection_ = sidePanels_;
    LobbySectionContainerView* section = sidePanels_->segmentContainerView();
    auto* requests = new LobbyRequests(this);
    requests->watch(*section);
    if (LobbyChatView* chat = sidePanels_->chatView())
        requests->watch(*chat);
    // Callbacks that hold weakSelf do nothing if a view fires them after the controller has gone.
    // Capture it likewise in a callback that may outlive this object.
    QPointer<LobbyViewController> weakSelf(this);
    section->previewRing()->setOnJoinPokerWithTableID([this](qint64 id) { tableOpener_->joinRingTable(id); });
    section->previewRing()->setOnOpenPokerWithTableID([this](qint64 id) { tableOpener_->openRingTable(id); });
    section->previewTournament()->setOnOpenTable([weakSelf](qint64 id) {
        if (weakSelf)
            weakSelf->tableOpener_->openTournamentLobby(id);
    });
    // The logout question covers the lobby's whole view, not the panel's
    // column.
    sidePanels_->profileView()->setOnLogoutTapped([weakSelf] {
        if (weakSelf && weakSelf->windows_.askLogout)
            weakSelf->windows_.askLogout(weakSelf->view());
    });
    // onRegister is handed on, not called here: it runs only if the owner's question runs it. With
    // no askRegistration set, the request ends here and nothing is registered.
    section->previewTournament()->setOnAskRegistration(
        [weakSelf](const tessaly::LobbyTablePtr& entry, std::function<void()> onRegister) {
            if (weakSelf && weakSelf->windows_.askRegistration)
                weakSelf->windows_.askRegistration(entry, weakSelf->view()->window(), std::move(onRegister));
        });
    sidePanels_->profileView()->rankButton()->setActionHandler([weakSelf] {
        if (weakSelf)
            weakSelf->rankTapped();
    });
    // The footer stays null without links, so its users must check. layoutViews reads the same
    // flag to decide how much room to leave at the bottom.
    if (tessaly::Skin::shared().config().hasLobbyLinks)
        footer_ = new LobbyFooterView(root);

    // These listeners are added after the views are built because their handlers use the table
    // view without checking for it in several places. A new list and changed filters share one
    // handler, reloadGameData, which takes no data from the notification.
    addListener(NotificationNames::searchTextChange, &LobbyViewController::handleSearchChange);
    addListener(NotificationNames::serverExlusionResponse, &LobbyViewController::handleServerResponseToExclusion);
    addListener(NotificationNames::lobbyTablesRecieved, &LobbyViewController::reloadGameData);
    addListener(NotificationNames::goToTournamentTable, [this](const tessaly::Notification& notification) { tableOpener_->goToTournament(notification); });
    addListener(NotificationNames::liveLobbyRing, &LobbyViewController::updateLiveLobbyRing);
    addListener(NotificationNames::liveLobbyTournament, &LobbyViewController::liveLobbyTournamentUpdate);
    addListener(NotificationNames::liveLobbyRingSelected, &LobbyViewController::updateLiveLobbyRingSelected);
    addListener(NotificationNames::activeTablesChanged, [this](const tessaly::Notification&) { tableOpener_->refreshActiveTables(); });
    addListener(NotificationNames::reloadFilters, &LobbyViewController::reloadGameData);
    addListener(NotificationNames::openPokerWindow, [this](const tessaly::Notification& notification) { tableOpener_->openPokerWindowForTbl(notification); });
    addListener(NotificationNames::startReplayer, [this](const tessaly::Notification& notification) { tableOpener_->startReplayerNotification(notification); });
    addListener(NotificationNames::showWarning, &LobbyViewController::showWarningNotification);

    timer_ = tessaly::Engine::current().scheduler().createTimer();
    timer_->start(clockMs, true, [this] { updateTimer(); });

    searchTextField_->textField()->setPlaceholderText(tessaly::clean(QStringLiteral("PLACEHOLDER.SEARCH")));
    searchTextField_->textField()->setPlaceholderColor(Qt::white);
    // Needed for the first placement: the view got its size in loadView before the event filter
    // was there to react.
    layoutViews();
}

void LobbyViewController::buildTabs()
{
    // All four buttons are made even when the skin hides some, so a button's position in
    // gameModeButtons_ equals its tag. layoutViews depends on that when it asks for the size of
    // tab i.
    for (int tag = 0; tag < 4; ++tag) {
        auto* button = new GameModeButton(gameButtonContainerView_);
        button->setTag(tag);
        button->setObjectName(QStringLiteral("gameModeButton%1").arg(tag));
        gameModeButtons_ << button;
    }
    // filterViews_ is still empty at this point, so this call only gives the tabs their click
    // handlers, titles and selected state.
    refreshFilterControls();
}

void LobbyViewController::buildFilters()
{
    // The currency is chosen either in the separate switch or in a drop-down of its own, never in
    // both. currencyView_ stays null in the second case.
    const bool currencySwitch = tessaly::Skin::shared().config().lobbyCurrencySwitch();
    if (currencySwitch)
        currencyView_ = new LobbyCurrencyView(view());
    // The order of this list is also the layout order: layoutViews adds up the x position as it
    // walks filterViews_, so table options must come before stakes, limit and speed.
    QList<DropdownType> kinds{DropdownType::gameTypes, DropdownType::tableOptions, DropdownType::stakes,
                              DropdownType::limit, DropdownType::speed};
    if (!currencySwitch)
        kinds.prepend(DropdownType::currency);
    for (DropdownType kind : kinds) {
        auto* dropdown = new LobbyGameSettingsView(kind, view());
        dropdown->setObjectName(QStringLiteral("lobbyFilter%1").arg(int(kind)));
        filterViews_ << dropdown;
        // Hidden but still in filterViews_, so it goes on being placed and reset with the others.
        if (kind == DropdownType::speed && currencySwitch)
            dropdown->hide();
    }
}

void LobbyViewController::buildSearch()
{
    searchTextField_ = new DunmorTextField(false, false, 24, view());
    searchTextField_->setObjectName(QStringLiteral("lobbySearchField"));
    PokerTextField* field = searchTextField_->textField();
    field->setFont(tessaly::Fonts::customFont(12));
    field->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    field->setAccessibleName(tessaly::clean(QStringLiteral("PLACEHOLDER.SEARCH")));
    searchTextField_->fakePlaceholderLabel()->setFont(tessaly::Fonts::customFont(10.8));
    QPointer<LobbyViewController> self(this);
    searchTextField_->setOnTextChange([self](const QString& text) {
        if (!self)
            return;
        // The text is stored before the notification goes out, since handleSearchChange reads it
        // from PokerFilters and gets nothing with the call.
        PokerFilters::shared().tableSearchText = text;
        tessaly::postNotification(NotificationNames::searchTextChange);
    });
}

void LobbyViewController::localize()
{
    // A change of language may come before setup has made the views; they take their texts from
    // the current language when built.
    if (!tableView_)
        return;
    tableView_->localize();
    tableView_->headerView()->setGameMode(PokerFilters::shared().selectedGameModel());
    // The tabs' titles only: the drop-downs keep their picks.
    for (GameModeButton* button : gameModeButtons_) {
        button->titleLabel()->setText(tessaly::clean(tabTitleKey(button->tag())));
        button->setAccessibleName(button->titleLabel()->text());
    }
    // White until then, the placeholder takes the skin's text colour with
    // the first change of language.
    searchTextField_->textField()->setPlaceholderText(tessaly::clean(QStringLiteral("PLACEHOLDER.SEARCH")));
    searchTextField_->textField()->setPlaceholderColor(tessaly::Skin::shared().config().colors.textColor);
}

QSize LobbyViewController::gameModeButtonSize(int index) const
{
    // Each visible tab is 140 wide: (600 - 40) / 4. Four of them with three gaps of 10 take 590 of
    // the row's 600.
    return {tabHidden(index) ? 0 : (600 - 40) / 4, 46};
}

// Places everything from fixed sizes; only the list, the right-hand column and the footer follow
// the view's size. It runs at the end of setup and on each resize, and returns early while there
// is no table view.
void LobbyViewController::layoutViews()
{
    if (!tableView_)
        return;
    const QRect bounds = view()->rect();
    const auto& config = tessaly::Skin::shared().config();
    const bool currencySwitch = config.lobbyCurrencySwitch();

    logoView_->setGeometry(20, 6, 140, 82);
    // QRect::bottom() is the last row inside the rectangle, hence the + 1 here and below. The logo
    // covers y 6 to 87, so the tabs start at 87 + 1 + 4 = 92 and rowBottom is 138.
    const QRect row(20, logoView_->geometry().bottom() + 1 + 4, 600, 46);
    gameButtonContainerView_->setGeometry(row);
    // A hidden tab takes neither room nor a gap: its neighbours stand as
    // close as any two tabs.
    int x = 0;
    for (int i = 0; i < gameModeButtons_.size(); ++i) {
        const QSize size = gameModeButtonSize(i);
        gameModeButtons_.at(i)->setGeometry(x, 0, size.width(), size.height());
        gameModeButtons_.at(i)->setVisible(size.width() > 0);
        if (size.width() > 0)
            x += size.width() + 10;
    }

    if (currencyView_)
        currencyView_->setGeometry(logoView_->geometry().right() + 1 + 16, logoView_->geometry().center().y() - 25, 174, 50);
    const int rowBottom = row.bottom() + 1;
    // Without the switch, the currency drop-down takes the first 110 of the row plus a gap of 10.
    // Options then start at 140, stakes at 240, limit at 340 and speed at 436; with the switch
    // each stands 120 further left.
    const int optionsLeft = row.left() + (currencySwitch ? 0 : 120);
    int filterX = optionsLeft;
    for (LobbyGameSettingsView* dropdown : filterViews_) {
        switch (dropdown->type()) {
        case DropdownType::currency: dropdown->setGeometry(row.left(), rowBottom + 48, 110, 50); break;
        case DropdownType::gameTypes: dropdown->setGeometry(row.left(), rowBottom + 6, 110, 50); break;
        case DropdownType::tableOptions:
            dropdown->setGeometry(optionsLeft, rowBottom + 48, 90, 50);
            // Starts the running x for the drop-downs after this one; each of them adds its own
            // width and a gap of 10.
            filterX = optionsLeft + 90 + 10;
            break;
        case DropdownType::stakes:
            dropdown->setGeometry(filterX, rowBottom + 48, 90, 50);
            filterX += 90 + 10;
            break;
        case DropdownType::limit:
            dropdown->setGeometry(filterX, rowBottom + 48, 86, 50);
            filterX += 86 + 10;
            break;
        case DropdownType::speed: dropdown->setGeometry(filterX, rowBottom + 48, 90, 50); break;
        }
    }

    // The right-hand column: 330 wide, 12 in from the right, from the
    // profile panel's top down to the list's bottom.
    const int listBottomInset = config.hasLobbyLinks ? 42 : 12;
    const int rightTop = 12;
    // In a view of 1024 by 750 the column starts at x 682 and is 696 high with links, 726 without.
    // qMax keeps the height from going negative in a very low window.
    rightHandSection_->setGeometry(bounds.width() - 12 - 330, rightTop, 330,
                                   qMax(0, bounds.height() - listBottomInset - rightTop));
    const int sectionTop = rightTop + 174 + 20;
    const int listTop = sectionTop + 40;
    // The list starts at y 246 and ends at x 672, which leaves 10 before the column at a width of
    // 1024. Its own width is fixed, so a wider window only widens that gap.
    tableView_->setGeometry(12, listTop, 660, qMax(0, bounds.height() - listBottomInset - listTop));
    // Right-aligned with the list and just above it: x 672 - 140 = 532, y 210 to 234, with the
    // list starting at 246.
    searchTextField_->setGeometry(tableView_->geometry().right() + 1 - 140, rowBottom + 72, 140, 24);
    const int bannerLeft = logoView_->geometry().right() + 1 + 20;
    // Fills the space from 20 after the logo to the end of the tab row: x 180 to 620, y 12 to 88.
    // The currency switch at x 176 overlaps it.
    topRightBanner_->setGeometry(bannerLeft, rightTop, qMax(0, row.right() + 1 - bannerLeft),
                                 qMax(0, logoView_->geometry().bottom() + 1 - rightTop));
    if (footer_)
        footer_->setGeometry(0, bounds.height() - 36, bounds.width(), 36);
}

// Observes the view without consuming anything: each event still goes on to the base class, whose
// answer is returned.
bool LobbyViewController::eventFilter(QObject* watched, QEvent* event)
{
    if (isViewLoaded() && watched == view()) {
        if (event->type() == QEvent::Resize)
            layoutViews();
        else if (event->type() == QEvent::Show) {
            // Runs on each show event, and so does the announcement callback below; no once-only
            // flag is kept here for the announcement.
            viewWillAppear();
            if (windows_.showAnnouncement)
                windows_.showAnnouncement();
        }
        else if (event->type() == QEvent::MouseButtonPress && searchTextField_)
            searchTextField_->textField()->clearFocus();
    }
    return BaseController::eventFilter(watched, event);
}

void LobbyViewController::viewWillAppear()
{
    if (!didLoadLobby_) {
        didLoadLobby_ = true;
        // The engine starts on the same tab and asks for its list when the
        // currencies come: showing the tab asks for nothing more.
        const LobbyGameModel first = tessaly::firstLobbyGameModel(tessaly::Skin::shared().config().defaultLobbyField,
                                                                  tessaly::Skin::shared().getLobbyList());
        // When the engine is already on the first tab, showGameModel must be skipped: it would
        // empty a list that may have arrived before the lobby was shown.
        if (PokerFilters::shared().selectedGameModel() != first)
            showGameModel(first);
    }
    // Outside the first-time block, so the sorting is reset each time the lobby is shown.
    sorting_->resetSorting(true);
}

void LobbyViewController::showFirstTab()
{
    // Never shown: the first showing starts there anyway.
    if (!isViewLoaded())
        return;
    // Changes the tab and empties the list without a request from here. didLoadLobby_ stays as it
    // is, so a later showing does not choose the tab again.
    showGameModel(tessaly::firstLobbyGameModel(tessaly::Skin::shared().config().defaultLobbyField,
                                               tessaly::Skin::shared().getLobbyList()));
}

// ---- Tabs and filters

void LobbyViewController::refreshFilterControls()
{
    // The selected tab is read from PokerFilters, so the new game model must be stored there
    // before this is called, as showGameModel does.
    const int selected = tessaly::rawValue(PokerFilters::shared().selectedGameModel());
    QPointer<LobbyViewController> self(this);
    for (GameModeButton* button : gameModeButtons_) {
        const int tag = button->tag();
        button->setOnClick([self, tag] {
            if (self)
                self->selectGameModel(tag);
        });
        button->titleLabel()->setText(tessaly::clean(tabTitleKey(tag)));
        button->setSelected(tag == selected);
    }
    // The currency drop-down is left out, so its pick survives a change of tab while the other
    // filters go back to their defaults.
    for (LobbyGameSettingsView* dropdown : filterViews_)
        if (dropdown->type() != DropdownType::currency)
            dropdown->selectWithoutSending(dropdown->defaultIndex());
}

// An index with no game model changes nothing. The index of the tab already shown is no exception:
// its list is emptied and asked for again.
void LobbyViewController::selectGameModel(int index)
{
    const std::optional<LobbyGameModel> model = tessaly::lobbyGameModelFrom(index);
    if (!model)
        return;
    showGameModel(*model);
    // Sent after showGameModel, because createFilterObject takes no arguments and has to work from
    // shared state, which by now names the new tab.
    tessaly::Socket::shared().getLobbyTables(tessaly::Filters::createFilterObject(), tessaly::serverGetValue(*model));
}

// Uses tableView_ unchecked, so the view must be loaded. subscribedTableId_ is left alone:
// selectionDidChange still needs it to end the live details of the cash table that was open
// before.
void LobbyViewController::showGameModel(LobbyGameModel model)
{
    PokerFilters::shared().setSelectedGameModel(model);
    TableManager::shared().setTables({});
    model_->setGameModel(model);
    model_->setEntries({});
    sorting_->resetSorting(false);
    tableView_->headerView()->setGameMode(model);
    refreshFilterControls();
    // Another list starts with nothing selected: a selection kept from the
    // last one would come back highlighted over an empty details panel.
    selectedTableId_.reset();
    // Called directly instead of through selectionDidChange, so clearing the panels sends nothing
    // to the server.
    setSectionTable(nullptr);
    tableView_->footer()->updateText();
    tableView_->reloadTable();
}

// ---- Sorting

// ---- The list

void LobbyViewController::reloadGameData()
{
    sorting_->reloadInHouseOrder();
}

void LobbyViewController::handleSearchChange()
{
    model_->setSearchText(PokerFilters::shared().tableSearchText);
    tableView_->reloadTable();
}

void LobbyViewController::restoreSelection()
{
    if (!tableView_)
        return;
    // If the search hides entry 42, the row is -1 and the highlight goes, but selectedTableId_
    // keeps 42. The reset that brings 42 back selects its row again.
    const int row = selectedTableId_ ? model_->rowOfId(*selectedTableId_) : -1;
    restoringSelection_ = true;
    QItemSelectionModel* selection = tableView_->table()->selectionModel();
    if (row >= 0)
        selection->select(model_->index(row, 0),
                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    else
        selection->clearSelection();
    restoringSelection_ = false;
}

// Does not set restoringSelection_, so it has the full effect of a click: the id, the panels and
// the live details all follow through selectionChanged.
void LobbyViewController::selectRow(int row)
{
    QItemSelectionModel* selection = tableView_->table()->selectionModel();
    if (row < 0 || row >= model_->rowCount())
        selection->clearSelection();
    else
        selection->select(model_->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void LobbyViewController::selectionDidChange(std::optional<qint64> id)
{
    // Selecting the same entry again, for example at another row after a re-sort, must not send a
    // second subscription.
    if (id == selectedTableId_)
        return;
    // Stored before setSectionTable, so a receiver of sectionTableChanged already reads the new
    // id.
    selectedTableId_ = id;
    if (!id) {
        setSectionTable(nullptr);
        return;
    }
    const int row = model_->rowOfId(*id);
    setSectionTable(model_->entryAt(row));
    tessaly::Socket& socket = tessaly::Socket::shared();
    // Picking cash table 7 sends (7, 1) and remembers 7. If the next pick is tournament 30 on
    // another tab, (7, 0) goes out and the id is forgotten; further picks there send nothing.
    if (PokerFilters::shared().selectedGameModel() == LobbyGameModel::ring) {
        subscribedTableId_ = *id;
        socket.subscribeToLiveLobbySelected(*id, 1);
    } else if (subscribedTableId_) {
        // The live details end with the first selection after leaving the
        // cash tables, and name the table they were opened for.
        socket.subscribeToLiveLobbySelected(*subscribedTableId_, 0);
        subscribedTableId_.reset();
    }
}

void LobbyViewController::setSectionTable(tessaly::LobbyTablePtr entry)
{
    // The same entry again refreshes the panels with its new details.
    if (sidePanels_)
        sidePanels_->setSectionTable(entry);
    // The signal tells of a change of entry, not of its contents: new details for the entry
    // already shown refresh the panels above but emit nothing.
    if (entry == sectionTable_)
        return;
    sectionTable_ = std::move(entry);
    emit sectionTableChanged();
}

void LobbyViewController::updateLiveLobbyRing(const tessaly::Notification& notification)
{
    // The record has no empty state, so it is read in place.
    if (notification.object.metaType() != QMetaType::fromType<tessaly::LiveLobbyRing>())
        return;
    const auto& record = *static_cast<const tessaly::LiveLobbyRing*>(notification.object.constData());
    // The engine has applied the record to its entry already; the row is
    // found and repainted with the batch's re-sort, so a record costs the
    // same on any length of list.
    sorting_->noteLiveChange(record.tableID);
}

void LobbyViewController::updateLiveLobbyRingSelected(const tessaly::Notification& notification)
{
    // Unlike the plain ring record, this one travels as a shared_ptr, which can be null even when
    // the type fits, hence the second check.
    if (!notification.object.canConvert<std::shared_ptr<tessaly::LiveLobbyRingSelected>>())
        return;
    const auto record = notification.object.value<std::shared_ptr<tessaly::LiveLobbyRingSelected>>();
    if (!record)
        return;
    model_->entryChanged(record->tableID);
    sorting_->reapplySorting();
    // Details of a table selected earlier must not take the section over.
    if (selectedTableId_ == record->tableID)
        setSectionTable(model_->loadedEntry(record->tableID));
}

void LobbyViewController::liveLobbyTournamentUpdate()
{
    if (PokerFilters::shared().selectedGameModel() == LobbyGameModel::ring)
        return;
    // The reload comes first, so the row looked up below belongs to the new order. If the selected
    // entry is no longer shown, the panels keep what they had.
    reloadGameData();
    if (selectedTableId_) {
        const int row = model_->rowOfId(*selectedTableId_);
        if (row >= 0)
            setSectionTable(model_->entryAt(row));
    }
}

// Repaints only the rows in view, so the cost per second does not grow with the list. Tabs other
// than tournaments are skipped.
void LobbyViewController::updateTimer()
{
    if (!tableView_ || PokerFilters::shared().selectedGameModel() != LobbyGameModel::tournament)
        return;
    QTableView* table = tableView_->table();
    // rowAt gives -1 where there is no row: here that means an empty list.
    const int first = table->rowAt(0);
    if (first < 0)
        return;
    int last = table->rowAt(table->viewport()->height() - 1);
    // The rows end above the bottom edge of the viewport. With 5 rows in a taller viewport, first
    // is 0 and last becomes 4.
    if (last < 0)
        last = model_->rowCount() - 1;
    model_->countdownsChanged(first, last);
}

// ---- Opening windows

void LobbyViewController::lobbyTableDoubleClicked(int row)
{
    const tessaly::LobbyTablePtr entry = model_->entryAt(row);
    if (!entry)
        return;
    // Only cash tables open a table directly; the entries of the other three tabs go to a
    // tournament lobby.
    if (PokerFilters::shared().selectedGameModel() == LobbyGameModel::ring)
        tableOpener_->openRingTable(entry);
    else
        tableOpener_->openTournamentLobby(entry);
}

void LobbyViewController::handleServerResponseToExclusion(const tessaly::Notification& notification)
{
    // Only a real bool that is true logs the player out. The type is checked first because toBool
    // would also accept other values, such as a number that is not zero.
    if (notification.object.typeId() != QMetaType::Bool || !notification.object.toBool())
        return;
    tessaly::Socket::shared().logout();
    tessaly::UserManager::shared().logout();
    if (windows_.showLogin)
        windows_.showLogin();
}

void LobbyViewController::rankTapped()
{
    // The lobby sits in the root view with the other tabs; the panel covers
    // all of it.
    if (windows_.showRank)
        windows_.showRank(view()->parentWidget() ? view()->parentWidget() : view());
}

} // namespace varnel
