#pragma once

#include <QString>

namespace tessaly {

// The two directions of a cashier form.
enum class GatewayViewType {
    Withdraw,
    Deposit,
};

// The localised title of the form's button.
QString buttonText(GatewayViewType type);

} // namespace tessaly
