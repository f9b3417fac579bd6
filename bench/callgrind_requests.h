// Callgrind's client requests, which do nothing outside valgrind. A machine without valgrind's
// headers builds programs that time but cannot count: TRELLON_CALLGRIND is then 0.
#pragma once

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define TRELLON_CALLGRIND 1
#else
#define TRELLON_CALLGRIND 0
#endif
