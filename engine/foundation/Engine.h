#pragma once

#include "engine/foundation/LoginScoped.h"
#include "engine/foundation/ResourceLocator.h"
#include "engine/foundation/Scheduler.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <type_traits>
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
        LoginScoped* login = nullptr;
        if constexpr (std::is_base_of_v<LoginScoped, T>)
            login = raw;
        Holder holder{std::type_index(typeid(T)), instance.release(), [](void* p) { delete static_cast<T*>(p); },
                      login};
        replace(holder);
        return *raw;
    }

    // The login ends (a logout, the server's end of the session, a login
    // under another name): every manager that keeps something of it forgets
    // it, in the order they were made. The one place a login's state goes;
    // what outlives a login (settings, skin, texts, fonts, sounds, the
    // transport) is in managers that are not LoginScoped. Posts logout once
    // they all have.
    void endLogin();

    // Every manager the engine holds, in the order they were made, with its
    // login state when it keeps one (null otherwise).
    struct Held {
        std::type_index type;
        const LoginScoped* login;
    };
    std::vector<Held> held() const;

private:
    struct Holder {
        std::type_index type;
        void* object;
        void (*destroy)(void*);
        LoginScoped* login;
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
