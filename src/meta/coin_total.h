#pragma once
// The coin total ("TotalScore") as rewards change it: read, add, write back, held to the
// ends of the 32-bit range instead of wrapping round.

namespace engine {
class PreferenceStore;
}

namespace blobfall {

/// Adds `amount` to "TotalScore" (negative amounts take coins away); returns the new total.
int addToCoinTotal(engine::PreferenceStore& prefs, long long amount);

}  // namespace blobfall
