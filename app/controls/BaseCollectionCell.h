#pragma once

#include <QWidget>

namespace varnel {

// The base of the items of a collection (the table's cards, the note
// colours); an item is a plain view built by its class's constructor.
class BaseCollectionCell : public QWidget {
    Q_OBJECT
public:
    explicit BaseCollectionCell(QWidget* parent = nullptr);
};

} // namespace varnel
