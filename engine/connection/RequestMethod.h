#pragma once

#include <QString>

#include <optional>

namespace tessaly {

// The methods of web-service requests, stored as a small integer.
enum class RequestMethod : int {
    get = 0,
    post = 1,
    put = 2,
    delete_ = 3,
};

// "GET", "POST", "PUT", "DELETE"; any other code is sent as "POST".
QString methodText(RequestMethod method);
std::optional<RequestMethod> requestMethodFrom(int raw);

} // namespace tessaly
