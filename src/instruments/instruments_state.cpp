/*
 * Defines the one shared InstrumentState and registers its reset with the engine as a start-up
 * side effect of initialising a constant.
 */
#include "instruments/instruments_state.h"

#include "engine/state.h"

namespace Module1 {
instruments::InstrumentState Instruments;
}  // namespace Module1

namespace instruments {
void ResetInstrumentState() { Module1::Instruments = InstrumentState{}; }
namespace {
[[maybe_unused]] const bool registeredInstrumentReset = engine::AddStateReset(ResetInstrumentState);
}  // namespace
}  // namespace instruments
