#include "analysis/instruction_sets.h"

namespace quarnel::instruction_sets {

namespace {

bool allowed = true;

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

bool hasPopcount() { return allowed && processorHasPopcount(); }
bool hasAvx2() { return allowed && processorHasAvx2(); }
void allowBeyondBaseline(bool allow) { allowed = allow; }

}  // namespace quarnel::instruction_sets
