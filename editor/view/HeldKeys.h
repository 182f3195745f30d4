#pragma once
// The keys held down, as the mouse tools ask for them while a mouse message is handled. The window
// system reports only Shift, Ctrl and Alt with the mouse, so the page view tracks the tool keys (letters
// and function keys) itself from its key messages and tells this table; the modifiers come with every
// mouse message.

#include "platform/core/Types.h"

// Virtual key codes of the keys the tools ask for; letters are their upper-case characters.
enum : int { VK_SHIFT = 0x10, VK_CONTROL = 0x11, VK_MENU = 0x12, VK_F4 = 0x73 };

// The key-state flags of a mouse message.
enum : UINT { MK_LBUTTON = 0x0001, MK_RBUTTON = 0x0002, MK_SHIFT = 0x0004, MK_CONTROL = 0x0008 };

class CHeldKeys {
public:
    static void SetHeld(int virtualKey, BOOL held);
    static BOOL IsHeld(int virtualKey);
    // Takes Shift, Ctrl and Alt as a mouse message reports them.
    static void SetModifiers(BOOL shift, BOOL control, BOOL alt);
    // Forgets every key, as when the view loses the keyboard and would miss the releases.
    static void ReleaseAll();
};

// TRUE while the key is down.
inline BOOL IsKeyHeld(int virtualKey) {
    return CHeldKeys::IsHeld(virtualKey);
}
