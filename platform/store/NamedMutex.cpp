/*
 * Builds a mutex between processes on a named POSIX semaphore whose count is 1 when free and 0
 * when held. Create or Open must succeed before Wait, and each successful Wait needs its own
 * Release. The nesting count belongs to the object, not to a thread, and only its first and last
 * steps touch the semaphore.
 */
#include "NamedMutex.h"

#include "LastError.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>

// "a/b\c" becomes "/a_b_c", so names that differ only in their slashes share one semaphore.
CString CNamedMutex::MakeSemaphoreName(const char* name) {
    CString result = "/";
    for (const char* p = name ? name : ""; *p; ++p)
        result += (*p == '/' || *p == '\\') ? '_' : *p;
    if (result.GetLength() > 251)
        result = result.Left(251);
    return result;
}

BOOL CNamedMutex::Create(const char* name) {
    Close();
    if (!name || !*name) {
        SetLastError(ERROR_INVALID_NAME);
        return FALSE;
    }
    CString semName = MakeSemaphoreName(name);
    // O_EXCL makes exactly one caller the creator, which later decides who unlinks the name. The
    // starting count of 1 means free.
    sem_t* sem = ::sem_open(semName, O_CREAT | O_EXCL, 0600, 1);
    bool created = sem != SEM_FAILED;
    if (!created && errno == EEXIST)
        sem = ::sem_open(semName, 0);
    if (sem == SEM_FAILED) {
        SetLastError(ErrnoToLastError(errno));
        return FALSE;
    }
    m_sem = sem;
    m_semName = semName;
    m_created = created;
    m_existed = !created;
    SetLastError(created ? ERROR_SUCCESS : ERROR_ALREADY_EXISTS);
    return TRUE;
}

BOOL CNamedMutex::Open(const char* name) {
    Close();
    if (!name || !*name) {
        SetLastError(ERROR_INVALID_NAME);
        return FALSE;
    }
    CString semName = MakeSemaphoreName(name);
    sem_t* sem = ::sem_open(semName, 0);
    if (sem == SEM_FAILED) {
        SetLastError(ErrnoToLastError(errno));
        return FALSE;
    }
    m_sem = sem;
    m_semName = semName;
    m_created = false;
    m_existed = true;
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

DWORD CNamedMutex::Wait(DWORD timeoutMs) {
    if (!m_sem) {
        SetLastError(ERROR_INVALID_HANDLE);
        return WAIT_FAILED;
    }
    // A nested wait must not reach the semaphore: its count is already 0, and this object would
    // block on itself.
    if (m_held > 0) {
        ++m_held;
        return WAIT_OBJECT_0;
    }
    int rc;
    if (timeoutMs == INFINITE) {
        while ((rc = ::sem_wait(m_sem)) != 0 && errno == EINTR) {
        }
    } else {
        struct timespec deadline {};
        ::clock_gettime(CLOCK_REALTIME, &deadline);
        // sem_timedwait takes an absolute time, so a retry after a signal does not extend the
        // wait. For 2500 ms from 10.7 s, the sum is 12 s and 1.2e9 ns, carried over to 13.2 s.
        deadline.tv_sec += timeoutMs / 1000;
        deadline.tv_nsec += static_cast<long>(timeoutMs % 1000) * 1000000L;
        if (deadline.tv_nsec >= 1000000000L) {
            deadline.tv_sec += 1;
            deadline.tv_nsec -= 1000000000L;
        }
        while ((rc = ::sem_timedwait(m_sem, &deadline)) != 0 && errno == EINTR) {
        }
    }
    if (rc != 0) {
        if (errno == ETIMEDOUT)
            return WAIT_TIMEOUT;
        SetLastError(ErrnoToLastError(errno));
        return WAIT_FAILED;
    }
    m_held = 1;
    return WAIT_OBJECT_0;
}

BOOL CNamedMutex::Release() {
    if (!m_sem || m_held == 0) {
        // Releasing a mutex this object does not hold is an error, as it is for any mutex.
        SetLastError(ERROR_NOT_OWNER);
        return FALSE;
    }
    // After three waits, the first two releases only count down and the third posts.
    if (--m_held == 0 && ::sem_post(m_sem) != 0) {
        SetLastError(ErrnoToLastError(errno));
        return FALSE;
    }
    return TRUE;
}

void CNamedMutex::Close() {
    if (!m_sem)
        return;
    // One post is enough at any depth, because nested waits took the semaphore only once.
    if (m_held > 0) {
        ::sem_post(m_sem);
        m_held = 0;
    }
    ::sem_close(m_sem);
    // Unlinking removes just the name; processes that have the semaphore open keep using it.
    if (m_created)
        ::sem_unlink(m_semName);
    m_sem = nullptr;
    m_semName.Empty();
    m_created = false;
    m_existed = false;
}
