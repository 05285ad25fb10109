#pragma once
// Reads an MS-NRBF stream into an object graph. Accepts what the .NET and Mono binary
// formatters write: any object ids, library records wherever they stand, references in any
// order, structs inline or referenced, nulls alone or in runs.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/store/nrbf/graph.h"

namespace engine::nrbf {

/// Parses a whole stream, resolving every reference. A damaged, truncated or hostile stream
/// yields nullopt and one warning in the log; `error`, when given, receives the reason.
/// Work and memory are bounded by the stream's length, nesting by kMaxDepth.
std::optional<Graph> read(std::span<const std::uint8_t> bytes, std::string* error = nullptr);

}  // namespace engine::nrbf
