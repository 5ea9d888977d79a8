/*
 * Runs two tabs on a gradient band. A press, a new font size and a change of language all end in
 * updateTabs, which retitles both tabs, marks the selected one, lays the row out through place and
 * reports the index to selectedIndexChanged. Chat rights are read once, at construction, and
 * decide only whether the chat tab and the separator show.
 */
#include "app/table/ChatHeaderView.h"

#include "app/controls/ButtonItem.h"
#include "app/controls/MacButton.h"
#include "app/controls/TextItem.h"
#include "app/controls/ViewLayer.h"
#include "engine/account/UserManager.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/LocalizationKeys.h"

#include <QPainter>
#include <QPainterPath>

namespace varnel {

using tessaly::LocalizationKeys;

// The band under the tabs, as the header's layer filled it: its gradient,
// taken from the skin once as the layer took it, from the bottom row of
// pixels to the top one.
class ChatHeaderView::Band final : public PaintedItem {
public:
    void paint(QPainter& painter) const override
    {
        const QRect place = rect().toRect();
        QPainterPath shape;
        shape.addRect(place);
        painter.setRenderHint(QPainter::Antialiasing);
        ViewLayer::fillGradient(painter, shape, place, colours_);
    }

private:
    const ViewLayer::Gradient colours_ = ViewLayer::makeGradient(ViewLayer::gradientName, true);
};

ChatHeaderView::ChatHeaderView(ItemCanvas& canvas, int z)
    : ItemGroup(canvas)
    , band_(add(std::make_unique<Band>()))
    , nameLabel_(add(std::make_unique<ButtonItem>()))
    , name2Label_(add(std::make_unique<ButtonItem>()))
    , separator_(add(std::make_unique<TextItem>(Qt::transparent, Qt::AlignCenter)))
    // Without chat rights the panel stays on the history tab.
    , chat_(chatEnabled())
{
    // The separator's text colour is transparent: what shows is its box, made 1 by 10 in place.
    separator_->setBox(tessaly::Colors::inactiveText(), 0);
    nameLabel_->setPressAction([this] { tappedFilter(0); });
    name2Label_->setPressAction([this] { tappedFilter(1); });
    // Page tabs to a screen reader, the one shown selected.
    for (ButtonItem* tab : {nameLabel_, name2Label_}) {
        tab->setAccessibleRole(QAccessible::PageTab);
        tab->setSelectable(true);
    }
    nameLabel_->setSelected(true);
    for (PaintedItem* item : std::initializer_list<PaintedItem*>{band_, nameLabel_, name2Label_, separator_})
        item->setZ(z);
    // Titled directly rather than through updateTabs, as there is no layout to refresh and no
    // listener to tell during construction.
    nameLabel_->setTitle(LocalizationKeys::history(), tessaly::Colors::accentText(), fontSize_);
    name2Label_->setTitle(LocalizationKeys::chat(), Qt::white, fontSize_);
}

bool ChatHeaderView::chatEnabled()
{
    const auto& setting = tessaly::UserManager::shared().setting;
    // Settings that are not there count as chat switched off.
    return setting && setting->ChatLobbyEnable;
}

bool ChatHeaderView::showsWithGroup(const PaintedItem& item) const
{
    return chat_ || (&item != name2Label_ && &item != separator_);
}

void ChatHeaderView::setFontSize(qreal size)
{
    fontSize_ = size;
    updateTabs();
}

void ChatHeaderView::tappedFilter(int tag)
{
    selectedIndex_ = tag;
    updateTabs();
}

// The index is reported on every full run, also when it has not changed, as after a new font size,
// so a listener must bear repeats. Without a canvas nothing is retitled or reported, but the
// stored size and index remain for the next run.
void ChatHeaderView::updateTabs()
{
    if (!canvas())
        return;
    const QColor accent = tessaly::Colors::accentText();
    nameLabel_->setTitle(LocalizationKeys::history(), selectedIndex_ == 0 ? accent : QColor(Qt::white), fontSize_);
    name2Label_->setTitle(LocalizationKeys::chat(), selectedIndex_ == 1 ? accent : QColor(Qt::white), fontSize_);
    nameLabel_->setSelected(selectedIndex_ == 0);
    name2Label_->setSelected(selectedIndex_ == 1);
    // After the titles, because the tabs' sizes are measured from them.
    place();
    // The function is copied first, so the listener may replace selectedIndexChanged while it
    // runs.
    if (auto report = selectedIndexChanged)
        report(selectedIndex_);
}

void ChatHeaderView::localize()
{
    updateTabs();
}

void ChatHeaderView::place()
{
    const QRect whole = geometry();
    band_->setRect(whole);
    // Each tab as large as its title, as the buttons' natural size.
    const int middle = whole.top() + whole.height() / 2;
    const QSize first = MacButton::naturalSize(nameLabel_->text(), nameLabel_->titleFont(), std::nullopt);
    // In a header at 0, 0 and 30 high, a first tab of 50 by 16 lies at x 20, y 7. QRect's right()
    // is the last column inside, here 69, hence the + 1: the separator stands at 80 and the second
    // tab starts at 91.
    const QRect firstPlace(whole.left() + 20, middle - first.height() / 2, first.width(), first.height());
    nameLabel_->setRect(firstPlace);
    const QRect line(firstPlace.right() + 1 + 10, middle - 5, 1, 10);
    separator_->setRect(line);
    const QSize second = MacButton::naturalSize(name2Label_->text(), name2Label_->titleFont(), std::nullopt);
    name2Label_->setRect(QRect(line.right() + 1 + 10, middle - second.height() / 2, second.width(), second.height()));
}

} // namespace varnel
