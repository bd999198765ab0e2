// The set slots of a view as readable runs, so that a failing comparison shows which slots
// differ.
#pragma once

#include <string>
#include <vector>

class ScView;

// Slots [from, to) of day map number `map`.
struct SlotRun {
  int map, from, to;
};

// "map M slots F..T" for every run of set slots of `view`, in map and slot order.
std::vector<std::string> SetRuns(ScView& view);
// The same text for runs given by hand.
std::vector<std::string> RunTexts(const std::vector<SlotRun>& runs);
