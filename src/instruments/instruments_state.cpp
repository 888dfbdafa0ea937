#include "instruments/instruments_state.h"

namespace Module1 {
instruments::InstrumentState Instruments;
}  // namespace Module1

namespace instruments {
void ResetInstrumentState() { Module1::Instruments = InstrumentState{}; }
}  // namespace instruments
