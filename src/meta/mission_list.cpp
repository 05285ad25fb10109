/*
 * Holds the mission table and builds a row's title from an entry. The type numbers index the
 * colour names here and have to keep the order of the keys in `Mission::countKey`.
 */
#include "meta/mission_list.h"

namespace blobfall {

const std::array<MissionEntry, 12>& missionList() {
  static constexpr std::array<MissionEntry, 12> kMissions = {{
      {"BlueMission1", 0, 10},   {"BlueMission2", 0, 60},   {"BlueMission3", 0, 250},
      {"YellowMission1", 1, 10}, {"YellowMission2", 1, 60}, {"YellowMission3", 1, 250},
      {"GreenMission1", 2, 10},  {"GreenMission2", 2, 60},  {"GreenMission3", 2, 250},
      {"RedMission1", 3, 10},    {"RedMission2", 3, 60},    {"RedMission3", 3, 250},
  }};
  return kMissions;
}

std::string missionTitle(const MissionEntry& mission) {
  static constexpr const char* kColours[] = {"blue", "yellow", "green", "red"};
  // A type outside 0 to 3 leaves out the colour word: "Deliver 10 blobs".
  const bool colour = mission.type >= 0 && mission.type < 4;
  return "Deliver " + std::to_string(mission.requirement) + " " +
         (colour ? kColours[mission.type] + std::string(" ") : std::string()) + "blobs";
}

}  // namespace blobfall
