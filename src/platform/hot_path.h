#pragma once

// Marks a function that the clock's tick runs, 40 times a second in play.
// The tick does little, but it comes after 25 ms in which the rest of the
// machine has had the caches and the TLB: every page of code it passes
// through is likely cold, and costs more than the instructions on it. The
// compiler puts hot functions together in a section of their own, so the
// tick's code, spread by the sources it lives in over most of the program,
// lies on a few pages side by side.
#if defined(__GNUC__)
#define QUARNEL_HOT __attribute__((hot))
#else
#define QUARNEL_HOT
#endif
