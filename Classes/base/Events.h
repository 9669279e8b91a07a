#pragma once

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

/// Events: how a layer tells the layers above it, which it does not know, that something has happened. The models and
/// the network layer raise them; the application, which knows both and the screens, acts on them (sends the request
/// that a model needs, moves the guide on, shows the scene that the session has reached). An event is a plain struct;
/// its handlers run at once, in the order of installing, so the raiser goes on only after they have acted. A handler
/// may fill in a field that the raiser then reads.
///
/// The application installs its handlers when the library loads, as the common popups install the prompts; an event
/// that nobody handles does nothing.
namespace velmora::events {

template <class Event>
using Handler = std::function<void(Event&)>;

namespace detail {

template <class Event>
std::vector<Handler<Event>>& handlersOf() {
  static std::vector<Handler<Event>> handlers;
  return handlers;
}

}  // namespace detail

/// `handler` hears every event of its kind from now on.
template <class Event>
void on(Handler<Event> handler) {
  detail::handlersOf<Event>().push_back(std::move(handler));
}

template <class Event>
void raise(Event& event) {
  // By index, and each handler copied before it runs: a handler may install another.
  const auto& handlers = detail::handlersOf<Event>();
  for (size_t i = 0; i < handlers.size(); ++i) {
    const Handler<Event> handler = handlers[i];
    handler(event);
  }
}

template <class Event>
requires(!std::is_reference_v<Event>) void raise(Event&& event) { raise<Event>(event); }

}  // namespace velmora::events
