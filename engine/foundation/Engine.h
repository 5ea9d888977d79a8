#pragma once

#include "engine/foundation/ResourceLocator.h"
#include "engine/foundation/Scheduler.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace tessaly {

struct EngineOptions {
    // Null: the real clock.
    std::unique_ptr<Scheduler> scheduler;
    // An operator's folder whose files replace the bundled resources.
    QString skinDir;
};

// Owns every manager the engine shares. X::shared() returns the current
// engine's X, created on first use and destroyed with the engine, last
// created first. Exactly one engine exists at a time; each test fixture
// starts from a fresh one.
class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool exists();

    Scheduler& scheduler() { return *scheduler_; }
    const ResourceLocator& resources() const { return resources_; }

    // The engine's instance of T, made on first use: T(Engine&) when T has
    // such a constructor, T() otherwise.
    template <class T>
    T& service()
    {
        if (T* found = find<T>())
            return *found;
        std::unique_ptr<T> made;
        if constexpr (std::is_constructible_v<T, Engine&>)
            made = std::make_unique<T>(*this);
        else
            made = std::make_unique<T>();
        return provide<T>(std::move(made));
    }

    template <class T>
    T* find() const
    {
        // Managers are looked up on every server message, and hashing a type
        // costs more than most of what they then do: each type remembers
        // where it was found until the set of managers changes.
        struct Found {
            std::uint64_t generation = 0;
            void* object = nullptr;
        };
        thread_local Found found;
        if (found.generation != generation_) {
            auto it = index_.find(std::type_index(typeid(T)));
            found = Found{generation_, it == index_.end() ? nullptr : it->second};
        }
        return static_cast<T*>(found.object);
    }

    // Installs an implementation of T (an interface the application or a test
    // supplies, such as the keychain or the alert presenter), replacing any
    // earlier one.
    template <class T>
    T& provide(std::unique_ptr<T> instance)
    {
        T* raw = instance.get();
        Holder holder{std::type_index(typeid(T)), instance.release(), [](void* p) { delete static_cast<T*>(p); }};
        replace(holder);
        return *raw;
    }

private:
    struct Holder {
        std::type_index type;
        void* object;
        void (*destroy)(void*);
    };
    void replace(Holder holder);
    // A new value, never used before by any engine, whenever index_ changes.
    void changed();

    std::unique_ptr<Scheduler> scheduler_;
    ResourceLocator resources_;
    std::vector<Holder> owned_;
    std::unordered_map<std::type_index, void*> index_;
    std::uint64_t generation_ = 0;
};

// Fills each layer's callbacks (FoundationCallbacks, ConnectionCallbacks …)
// with what the layers above it do, so that a lower layer reaches a higher one
// without naming it. Defined by the top layer (dispatch/EngineWiring.cpp);
// every engine is wired when it is made.
void wireLayers(Engine& engine);

} // namespace tessaly
