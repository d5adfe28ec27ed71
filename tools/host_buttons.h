// The host's own buttons of a cockpit MFD as the bench's texts name them,
// numbered as the stand-in's cockpit numbers them.
#pragma once

#include <cstddef>
#include <string_view>

#include "standin/cockpit_controls.h"

namespace panel {

// A text put together at compile time, so that a constant row may point to
// it; too long for its capacity, it does not compile.
template <std::size_t capacity>
struct FixedText {
  char chars[capacity + 1] = {};
  std::size_t size = 0;

  constexpr FixedText& operator<<(std::string_view text) {
    for (char c : text) chars[size++] = c;
    return *this;
  }
  constexpr FixedText& operator<<(int number) {
    char digits[12] = {};
    std::size_t count = 0;
    if (number < 0) *this << "-";
    unsigned left = number < 0 ? 0u - static_cast<unsigned>(number) : static_cast<unsigned>(number);
    do {
      digits[count++] = static_cast<char>('0' + left % 10);
      left /= 10;
    } while (left != 0);
    while (count > 0) chars[size++] = digits[--count];
    return *this;
  }
  constexpr const char* c_str() const { return chars; }
  constexpr std::string_view view() const { return {chars, size}; }
};

// A click takes the mode's buttons and the host's PWR, SEL and MNU, which
// follow them in that order.
constexpr int lastCockpitButton = standin::cockpit::menuButton;
static_assert(standin::cockpit::powerButton == standin::cockpit::modeButtons &&
                  standin::cockpit::selectButton == standin::cockpit::modeButtons + 1 &&
                  standin::cockpit::menuButton == standin::cockpit::modeButtons + 2,
              "click's range and help's buttons PWR to MNU take them to follow the mode's, in this order");

// "12 PWR, 13 SEL, 14 MNU": the buttons the host keeps after the mode's.
inline constexpr FixedText<32> hostButtonNames = [] {
  FixedText<32> text;
  text << standin::cockpit::powerButton << " PWR, " << standin::cockpit::selectButton << " SEL, "
       << standin::cockpit::menuButton << " MNU";
  return text;
}();

}  // namespace panel
