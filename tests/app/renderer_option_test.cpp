// Choosing the window's renderer on the command line.

#include <gtest/gtest.h>

#include "app/command_line.h"

namespace blobfall {
namespace {

TEST(RendererOption, NamesEachChoiceAndRefusesOthers) {
  using engine::RendererChoice;
  EXPECT_EQ(parseCommandLine({}).options.renderer, RendererChoice::Auto);
  const struct {
    const char* value;
    RendererChoice choice;
  } cases[] = {{"auto", RendererChoice::Auto}, {"gpu", RendererChoice::Gpu}, {"software", RendererChoice::Software}};
  for (const auto& c : cases) {
    // The flag and its value go in as separate arguments here, while the refusals below use the
    // joined `--renderer=value` form, so both spellings are exercised.
    const ParsedCommandLine parsed = parseCommandLine({"--renderer", c.value});
    EXPECT_EQ(parsed.error, "") << c.value;
    EXPECT_EQ(parsed.options.renderer, c.choice) << c.value;
  }
  // Matching is case-sensitive: "GPU" is refused although "gpu" is accepted. An empty value is an
  // error too, not a silent fall back to Auto.
  for (const char* bad : {"GPU", "opengl", ""})
    EXPECT_NE(parseCommandLine({std::string("--renderer=") + bad}).error, "") << bad;
  EXPECT_NE(usageText().find("--renderer auto|gpu|software"), std::string::npos);
}

}  // namespace
}  // namespace blobfall
