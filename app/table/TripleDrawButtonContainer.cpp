#include "app/table/TripleDrawButtonContainer.h"

#include "app/table/BetButton.h"
#include "app/table/TripleDrawActionDelegate.h"

#include <QHBoxLayout>

namespace varnel {

namespace {

constexpr qreal titleSize = 14;

} // namespace

TripleDrawButtonContainer::TripleDrawButtonContainer(QWidget* parent)
    : BaseView(parent)
    , standPatBtn_(new BetButton(this))
    , discardButton_(new BetButton(this))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(standPatBtn_, 1);
    row->addWidget(discardButton_, 1);
    standPatBtn_->setTitle(QStringLiteral("Stand Pat"), Qt::white, titleSize);
    discardButton_->setTitle(QStringLiteral("Discard 0"), Qt::white, titleSize);
    connect(standPatBtn_, &QAbstractButton::clicked, this, [this] { buttonTapped(standPatTag); });
    connect(discardButton_, &QAbstractButton::clicked, this, [this] { buttonTapped(discardTag); });
}

void TripleDrawButtonContainer::setDelegate(QObject* owner, TripleDrawActionDelegate* delegate)
{
    owner_ = owner;
    delegate_ = delegate;
}

void TripleDrawButtonContainer::updateDiscardButton(int count)
{
    discardButton_->setEnabled(count > 0);
    discardButton_->setTitle(QStringLiteral("Discard ") + QString::number(count), Qt::white, titleSize);
}

void TripleDrawButtonContainer::buttonTapped(int tag)
{
    if (!owner_ || !delegate_)
        return;
    if (tag == standPatTag)
        delegate_->standPatTapped();
    else
        delegate_->discardTapped();
}

} // namespace varnel
