// The voices of the background music. Each renders one note, release included, and
// starts from silence so notes can be laid anywhere without a click.
#pragma once

#include <cstdint>

#include "make_sounds/synth.h"

namespace make_sounds {

// Round triangle bass.
Signal BassNote(double midi_note, double gate);
// Short narrow-square pluck for the arpeggios.
Signal PluckNote(double midi_note, double gate);
// Soft square-and-triangle lead with a vibrato that fades in on long notes.
Signal LeadNote(double midi_note, double gate);
// A quiet closed hi-hat made of high noise; `seed` keeps every tick reproducible.
Signal HatTick(std::uint32_t seed);

}  // namespace make_sounds
