/*
 * Hands the parent to QWidget, which deletes the row with it.
 */
#include "app/controls/BaseTableCell.h"

namespace varnel {

BaseTableCell::BaseTableCell(QWidget* parent)
    : QWidget(parent)
{
}

} // namespace varnel
