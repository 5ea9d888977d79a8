#pragma once

#include <QWidget>

namespace varnel {

class HorizontalFlow;

// A collection of item views laid out left to right in wrapping rows.
class BaseCollectionView : public QWidget {
    Q_OBJECT
public:
    explicit BaseCollectionView(QWidget* parent = nullptr);

    HorizontalFlow* flow() const { return flow_; }

private:
    HorizontalFlow* flow_;
};

} // namespace varnel
