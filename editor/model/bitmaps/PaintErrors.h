#pragma once
// Failures met while painting are not shown from inside the paint (a dialog there would repaint, fail
// again and stack up): they are noted here and shown once, when the caller has finished painting.

#include "platform/core/CString.h"

#include <vector>

// Notes a failure; a text that is already waiting is not noted twice.
void ReportPaintError(const CString& text);
// The waiting texts, which are forgotten.
std::vector<CString> TakePaintErrors();
// Shows each waiting text once in the error dialog; the number shown. Call it after a paint ends.
int ShowPaintErrors();
