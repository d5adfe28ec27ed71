/*
 * Builds lines of text in a fixed buffer, writes them to standard output and keeps the tally of
 * checks and failures. Line's methods all append through text(), which enforces the buffer's
 * limit, and return the line so calls can be chained. The equality checks word their message and
 * pass it to check(), which counts and prints it. The single report object is shared by the whole
 * host, and its totals decide the exit code.
 */
#include "report.h"

#include "system_api.h"
#include "text.h"

Report report;

Line& Line::text(const char* s) {
  // Text that does not fit is cut off, with one byte kept for the terminator. A null string
  // appends nothing.
  for (; s && *s && used_ + 1 < sizeof buffer_; ++s) buffer_[used_++] = *s;
  buffer_[used_] = '\0';
  return *this;
}

Line& Line::character(char c) {
  const char s[2] = {c, '\0'};
  return text(s);
}

namespace {

// Divides by ten and returns the remainder, 16 bits at a time: 32-bit code
// would otherwise call the runtime's 64-bit division.
unsigned divideByTen(unsigned long long& value) {
  unsigned long long quotient = 0;
  unsigned remainder = 0;
  for (int shift = 48; shift >= 0; shift -= 16) {
    // The remainder is at most 9, so a chunk is at most 655359 and its quotient fits 16 bits. For
    // 65546 the second chunk is 1, leaving 1; the last is 65536 + 10, giving 6554 and remainder 6.
    const unsigned chunk = (remainder << 16) | static_cast<unsigned>((value >> shift) & 0xFFFF);
    quotient |= static_cast<unsigned long long>(chunk / 10) << shift;
    remainder = chunk % 10;
  }
  value = quotient;
  return remainder;
}

}  // namespace

Line& Line::number(long long value) {
  char digits[24];
  int n = 0;
  // Negating as unsigned keeps the most negative value from overflowing.
  unsigned long long magnitude = value < 0 ? 0ull - static_cast<unsigned long long>(value) : value;
  do {
    digits[n++] = static_cast<char>('0' + divideByTen(magnitude));
  } while (magnitude != 0);
  if (value < 0) character('-');
  while (n > 0) character(digits[--n]);
  return *this;
}

Line& Line::hex(uintptr_t value) {
  text("0x");
  bool started = false;
  for (int shift = static_cast<int>(sizeof value * 8) - 4; shift >= 0; shift -= 4) {
    const unsigned digit = (value >> shift) & 0xF;
    // Leading zeros are skipped, but the last digit is always written, so zero gives "0x0".
    if (digit != 0 || started || shift == 0) {
      character("0123456789abcdef"[digit]);
      started = true;
    }
  }
  return *this;
}

Line& Line::fixed(double value, int decimals) {
  if (value < 0) {
    character('-');
    value = -value;
  }
  // Adding half a unit of the last decimal first lets a carry reach the whole part: 2.996 to two
  // decimals becomes 3.001 and prints as 3.00.
  double rounding = 0.5;
  for (int i = 0; i < decimals; ++i) rounding /= 10;
  value += rounding;
  const long long whole = static_cast<long long>(value);
  number(whole);
  if (decimals > 0) character('.');
  double fraction = value - static_cast<double>(whole);
  for (int i = 0; i < decimals; ++i) {
    fraction *= 10;
    const int digit = static_cast<int>(fraction);
    character(static_cast<char>('0' + digit));
    fraction -= digit;
  }
  return *this;
}

Line& Line::quoted(const char* s) {
  // Null is written without quotation marks, which sets it apart from a string with that same
  // text.
  if (!s) return text("(null)");
  return character('"').text(s).character('"');
}

void print(const char* line) {
  HANDLE out = GetStdHandle(win32::STD_OUTPUT_HANDLE);
  DWORD written = 0;
  WriteFile(out, line, static_cast<DWORD>(text::length(line)), &written, nullptr);
  WriteFile(out, "\r\n", 2, &written, nullptr);
}

void print(const Line& line) { print(line.str()); }

void Report::section(const char* title) {
  print("");
  print(Line("== ").text(title));
}

bool Report::check(bool ok, const Line& what) {
  ++checks_;
  if (!ok) ++failures_;
  print(Line(ok ? "  ok    " : "  FAIL  ").text(what.str()));
  return ok;
}

bool Report::equal(long long got, long long want, const char* what) {
  Line line(what);
  if (got == want) return check(true, line.text(": ").number(got));
  return check(false, line.text(": got ").number(got).text(", expected ").number(want));
}

bool Report::equalText(const char* got, const char* want, const char* what) {
  Line line(what);
  // If either side is null the pointers are compared, so null matches only null and is never read
  // as text.
  const bool same = got && want ? text::equal(got, want) : got == want;
  if (same) return check(true, line.text(": ").quoted(got));
  return check(false, line.text(": got ").quoted(got).text(", expected ").quoted(want));
}

void Report::fault(const Line& what) {
  // Adds a failure without a check, for trouble noticed between checks, so failures are not simply
  // a share of the checks counted.
  ++failures_;
  print(Line("  FAIL  ").text(what.str()));
}
