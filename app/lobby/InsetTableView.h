#pragma once

#include <QTableView>

namespace varnel {

// A table view whose rows can scroll a set distance past the last one, so
// that a strip laid over the view's bottom edge never hides the last row.
class InsetTableView : public QTableView {
    Q_OBJECT
public:
    explicit InsetTableView(QWidget* parent = nullptr);

    int bottomInset() const { return bottomInset_; }
    void setBottomInset(int inset);

protected:
    void updateGeometries() override;

private:
    int bottomInset_ = 0;
};

} // namespace varnel
