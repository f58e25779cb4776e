// The browser build's floating-point <charconv> (web/compat) against the standard's results: the
// same table passes with the desktop's C++ library. Run by `make web-test` under node.

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <system_error>

namespace {

// Running totals that Check updates for the whole run; main prints both and derives the exit
// status from failed.
int passed = 0, failed = 0;

// A failure is counted and printed but does not stop the run, so one run lists every mismatch.
void Check(bool ok, const std::string& what) {
  if (ok) {
    ++passed;
  } else {
    ++failed;
    std::printf("FAIL %s\n", what.c_str());
  }
}

// With plain true, format is ignored and the overload without a format picks the shorter of fixed
// and scientific; format counts only when plain is false.
template <class T>
std::string Text(T value, std::chars_format format = std::chars_format::general, bool plain = true) {
  char buffer[64];
  std::to_chars_result r = plain ? std::to_chars(buffer, buffer + sizeof buffer, value)
                                 : std::to_chars(buffer, buffer + sizeof buffer, value, format);
  // to_chars writes no terminating null, so the string is built from the range up to r.ptr. A
  // failed conversion becomes a text that matches no table entry.
  return r.ec == std::errc{} ? std::string(buffer, r.ptr) : std::string("<error>");
}

// For example, 1e6 takes 7 characters in fixed and 5 as "1e+06", so scientific wins; 0.001 takes 5
// either way, so the tie goes to fixed.
struct Shortest {
  double value;
  // True narrows the value to float before printing: one third then needs 8 digits instead of 16.
  bool single;
  const char* text;
};

// Shortest round trip, fixed on a tie with scientific.
constexpr Shortest ShortestCases[] = {
    {0.1, true, "0.1"},           {0.1, false, "0.1"},
    {1.0 / 3.0, false, "0.3333333333333333"},
    {1.0 / 3.0, true, "0.33333334"},
    {100.0, false, "100"},        {123000.0, false, "123000"},
    {1e6, false, "1e+06"},        {1e20, false, "1e+20"},
    {1234567.0, true, "1234567"}, {1.5e-5, false, "1.5e-05"},
    {0.0001, false, "1e-04"},     {0.001, false, "0.001"},    {-2.5, false, "-2.5"},
    {1e-7, true, "1e-07"},        {0.0, false, "0"},
    {-0.0, false, "-0"},          {2.75, true, "2.75"},
    {16777216.0, true, "16777216"},
    {1.7976931348623157e308, false, "1.7976931348623157e+308"},
};

// The exponent has a sign and at least two digits, even for zero.
struct Scientific {
  double value;
  const char* text;
};

constexpr Scientific ScientificCases[] = {
    {2.0, "2e+00"}, {12345.0, "1.2345e+04"}, {0.00125, "1.25e-03"}, {-7.5e100, "-7.5e+100"}, {0.0, "0e+00"},
};

}  // namespace

int main() {
  for (const Shortest& c : ShortestCases) {
    const std::string got = c.single ? Text(static_cast<float>(c.value)) : Text(c.value);
    Check(got == c.text, std::string(c.single ? "float " : "double ") + c.text + " printed as " + got);
  }
  for (const Scientific& c : ScientificCases) {
    const std::string got = Text(c.value, std::chars_format::scientific, false);
    Check(got == c.text, std::string("scientific ") + c.text + " printed as " + got);
  }
  // A buffer too small is refused, not overrun.
  {
    char tiny[3];
    // One third needs 18 characters; on failure ptr is the end of the buffer.
    std::to_chars_result r = std::to_chars(tiny, tiny + sizeof tiny, 1.0 / 3.0);
    Check(r.ec == std::errc::value_too_large && r.ptr == tiny + sizeof tiny, "a short buffer is refused");
  }
  // Every float printed reads back as itself.
  {
    int bad = 0;
    // Growing by a factor of 1.37 covers 13 decades in about 95 values, in both fixed and
    // scientific form.
    for (float f = 1e-6f; f < 1e7f; f *= 1.37f) {
      char buffer[32];
      std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, f);
      // f is never 0 here, so a read that fails and leaves this untouched counts as a difference.
      float back = 0.0f;
      std::from_chars(buffer, r.ptr, back);
      bad += back != f;
    }
    Check(bad == 0, "floats read back as printed: " + std::to_string(bad) + " differ");
  }
  // Reading: no blanks or '+' before the number, the end where the number ends, overflow reported.
  {
    const std::string text = "2.75xyz";
    double v = 0;
    std::from_chars_result r = std::from_chars(text.data(), text.data() + text.size(), v);
    Check(r.ec == std::errc{} && v == 2.75 && r.ptr == text.data() + 4, "2.75 read up to its end");
    for (const std::string bad : {" 1", "+1", "", "abc"}) {
      // The 42 shows that a refused read leaves the target unchanged.
      double w = 42;
      r = std::from_chars(bad.data(), bad.data() + bad.size(), w);
      Check(r.ec == std::errc::invalid_argument && w == 42 && r.ptr == bad.data(), "'" + bad + "' refused");
    }
    const std::string huge = "1e400";
    double h = 42;
    r = std::from_chars(huge.data(), huge.data() + huge.size(), h);
    Check(r.ec == std::errc::result_out_of_range && h == 42, "1e400 out of range");
    const std::string part = "12.5";
    float f = 0;
    // A reader that ran past the given end would return 12.5.
    r = std::from_chars(part.data(), part.data() + 2, f);  // only "12" is given
    Check(r.ec == std::errc{} && f == 12.0f && r.ptr == part.data() + 2, "reads no further than given");
  }
  std::printf("charconv: %d passed, %d failed\n", passed, failed);
  // A nonzero exit status tells the caller that some check failed.
  return failed == 0 ? 0 : 1;
}
