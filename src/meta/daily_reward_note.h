#pragma once
// The daily page's word on the gift: when the next one comes. The gift opens with the first
// date of the date service later than the one stored at the last opening ("cYear", "cMonth",
// "cDay"), so the next gift comes the day after the stored date; with no date stored yet the
// first one opens once the game has asked for the date. It also says what today's gift paid
// ("DailyClaimed"). Sets its own object's text label whenever what it says changes.

#include <locale>
#include <string>

#include "engine/core/component.h"
#include "meta/format_number.h"

namespace blobfall {

class DailyRewardNote : public engine::Component {
 public:
  /// What the note says for a stored date (0 0 0: none yet) and the coins claimed from the
  /// gift opened on it (0: not claimed).
  static std::string textFor(int day, int month, int year, int claimed, const std::locale& locale);

  void update() override;

 private:
  std::locale locale_ = playerLocale();
};

}  // namespace blobfall
