/*
 * Reads a date text by fixed character positions and packs its year, month and day into one
 * integer that orders dates within a century.
 */
#include "standin/date.h"

#include <array>

namespace standin {

int versionOfDate(std::string_view date) {
  static constexpr std::array<std::string_view, 12> months{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // The length test comes first so that no index here or below runs past the text.
  if (date.size() != 11 || date[3] != ' ' || date[6] != ' ') return 0;
  int month = 0;
  for (std::size_t i = 0; i < months.size(); ++i) {
    if (date.substr(0, 3) == months[i]) month = static_cast<int>(i) + 1;
  }
  auto digit = [&](std::size_t at) { return date[at] >= '0' && date[at] <= '9' ? date[at] - '0' : -1; };
  const int dayTens = date[4] == ' ' ? 0 : digit(4);
  const int dayOnes = digit(5);
  int year = 0;
  for (std::size_t at = 7; at < 11; ++at) {
    if (digit(at) < 0) return 0;
    year = year * 10 + digit(at);
  }
  // A bad ones digit is -1, so "2x" makes 19 here, within range; hence the separate digit tests
  // below.
  const int day = dayTens * 10 + dayOnes;
  if (month == 0 || dayTens < 0 || dayOnes < 0 || day < 1 || day > 31) return 0;
  // The host counts versions as yymmdd.
  return (year % 100) * 10000 + month * 100 + day;
}

}  // namespace standin
