/*
 * Sets the standard streams to binary before the game runs, then returns its exit status.
 */
#include "game/exit_status.h"
#include "platform/standard_streams.h"
#include "shell/game.h"

int main(int argc, char** argv) {
    use_binary_standard_streams();
    return run_to_exit_status([&] { return run_game(argc, argv); });
}
