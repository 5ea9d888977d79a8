/*
 * Builds the table-design screen from stored settings and rebuilds it after a change. Two pages
 * share one scrolling collection: selectedSegmentControlIndex_ decides whether sections and items
 * come from the data source or from the skin's theme list. reloadData throws the thumbnails away
 * and makes them again, layoutCollection places them, and updatePreview refreshes the large
 * picture and posts skinSettingChange. A click stores the choice first and then runs both
 * refreshes, so the screen shows what was stored.
 */
#include "app/account/SkinSettingView.h"

#include "app/account/SkinControllerDataSource.h"
#include "app/account/SkinPreviewView.h"
#include "app/account/ThemeMockup.h"
#include "app/controls/GameModeButton.h"
#include "app/controls/LabelText.h"
#include "app/controls/SectionTitleView.h"
#include "app/controls/SkinSettingItem.h"
#include "app/table/TableTheme.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/Skin.h"

#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>

namespace varnel {

using tessaly::IndexPath;
using tessaly::SkinHeaderSection;

namespace {

constexpr int collectionWidth = 300;
constexpr int contentInsetRight = 20;
constexpr int headerHeight = 30;
constexpr int itemSide = 80;
constexpr int spacing = 8;
constexpr int segmentTop = 20;
constexpr int collectionTopWithThemes = 74;

} // namespace

SkinSettingView::SkinSettingView(QWidget* parent)
    : BaseView(parent)
    , dataSource_(SkinControllerDataSource::shared())
    , scrollView_(new QScrollArea(this))
    , collection_(new BaseView)
    , previe_(new SkinPreviewView(this))
{
    // Must run before loadChoices, which takes an empty button list to mean that the skin has no
    // themes and then stays on the configuration page.
    if (!tessaly::Skin::shared().config().themeOptions.isEmpty())
        buildSegmentButtons();

    scrollView_->setFrameShape(QFrame::NoFrame);
    scrollView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollView_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scrollView_->setWidget(collection_);
    // The screen's colour shows through (setWidget turns filling on).
    scrollView_->viewport()->setAutoFillBackground(false);
    collection_->setAutoFillBackground(false);
    scrollView_->setAccessibleName(tessaly::clean(QStringLiteral("TEXT.TABLEDESIGNS")));

    loadChoices();
}

void SkinSettingView::loadChoices()
{
    if (!segmentButtons_.isEmpty()) {
        tessaly::Settings& settings = tessaly::Settings::shared();
        selectedSegmentControlIndex_ = settings.isUsingTheme() ? themePage : configurationPage;
        // Themes on with none stored: the first is the one in use.
        const QStringList& themes = tessaly::Skin::shared().config().themeOptions;
        // Stored before reloadData, so that the first theme gets the marker frame on this same
        // pass.
        if (settings.isUsingTheme() && !settings.selectedTheme() && !themes.isEmpty())
            settings.setThemeTo(themes.first());
        showSegmentSelection();
    }
    reloadData();
    updatePreview();
}

// The card-size section is kept in sections_ with no items, so asking for an item of it gives
// null, just like an index out of range.
SkinSettingItem* SkinSettingView::item(const IndexPath& indexPath) const
{
    if (indexPath.section < 0 || indexPath.section >= sections_.size())
        return nullptr;
    const QList<SkinSettingItem*>& items = sections_.at(int(indexPath.section)).items;
    return indexPath.item >= 0 && indexPath.item < items.size() ? items.at(int(indexPath.item)) : nullptr;
}

// Sections without a header are left out, so a position in this list can differ from the section
// number.
QList<SectionTitleView*> SkinSettingView::headers() const
{
    QList<SectionTitleView*> shown;
    for (const Section& section : sections_) {
        if (section.header)
            shown.append(section.header);
    }
    return shown;
}

namespace {

QString segmentTitle(int tag)
{
    return tag == SkinSettingView::themePage ? tessaly::LocalizationKeys::customTheme()
                                             : tessaly::LocalizationKeys::configuration();
}

void nameSegment(GameModeButton* button)
{
    button->titleLabel()->setText(segmentTitle(button->tag()));
    button->setAccessibleName(segmentTitle(button->tag()));
}

} // namespace

void SkinSettingView::buildSegmentButtons()
{
    qDeleteAll(segmentButtons_);
    segmentButtons_.clear();
    QPointer<SkinSettingView> self(this);
    // A button's tag is its page number, which the click passes on and the title, selection and
    // layout code read back.
    for (int tag = configurationPage; tag <= themePage; ++tag) {
        auto* button = new GameModeButton(this);
        button->setTag(tag);
        nameSegment(button);
        button->setSelected(tag == selectedSegmentControlIndex_);
        button->setOnClick([self, tag] {
            if (self)
                self->selectSegment(tag);
        });
        segmentButtons_.append(button);
    }
}

void SkinSettingView::selectSegment(int value)
{
    // Turning a page only shows it: the design in use changes with a
    // choice clicked on it, never by looking.
    selectedSegmentControlIndex_ = value;
    showSegmentSelection();
    reloadData();
}

void SkinSettingView::showSegmentSelection()
{
    for (GameModeButton* button : segmentButtons_)
        button->setSelected(button->tag() == selectedSegmentControlIndex_);
}

int SkinSettingView::numberOfSections() const
{
    return onThemePage() ? 1 : int(dataSource_.headerArray().size());
}

int SkinSettingView::numberOfItems(int section) const
{
    if (onThemePage())
        return int(tessaly::Skin::shared().config().themeOptions.size());
    const auto& headers = dataSource_.headerArray();
    return section < headers.size() ? int(qMax<qint64>(0, headers.at(section).itemCount)) : 0;
}

QString SkinSettingView::headerTitle(int section) const
{
    if (onThemePage())
        return tessaly::LocalizationKeys::customTheme();
    return dataSource_.headerArray().value(section).name;
}

// Needs the page index, the settings and the data source to be up to date beforehand, because
// counts, titles and marker frames are read from them here. It leaves the preview alone and posts
// nothing itself, so selectSegment can turn a page without redrawing open tables.
void SkinSettingView::reloadData()
{
    // A click's own item is rebuilt too: the old views go once its event
    // has returned.
    for (const Section& section : sections_) {
        QList<QWidget*> views(section.items.begin(), section.items.end());
        views.append(section.header);
        for (QWidget* view : views) {
            if (!view)
                continue;
            // Hidden at once, since deletion waits for the event loop and the old thumbnails would
            // otherwise show among the new.
            view->hide();
            view->deleteLater();
        }
    }
    sections_.clear();

    const QStringList& themes = tessaly::Skin::shared().config().themeOptions;
    const std::optional<QString> storedTheme = tessaly::Settings::shared().selectedTheme();
    const bool usingTheme = tessaly::Settings::shared().isUsingTheme();
    QPointer<SkinSettingView> self(this);
    for (int s = 0; s < numberOfSections(); ++s) {
        Section section{nullptr, {}};
        // The card size is chosen elsewhere: its section has no header and
        // no visible items.
        if (!onThemePage() && s == SkinHeaderSection::cardSize) {
            // The empty entry keeps positions in sections_ equal to the data source's section
            // numbers, which item() relies on.
            sections_.append(section);
            continue;
        }
        section.header = new SectionTitleView(collection_);
        section.header->titleLabel()->setText(headerTitle(s));
        section.header->titleLabel()->setTextColor(tessaly::Skin::shared().config().colors.textColor);
        // Children added to a parent that is already visible stay hidden until shown.
        section.header->show();
        for (int i = 0; i < numberOfItems(s); ++i) {
            auto* cell = new SkinSettingItem(collection_);
            const IndexPath indexPath{s, i};
            if (onThemePage()) {
                const QString& theme = themes.at(i);
                cell->setItemName(QStringLiteral("theme_mockup_") + theme,
                                  [theme] { return ThemeMockup::drawn(theme); });
                // With themes turned off no thumbnail is marked, even if a theme's name is still
                // stored.
                cell->setSelectedSkinSetting(usingTheme && storedTheme && *storedTheme == theme);
                cell->setAccessibleName(theme);
            } else {
                cell->setItemName(SkinHeaderSection::previewNameForItemAtIP(indexPath));
                cell->setSelectedSkinSetting(dataSource_.selectedIndexPaths().contains(indexPath));
                // Counted from one: item 2 of a section is named by its title followed by 3.
                cell->setAccessibleName(headerTitle(s) + u' ' + QString::number(i + 1));
            }
            // Holds the index path and not the cell, because the click leads to reloadData, which
            // replaces the cell.
            cell->setOnClick([self, indexPath] {
                if (self)
                    self->didSelectItem(indexPath);
            });
            cell->show();
            section.items.append(cell);
        }
        sections_.append(section);
    }
    layoutCollection();
}

void SkinSettingView::layoutCollection()
{
    const int width = collectionWidth - contentInsetRight;
    // Three to a row: (280 + 8) / 88 is 3 in whole numbers, giving columns at 0, 88 and 176. The
    // spacing added to the width makes up for the last column needing no gap after it.
    const int perRow = qMax(1, (width + spacing) / (itemSide + spacing));
    int top = 0;
    for (const Section& section : sections_) {
        if (!section.header)
            continue;
        section.header->setGeometry(0, top, width, headerHeight);
        top += headerHeight + spacing;
        for (int i = 0; i < section.items.size(); ++i) {
            const int row = i / perRow;
            const int column = i % perRow;
            section.items.at(i)->setGeometry(column * (itemSide + spacing), top + row * (itemSide + spacing),
                                             itemSide, itemSide);
        }
        // Rounded up: seven thumbnails make (7 + 2) / 3 = 3 rows, which are 3 * 80 + 2 * 8 = 256
        // pixels high. The next header starts right at that edge.
        const int rows = (int(section.items.size()) + perRow - 1) / perRow;
        top += rows * itemSide + qMax(0, rows - 1) * spacing;
    }
    // The scroll area does not resize its widget by default, so the scroll range depends on this
    // size being set.
    collection_->resize(width, top);
}

// The theme index is checked before anything is stored, so a bad one changes neither the settings
// nor the view. Choosing on either page also decides whether themes are in use at all.
void SkinSettingView::didSelectItem(const IndexPath& indexPath)
{
    if (onThemePage()) {
        const QStringList& themes = tessaly::Skin::shared().config().themeOptions;
        if (indexPath.item < 0 || indexPath.item >= themes.size())
            return;
        tessaly::Settings::shared().useTheme(true);
        tessaly::Settings::shared().setThemeTo(themes.at(int(indexPath.item)));
    } else {
        tessaly::Settings::shared().useTheme(false);
        dataSource_.select(indexPath);
    }
    // Rebuilt with their frames from what is stored now.
    reloadData();
    updatePreview();
}

// Asks TableTheme for the pictures afresh, so a choice has to be stored before this runs.
void SkinSettingView::updatePreview()
{
    previe_->setBgImage(TableTheme::backgroundPreviewImage());
    previe_->setTableImage(TableTheme::tablePreviewImage());
    previe_->setDeckImage(TableTheme::cardBackImage());
    previe_->setCardImage(TableTheme::deckPreviewImage());
    tessaly::postNotification(tessaly::NotificationNames::skinSettingChange);
}

void SkinSettingView::localize()
{
    scrollView_->setAccessibleName(tessaly::clean(QStringLiteral("TEXT.TABLEDESIGNS")));
    for (GameModeButton* button : std::as_const(segmentButtons_))
        nameSegment(button);
    // Headers first: headerTitle takes the section names from the data source, and reloadData
    // builds titles and accessible names from them.
    dataSource_.reloadHeaders();
    reloadData();
}

void SkinSettingView::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    for (GameModeButton* button : segmentButtons_) {
        const int left = button->tag() == configurationPage ? 10 : 10 + 145 + 5;
        button->setGeometry(left, segmentTop, 145, 44);
    }
    const int top = segmentButtons_.isEmpty() ? 0 : collectionTopWithThemes;
    scrollView_->setGeometry(10, top, collectionWidth, qMax(0, height() - top));
    // right() is left + width - 1, hence the + 1: the list covers 10 to 309 and the preview starts
    // at 330. Its width and height stop at zero when the view is too small.
    const int previewLeft = scrollView_->geometry().right() + 1 + 20;
    previe_->setGeometry(previewLeft, 30, qMax(0, width() - 20 - previewLeft), qMax(0, height() - 30 - 120));
}

} // namespace varnel
