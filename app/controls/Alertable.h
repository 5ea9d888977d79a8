#pragma once

#include <QString>

#include <functional>

namespace varnel {

// Anything that can show a notice alert whose OK runs a completion.
class Alertable {
public:
    virtual ~Alertable() = default;
    virtual void showAlert(const QString& title, const QString& message, std::function<void()> completion) = 0;
};

} // namespace varnel
