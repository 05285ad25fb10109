// The network's own thread: notifications are delivered there, as a phone's ad SDK delivers
// them, while the main thread waits at the frame boundary.

#include "engine/platform/local_ad_network.h"

namespace engine {

LocalAdNetwork::LocalAdNetwork(LocalAdNetworkDef def) : def_(def), random_(def.seed) {
  thread_ = std::thread([this] { run(); });
}

LocalAdNetwork::~LocalAdNetwork() {
  {
    const std::lock_guard lock(handOver_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void LocalAdNetwork::handOver(std::vector<Note> due) {
  std::unique_lock lock(handOver_);
  batch_ = std::move(due);
  batchReady_ = true;
  wake_.notify_one();
  done_.wait(lock, [this] { return !batchReady_; });
}

void LocalAdNetwork::run() {
  std::unique_lock lock(handOver_);
  while (true) {
    wake_.wait(lock, [this] { return batchReady_ || stop_; });
    if (stop_) return;
    const std::vector<Note> notes = std::move(batch_);
    lock.unlock();
    deliver(notes);
    lock.lock();
    batchReady_ = false;
    done_.notify_one();
  }
}

}  // namespace engine
