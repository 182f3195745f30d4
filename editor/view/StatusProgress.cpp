/*
 * Holds the one installed progress bar and drives it for the length of a scope. The scope keeps
 * the pointer it started with, so begin and end reach the same bar.
 */
#include "editor/view/StatusProgress.h"

namespace {
IStatusProgress* g_progress = nullptr;
} // namespace

void SetStatusProgress(IStatusProgress* progress) {
    g_progress = progress;
}

IStatusProgress* GetStatusProgress() {
    return g_progress;
}

CProgressScope::CProgressScope(int count) : m_pProgress(g_progress) {
    if (m_pProgress)
        m_pProgress->BeginProgress(count);
}

CProgressScope::~CProgressScope() {
    if (m_pProgress)
        m_pProgress->EndProgress();
}

void CProgressScope::Step() {
    if (m_pProgress)
        m_pProgress->StepProgress();
}
