/*
 * Keeps one program-wide table of held keys, one bit per virtual key code, shared by the setters
 * and the queries.
 */
#include "editor/view/HeldKeys.h"

#include <bitset>

namespace {
std::bitset<256>& Keys() {
    static std::bitset<256> keys;
    return keys;
}
} // namespace

void CHeldKeys::SetHeld(int virtualKey, BOOL held) {
    // Codes outside 1 to 255 are ignored; bitset::set would throw from 256 on.
    if (virtualKey > 0 && virtualKey < 256)
        Keys().set(static_cast<size_t>(virtualKey), held != FALSE);
}

BOOL CHeldKeys::IsHeld(int virtualKey) {
    return virtualKey > 0 && virtualKey < 256 && Keys().test(static_cast<size_t>(virtualKey));
}

void CHeldKeys::SetModifiers(BOOL shift, BOOL control, BOOL alt) {
    SetHeld(VK_SHIFT, shift);
    SetHeld(VK_CONTROL, control);
    SetHeld(VK_MENU, alt);
}

void CHeldKeys::ReleaseAll() {
    Keys().reset();
}
