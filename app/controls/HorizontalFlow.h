/*
 * Declares a layout whose height depends on its width: Qt asks heightForWidth() for the height and
 * setGeometry() then places the items.
 */
#pragma once

#include <QLayout>
#include <QList>

namespace varnel {

// Places items left to right at their natural size and wraps them into rows.
class HorizontalFlow : public QLayout {
    Q_OBJECT
public:
    explicit HorizontalFlow(QWidget* parent = nullptr, int spacing = 0);
    ~HorizontalFlow() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(items_.size()); }
    // value() gives null past the end, as Qt expects when it walks a layout's items.
    QLayoutItem* itemAt(int index) const override { return items_.value(index); }
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    // Wide enough for the widest single item, not for all in one row.
    QSize sizeHint() const override { return minimumSize(); }
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    int arrange(const QRect& rect, bool place) const;

    // Owned: the destructor deletes what is still here.
    QList<QLayoutItem*> items_;
};

} // namespace varnel
