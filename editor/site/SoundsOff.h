#pragma once
// The interface sounds stay off while an operation walks through every page of the project, and come
// back as they were when it ends.

#include "editor/shell/AppSwitches.h"

class CSoundsOff {
public:
    CSoundsOff() : m_previous(GetInterfaceSoundSwitch()) { SetInterfaceSoundSwitch(FALSE); }
    ~CSoundsOff() { SetInterfaceSoundSwitch(m_previous); }
    CSoundsOff(const CSoundsOff&) = delete;
    CSoundsOff& operator=(const CSoundsOff&) = delete;

private:
    BOOL m_previous;
};
