// The game's arithmetic is IEEE double precision evaluated as written, the same in every build: a
// build that would change it does not compile. (Fused multiply-adds are kept out by the build's
// -ffp-contract=off, which no macro shows.)
#include <cfloat>

#if defined(__FAST_MATH__)
#error "the game logic must not be built with -ffast-math: its results would depend on the compiler"
#endif

#if FLT_EVAL_METHOD != 0
#error "the game logic needs SSE arithmetic (FLT_EVAL_METHOD 0), not x87's extended precision"
#endif
