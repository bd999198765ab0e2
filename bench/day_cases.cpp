// Cases timing MyDay, the ranges of one schedule day.
#include <memory>

#include "bench/cases.h"
#include "bench/store_generator.h"
#include "schedules/my_day.h"
#include "schedules/my_schedule.h"

namespace {

constexpr unsigned long kSlotMinutes = 5;
constexpr unsigned long kDaySlots = 288;

// A fixed-seed generator, so that every run times the same mix.
class Lcg {
 public:
  explicit Lcg(unsigned seed) : m_state(seed) {}
  unsigned Next(unsigned bound) {
    m_state = m_state * 1103515245u + 12345u;
    return (m_state >> 16) % bound;
  }

 private:
  unsigned m_state;
};

// True when `day` is the one range 0..1440.
bool IsWholeDay(MyDay& day) {
  unsigned long start = 1, end = 0;
  return day.m_numTimes == 2 && day.GetTime(0, &start, &end) && start == 0 &&
         end == kDaySlots * kSlotMinutes;
}

BenchCase FullDayCase(int days, int repetitions) {
  return {"MyDay full day",
          "one day built by 288 single five-minute AddTime calls, as a full day map decodes",
          days, repetitions, [days](Stopwatch& watch) {
            std::unique_ptr<MyDay[]> built(new MyDay[days]);
            watch.Start();
            for (int d = 0; d < days; ++d) {
              for (unsigned long slot = 0; slot < kDaySlots; ++slot) {
                built[d].AddTime(slot * kSlotMinutes, slot * kSlotMinutes + kSlotMinutes);
              }
            }
            watch.Stop();
            return IsWholeDay(built[0]) && IsWholeDay(built[days - 1]);
          }};
}

BenchCase MixCase(int operations, int repetitions) {
  return {"MyDay Add/Sub mix",
          "one AddTime or SubTime of a random range of up to two hours on one busy day",
          operations, repetitions, [operations](Stopwatch& watch) {
            struct Step {
              bool add;
              unsigned long start, end;
            };
            std::unique_ptr<Step[]> steps(new Step[operations]);
            Lcg random(7);
            for (int i = 0; i < operations; ++i) {
              const unsigned long start = random.Next(1440);
              steps[i] = {random.Next(2) == 0, start, start + random.Next(121)};
            }
            MyDay day;
            watch.Start();
            for (int i = 0; i < operations; ++i) {
              if (steps[i].add) {
                day.AddTime(steps[i].start, steps[i].end);
              } else {
                day.SubTime(steps[i].start, steps[i].end);
              }
            }
            watch.Stop();
            // Whatever the mix, the boundaries pair up and ascend.
            if (day.m_numTimes % 2) return false;
            for (unsigned long i = 1; i < day.m_numTimes; ++i) {
              if (day.m_times[i - 1] > day.m_times[i]) return false;
            }
            return true;
          }};
}

constexpr int kYearly = 4;

// A yearly schedule filled slot by slot, as reading a yearly set does: day map (m-1)*31 + d-1
// of the generated pattern goes to the day (d, m) of every date of a leap year.
void FillYearly(MySchedule& schedule) {
  static const int kMonthDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  schedule.m_kind = kYearly;
  for (int month = 1; month <= 12; ++month) {
    for (int day = 1; day <= kMonthDays[month - 1]; ++day) {
      const int map = (month - 1) * 31 + (day - 1);
      for (unsigned long slot = 0; slot < kDaySlots; ++slot) {
        if (!SlotInService(map, static_cast<int>(slot))) continue;
        schedule.AddTime(day, month, slot * kSlotMinutes, slot * kSlotMinutes + kSlotMinutes);
      }
    }
  }
}

BenchCase YearlyFillCase(int repetitions) {
  return {"MySchedule yearly fill",
          "a yearly schedule's 366 days filled by one MySchedule::AddTime per set slot", 1,
          repetitions, [](Stopwatch& watch) {
            MySchedule schedule;
            watch.Start();
            FillYearly(schedule);
            watch.Stop();
            MyDay* day = nullptr;
            schedule.GetDay(29, 2, &day);
            return day != nullptr && day->m_numTimes > 0;
          }};
}

BenchCase YearlyCopyCase(int repetitions) {
  return {"MySchedule yearly copy",
          "a deep copy of a filled yearly schedule, as a group takes one over", 1, repetitions,
          [](Stopwatch& watch) {
            MySchedule source;
            FillYearly(source);
            watch.Start();
            MySchedule copy(source);
            watch.Stop();
            MyDay* day = nullptr;
            copy.GetDay(31, 12, &day);
            return day != nullptr && day->m_numTimes > 0;
          }};
}

}  // namespace

void AddDayCases(const BenchOptions& options, std::vector<BenchCase>& cases) {
  cases.push_back(FullDayCase(options.quick ? 20 : 500, options.quick ? 2 : 15));
  cases.push_back(MixCase(options.quick ? 500 : 20000, options.quick ? 2 : 15));
  cases.push_back(YearlyFillCase(options.quick ? 2 : 15));
  cases.push_back(YearlyCopyCase(options.quick ? 2 : 15));
}
