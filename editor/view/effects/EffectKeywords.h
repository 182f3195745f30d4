#pragma once
// The keywords of the gallery's special-effect items. A gallery picture whose type text names an effect
// travels as an effect record (keyword, optional argument); only keywords of the effects list make one.

#include "platform/core/CString.h"
#include "platform/core/Types.h"

// The effects list: every keyword, separated by single blanks, in the gallery's order.
const CString& GetEffectsList();

// TRUE when the keyword (any case) is one whole word of the effects list.
BOOL IsEffectKeyword(const CString& keyword);

// Splits a gallery picture's type text into the upper-case keyword and argument: the text is trimmed;
// with a blank, the part before the first blank is the keyword and the trimmed rest the argument.
void SplitEffectTypeText(const CString& typeText, CString* keyword, CString* argument);
