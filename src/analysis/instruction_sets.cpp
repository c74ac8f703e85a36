/*
 * Answers which instructions may be used from the shared limit in `allowed` and, for the wider
 * sets, a processor check made on first use and then remembered.
 */
#include "analysis/instruction_sets.h"

namespace quarnel::instruction_sets {

namespace {

Level allowed = Level::widest;

#if defined(__x86_64__) && defined(__GNUC__)
bool processorHasPopcount() {
    static const bool has = __builtin_cpu_supports("popcnt");
    return has;
}
bool processorHasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
    return has;
}
#else
bool processorHasPopcount() { return false; }
bool processorHasAvx2() { return false; }
#endif

}  // namespace

bool hasPopcount() { return allowed == Level::widest && processorHasPopcount(); }
bool hasAvx2() { return allowed == Level::widest && processorHasAvx2(); }
// Looks at the limit alone: true for baseline and widest, without asking the processor.
bool hasBaselineVectors() { return allowed != Level::words; }
void limitTo(Level level) { allowed = level; }

}  // namespace quarnel::instruction_sets
