#pragma once
// Turns a save file's bytes into readable JSON: the game's records by their fields, any other
// MS-NRBF stream as its object graph.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include <nlohmann/json.hpp>

namespace blobfall::inspect {

/// The file's content as JSON with a "kind" of "Map", "List<Level>", "List<String>", "String"
/// or "Graph"; nullopt with the reason in `error` when the bytes are no readable stream.
std::optional<nlohmann::ordered_json> saveToJson(std::span<const std::uint8_t> bytes, std::string& error);

}  // namespace blobfall::inspect
