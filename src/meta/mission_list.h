#pragma once
// The game's missions: a short, a medium and a long one for each of the four colours. The
// short ones pay for a first cosmetic within a dozen levels; the long ones keep a player
// coming back.

#include <array>
#include <string>

namespace blobfall {

/// One authored mission: its claimed-flag key, colour and requirement.
struct MissionEntry {
  const char* name;
  int type;
  int requirement;
};

/// Every mission of the mission screen, in the order shown: colour by colour, short first.
const std::array<MissionEntry, 12>& missionList();

/// What the mission asks, for its row: "Deliver 10 blue blobs".
std::string missionTitle(const MissionEntry& mission);

}  // namespace blobfall
