#pragma once

#include <QListView>

#include <functional>

namespace varnel {

// A list whose rows are small widgets over a model: the model holds the
// data (and what a screen reader reads), and each row gets a widget of its
// own, made by the factory whenever the model is reset or gains rows, so the
// buttons inside rows are real, focusable buttons. Rows are not selectable.
class RowWidgetList : public QListView {
    Q_OBJECT
public:
    using Factory = std::function<QWidget*(const QModelIndex& index)>;

    explicit RowWidgetList(QWidget* parent = nullptr);

    void setRowFactory(Factory factory) { factory_ = std::move(factory); }
    void setModel(QAbstractItemModel* model) override;
    // The widget of row, or null.
    QWidget* rowWidget(int row) const;

private:
    void makeRows(int first, int last);

    Factory factory_;
};

} // namespace varnel
