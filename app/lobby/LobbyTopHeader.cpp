#include "app/lobby/LobbyTopHeader.h"

#include "app/lobby/LobbySelectionDelegate.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>

namespace varnel {

LobbyTopHeader::LobbyTopHeader(const QStringList& sections, QWidget* parent)
    : BaseView(parent), group_(new QButtonGroup(this))
{
    auto* layout = new QHBoxLayout(this);
    for (int i = 0; i < sections.size(); ++i) {
        auto* button = new QPushButton(sections.at(i), this);
        button->setCheckable(true);
        group_->addButton(button, i);
        layout->addWidget(button);
    }
    layout->addStretch();
    connect(group_, &QButtonGroup::idClicked, this, [this](int index) {
        if (!delegate_)
            return;
        delegate_->setSelectedIndex(index);
        delegate_->showSelectedTab();
    });
}

int LobbyTopHeader::currentSelectedIndex() const
{
    return group_->checkedId();
}

void LobbyTopHeader::selectItem(int index)
{
    if (QAbstractButton* button = group_->button(index))
        button->setChecked(true);
}

QAbstractButton* LobbyTopHeader::item(int index) const
{
    return group_->button(index);
}

} // namespace varnel
