#pragma once

#include <QtGlobal>

namespace tessaly {

// Where the engine draws its random numbers (the jitter of reconnection
// delays). The application uses the system's generator; tests install a
// fixed one through Engine::provide.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A number in [0, bound); 0 when bound is 0.
    virtual quint32 bounded(quint32 bound) = 0;
};

// The system's generator, securely seeded.
class SystemRandomSource final : public RandomSource {
public:
    quint32 bounded(quint32 bound) override;
};

} // namespace tessaly
