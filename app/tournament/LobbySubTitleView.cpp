/*
 * Puts a title label into the header strip it gets from its base. setTitle also makes the title
 * the panel's accessible name, so what is seen and what is read out stay the same.
 */
#include "app/tournament/LobbySubTitleView.h"

#include "app/controls/LabelText.h"
#include "engine/foundation/Skin.h"

#include <QHBoxLayout>

namespace varnel {

LobbySubTitleView::LobbySubTitleView(QWidget* parent)
    : LobbySubView(parent), nameLabel_(new LabelText(topHeaderView()))
{
    nameLabel_->setTextColor(tessaly::Skin::shared().config().colors.textColor);
    auto* strip = new QHBoxLayout(topHeaderView());
    strip->setContentsMargins(20, 0, 8, 0);
    strip->addWidget(nameLabel_, 0, Qt::AlignVCenter | Qt::AlignLeft);
    // Takes up the spare width, which keeps the title at the left.
    strip->addStretch();
}

void LobbySubTitleView::setTitle(const QString& title)
{
    nameLabel_->setText(title);
    setAccessibleName(title);
}

} // namespace varnel
