#pragma once

namespace varnel {

// Which border a button gets under the bordered skin (113).
enum class MacButtonType { normal, destructive, positive };

} // namespace varnel
