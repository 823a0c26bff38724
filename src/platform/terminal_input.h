#pragma once
// Whether a person types the program's input: standard input is a terminal (a console on
// Windows), not a file or a pipe. Only then may a program ask a question and wait.

bool stdin_is_terminal();
