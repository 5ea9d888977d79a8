#pragma once

#include "app/controls/SettingContainerView.h"
#include "engine/account/GatewayResponseInfo.h"
#include "engine/account/GatewayViewType.h"

#include <QHash>
#include <QList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace varnel {

class Button;
class CoolEditableTextField;
class LabelText;
class PopupButton;

// A deposit or withdrawal form built from the server's description of its
// payment gateways: a gateway chooser in the title strip, one input per field
// of the chosen gateway (a value list where the field has fixed choices), the
// gateway's note and the submit button. Only the gateways of the current
// currency (and those for every currency) are offered; the chooser is built
// again when the currency changes. Input errors are told to the owner, which
// shows them in the screen's own popup, and nothing is sent.
class GatewayView : public SettingContainerView {
    Q_OBJECT
public:
    GatewayView(tessaly::GatewayViewType type, QList<tessaly::GatewayResponseInfo> gateways,
                QWidget* parent = nullptr);

    tessaly::GatewayViewType type() const { return type_; }
    // The gateways on offer now; empty when the current currency has none.
    QList<tessaly::GatewayResponseInfo> currentGateways() const;
    std::optional<tessaly::GatewayResponseInfo> selectedGateway() const;
    int selectedGatewayIndex() const { return selectedGatewayIndex_; }

    PopupButton* chooser() const { return chooser_; }
    Button* submitButton() const { return submitButton_; }
    LabelText* noteLabel() const { return noteLabel_; }
    const QList<CoolEditableTextField*>& textfields() const { return textfields_; }
    // The value list of field index, or null when the field is typed into.
    PopupButton* valueChooser(int index) const;

    // Told the newly chosen gateway (a pick, a currency change), not the
    // first one chosen at creation.
    std::function<void(const tessaly::GatewayResponseInfo&)> onNewGateway;
    // A checked withdrawal of amount (server units) through the gateway
    // named, with the gateway's other fields in their order (none: empty).
    using BankingInfo = std::vector<std::pair<QString, QString>>;
    std::function<void(qint64 amount, const BankingInfo& bankingInfo, const QString& gateway)> onWithdraw;
    // A checked deposit of amount through the gateway named.
    std::function<void(qint64 amount, const QString& gateway)> onDeposit;
    // The form was refused before anything was sent: why, for the player.
    std::function<void(const QString& why)> onRefused;

    // The inputs of the chosen gateway again; whatever was typed is gone.
    void reloadFields();
    void selectGateway(int index);
    void handleCurrencyChanged();
    void fieldTextChanged(int index, const QString& text);
    // Checks the input and sends the deposit or the withdrawal.
    void submit();

protected:
    // The button's and the gateway's words in the language chosen now.
    void localize() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuildChooser();
    CoolEditableTextField* makeField(const tessaly::GatewayFieldItem& field, int index);
    // The field's hint, and its name and its pop-up's, in the current language.
    void nameField(CoolEditableTextField* field, const tessaly::GatewayFieldItem& item) const;
    // The chosen gateway's note, in the language chosen now.
    void showNote(const std::optional<tessaly::GatewayResponseInfo>& gateway);
    void place();

    tessaly::GatewayViewType type_;
    QList<tessaly::GatewayResponseInfo> gateways_;
    PopupButton* chooser_;
    Button* submitButton_;
    LabelText* noteLabel_;
    QList<CoolEditableTextField*> textfields_;
    // Field name to text, for every field but the amount.
    QHash<QString, QString> hashMap_;
    QString amount_;
    int selectedGatewayIndex_ = 0;
};

} // namespace varnel
