#pragma once

#include "app/table/ZeroSeletionCV.h"

namespace tessaly {
class ActiveTableModel;
}

namespace varnel {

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

    // The cards the folded hand lists for a table: none without a table, or
    // while the user does not play there; a card not known is none (its
    // back is shown).
    static tessaly::CardList itemsFor(const tessaly::ActiveTableModel* tableData);

private:
    LabelText* label_;
};

} // namespace varnel
