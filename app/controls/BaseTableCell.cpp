#include "app/controls/BaseTableCell.h"

namespace varnel {

BaseTableCell::BaseTableCell(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

} // namespace varnel
