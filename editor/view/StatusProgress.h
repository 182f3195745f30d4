#pragma once
// The progress bar of long picture work in the main window's status bar. The window layer installs it
// when the program starts; without it the work runs with no bar.

class IStatusProgress {
public:
    virtual ~IStatusProgress() = default;
    // Shows a bar of count steps.
    virtual void BeginProgress(int count) = 0;
    virtual void StepProgress() = 0;
    // Removes the bar.
    virtual void EndProgress() = 0;
};

void SetStatusProgress(IStatusProgress* progress);
IStatusProgress* GetStatusProgress();

// A bar for the length of one task: shown when made (and a bar is installed), removed when it
// goes, however the work ends.
class CProgressScope {
public:
    explicit CProgressScope(int count);
    ~CProgressScope();
    CProgressScope(const CProgressScope&) = delete;
    CProgressScope& operator=(const CProgressScope&) = delete;
    void Step();

private:
    IStatusProgress* m_pProgress;
};
