#pragma once

// Keeps the memory of a big answer for the next one. A catalog of 100,000 products is read into
// some 70 MB of small blocks; by default the C library hands freed memory back to the system
// and takes it again on the next refresh, and those fresh pages cost about as much as the whole
// reading. Call once at start, before the first request.
void keepFreedMemoryForLargeAnswers();
