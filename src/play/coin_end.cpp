/*
 * Writes one fixed log line on entering its animator state and another on leaving.
 */
#include "play/coin_end.h"

#include "engine/core/log.h"

namespace blobfall {

void CoinEnd::onStateEnter() { engine::Log::info("Hello world from screen resizer coin"); }
void CoinEnd::onStateExit() { engine::Log::info("Commencing self destruction in, 3... 2... 1... NOW!!"); }

}  // namespace blobfall
