// The demonstration walk through what the library offers, run by zqdemo.exe.
#pragma once

// Runs every step of the demonstration; 0 when each step did what it showed, 1 otherwise.
int RunDemo();
