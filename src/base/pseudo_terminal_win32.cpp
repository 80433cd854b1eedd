/*
 * Gives the pseudo-terminal interface on Windows, which has no pseudo-terminal. Open always fails
 * with a message naming the in-program port, Wait reports failed, and every other call does
 * nothing or returns 0.
 */
#include "base/pseudo_terminal.h"

namespace tr716 {

PseudoTerminal::~PseudoTerminal() = default;

Status PseudoTerminal::Open() {
  return MakeError("cannot start the simulated radio",
                   "this system has no pseudo-terminals; choose the port \"Simulated radio\" in "
                   "the program instead");
}

std::size_t PseudoTerminal::Write(std::span<const std::uint8_t>) { return 0; }
std::size_t PseudoTerminal::Read(std::span<std::uint8_t>) { return 0; }
// failed is the flag that tells a serving loop to stop, so it does not spin on timeouts.
PseudoTerminal::Waited PseudoTerminal::Wait(std::uint64_t) { return {.failed = true}; }
void PseudoTerminal::Wake() {}
void PseudoTerminal::ReleaseExclusive() {}
void PseudoTerminal::CloseTerminal() {}
void PseudoTerminal::CloseAll() {}
void PseudoTerminal::UsePreciseTimers() {}

}  // namespace tr716
