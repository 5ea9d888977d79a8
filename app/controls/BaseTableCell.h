#pragma once

#include <QWidget>

namespace varnel {

// The base of the rows of the application's lists (lobby tables, chat,
// players and prizes…). A row is built in code by its class's constructor.
class BaseTableCell : public QWidget {
    Q_OBJECT
public:
    explicit BaseTableCell(QWidget* parent = nullptr);
};

} // namespace varnel
