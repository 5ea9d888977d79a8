/*
 * Stacks an optional header over a list view whose model and delegate it creates itself. Callers
 * fill the model, and may swap the header or the delegate; the pane then owns the new one and
 * deletes the old.
 */
#include "app/tournament/LabelListPane.h"

#include "app/controls/LabelRowDelegate.h"
#include "app/controls/LabelRowsModel.h"

#include <QListView>

namespace varnel {

LabelListPane::LabelListPane(int columns, LabelRowKind kind, const QString& accessibleName, QWidget* parent)
    : QWidget(parent), model_(new LabelRowsModel(columns, this)), list_(new QListView(this)),
      delegate_(new LabelRowDelegate(kind, this))
{
    list_->setModel(model_);
    list_->setItemDelegate(delegate_);
    list_->setFrameShape(QFrame::NoFrame);
    // The view may take one row's size for all of them, so the delegate has to give every row the
    // same height.
    list_->setUniformItemSizes(true);
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    list_->viewport()->setAutoFillBackground(false);
    list_->setAccessibleName(accessibleName);
}

void LabelListPane::setListName(const QString& name)
{
    list_->setAccessibleName(name);
}

void LabelListPane::setHeader(QWidget* header)
{
    // Without this check, passing the current header again would delete it and then use it.
    if (header_ == header)
        return;
    delete header_;
    header_ = header;
    if (header_) {
        header_->setParent(this);
        header_->show();
    }
    // Places the new header at once; null will do because resizeEvent ignores its argument.
    // setHeaderHeight doesn't do this, so a new height waits for the next header or resize.
    resizeEvent(nullptr);
}

void LabelListPane::setDelegate(LabelRowDelegate* delegate)
{
    // The view gets the new delegate before the old one is deleted, so it isn't left pointing at a
    // destroyed object.
    list_->setItemDelegate(delegate);
    delete delegate_;
    delegate_ = delegate;
    delegate_->setParent(this);
}

void LabelListPane::resizeEvent(QResizeEvent*)
{
    const int top = header_ ? headerHeight_ : 0;
    if (header_)
        header_->setGeometry(0, 0, width(), headerHeight_);
    list_->setGeometry(0, top, width(), std::max(0, height() - top));
}

} // namespace varnel
