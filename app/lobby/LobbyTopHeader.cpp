/*
 * Builds the main window's top strip and turns clicks on it into delegate calls, signals or opened
 * web links. The skin's configuration decides at construction which parts exist, so the help menu
 * and the casino button may be null later. Titles are set first and place() measures them
 * afterwards, which is why both a language change and a resize end there. A section picked by the
 * user goes to the delegate, while selectItem changes the selection silently.
 */
#include "app/lobby/LobbyTopHeader.h"

#include "app/controls/Button.h"
#include "app/controls/LabelText.h"
#include "app/controls/LobbyFeatureButton.h"
#include "app/controls/MacButtonType.h"
#include "app/controls/SkinImages.h"
#include "app/controls/SkinPalette.h"
#include "app/controls/ViewLayer.h"
#include "app/lobby/CasinoMacView.h"
#include "app/lobby/LobbyOptionsAndSettingsDataSource.h"
#include "app/lobby/LobbyOptionsSettingsCell.h"
#include "app/lobby/LobbySelectionDelegate.h"
#include "engine/account/UserManager.h"
#include "engine/foundation/BundleVersion.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/LinkOpener.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/Skin.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QComboBox>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace varnel {

namespace {

// The width a pull-down needs to show its title whole, arrow and frame
// included, the way the combo box measures itself.
int widthShowing(const QComboBox& combo, const QString& title)
{
    // The style adds its own arrow and frame to the bare text size, so the result follows the
    // platform's look. The title is passed in because the box's own size hint would also count its
    // longer entries.
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.currentText = title;
    const QFontMetrics metrics = combo.fontMetrics();
    const QSize text(metrics.horizontalAdvance(title), qMax(metrics.height(), 14) + 2);
    return combo.style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, &combo).width();
}

QString capitalised(const QString& text)
{
    // Each word's first letter up, the rest as written.
    QString result = text;
    bool start = true;
    for (QChar& c : result) {
        if (start && c.isLetter())
            c = c.toUpper();
        // Just the character right after a space can be raised: "free tickets" becomes "Free
        // Tickets", but "(free) tickets" becomes "(free) Tickets", as the bracket uses up the
        // word's start.
        start = c.isSpace();
    }
    return result;
}

QString sectionTitle(const QString& key)
{
    return LobbyOptionsAndSettingsDataSource::title(key);
}

} // namespace

LobbyTopHeader::LobbyTopHeader(QWidget* parent)
    : TopHeaderView(parent),
      optionsCollectionView_(new BaseView(this)),
      group_(new QButtonGroup(this)),
      versionNumLabel_(new LabelText(this)),
      resizeButtonView_(new LobbyFeatureButton(this)),
      replayerButtonView_(new LobbyFeatureButton(this)),
      rakebackButton_(new Button(this)),
      ticketsButton_(new Button(this)),
      casinoView_(new CasinoMacView(QSizeF(300, 420), this)),
      rakebackAvailableLabel_(new LabelText(this))
{
    setObjectName(QStringLiteral("lobbyTopHeader"));
    // Without tracking, a widget gets mouse moves only while a button is held. Children don't
    // inherit the setting, so the header, the selector and each section cell turn it on for
    // themselves.
    setMouseTracking(true);
    optionsCollectionView_->setMouseTracking(true);
    // The rakeback notice depends on the selected currency and its gifts, so a change of either
    // works it out again. It starts hidden and stays so until one of these notifications arrives.
    addListener(tessaly::NotificationNames::currencyChanged, &LobbyTopHeader::updateRakebackLabel);
    addListener(tessaly::NotificationNames::giftsReload, &LobbyTopHeader::updateRakebackLabel);
    addListener(tessaly::NotificationNames::giftsUpdate, &LobbyTopHeader::updateRakebackLabel);
    buildSections();

    versionNumLabel_->setFont(tessaly::Fonts::customFont(12.9));
    versionNumLabel_->setText(QStringLiteral("v") + tessaly::BundleVersion::releaseVersionNumber().value_or(QString()));

    const auto& config = tessaly::Skin::shared().config();
    if (config.helpOptions) {
        helpActionButton_ = new QComboBox(this);
        helpActionButton_->setObjectName(QStringLiteral("helpActionButton"));
        helpActionButton_->setFont(tessaly::Fonts::customFont(10));
        // The pull-down's title, then the operator's links by their names.
        helpActionButton_->addItem(tessaly::LocalizationKeys::help());
        for (const auto& option : *config.helpOptions)
            helpActionButton_->addItem(option.name);
        helpActionButton_->setAccessibleName(tessaly::LocalizationKeys::help());
        // The activated signal comes from a user's choice and not from setCurrentIndex, so the
        // handler can put the title back without calling itself.
        connect(helpActionButton_, qOverload<int>(&QComboBox::activated), this,
                &LobbyTopHeader::valueChangedForPopupButton);
        // The closed menu is kept narrow in place(), so its list needs a minimum width of its own
        // to show the longest link name.
        helpActionButton_->view()->setMinimumWidth(helpActionButton_->view()->sizeHintForColumn(0));
    }
    configureFeatureButtons();
    // The popup lies over the root controller's view only while shown.
    casinoView_->QWidget::hide();
    // Without casino links the button stays null, and the code that names or places it has to
    // check for that.
    if (!config.casinoUrls.isEmpty()) {
        casinoButton_ = new Button(this);
        casinoButton_->setObjectName(QStringLiteral("casinoButton"));
        casinoButton_->setBgImage(SkinImages::ctaMain());
        casinoButton_->setActionHandler([this] { openCasino(); });
    }

    ticketsButton_->setObjectName(QStringLiteral("ticketsButton"));
    ticketsButton_->setActionHandler([this] { emit ticketsRequested(); });
    if (!config.offersRakeback())
        ticketsButton_->setBackgroundColor(tessaly::Colors::greyDarkBg());
    ViewLayer::setCornerRadius(ticketsButton_, 8);

    rakebackButton_->setObjectName(QStringLiteral("rakebackButton"));
    rakebackButton_->setActionHandler([this] { emit rakebackRequested(); });
    rakebackButton_->setVisible(!config.hidePointsAndUnlock);
    ViewLayer::setCornerRadius(rakebackButton_, 8);
    rakebackAvailableLabel_->hide();
    rakebackAvailableLabel_->setTextColor(QColor(0xFE, 0xE6, 0x01));
    rakebackAvailableLabel_->setFont(tessaly::Fonts::customFont(10.8));
    // Has to come before the titles below: it sets a white bonus title, which the set-up look then
    // replaces with the skin's text colour.
    styleRakeback();
    // The set-up look of the two titles; a language change makes both white.
    if (!config.offersRakeback())
        rakebackButton_->setTitle(tessaly::clean(QStringLiteral("TITLE.BONUS")), config.colors.textColor, 14);
    ticketsButton_->setTitle(capitalised(tessaly::clean(QStringLiteral("LABEL.TICKETS"))), Qt::white, 15);
    nameCasinoAndRakeback();
    // Comes last because the setTitle call above would otherwise leave the white title in place.
    if (config.hasWhiteDesign)
        ticketsButton_->setAttributedTitle(tessaly::clean(QStringLiteral("LABEL.TICKETS")), QFont(font().family(), 14),
                                           config.colors.textColor);
}

QStringList LobbyTopHeader::sectionKeys()
{
    QStringList keys{QStringLiteral("TITLE.LOBBY"), QStringLiteral("TITLE.SETTINGS"), QStringLiteral("LABEL.SKINSETTINGS")};
    // The cashier goes in at 1 and moves the later sections up by one: settings is index 2 with a
    // cashier and index 1 without. Whoever receives a section index has to count by this same
    // list.
    if (tessaly::Skin::shared().config().hasCashier)
        keys.insert(1, QStringLiteral("LABEL.CASHIER"));
    return keys;
}

// A section's position in the key list is also its place in cells_ and its id in the button group,
// so one index works for all three. The cells belong to the selector view, and the group just
// links them.
void LobbyTopHeader::buildSections()
{
    const QStringList keys = sectionKeys();
    for (int i = 0; i < keys.size(); ++i) {
        auto* cell = new LobbyOptionsSettingsCell(optionsCollectionView_);
        cell->setObjectName(QStringLiteral("headerSection%1").arg(i));
        cell->setMouseTracking(true);
        group_->addButton(cell, i);
        cells_ << cell;
    }
    group_->setExclusive(true);
    connect(group_, &QButtonGroup::idClicked, this, [this](int index) {
        currentSelectedIndex_ = index;
        if (!delegate_)
            return;
        // showSelectedTab takes no index, so the delegate must be given the new one first or it
        // would show the previous tab.
        delegate_->setSelectedIndex(index);
        delegate_->showSelectedTab();
    });
    for (int i = 0; i < cells_.size(); ++i)
        cells_.at(i)->titleLabel()->setText(sectionTitle(keys.at(i)));
    selectItem(0);
}

int LobbyTopHeader::itemWidth(const QString& title)
{
    const QFontMetricsF metrics(tessaly::Fonts::customFont(17.4));
    // Rounded up so that no part of a letter is cut off, then 8 points of air: a title 61.2 wide
    // takes 62 + 8 = 70.
    return int(std::ceil(metrics.boundingRect(QRectF(0, 0, 1000, 44), Qt::TextSingleLine, title).width())) + 8;
}

// Runs at set-up and again on a language change. Caption, icon, colour and handler are passed
// together, so the second run has to supply the handlers as well.
void LobbyTopHeader::configureFeatureButtons()
{
    resizeButtonView_->setObjectName(QStringLiteral("resizeButton"));
    replayerButtonView_->setObjectName(QStringLiteral("handHistoryButton"));
    resizeButtonView_->configure(tessaly::clean(QStringLiteral("BUTTON.RESIZE")),
                                 SkinImages::skinned(QStringLiteral("resizeIcon")), SkinPalette::featureTextColor(),
                                 [this] { emit resizeRequested(); });
    replayerButtonView_->configure(tessaly::clean(QStringLiteral("BUTTON.HANDHISTORY")),
                                   SkinImages::skinned(QStringLiteral("deck1")), SkinPalette::featureTextColor(),
                                   [this] { emit handHistoryRequested(); });
}

void LobbyTopHeader::styleRakeback()
{
    const auto& config = tessaly::Skin::shared().config();
    // The button type goes on first, so that the bonus look below can replace its background.
    rakebackButton_->applyType(MacButtonType::positive);
    if (config.offersRakeback()) {
        rakebackButton_->setTitle(QStringLiteral("RAKEBACK"), tessaly::Colors::accentText(), 14);
    } else {
        rakebackAvailableLabel_->hide();
        rakebackButton_->setBgImage(std::nullopt);
        rakebackButton_->setBackgroundColor(tessaly::Colors::greyDarkBg());
        rakebackButton_->setTitle(tessaly::clean(QStringLiteral("TITLE.BONUS")), Qt::white, 14);
    }
}

void LobbyTopHeader::selectItem(int index)
{
    // An index outside the list leaves the present selection as it was. A valid one goes through
    // every cell, so the one selected before is cleared in the same pass.
    if (index < 0 || index >= cells_.size())
        return;
    currentSelectedIndex_ = index;
    for (int i = 0; i < cells_.size(); ++i)
        cells_.at(i)->setSelected(i == index);
}

QAbstractButton* LobbyTopHeader::item(int index) const
{
    return group_->button(index);
}

LobbyOptionsSettingsCell* LobbyTopHeader::cell(int index) const
{
    // Gives null for an index outside the list, where at() would be an error.
    return cells_.value(index);
}

void LobbyTopHeader::updateHover(const QPoint& point)
{
    // The cell left behind goes back to its resting colour first, which for the selected section
    // is the highlighted one. The pointer isn't cleared when no cell is hit, so the next call
    // merely sets that same colour again.
    if (hoveredCell_)
        hoveredCell_->setTitleColor(hoveredCell_->isSelected() ? LobbyOptionsSettingsCell::highlightedTitleColor()
                                                               : LobbyOptionsSettingsCell::normalTitleColor());
    // Cell geometry is relative to the selector, which starts 32 points in: a header point at x 40
    // is x 8 there. Comparing the raw point would light up the wrong section.
    const QPoint inSelector = optionsCollectionView_->mapFrom(this, point);
    for (LobbyOptionsSettingsCell* cell : cells_) {
        if (cell->geometry().contains(inSelector)) {
            hoveredCell_ = cell;
            cell->setTitleColor(LobbyOptionsSettingsCell::highlightedTitleColor());
            return;
        }
    }
}

void LobbyTopHeader::mouseMoveEvent(QMouseEvent* event)
{
    updateHover(event->position().toPoint());
    TopHeaderView::mouseMoveEvent(event);
}

void LobbyTopHeader::leaveEvent(QEvent* event)
{
    // This point lies left of and above all the cells, so the call only resets the last hovered
    // one.
    updateHover(QPoint(-1, -1));
    TopHeaderView::leaveEvent(event);
}

void LobbyTopHeader::updateRakebackLabel()
{
    rakebackAvailableLabel_->setVisible(tessaly::Skin::shared().config().offersRakeback() &&
                                        !tessaly::UserManager::shared().selectedCurrencyGifts().isEmpty());
}

void LobbyTopHeader::openCasino()
{
    // A header without a parent falls back to its own window as the host of the popup.
    QWidget* host = parentWidget() ? parentWidget() : window();
    QPointer<LobbyTopHeader> self(this);
    // The casino view keeps this callback after the call returns, so it holds a guarded pointer
    // and reads the delegate when a game is picked.
    casinoView_->setOnSelectedItem([self](const tessaly::CasinoInfo& game) {
        if (self && self->delegate_)
            self->delegate_->openCasino(game);
    });
    casinoView_->show(host);
}

void LobbyTopHeader::valueChangedForPopupButton(int index)
{
    const auto& options = tessaly::Skin::shared().config().helpOptions;
    // Puts the title back whatever was picked, so the closed menu goes on reading as help. The
    // index parameter still holds the choice.
    helpActionButton_->setCurrentIndex(0);
    // Item 0 is the menu's title.
    if (!options || index < 1 || index > options->size())
        return;
    // The title takes item 0, so item 1 opens the link at position 0.
    tessaly::openWebLink(options->at(index - 1).redirectUrl);
}

void LobbyTopHeader::nameCasinoAndRakeback()
{
    if (casinoButton_)
        casinoButton_->setTitle(tessaly::clean(QStringLiteral("TEXT.CASINO")), Qt::white, 13);
    rakebackAvailableLabel_->setText(tessaly::clean(QStringLiteral("TEXT.RAKEBACKAVAILABLE")));
}

void LobbyTopHeader::localize()
{
    const QStringList keys = sectionKeys();
    // The cells were made at construction while the keys are read afresh from the skin, so the
    // loop stops at the shorter of the two.
    for (int i = 0; i < cells_.size() && i < keys.size(); ++i)
        cells_.at(i)->titleLabel()->setText(sectionTitle(keys.at(i)));
    selectItem(currentSelectedIndex_);
    ticketsButton_->setTitle(capitalised(tessaly::clean(QStringLiteral("LABEL.TICKETS"))), Qt::white, 15);
    nameCasinoAndRakeback();
    if (helpActionButton_) {
        // Only the title is translated; the link names come from the configuration as they are.
        helpActionButton_->setItemText(0, tessaly::LocalizationKeys::help());
        helpActionButton_->setAccessibleName(tessaly::LocalizationKeys::help());
    }
    styleRakeback();
    configureFeatureButtons();
    // Has to be last, since the sections and buttons are sized by the captions set above.
    place();
}

void LobbyTopHeader::resizeEvent(QResizeEvent* event)
{
    TopHeaderView::resizeEvent(event);
    place();
}

// Works from both ends: the sections run from the left, the version, menu, tickets and bonus
// buttons from the right, and the feature buttons sit around the centre. Later parts read the
// geometry of earlier ones, so the order of the steps matters.
void LobbyTopHeader::place()
{
    const int h = height();
    const int centreX = width() / 2;
    const int centreY = h / 2;

    int x = 0;
    for (LobbyOptionsSettingsCell* cell : cells_) {
        const int w = itemWidth(cell->titleLabel()->text());
        cell->setGeometry(x, 0, w, h);
        x += w;
    }
    // Twenty spare points per section at the selector's end.
    optionsCollectionView_->setGeometry(32, 0, x + 20 * int(cells_.size()), h);

    const QSize version = versionNumLabel_->sizeHint();
    // With a menu above it the version moves 10 down: in a header 60 high it is centred at 40,
    // while the menu takes 6 to 30 at most.
    const int versionCentreY = helpActionButton_ ? centreY + 10 : centreY;
    versionNumLabel_->setGeometry(width() - 30 - version.width(), versionCentreY - version.height() / 2, version.width(),
                                  version.height());
    if (helpActionButton_) {
        // 54 wide over the version text, or as wide as a language's longer
        // title needs ("Помощь"), from 6 below the header's top down to its
        // middle at most; the open menu is as wide as its entries.
        const int menuWidth = qMax(54, widthShowing(*helpActionButton_, helpActionButton_->itemText(0)));
        const int menuHeight = qMin(helpActionButton_->sizeHint().height(), centreY - 6);
        const int versionCentreX = versionNumLabel_->x() + versionNumLabel_->width() / 2;
        helpActionButton_->setGeometry(versionCentreX - menuWidth / 2, 6, menuWidth, menuHeight);
    }

    // At least their own widths, or as wide as a language's longer caption.
    const int lower = qMax(0, h - 4 - centreY);
    // At its normal width of 130 the button is centred 60 right of the middle. The left edge is
    // fixed, so a longer caption widens it to the right.
    replayerButtonView_->setGeometry(centreX + 60 - 65, centreY, qMax(130, replayerButtonView_->widthFor(lower)), lower);
    // Centred 60 left of the middle and 90 wide, it ends 15 points before the middle, 10 short of
    // the hand-history button.
    if (casinoButton_)
        casinoButton_->setGeometry(centreX - 60 - 45, centreY - 17, 90, 34);
    const int upper = qMax(0, centreY - 4);
    // Takes its left edge from the hand-history button, which must therefore be placed first.
    resizeButtonView_->setGeometry(replayerButtonView_->x(), 4, qMax(90, resizeButtonView_->widthFor(upper)), upper);

    // Side by side with small gaps: overlapping, their captions ran into
    // each other.
    const int menuLeft = helpActionButton_ ? qMin(helpActionButton_->x(), versionNumLabel_->x()) : versionNumLabel_->x();
    // From here each part is placed against the left edge of the one before it. With the menu's
    // edge at 800 and a 66-wide tickets button, that button starts at 800 - 12 - 66 = 722, a
    // 100-wide bonus button at 614, and the notice ends at 606.
    const int ticketsWidth = qMax(66, ticketsButton_->sizeHint().width() + 12);
    ticketsButton_->setGeometry(menuLeft - 12 - ticketsWidth, centreY - 20, ticketsWidth, 40);
    const int rakebackWidth = qMax(tessaly::Skin::shared().config().offersRakeback() ? 100 : 66,
                                   rakebackButton_->sizeHint().width() + 12);
    rakebackButton_->setGeometry(ticketsButton_->x() - 8 - rakebackWidth, centreY - 20, rakebackWidth, 40);
    // The notice takes exactly its text's width and grows to the left, so a longer translation
    // never pushes the buttons.
    const int noticeWidth = rakebackAvailableLabel_->sizeHint().width();
    rakebackAvailableLabel_->setGeometry(rakebackButton_->x() - 8 - noticeWidth, rakebackButton_->y(), noticeWidth, 40);
}

} // namespace varnel
