/*
 * Keeps the last progress as a fraction and turns it into the width of a child bar, again at every
 * resize.
 */
#include "app/controls/ProgressView.h"

#include "engine/account/PlayerLevelStatus.h"

namespace varnel {

ProgressView::ProgressView(QWidget* parent)
    : BaseView(parent)
    , progressBar_(new BaseView(this))
{
    setBackgroundColor(QColor(84, 87, 100));
    progressBar_->setGeometry(0, 0, 0, 0);
}

void ProgressView::setProgress(const tessaly::PlayerLevelStatus& status)
{
    setProgress(status.progress, status.currentColor());
}

void ProgressView::setProgress(qint64 progress, const QColor& currentColor)
{
    // For example, 25 becomes 0.25, a bar 50 wide in a view 200 wide.
    fraction_ = progress / 100.0;
    progressBar_->setBackgroundColor(currentColor);
    place();
}

void ProgressView::place()
{
    // Tests whether a progress was ever set, not its value: 0 counts as set.
    if (fraction_)
        progressBar_->setGeometry(0, 0, qRound(width() * *fraction_), height());
}

void ProgressView::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    place();
}

} // namespace varnel
