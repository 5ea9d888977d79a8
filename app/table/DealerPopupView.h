#pragma once

#include "app/controls/CanvasPopup.h"

#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>

namespace varnel {

class ButtonItem;
class DealerOptionView;
class TextItem;

// The popup of a table's dealer picture, painted by the table window's
// canvas: tip to strip the dealer (the next level of the picture) or to
// replace the dealer (the next dealer), side by side with "OR" between
// them. An option the server does not offer shows the current picture and
// a refusal. It reads the table's dealer status by id; each option's button
// sends its tip with the price and closes.
class DealerPopupView : public CanvasPopup {
    Q_OBJECT
public:
    static constexpr QSizeF boxSize{270, 150};

    DealerPopupView(ItemCanvas& canvas, int z, QObject* parent = nullptr);
    ~DealerPopupView() override;

    // The title of an option: its price in whole currency units (cut down)
    // or, at a price of 0, the refusal. A multiplier below 1 (a currency the
    // skin does not list) counts as 1.
    static QString optionTitle(qint64 price, qint64 multiplier, bool strip);

    std::optional<qint64> tableID() const { return tableID_; }
    void setTableID(std::optional<qint64> tableID) { tableID_ = tableID; }

    // Both options from the table's dealer status; nothing without one.
    void updateOptions();
    // The two tips: reported only with a price, then the popup closes.
    void tipUpgrade();
    void tipChange();
    // Its own names and the "OR" again in the language chosen.
    void localize() override;

signals:
    // A tip of price to the dealer: to strip (upgrade) or to be replaced.
    void tipUpgradeChosen(qint64 tableID, qint64 price);
    void tipChangeChosen(qint64 tableID, qint64 price);

public:
    ButtonItem* closeButton() const { return closeButton_; }
    DealerOptionView* option1() const { return option1_.get(); }
    DealerOptionView* option2() const { return option2_.get(); }
    TextItem* orLabel() const { return orLabel_; }

protected:
    void layoutBox(const QRect& box) override;

private:
    std::unique_ptr<DealerOptionView> makeOption();

    std::unique_ptr<DealerOptionView> option1_;
    std::unique_ptr<DealerOptionView> option2_;
    TextItem* orLabel_;
    // Over the options, which reach its corner.
    ButtonItem* closeButton_;
    std::optional<qint64> tableID_;
};

} // namespace varnel
