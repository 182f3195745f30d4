#pragma once
// Unique identifiers that name pages ("LVXDOC..."), page objects ("LVXOBJ...") and each object kind.

#include "platform/core/CString.h"

// The prefix followed by the current UTC time's year, month, day of week, day, hour, minute, second and
// millisecond and a sequence number, each in upper-case hexadecimal without leading zeros or separators.
// The sequence restarts at 0 when the millisecond differs from the previous call's. No two calls in one
// process return the same text: when the time repeats (a clock set back) or two times happen to give the
// same digits, the sequence number moves on until the text is new.
CString MakeUniqueId(const char* prefix);
