#pragma once
// The simulation's behaviour, numbered: raised whenever a change makes any replay play
// differently, so that proofs and verified clears made before it can be told apart and
// made again. A test pins it to the traces of the built-in levels' replays.

constexpr int sim_version = 1;
