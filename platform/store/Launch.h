#pragma once
// Starting other programs: always from an argument vector, never through a shell.

#include "platform/core/CString.h"
#include "platform/core/Types.h"

#include <sys/types.h>
#include <vector>

// Starts the program (a name without '/' is looked up in PATH) with the arguments, standard input from
// /dev/null. The caller waits for it with WaitForProgram. FALSE with the last error set when it cannot
// start.
BOOL SpawnProgram(const std::vector<CString>& argv, pid_t* pid);
// Waits for a program started by SpawnProgram; TRUE with its exit code (128 + signal when a signal
// ended it).
BOOL WaitForProgram(pid_t pid, int* exitCode);
// Starts the program and lets it run on its own; it is reaped when it ends.
BOOL LaunchProgram(const std::vector<CString>& argv);
// Runs the program to its end and collects its standard output (at most maxOutput bytes are kept).
BOOL RunProgram(const std::vector<CString>& argv, CString& output, int* exitCode, size_t maxOutput = 1 << 20);
// Opens a document or web address with the desktop's handler (xdg-open). A relative path that starts
// with '-' is passed as "./-..." so that it cannot read as an option.
BOOL OpenDocument(const char* pathOrAddress);
