#pragma once
// The coin total ("TotalScore") as rewards change it: read, add, write back, held to the
// ends of the 32-bit range instead of wrapping round. Purchases and claims ask first whether
// coins may change hands at all: only when the store's writes reach the disk at once.

#include <string_view>

namespace engine {
class PreferenceStore;
}

namespace blobfall {

/// Adds `amount` to "TotalScore" (negative amounts take coins away); returns the new total.
int addToCoinTotal(engine::PreferenceStore& prefs, long long amount);

/// Whether a purchase or claim may go ahead: the store saves to disk and holds no writes
/// that wait for it, so what it pays or takes lands whole or not at all. When not, logs why
/// `what` (a purchase, a claim) is refused and returns false.
bool coinsCanChange(const engine::PreferenceStore& prefs, std::string_view what);

/// The same question without a word in the log, for those who only look.
bool coinsMayChange(const engine::PreferenceStore& prefs);

}  // namespace blobfall
