#pragma once
// A change notice for mirrors of the model (the Qt renderer). The model never depends on who
// listens.

#include <functional>
#include <map>

namespace vantiro::tk {

class Observable {
public:
    using Listener = std::function<void()>;

    int subscribe(Listener listener) {
        listeners_.emplace(++lastId_, std::move(listener));
        return lastId_;
    }
    void unsubscribe(int id) { listeners_.erase(id); }

protected:
    void notify() const {
        // A listener may unsubscribe while we walk, so walk a copy of the keys.
        for (auto it = listeners_.begin(); it != listeners_.end();) {
            const int id = it->first;
            it->second();
            it = listeners_.upper_bound(id);
        }
    }

private:
    std::map<int, Listener> listeners_;
    int lastId_ = 0;
};

} // namespace vantiro::tk
