// The host's version numbers for date texts.
#pragma once

#include <string_view>

namespace standin {

// "Mmm dd yyyy" (English month, day padded with a space or zero, four-digit
// year) as yymmdd, e.g. "Aug 30 2010" gives 100830; 0 for any other text.
int versionOfDate(std::string_view date);

}  // namespace standin
