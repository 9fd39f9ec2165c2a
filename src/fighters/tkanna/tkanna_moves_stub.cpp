// Tkanna's moves, not written yet: every routine ends its move at once.
#include "fighters/tkanna/tkanna.h"

// Nothing is set up here, since the routines below need no data: they do nothing but leave their
// move.
void Tkanna::InitMoves() {}
void Tkanna::MoveStandA() { EndMove(); }
void Tkanna::MoveStandB() { EndMove(); }
void Tkanna::MoveStandC() { EndMove(); }
// The crouching moves leave through ReturnToCrouch() where the others use EndMove(), which keeps
// the two ways out apart for the low attacks.
void Tkanna::MoveCrouchA() { ReturnToCrouch(); }
void Tkanna::MoveCrouchB() { ReturnToCrouch(); }
void Tkanna::MoveCrouchC() { ReturnToCrouch(); }
void Tkanna::MoveAirA() { EndMove(); }
void Tkanna::MoveAirB() { EndMove(); }
void Tkanna::MoveAirC() { EndMove(); }
void Tkanna::MoveThrow() { EndMove(); }
void Tkanna::MovePoseSequence() { EndMove(); }
void Tkanna::MoveRaijin() { EndMove(); }
void Tkanna::MoveSouga() { EndMove(); }
void Tkanna::MoveSangetsuEx() { EndMove(); }
void Tkanna::SuperSanzenOuka() { EndMove(); }
void Tkanna::SuperOboroMai() { EndMove(); }
void Tkanna::MoveSangetsu() { EndMove(); }
void Tkanna::MoveZangetsuTsuiyoku() { EndMove(); }
