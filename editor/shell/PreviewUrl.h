#pragma once
// The address the next preview window shows. OpenUrl and the site build put it here; the preview view
// reads it when it is made.

#include "platform/core/CString.h"

void SetPreviewUrl(const char* address);
const CString& GetPreviewUrl();
