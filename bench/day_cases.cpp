// Cases timing days and their day maps: ranges added and taken out, views decoded into days and
// days encoded into views.
#include <memory>
#include <vector>

#include "bench/cases.h"
#include "bench/lean_days.h"
#include "bench/model_compare.h"
#include "bench/store_generator.h"
#include "schedules/day_map_codec.h"
#include "schedules/my_day.h"
#include "schedules/my_schedule.h"

namespace {

// A fixed-seed generator, so that every run times the same mix.
class Lcg {
 public:
  explicit Lcg(unsigned seed) : m_state(seed) {}
  unsigned Next(unsigned bound) {
    // The arithmetic is unsigned, so an overflowing product wraps instead of being undefined, and
    // a seed yields the same sequence on each run.
    m_state = m_state * 1103515245u + 12345u;
    // The upper half of the state is used because the low bits of such a generator repeat after
    // short periods. The shifted value is at most 65535, so results lie in 0 to bound - 1 for
    // bounds up to 65536, and `bound` must not be zero.
    return (m_state >> 16) % bound;
  }

 private:
  unsigned m_state;
};

// A day keeps its ranges as one flat array of boundaries: start, end, start, end. An odd count
// means a range without an end. Equal neighbours pass, and so does an empty day.
bool Ascending(const MyDay& day) {
  if (day.m_numTimes % 2) return false;
  for (unsigned long i = 1; i < day.m_numTimes; ++i) {
    if (day.m_times[i - 1] > day.m_times[i]) return false;
  }
  return true;
}

BenchCase OneSlotRangesCase(const BenchOptions& options) {
  // The days multiply the timed calls: r = 36 in a full run gives 36 * 200 = 7200 calls of AddTime
  // per repetition, which is the count the ops function reports for dividing the time.
  const int days = options.quick ? 5 : 200;
  // The growth goal lets the time of one AddTime rise from r = 36 to r = 144 by at most 4 ^ 1.1,
  // about 4.6 times. A quick run has no size 144, so the harness skips that goal.
  BenchCase bench{"MyDay one-slot ranges",
                  "one MyDay::AddTime of a five-minute range after the last, as r separate "
                  "ranges are built slot by slot",
                  "a binary-search merge on the same boundary array, grown as the day grows it",
                  "ranges r",
                  options.quick ? std::vector<int>{9, 36} : std::vector<int>{9, 36, 144},
                  2.0,
                  {{36, 144, 1.1}},
                  options.quick ? 1 : 15,
                  [days](int r) { return r * days; },
                  nullptr};
  // `days` is captured by value because the harness calls this closure after the function has
  // returned.
  bench.run = [days](int r, int repetition, Stopwatch& project, Stopwatch& anchor) {
    // Each half is checked against one day built beforehand, and its days are gone before the
    // other half runs.
    MyDay reference;
    // Range k runs from 10k to 10k + 5, so 0-5, 10-15, 20-25. The five-minute gaps keep neighbours
    // from merging, which is why r ranges must leave 2r boundaries. At r = 144 the last range is
    // 1430-1435, still within the day's 1440 minutes.
    for (int k = 0; k < r; ++k) LeanChangeDay(reference, 10ul * k, 10ul * k + 5, true);
    auto allLikeReference = [&](const MyDay* built) {
      for (int d = 0; d < days; ++d) {
        if (!SameDay(built[d], reference)) return false;
      }
      // The lean half and the reference come from the same LeanChangeDay, so comparing them could
      // not reveal a mistake they share. The boundary count is an independent check on both.
      return reference.m_numTimes == 2ul * r;
    };
    return InTurn(
        repetition,
        [&] {
          // The days are allocated before Start and compared after Stop, so the watch sees the
          // changes and the growth of the boundary arrays, but not the making, checking or freeing
          // of the days.
          std::unique_ptr<MyDay[]> lean(new MyDay[days]);
          anchor.Start();
          for (int d = 0; d < days; ++d) {
            for (int k = 0; k < r; ++k) LeanChangeDay(lean[d], 10ul * k, 10ul * k + 5, true);
          }
          anchor.Stop();
          return allLikeReference(lean.get());
        },
        [&] {
          std::unique_ptr<MyDay[]> built(new MyDay[days]);
          project.Start();
          for (int d = 0; d < days; ++d) {
            for (int k = 0; k < r; ++k) built[d].AddTime(10ul * k, 10ul * k + 5);
          }
          project.Stop();
          return allLikeReference(built.get());
        });
  };
  return bench;
}

BenchCase MixCase(const BenchOptions& options) {
  BenchCase bench{"MyDay Add/Sub mix",
                  "one MyDay::AddTime or SubTime of a random range (fixed seed) of up to two "
                  "hours on one busy day",
                  "a binary-search merge on the same boundary array, grown as the day grows it",
                  "operations",
                  {options.quick ? 500 : 20000},
                  2.0,
                  {},
                  options.quick ? 1 : 15,
                  [](int operations) { return operations; },
                  nullptr};
  bench.run = [](int operations, int repetition, Stopwatch& project, Stopwatch& anchor) {
    struct Step {
      bool add;
      unsigned long start, end;
    };
    // The steps are drawn before either watch starts, which keeps the generator out of the times
    // and has both halves replay one identical list.
    std::vector<Step> steps(operations);
    // Seeding inside the run gives each repetition the same steps, so its times can be compared
    // with those of the others.
    Lcg random(7);
    for (Step& step : steps) {
      const unsigned long start = random.Next(1440);
      // The braces evaluate left to right, so the choice of add or subtract is drawn before the
      // length and the sequence stays fixed. The length is 0 to 120 minutes: empty ranges occur,
      // and a start of 1439 can end as late as 1559, past the end of the day. Both sides must
      // agree on these cases too.
      step = {random.Next(2) == 0, start, start + random.Next(121)};
    }
    // Both days live outside the halves because neither half has a reference to check against.
    // They can only be compared with each other once both have run, in whichever order.
    MyDay day, lean;
    const bool timed = InTurn(
        repetition,
        [&] {
          anchor.Start();
          for (const Step& step : steps) LeanChangeDay(lean, step.start, step.end, step.add);
          anchor.Stop();
          return true;
        },
        [&] {
          project.Start();
          for (const Step& step : steps) {
            if (step.add) {
              day.AddTime(step.start, step.end);
            } else {
              day.SubTime(step.start, step.end);
            }
          }
          project.Stop();
          return true;
        });
    // Both halves return true, so the verdict rests on the two checks here: Ascending tests the
    // shape of the library's day by itself, and SameDay tests its content against the anchor's.
    return timed && Ascending(day) && SameDay(day, lean);
  };
  return bench;
}

// A schedule of `viewType` with the generated day maps, as the store holds one: a yearly view
// leaves the maps of dates that do not exist clear.
ScSchedule GeneratedSchedule(int viewType, int maps) {
  std::vector<ScDayMap> dayMaps(maps);
  auto fill = [&](int map) {
    for (int slot = 0; slot < SC_DAYMAP_SLOTS; ++slot) {
      if (SlotInService(map, slot)) dayMaps[map].Set(slot, 1);
    }
  };
  // Only the yearly layout has maps that belong to no date. Walking the dates fills just the maps
  // that have one, while the other layouts use each map from 0 to maps - 1.
  if (maps == SC_YEARLY_DAYMAPS) {
    ForEachLeanDate([&](int, int, int map) { fill(map); });
  } else {
    for (int map = 0; map < maps; ++map) fill(map);
  }
  ScView view;
  view.SetViewType(viewType);
  view.SetDayMap(dayMaps.data(), maps);
  ScSchedule schedule;
  schedule.SetSchName(L"Generated");
  schedule.SetView(&view);
  return schedule;
}

// The view's days built by the anchor: a bit scan of each map filed under its day's key.
void LeanDecode(ScSchedule& source, int kind, MySchedule& target) {
  const RWWString name = source.GetSchName();
  target.m_name = CString(name.data(), static_cast<int>(name.length()));
  target.m_kind = kind;
  ScView* view = source.GetView();
  const ScDayMap* maps = view->GetDayMap();
  if (kind == kLeanYearly) {
    ForEachLeanDate([&](int day, int month, int map) {
      // A map for which LeanDayFromMap returns null files nothing, so the schedule has no entry
      // under that key. Yearly days are keyed by day and month.
      if (MyDay* built = LeanDayFromMap(maps[map])) LeanFileDay(target, day, month, built);
    });
    return;
  }
  // Outside the yearly view the index of the map serves as the day, and a constant for the kind
  // stands where the month would be. LeanEncode builds the same keys, so the two must change
  // together.
  const int grid = kind == kLeanDaily ? kLeanDailyGrid : kLeanWeeklyGrid;
  for (int j = 0; j < view->GetTotalDayMap(); ++j) {
    if (MyDay* built = LeanDayFromMap(maps[j])) LeanFileDay(target, j, grid, built);
  }
}

struct ViewShape {
  const char* name;
  int viewType;  // as stored
  int maps;
  int kind;  // of the schedule it makes
  int schedules;  // decoded or encoded in one repetition
};

// Each row yields one decode case and one encode case. The repetition counts fall as the maps per
// view rise: 2000 daily views hold 2000 maps, 500 weekly views hold 3500.
const ViewShape kViews[] = {
    {"daily", 1, 1, kLeanDaily, 2000},
    {"weekly", 2, 7, kLeanWeekly, 500},
    {"yearly", 6, SC_YEARLY_DAYMAPS, kLeanYearly, 20},
};

BenchCase DecodeCase(const ViewShape& shape, const BenchOptions& options) {
  BenchCase bench{std::string("decode ") + shape.name,
                  std::string("ReadScheduleDays of one ") + shape.name +
                      " view of the generated day maps into a new schedule",
                  "a bit scan of each day map (one GetWords) into a day of exactly its "
                  "boundaries, filed "
                  "under its key",
                  "views",
                  {options.quick ? 2 : shape.schedules},
                  1.5,
                  {},
                  options.quick ? 1 : 11,
                  [](int views) { return views; },
                  nullptr};
  // The shape is copied into the closure, so the run does not depend on the reference parameter
  // staying valid.
  bench.run = [shape](int views, int repetition, Stopwatch& project, Stopwatch& anchor) {
    ScSchedule source = GeneratedSchedule(shape.viewType, shape.maps);
    // Each half is checked against one schedule decoded beforehand, and its schedules are gone
    // before the other half runs.
    MySchedule reference(0);
    // The reference comes from the anchor's decoder, so the library's half passes only if
    // ReadScheduleDays agrees with LeanDecode on the whole schedule.
    LeanDecode(source, shape.kind, reference);
    auto allLikeReference = [&](std::vector<std::unique_ptr<MySchedule>>& decoded) {
      for (auto& schedule : decoded) {
        if (!SameSchedule(*schedule, reference)) return false;
      }
      return true;
    };
    // The target schedules are constructed before the watch starts. What is timed is therefore the
    // filling of empty schedules, including the allocations made for their days.
    auto emptySchedules = [views] {
      std::vector<std::unique_ptr<MySchedule>> schedules;
      for (int i = 0; i < views; ++i) schedules.push_back(std::make_unique<MySchedule>(0));
      return schedules;
    };
    return InTurn(
        repetition,
        [&] {
          auto lean = emptySchedules();
          anchor.Start();
          for (int i = 0; i < views; ++i) LeanDecode(source, shape.kind, *lean[i]);
          anchor.Stop();
          return allLikeReference(lean);
        },
        [&] {
          auto built = emptySchedules();
          project.Start();
          for (int i = 0; i < views; ++i) ReadScheduleDays(&source, built[i].get());
          project.Stop();
          return allLikeReference(built);
        });
  };
  return bench;
}

// The anchor's encoding: every map cleared, then the slots of each day of the grid set.
void LeanEncode(MySchedule& source, const ViewShape& shape, ScSchedule& target) {
  // This vector is made anew on each call, inside the timed part, so the anchor also pays for its
  // cleared maps. A day the schedule lacks leaves its map clear.
  std::vector<ScDayMap> maps(shape.maps);
  auto fill = [&](int a, int b, int map) {
    // The pointer starts at null so that a key for which GetDay supplies no day is skipped rather
    // than read through an unset pointer.
    MyDay* day = nullptr;
    source.GetDay(a, b, &day);
    if (day) LeanFillMap(*day, maps[map]);
  };
  if (shape.kind == kLeanYearly) {
    ForEachLeanDate([&](int day, int month, int map) { fill(day, month, map); });
  } else {
    const int grid = shape.kind == kLeanDaily ? kLeanDailyGrid : kLeanWeeklyGrid;
    for (int j = 0; j < shape.maps; ++j) fill(j, grid, j);
  }
  ScView view;
  view.SetViewType(shape.viewType);
  view.SetDayMap(maps.data(), shape.maps);
  target.SetSchName(source.m_name);
  target.SetView(&view);
}

// Both schedules must hold a view, since the pointers are used without a test. Type, map count and
// name are compared first, and equal counts are what keep the slot loops below within both arrays.
bool SameView(ScSchedule& left, ScSchedule& right) {
  ScView* a = left.GetView();
  ScView* b = right.GetView();
  if (a->GetViewType() != b->GetViewType() || a->GetTotalDayMap() != b->GetTotalDayMap() ||
      !(left.GetSchName() == right.GetSchName())) {
    return false;
  }
  for (int map = 0; map < a->GetTotalDayMap(); ++map) {
    for (int slot = 0; slot < SC_DAYMAP_SLOTS; ++slot) {
      if (a->GetDayMap()[map].iGet(slot) != b->GetDayMap()[map].iGet(slot)) return false;
    }
  }
  return true;
}

BenchCase EncodeCase(const ViewShape& shape, const BenchOptions& options) {
  BenchCase bench{std::string("encode ") + shape.name,
                  std::string("WriteScheduleDays of one ") + shape.name +
                      " schedule of the generated days into a view of day maps",
                  "each day's ranges set slot by slot in the words of a cleared map, handed over "
                  "in one SetWords, the maps to a view",
                  "schedules",
                  {options.quick ? 2 : shape.schedules},
                  1.5,
                  {},
                  options.quick ? 1 : 11,
                  [](int schedules) { return schedules; },
                  nullptr};
  bench.run = [shape](int schedules, int repetition, Stopwatch& project, Stopwatch& anchor) {
    // The stored schedule is what both halves must write back; each half's views are gone
    // before the other half runs.
    ScSchedule stored = GeneratedSchedule(shape.viewType, shape.maps);
    MySchedule source(0);
    // This makes the case a round trip: stored maps are decoded into days, and encoding those days
    // must reproduce the stored maps, type and name. The untimed LeanDecode must lose nothing, or
    // both halves would fail.
    LeanDecode(stored, shape.kind, source);
    auto allLikeStored = [&](std::vector<ScSchedule>& written) {
      for (ScSchedule& view : written) {
        if (!SameView(view, stored)) return false;
      }
      return true;
    };
    return InTurn(
        repetition,
        [&] {
          // The empty schedules exist before Start, while building the maps and the view falls
          // inside the timed part of LeanEncode.
          std::vector<ScSchedule> lean(schedules);
          anchor.Start();
          for (ScSchedule& target : lean) LeanEncode(source, shape, target);
          anchor.Stop();
          return allLikeStored(lean);
        },
        [&] {
          std::vector<ScSchedule> built(schedules);
          project.Start();
          for (ScSchedule& target : built) WriteScheduleDays(&source, &target);
          project.Stop();
          return allLikeStored(built);
        });
  };
  return bench;
}

}  // namespace

// The harness runs and prints the cases in the order they are added here.
void AddDayCases(const BenchOptions& options, std::vector<BenchCase>& cases) {
  cases.push_back(OneSlotRangesCase(options));
  cases.push_back(MixCase(options));
  for (const ViewShape& shape : kViews) cases.push_back(DecodeCase(shape, options));
  for (const ViewShape& shape : kViews) cases.push_back(EncodeCase(shape, options));
}
