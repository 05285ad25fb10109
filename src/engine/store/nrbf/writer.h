#pragma once
// Writes an object graph as an MS-NRBF stream, choosing records, ids and order as the Mono
// binary formatter does, so that the same graph gives the same bytes.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/nrbf/graph.h"

namespace engine::nrbf {

/// Encodes `graph`. Objects are numbered breadth first from the root (1); libraries take the
/// next id when first needed; value types are written inline with the next id negated; the
/// first object of a class carries its member list, later ones refer to it; a string is
/// written where it is first referenced. Returns nullopt (logged, reason in `error`) when the
/// graph cannot be written (see Graph::problem, and a member whose value does not fit its type).
std::optional<std::vector<std::uint8_t>> write(const Graph& graph, std::string* error = nullptr);

}  // namespace engine::nrbf
