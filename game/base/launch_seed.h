#pragma once
// The seed of a launch's random draws (daily tasks, events, rolls). Every launch draws afresh;
// `--seed N` replays one, and the log names the seed of each launch so any run can be replayed.
#include <cstdint>
#include <optional>
#include <string_view>

namespace launch_seed {

// The number given to --seed, or none for a fresh one; bad text is an error (nullopt, *bad set).
std::optional<uint64_t> Parse(std::string_view text, bool* bad);

// `given` when there is one, else a fresh seed from the system's entropy.
uint64_t Choose(std::optional<uint64_t> given);

}  // namespace launch_seed
