#pragma once

// Which instructions the 3BV may use. The program is built for the x86-64
// baseline, so that it runs on any x86-64 processor, and counts with the
// vector registers that baseline has (SSE2); the few passes that gain most
// from wider instructions come in a second copy compiled for them, chosen at
// run time by these tests. Processors other than x86-64 count in plain
// 64-bit words. The copies must give the same results bit for bit, so the
// tests and benchmarks can limit the program to each narrower set in turn
// and run every copy on the same processor.

namespace quarnel::instruction_sets {

enum class Level {
    // Plain 64-bit words, as on any processor.
    words,
    // The x86-64 baseline's vector registers too.
    baseline,
    // Whatever the processor has.
    widest,
};

// The popcount instruction (every x86-64 processor since 2008, but not the
// baseline).
bool hasPopcount();

// AVX2 and the popcount instruction (x86-64 processors since 2013-2015).
bool hasAvx2();

// The baseline's vector registers, as far as the level allows them.
bool hasBaselineVectors();

// The widest set the counts may use; `widest` at start. For the tests and
// benchmarks of the narrower copies. Not for use while a calculation runs.
void limitTo(Level level);

}  // namespace quarnel::instruction_sets
