// The home save file from disk: a record or a clean rejection, and accepted records round-trip.
#include "fuzz/record_round_trip.h"
#include "game/player/mossgate_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return FuzzRecordRoundTrip<MossgateData>(data, size);
}
