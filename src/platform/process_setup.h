#pragma once

#include <string>
#include <vector>

namespace kelvarin {

// The program's arguments in UTF-8, its name first. POSIX passes argv on as
// it is; on Windows they come from the wide command line, as main's argv
// holds them in the ANSI code page and loses what it cannot spell.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// Standard output and error carry the program's bytes unchanged: on Windows
// no LF to CR LF translation, and a console shows them as UTF-8.
void UseBinaryStandardStreams();

// The C library works by the user's locale settings: times, numbers, the
// system's messages and the character set (the categories the command-line
// tool reads).
void UseSystemLocale();

// The heap grows in large steps, before any thread starts: a listing's
// measuring threads each allocate their files on a heap of their own, which
// otherwise grows a page or two at a time, each step a system call that
// stalls every other thread's page faults. Nothing is touched until used.
void GrowHeapsInLargeSteps();

// Threads started from here on get stacks of 2 MB rather than the system's
// default (8 MB on Linux), which they never come near. The stacks of ended
// threads are kept for new ones only up to a total of 40 MB; beyond it, a
// join unmaps the stack, which stalls every other thread of the process and
// made joining a listing's eight measuring threads take milliseconds.
void KeepThreadStacksSmall();

}  // namespace kelvarin
