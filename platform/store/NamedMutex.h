#pragma once
// A mutex that several processes find by name, over a POSIX named semaphore. The name is made fit for
// sem_open: a leading '/', every other '/' or '\' turned into '_', cut to 250 characters.
// The creator removes the name again when it closes, so a name exists only while its creator holds it
// open. Waits nest within one object; Close releases what the object still holds.

#include "platform/core/CString.h"
#include "platform/core/Types.h"

#include <semaphore.h>

constexpr DWORD INFINITE = 0xFFFFFFFF;
constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_TIMEOUT = 258;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;

class CNamedMutex {
public:
    CNamedMutex() = default;
    ~CNamedMutex() { Close(); }
    CNamedMutex(const CNamedMutex&) = delete;
    CNamedMutex& operator=(const CNamedMutex&) = delete;

    // Creates the mutex, or opens it when it exists already (then AlreadyExisted answers TRUE).
    BOOL Create(const char* name);
    // Opens an existing mutex; FALSE with ERROR_FILE_NOT_FOUND when there is none.
    BOOL Open(const char* name);
    // WAIT_OBJECT_0 (0) when the mutex is held, WAIT_TIMEOUT when the time ran out, WAIT_FAILED
    // otherwise: 0 is success here, where the BOOL functions answer TRUE.
    DWORD Wait(DWORD timeoutMs = INFINITE);
    BOOL Release();
    void Close();

    BOOL IsOpen() const { return m_sem != nullptr; }
    BOOL AlreadyExisted() const { return m_existed; }
    static CString MakeSemaphoreName(const char* name);

private:
    sem_t* m_sem = nullptr;
    CString m_semName;
    bool m_created = false;
    bool m_existed = false;
    int m_held = 0;
};
