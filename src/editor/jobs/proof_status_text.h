#pragma once
// The proof's state in words, for the author's view: the search's progress while it runs,
// then the win it found or how far it got, or why no win can exist.

#include <string>
#include <vector>

#include "editor/jobs/proof_job.h"

// No lines while no proof is shown.
std::vector<std::string> proof_status_lines(const ProofJob& job);
