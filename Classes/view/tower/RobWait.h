#pragma once

#include <functional>

namespace engine {
class Node;
}

namespace velmora {

/// The confirmation that ends the wait between two raids for its price, which the hosting list and a host's summary
/// both offer. Too few diamonds are said, and nothing is sent; `sent` hears whether the request went out.
void confirmClearRobWait(engine::Node* owner, std::function<void(bool sent)> sent = nullptr);

}  // namespace velmora
