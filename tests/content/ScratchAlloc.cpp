/*
 * Records the call stacks of heap allocations made in frames that begin in Playing mode and prints
 * them to stderr. The replaced operator new fills the tables while gTrace is set, and the test
 * sets it around single bot frames.
 */
#include "Scenario.h"
#include "flow/GameState.h"
#include "platform/core/Scene.h"
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <execinfo.h>
#include <map>
#include <string>
static bool gTrace = false;
static int gCount = 0;
static void* gFrames[64][12];
static int gDepth[64];
void* operator new(std::size_t n) {
    // Tracing is off during backtrace, which may allocate itself and would re-enter here.
    if (gTrace && gCount < 64) { gTrace = false; gDepth[gCount] = backtrace(gFrames[gCount], 12); ++gCount; gTrace = true; }
    // malloc(0) may return null, which would look like a failure.
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    return p;
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
namespace rimshot::testing {
TEST(Scratch, Alloc) {
    Scenario run;
    // Lets one-time allocations pass untraced.
    run.PlayWithBot(1500);
    for (int f = 0; f < 3000 && gCount < 64; ++f) {
        bool play = GameState::Mode == GameMode::Playing;
        if (play) gTrace = true;
        run.PlayWithBot(1);
        gTrace = false;
    }
    for (int i = 0; i < gCount; ++i) {
        std::fprintf(stderr, "--- alloc %d\n", i);
        char** s = backtrace_symbols(gFrames[i], gDepth[i]);
        // Entry 0 is operator new itself.
        for (int k = 1; k < gDepth[i]; ++k) std::fprintf(stderr, "  %s\n", s[k]);
    }
}
}
