#include <new>
#include <string>

#include "shell/game.h"
#include "shell/stderr_line.h"

int main(int argc, char** argv) {
    Result<void> result;
    try {
        result = run_game(argc, argv);
    } catch (const std::bad_alloc&) {
        result = std::unexpected(Error::OutOfMemory);
    }
    if (!result) {
        write_stderr_locked(std::string("error: ") + error_name(result.error()) + "\n");
        return 1;
    }
    return 0;
}
