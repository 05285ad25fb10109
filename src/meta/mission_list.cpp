/*
 * Holds the fixed mission table and builds the title of a row from an entry's requirement and
 * colour.
 */
#include "meta/mission_list.h"

#include <string>

#include "play/blob_types.h"

namespace blobfall {

const std::array<MissionEntry, 12>& missionList() {
  static constexpr std::array<MissionEntry, 12> kMissions = {{
      {"BlueMission1", 0, 25},   {"BlueMission2", 0, 150},   {"BlueMission3", 0, 600},
      {"YellowMission1", 1, 25}, {"YellowMission2", 1, 150}, {"YellowMission3", 1, 600},
      {"GreenMission1", 2, 25},  {"GreenMission2", 2, 150},  {"GreenMission3", 2, 600},
      {"RedMission1", 3, 25},    {"RedMission2", 3, 150},    {"RedMission3", 3, 600},
  }};
  return kMissions;
}

std::string missionTitle(const MissionEntry& mission) {
  // The range check guards the `blobType` lookup; a type outside it loses only the colour word, so
  // a requirement of 25 reads "Deliver 25 blobs".
  const bool colour = mission.type >= 0 && mission.type < kBlobTypeCount;
  return "Deliver " + std::to_string(mission.requirement) + " " +
         (colour ? std::string(blobType(mission.type).name) + " " : std::string()) + "blobs";
}

}  // namespace blobfall
