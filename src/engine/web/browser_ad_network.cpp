// The local ad network in the browser, which gives the page no threads: the notifications
// due at a frame boundary are delivered right there on the main loop, in the order they
// were made, as the desktop's network thread delivers them while the loop waits.

#include "engine/platform/local_ad_network.h"

namespace engine {

LocalAdNetwork::LocalAdNetwork(LocalAdNetworkDef def) : def_(def), random_(def.seed) {}

LocalAdNetwork::~LocalAdNetwork() = default;

void LocalAdNetwork::handOver(std::vector<Note> due) { deliver(due); }

}  // namespace engine
