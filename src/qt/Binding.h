#pragma once
// What ties a widget to its model: a change notice that lasts as long as the widget's view,
// and the one way user input enters the model.

#include "toolkit/Observable.h"
#include "toolkit/Platform.h"

#include <functional>
#include <memory>
#include <vector>

namespace vantiro::qt {

// Listens to a model object until destroyed. The model must outlive it.
class Subscription {
public:
    Subscription(tk::Observable& model, tk::Observable::Listener listener)
        : model_(model), listener_(listener), id_(model.subscribe(std::move(listener))) {}
    ~Subscription() { model_.unsubscribe(id_); }
    // Runs the listener as a change of the model would: the look changed, not the model.
    void refresh() const { listener_(); }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

private:
    tk::Observable& model_;
    tk::Observable::Listener listener_;
    int id_;
};

using Subscriptions = std::vector<std::unique_ptr<Subscription>>;

// User input reaches the model through the dispatcher, so nothing escapes into Qt's event loop.
inline void fromUser(const std::function<void()>& action) {
    tk::dispatch(action);
}

} // namespace vantiro::qt
