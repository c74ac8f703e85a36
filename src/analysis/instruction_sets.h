#pragma once

// Which instructions beyond the x86-64 baseline the 3BV may use. The program
// is built for the baseline, so that it runs on any x86-64 processor; the
// few passes that gain most from wider instructions come in a second copy
// compiled for them, chosen at run time by these tests. The copies must give
// the same results bit for bit, so the tests and benchmarks can switch the
// wider ones off and run the baseline on the same processor.

namespace quarnel::instruction_sets {

// The popcount instruction (every x86-64 processor since 2008, but not the
// baseline).
bool hasPopcount();

// AVX2 and the popcount instruction (x86-64 processors since 2013-2015).
bool hasAvx2();

// Whether the two above may answer true; true at start. For the tests and
// benchmarks of the baseline copies. Not for use while a calculation runs.
void allowBeyondBaseline(bool allowed);

}  // namespace quarnel::instruction_sets
