#pragma once

#include "app/table/ZeroSeletionCV.h"

#include <QPointer>

namespace tessaly {
class ActiveTableModel;
}

namespace varnel {

class FadePicture;
class LabelText;

// The user's own hand, face up and overlapping under a "Folded" badge,
// while he has folded; hidden otherwise, and always at the replay table.
class FoldCardsCV : public ZeroSeletionCV {
    Q_OBJECT
public:
    explicit FoldCardsCV(QWidget* parent = nullptr);

    LabelText* label() const { return label_; }
    // Shows or hides the hand from the table as it is now.
    void update(const tessaly::ActiveTableModel* tableData);
    using ZeroSeletionCV::update;
    // The hand shares its place with the betting bar: it shows only once the
    // bar has faded out, never over the half-faded bar.
    void showAfter(QWidget* bar);

    // The cards the folded hand lists for a table: none without a table, or
    // while the user does not play there; a card not known is none (its
    // back is shown).
    static tessaly::CardList itemsFor(const tessaly::ActiveTableModel* tableData);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply();

    LabelText* label_;
    QPointer<QWidget> bar_;
    // The bar's fading picture, when the bar has a parent to fade in.
    QPointer<FadePicture> barFade_;
    bool folded_ = false;
};

} // namespace varnel
