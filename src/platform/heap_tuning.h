#pragma once

// Keeps the memory of a big answer for the next one. A catalog of 100,000 products is read into
// some 70 MB of small blocks; by default the C library hands freed memory back to the system
// and takes it again on the next refresh, and those fresh pages cost about as much as the whole
// reading. Call once at start, before the first request.
void keepFreedMemoryForLargeAnswers();

// Hands the memory freed so far back to the system. Once a big list is read, the text it came in
// and the parser's index are freed; kept, they would hold the process at several times the list's
// size until the next refresh. A no-op where the C library keeps nothing back (Windows).
void handFreedMemoryBack();
