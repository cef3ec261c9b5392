#pragma once
// How this process's heap hands memory back to the system.

namespace platform {

// From now on every block of 256 KB or more is mapped on its own and given back to the system when
// it is freed, whatever blocks the process freed before. The C library otherwise raises that size
// to the largest block freed so far (up to 32 MB): once a year's search had freed its lists of a
// million entries, the next search's lists of that size were taken from the heap among smaller
// blocks and stayed held there after them, 40-60 MB more at each search. Called once, first thing.
void mapLargeBlocksApart();

}  // namespace platform
