#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace varnel {

// Pictures drawn once and shared by every window that asks with the same
// key: a window keeps what it got while it draws from it, and the last one to
// let go of it frees it. Only what some window holds is listed: a handful of
// size classes and designs, so a list searched in order is enough.
template <class Key, class Picture>
class SharedByKey {
public:
    // The picture for the key, made now unless a window already holds one.
    std::shared_ptr<const Picture> get(const Key& key, const std::function<std::shared_ptr<const Picture>()>& make)
    {
        forgetReleased();
        for (const Held& entry : held_)
            if (entry.key == key)
                if (auto picture = entry.picture.lock())
                    return picture;
        auto picture = make();
        held_.push_back(Held{key, picture});
        return picture;
    }

    // How many pictures windows hold now.
    int held()
    {
        forgetReleased();
        return int(held_.size());
    }

private:
    struct Held {
        Key key;
        std::weak_ptr<const Picture> picture;
    };

    void forgetReleased()
    {
        held_.erase(std::remove_if(held_.begin(), held_.end(), [](const Held& entry) { return entry.picture.expired(); }),
                    held_.end());
    }

    std::vector<Held> held_;
};

} // namespace varnel
