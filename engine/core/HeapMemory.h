// How the process's allocator holds memory. The C library keeps what is freed for reuse; these
// keep that from growing into a resident cost of its own.
#pragma once

namespace eng {

// One heap for every thread, set before any thread starts: otherwise each thread that allocates at
// once with another gets a heap of its own, which stays resident, mostly free, long after.
void UseOneHeap();
// Hands the heap's free pages back to the system, after a burst of short-lived allocations (a
// scene change, start-up) that the steady state does not reuse.
void ReturnFreeHeapMemory();

}  // namespace eng
