#include "app/table/ChatHeaderView.h"

#include "app/controls/Button.h"
#include "engine/account/UserManager.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/LocalizationKeys.h"

namespace varnel {

using tessaly::LocalizationKeys;

ChatHeaderView::ChatHeaderView(QWidget* parent)
    : BaseView(parent), nameLabel_(new Button(this)), name2Label_(new Button(this)), separator_(new BaseView(this))
{
    nameLabel_->setObjectName(QStringLiteral("historyTab"));
    name2Label_->setObjectName(QStringLiteral("chatTab"));
    separator_->setBackgroundColor(tessaly::Colors::inactiveText());
    nameLabel_->setActionHandler([this] { tappedFilter(0); });
    name2Label_->setActionHandler([this] { tappedFilter(1); });
    // Without chat rights the panel stays on the history tab.
    const bool chat = chatEnabled();
    name2Label_->setVisible(chat);
    separator_->setVisible(chat);
    nameLabel_->setTitle(LocalizationKeys::history(), tessaly::Colors::accentText(), fontSize_);
    name2Label_->setTitle(LocalizationKeys::chat(), Qt::white, fontSize_);
    place();
}

bool ChatHeaderView::chatEnabled()
{
    const auto& setting = tessaly::UserManager::shared().setting;
    return setting && setting->ChatLobbyEnable;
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

void ChatHeaderView::updateTabs()
{
    const QColor accent = tessaly::Colors::accentText();
    nameLabel_->setTitle(LocalizationKeys::history(), selectedIndex_ == 0 ? accent : QColor(Qt::white), fontSize_);
    name2Label_->setTitle(LocalizationKeys::chat(), selectedIndex_ == 1 ? accent : QColor(Qt::white), fontSize_);
    place();
    if (auto report = selectedIndexChanged)
        report(selectedIndex_);
}

void ChatHeaderView::localize()
{
    updateTabs();
}

void ChatHeaderView::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    place();
}

void ChatHeaderView::place()
{
    const int middle = height() / 2;
    const QSize first = nameLabel_->sizeHint();
    nameLabel_->setGeometry(20, middle - first.height() / 2, first.width(), first.height());
    separator_->setGeometry(nameLabel_->geometry().right() + 1 + 10, middle - 5, 1, 10);
    const QSize second = name2Label_->sizeHint();
    name2Label_->setGeometry(separator_->geometry().right() + 1 + 10, middle - second.height() / 2, second.width(),
                             second.height());
}

} // namespace varnel
