#pragma once

#include "app/controls/ThreeLabelView.h"

namespace varnel {

// The header over the players list (rank, name, chips) or the prizes list
// ("#", "%Pool", amount), with a rule under it.
class PlayersAndPrizesTableHeader : public ThreeLabelView {
    Q_OBJECT
public:
    enum class HeaderType { Players, Prizes };

    explicit PlayersAndPrizesTableHeader(HeaderType headerType, QWidget* parent = nullptr);

    HeaderType headerType() const { return headerType_; }
    void updateTitles();
    void localize() override { updateTitles(); }

private:
    const HeaderType headerType_;
};

} // namespace varnel
