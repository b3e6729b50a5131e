/*
 * Converts between calendar dates, a day count in which 1 January 1980 is day 1, 32-bit packed DOS
 * date-times and tDateTimeRec records, and reads the local clock and the tick counter. DATE2DAYS
 * builds the count from YEAR2DAYS and GETDAYSINYEAR, and DAYS2DATE walks the same tables back. The
 * difference routines unpack through UNPACKTIME and compare those day counts and seconds of the
 * day. Tick routines compare by unsigned subtraction, so a counter wrap does not disturb them. No
 * state is shared beyond constant tables.
 */
#include "utility/calendar.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "platform/core/message_hooks.h"
#include "platform/core/scheduler.h"

namespace utl {

namespace {

// Days in a common year before the first of each month; callers add the leap day for months after
// February.
constexpr std::int32_t daysBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

bool ValidMonth(int month) { return month >= 1 && month <= 12; }

// Days from 30 December 1899 (the class library's date origin) to the date.
std::int64_t DaysSince1899(int year, int month, int day) {
  // Days from the civil date to 1 January 1970, then shifted.
  year -= month <= 2;
  // Floor division, so a negative year falls in the era below instead of rounding toward zero.
  const int era = (year >= 0 ? year : year - 399) / 400;
  const int yoe = year - era * 400;
  // Months are counted from March, so February ends the year and its leap day needs no term;
  // January gives (153*10+2)/5 = 306.
  const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1 March 2000: era 5, yoe 0, doy 0, so 5*146097 - 719468 = 11017 days after 1970, plus
  // 25569 gives 36586.
  return std::int64_t(era) * 146097 + doe - 719468 + 25569;
}

}  // namespace

std::uint8_t GETDAYSOFMONTH(std::uint16_t year, std::uint16_t month) {
  static constexpr std::uint8_t lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // A month outside 1 to 12 gives 0, which also keeps the table index in range.
  if (!ValidMonth(month)) return 0;
  return month == 2 && IsLeap(year) ? 29 : lengths[month - 1];
}

std::int32_t GETDAYSINYEAR(std::uint16_t year, std::uint16_t month) {
  if (!ValidMonth(month)) return 0;
  // Days in the year before the month's first, e.g. March 1980 gives 59 + 1 = 60.
  return daysBefore[month - 1] + (month > 2 && IsLeap(year) ? 1 : 0);
}

std::uint16_t YEAR2DAYS(std::uint16_t year) { return IsLeap(year) ? 366 : 365; }

std::uint16_t DATE2DAYS(std::uint16_t year, std::uint16_t month, std::uint16_t day) {
  if (year < 1980 || !ValidMonth(month)) return 0;
  // 1 January 1980 is day 1 (day 1 plus 0 days before January); 1 March 1980 gives 1 + 60 = 61.
  std::int64_t days = std::int64_t(day) + GETDAYSINYEAR(year, month);
  // Whole 400-year cycles first, so a far year costs no long loop.
  const int cycles = (year - 1980) / 400;
  days += std::int64_t(cycles) * 146097;
  for (int y = 1980 + cycles * 400; y < year; ++y) days += YEAR2DAYS(std::uint16_t(y));
  return static_cast<std::uint16_t>(days);
}

void DAYS2DATE(std::uint16_t days, std::uint16_t& year, std::uint16_t& month, std::uint16_t& day) {
  // From 1979 with no days of its own, so the first step to 1980 subtracts nothing.
  int n = days;
  int y = 1979;
  int yearDays = 0;
  // Subtracts whole years while more days remain than the current year holds; days 61 stops in
  // 1980 with n still 61.
  while (n > yearDays) {
    n -= yearDays;
    ++y;
    yearDays = YEAR2DAYS(std::uint16_t(y));
  }
  // Steps down from December to the first month whose days-before is below n: n 61 in 1980 stops
  // at March (60), while n 60 stops at February (31), giving 29 February.
  int m = 12;
  while (m > 1 && GETDAYSINYEAR(std::uint16_t(y), std::uint16_t(m)) >= n) --m;
  int d = n - GETDAYSINYEAR(std::uint16_t(y), std::uint16_t(m));
  // d is 0 only for days 0, which leaves the year at 1979; the day is then raised to 1.
  if (d == 0) d = 1;
  year = std::uint16_t(y);
  month = std::uint16_t(m);
  day = std::uint16_t(d);
}

std::uint8_t GETDAYOFWEEK(std::uint16_t year, std::uint16_t month, std::uint16_t day) {
  // Day 1 (1 January 1980) gives 2, a Tuesday in the 1 Monday numbering.
  return std::uint8_t(DATE2DAYS(year, month, day) % 7 + 1);
}

void DECDATE(std::uint16_t& year, std::uint16_t& month, std::uint16_t& day, std::uint16_t n) {
  if (!ValidMonth(month)) return;
  int d = int(day) - int(n);
  int m = month, y = year;
  // Borrows whole months, crossing into December of the year before: 3 March 2021 minus 5 days
  // gives d -2, plus February's 28, so 26 February.
  while (d < 1) {
    if (--m < 1) {
      m = 12;
      --y;
    }
    d += GETDAYSOFMONTH(std::uint16_t(y), std::uint16_t(m));
  }
  year = std::uint16_t(y);
  month = std::uint16_t(m);
  day = std::uint16_t(d);
}

void INCDATE(tDateTimeRec& rec, std::uint16_t years, std::uint16_t months, std::uint16_t days) {
  if (!ValidMonth(rec.month)) return;
  int y = rec.year, m = rec.month;
  int d = int(rec.day) + days;
  // The days carry through the real lengths of the months they pass.
  while (d > GETDAYSOFMONTH(std::uint16_t(y), std::uint16_t(m))) {
    d -= GETDAYSOFMONTH(std::uint16_t(y), std::uint16_t(m));
    if (++m > 12) {
      m = 1;
      ++y;
    }
  }
  // Months are added after the day carry: month 11 plus 3 gives 14, so one year more and month 2;
  // the day is then clamped to that month's length.
  m += months;
  y += (m - 1) / 12;
  m = (m - 1) % 12 + 1;
  y += years;
  rec.year = std::uint16_t(y);
  rec.month = std::uint16_t(m);
  rec.day = std::uint16_t(std::min<int>(d, GETDAYSOFMONTH(rec.year, rec.month)));
}

void INCTIME(tDateTimeRec& rec, std::uint16_t hours, std::uint16_t minutes, std::uint16_t seconds) {
  // Carries upward through seconds and minutes: 23:59:50 plus 20 seconds gives second 70, minute
  // 60, hour 24, so 00:00:10 and one day added through INCDATE.
  int second = int(rec.second) + seconds;
  int minute = int(rec.minute) + minutes + second / 60;
  second %= 60;
  int hour = int(rec.hour) + hours + minute / 60;
  minute %= 60;
  rec.second = std::uint16_t(second);
  rec.minute = std::uint16_t(minute);
  if (hour > 23) {
    rec.hour = std::uint16_t(hour % 24);
    INCDATE(rec, 0, 0, std::uint16_t(hour / 24));
  } else {
    rec.hour = std::uint16_t(hour);
  }
}

void UNPACKTIME(PackedTime packed, tDateTimeRec& rec) {
  // DOS layout: two-second units in bits 0-4, minute 5-10, hour 11-15, day 16-20, month 21-24,
  // years since 1980 in 25-31; an odd second is lost on packing.
  rec.second = std::uint16_t((packed & 31) * 2);
  rec.minute = std::uint16_t((packed >> 5) & 63);
  rec.hour = std::uint16_t((packed >> 11) & 31);
  rec.day = std::uint16_t((packed >> 16) & 31);
  rec.month = std::uint16_t((packed >> 21) & 15);
  rec.year = std::uint16_t((packed >> 25) + 1980);
}

void PACKTIME(const tDateTimeRec& rec, PackedTime& packed) {
  // Each field is masked to its width, so an out-of-range value is cut rather than spilling into
  // the next field.
  packed = ((std::uint32_t(rec.year - 1980) & 127) << 25) | ((std::uint32_t(rec.month) & 15) << 21) |
           ((std::uint32_t(rec.day) & 31) << 16) | ((std::uint32_t(rec.hour) & 31) << 11) |
           ((std::uint32_t(rec.minute) & 63) << 5) | ((std::uint32_t(rec.second) / 2) & 31);
}

std::int32_t PACKEDTIME2SECONDS(PackedTime packed) {
  // Seconds of the day from the time half only; the date bits are ignored.
  return std::int32_t((packed >> 11) & 31) * 3600 + std::int32_t((packed >> 5) & 63) * 60 +
         std::int32_t(packed & 31) * 2;
}

std::int32_t DAYDIFFERENCE(PackedTime a, PackedTime b) {
  tDateTimeRec ra, rb;
  UNPACKTIME(a, ra);
  UNPACKTIME(b, rb);
  // Signed difference of the day counts, positive when a is the later date.
  return std::int32_t(DATE2DAYS(ra.year, ra.month, ra.day)) - DATE2DAYS(rb.year, rb.month, rb.day);
}

std::int32_t TIMEDIFFERENCE(PackedTime a, PackedTime b) {
  // Time-of-day difference only, negative when a's time is earlier; DATEDIFFERENCE adds it to the
  // day difference.
  return PACKEDTIME2SECONDS(a) - PACKEDTIME2SECONDS(b);
}

std::int32_t DATEDIFFERENCE(PackedTime a, PackedTime b) {
  // Packed years span 128, about 4.0e9 seconds: wider than the result.
  const std::int64_t seconds = std::int64_t{DAYDIFFERENCE(a, b)} * 86400 + TIMEDIFFERENCE(a, b);
  return std::int32_t(std::clamp<std::int64_t>(seconds, std::numeric_limits<std::int32_t>::min(),
                                               std::numeric_limits<std::int32_t>::max()));
}

PackedTime GETPACKEDDATETIME() {
  const win::SystemTime now = win::GetLocalTime();
  if (now.year < 1980 || now.year > 2099) return 0;
  const tDateTimeRec rec{std::uint16_t(now.year),   std::uint16_t(now.month),
                         std::uint16_t(now.day),    std::uint16_t(now.hour),
                         std::uint16_t(now.minute), std::uint16_t(now.second)};
  PackedTime packed = 0;
  PACKTIME(rec, packed);
  return packed;
}

std::uint16_t GETDAYSSINCE1980() {
  const win::SystemTime now = win::GetLocalTime();
  return DATE2DAYS(std::uint16_t(now.year), std::uint16_t(now.month), std::uint16_t(now.day));
}

std::uint16_t GETHOUR() { return std::uint16_t(win::GetLocalTime().hour); }

std::uint32_t GETRELATIVETIME() { return win::GetTickCount(); }

std::uint32_t TICKDIFFERENCE(std::uint32_t start) { return win::GetTickCount() - start; }

bool WAITINGFOR(std::uint32_t start, std::uint32_t timeout) {
  // Unsigned subtraction gives the true elapsed time across a counter wrap, as long as under 2^32
  // ms passed.
  return win::GetTickCount() - start < timeout;
}

void DELAY(std::uint32_t ms) {
  std::uint32_t start = win::GetTickCount();
  for (;;) {
    win::PumpMessages();
    const std::uint32_t now = win::GetTickCount();
    // Read as signed, a tick earlier than start shows as negative.
    const auto elapsed = std::int32_t(now - start);
    if (elapsed < 0) {
      start = now;  // the counter wrapped: the wait starts again
      continue;
    }
    // Returns only once strictly more than ms passed; each sleep lasts at most 10 ms, so messages
    // keep being pumped.
    if (std::uint32_t(elapsed) > ms) return;
    // Waiting must not spin a core.
    win::Sleep(std::min<std::uint32_t>(ms - std::uint32_t(elapsed) + 1, 10));
  }
}

std::string NOWASTEXT() {
  const win::SystemTime now = win::GetLocalTime();
  char text[40];
  std::snprintf(text, sizeof text, "%d.%d.%04d %02d:%02d", now.day, now.month, now.year, now.hour,
                now.minute);
  return text;
}

std::int64_t NOWASNAMESEED() {
  const win::SystemTime now = win::GetLocalTime();
  const std::int64_t days = DaysSince1899(now.year, now.month, now.day);
  const std::int64_t ms = ((std::int64_t(now.hour) * 60 + now.minute) * 60 + now.second) * 1000 +
                          now.milliseconds;
  // Milliseconds of a day reach at most 86,399,999, below 2^27 = 134,217,728, so the OR never
  // overlaps the day bits.
  return (days << 27) | ms;
}

}  // namespace utl
