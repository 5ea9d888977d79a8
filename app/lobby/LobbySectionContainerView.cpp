/*
 * Stacks four sections in one rectangle under a row of tab buttons and shows the one whose tag
 * equals the selected tab number. Tags are handed out again whenever the buttons are rebuilt, from
 * the position of a section's title in the title list. A new table goes to the sections first,
 * then the tabs are rebuilt, then the selection is settled, and the fade runs last, because the
 * selection depends on the fresh tags. A tab click only changes the selection and fades.
 */
#include "app/lobby/LobbySectionContainerView.h"

#include "app/controls/GameModeButton.h"
#include "app/controls/LabelText.h"
#include "app/controls/ViewAnimation.h"
#include "app/lobby/LobbyPreviewTableView.h"
#include "app/lobby/LobbyPreviewTournamentView.h"
#include "app/lobby/LobbyWaitingView.h"
#include "app/lobby/MixTablePreviewView.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/lobby/PokerFilters.h"

#include <QPointer>

#include <utility>

namespace varnel {

namespace {

constexpr int fadeMs = 300;

bool ringSelected()
{
    return tessaly::PokerFilters::shared().selectedGameModel() == tessaly::LobbyGameModel::ring;
}

} // namespace

LobbySectionContainerView::LobbySectionContainerView(QWidget* parent)
    : BaseView(parent),
      previewRing_(new LobbyPreviewTableView(this)),
      previewTournament_(new LobbyPreviewTournamentView(this)),
      waitingList_(new LobbyWaitingView(this)),
      mixTablePreview_(new MixTablePreviewView(this))
{
    setObjectName(QStringLiteral("lobbySectionContainer"));
    setupSegmentButtons();
    for (BaseView* section : sections())
        ViewAnimation::setAlpha(section, 0);
    ViewAnimation::setAlpha(previewRing_, 1);
    // Hiding and alpha work separately: the game model decides which of the two previews may
    // appear at all, while alpha follows the selected tab.
    previewRing_->setHidden(!ringSelected());
    previewTournament_->setHidden(ringSelected());
    waitingList_->hide();
    for (BaseView* section : sections())
        section->setAttribute(Qt::WA_TransparentForMouseEvents, section != previewRing_);
}

QList<BaseView*> LobbySectionContainerView::sections() const
{
    return {previewRing_, previewTournament_, waitingList_, mixTablePreview_};
}

QString LobbySectionContainerView::mixTableTitle()
{
    return tessaly::clean(QStringLiteral("TEXT.MIXTABLE"));
}

QStringList LobbySectionContainerView::tabTitles(const tessaly::LobbyTable* table)
{
    QStringList titles{tessaly::clean(tessaly::LocalizationKeys::preview())};
    // Inserting at 1 keeps the waiting list right after the preview: a full mixed game gives
    // preview 0, waiting list 1, mix 2, and one that is not full gives preview 0, mix 1. A null
    // table leaves the preview alone.
    if (table && table->tableFull())
        titles.insert(1, tessaly::clean(tessaly::LocalizationKeys::waitingList()));
    if (table && table->newVariant() == tessaly::Variant2::MixTable)
        titles << mixTableTitle();
    return titles;
}

void LobbySectionContainerView::setTable(tessaly::LobbyTablePtr table)
{
    // The old entry is kept for the id comparison below, since the tab rebuild already needs the
    // new one in table_.
    const tessaly::LobbyTablePtr previous = std::exchange(table_, std::move(table));
    previewRing_->setTable(table_);
    previewTournament_->setTourney(table_);
    previewTournament_->updateView();
    waitingList_->setTable(table_);
    mixTablePreview_->setTable(table_);
    mixTablePreview_->updateView();
    previewRing_->setHidden(!ringSelected());
    previewTournament_->setHidden(ringSelected());
    setupSegmentButtons();

    // Entries match by id rather than by pointer, so a new object for the same table counts as a
    // refresh, as does null after null.
    const bool sameEntry = (!previous && !table_) || (previous && table_ && previous->id == table_->id);
    // With tab 2 selected, a refresh that leaves two tabs meets 2 >= 2 and falls back to tab 0.
    if (sameEntry) {
        // A refresh keeps the tab, unless the tab itself went away. A switch
        // of game model may have given tab 0 to the other preview.
        if (selectedItem_ >= segmentButtons_.size())
            selectedItem_ = 0;
    } else {
        // The mix tag is 1 or 2 depending on whether the table is full, so it can be read only
        // after setupSegmentButtons has renumbered it.
        selectedItem_ = table_ && table_->newVariant() == tessaly::Variant2::MixTable ? mixTablePreview_->tag() : 0;
    }
    for (GameModeButton* button : segmentButtons_)
        button->setSelected(button->tag() == selectedItem_);
    animateSectionSwitch();
}

void LobbySectionContainerView::setupSegmentButtons()
{
    qDeleteAll(segmentButtons_);
    segmentButtons_.clear();
    const QStringList titles = tabTitles(table_.get());
    (ringSelected() ? static_cast<BaseView*>(previewRing_) : previewTournament_)->setTag(0);
    // indexOf gives -1 for an absent title, which matches no tab button. The lookup compares
    // translated text, so the titles must differ from one another.
    waitingList_->setTag(int(titles.indexOf(tessaly::clean(tessaly::LocalizationKeys::waitingList()))));
    mixTablePreview_->setTag(int(titles.indexOf(mixTableTitle())));
    QPointer<LobbySectionContainerView> self(this);
    for (int i = 0; i < titles.size(); ++i) {
        auto* button = new GameModeButton(this);
        button->setTag(i);
        button->setObjectName(QStringLiteral("sectionTab%1").arg(i));
        button->setOnClick([self, i] {
            if (self)
                self->selectSegment(i);
        });
        button->setSelected(i == selectedItem_);
        button->setGeometry(i * tabStep, 0, tabWidth, tabHeight);
        button->show();
        segmentButtons_ << button;
    }
    localize();
}

void LobbySectionContainerView::localize()
{
    const QStringList titles = tabTitles(table_.get());
    // The titles are worked out afresh here, so both bounds are checked in case their number
    // differs from that of the buttons already built.
    for (int i = 0; i < segmentButtons_.size() && i < titles.size(); ++i) {
        segmentButtons_.at(i)->titleLabel()->setText(titles.at(i));
        segmentButtons_.at(i)->setAccessibleName(titles.at(i));
    }
}

// Leaves the buttons in place, which matters because the call comes from inside a button's own
// click callback.
void LobbySectionContainerView::selectSegment(int index)
{
    selectedItem_ = index;
    for (GameModeButton* button : segmentButtons_)
        button->setSelected(button->tag() == selectedItem_);
    animateSectionSwitch();
}

bool LobbySectionContainerView::isSectionShown(const BaseView* section) const
{
    return section->tag() == selectedItem_;
}

void LobbySectionContainerView::animateSectionSwitch()
{
    for (BaseView* section : sections()) {
        const bool shown = isSectionShown(section);
        // A faded-out section stays in place but lets clicks through to the
        // one shown.
        section->setAttribute(Qt::WA_TransparentForMouseEvents, !shown);
        if (shown)
            section->raise();
        ViewAnimation::fade(section, std::nullopt, shown ? 1.0 : 0.0, fadeMs);
    }
}

void LobbySectionContainerView::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    // The clamp keeps the height from going negative: a view 30 high gives 0, one 300 high gives
    // 260.
    const QRect area(0, sectionsTop, width(), qMax(0, height() - sectionsTop));
    for (BaseView* section : sections())
        section->setGeometry(area);
}

} // namespace varnel
