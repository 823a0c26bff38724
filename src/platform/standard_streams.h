#pragma once
// Standard output and error carry the program's bytes as they are: on Windows a stream in
// text mode would turn each "\n" into "\r\n", and traces and messages must be the same
// bytes on every platform.

void use_binary_standard_streams();
