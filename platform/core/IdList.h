#pragma once
// An id header lists its ids once, as ENTRY(name, value) items of a list macro. The header makes its
// enum from the list; the resource checks make their tables from the same list, so no id can be left
// out of them or written a second time.

#define VANTREL_ID_ENUMERATOR(name, value) name = value,
// For a list with several kinds of entry: the kinds an enum does not take.
#define VANTREL_ID_SKIP(name, value)
