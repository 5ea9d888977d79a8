#include "engine/foundation/Engine.h"

#include "engine/foundation/Fonts.h"
#include "engine/foundation/NotificationCenter.h"

#include <QtGlobal>

namespace tessaly {

namespace {
Engine* g_current = nullptr;
std::uint64_t g_lastGeneration = 0;
} // namespace

void Engine::changed()
{
    generation_ = ++g_lastGeneration;
}

Engine::Engine(EngineOptions options)
    : scheduler_(options.scheduler ? std::move(options.scheduler) : std::make_unique<RealScheduler>()),
      resources_(std::move(options.skinDir))
{
    if (g_current)
        qFatal("tessaly::Engine: a second engine was created while one is alive");
    g_current = this;
    changed();
    wireLayers(*this);
    // The bundled fonts before the first window: a widget made before any
    // text asked for the interface font would take the desktop's.
    service<Fonts>();
}

Engine::~Engine()
{
    // Managers may reach each other while they shut down, so the registry stays
    // readable until the last one is gone.
    while (!owned_.empty()) {
        Holder holder = owned_.back();
        owned_.pop_back();
        index_.erase(holder.type);
        changed();
        holder.destroy(holder.object);
    }
    g_current = nullptr;
}

Engine& Engine::current()
{
    if (!g_current)
        qFatal("tessaly::Engine::current(): no engine exists");
    return *g_current;
}

bool Engine::exists() { return g_current != nullptr; }

void Engine::endLogin()
{
    // By index: a manager that ends its login may make another on first use.
    for (std::size_t i = 0; i < owned_.size(); ++i)
        if (LoginScoped* login = owned_[i].login)
            login->endLogin();
    // The screens that keep a copy of what the login showed (its hand
    // history, its cashier) let it go.
    postNotification(NotificationNames::logout);
}

std::vector<Engine::Held> Engine::held() const
{
    std::vector<Held> all;
    all.reserve(owned_.size());
    for (const Holder& holder : owned_)
        all.push_back(Held{holder.type, holder.login});
    return all;
}

void Engine::replace(Holder holder)
{
    for (auto it = owned_.begin(); it != owned_.end(); ++it) {
        if (it->type == holder.type) {
            Holder old = *it;
            owned_.erase(it);
            index_.erase(old.type);
            changed();
            old.destroy(old.object);
            break;
        }
    }
    owned_.push_back(holder);
    index_[holder.type] = holder.object;
    changed();
}

} // namespace tessaly
