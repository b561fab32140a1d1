#pragma once
// Whether the machine has anything to play sounds on, looked at before SDL's audio starts: with
// no sound server and no sound card, ALSA (which SDL tries last) writes eight lines of errors to
// standard error at every attempt.
#include <string_view>

namespace host {

// True when the text of /proc/asound/cards lists a card.
bool ListsSoundCard(std::string_view cards);

// SDL_AUDIODRIVER named by the user, a PulseAudio or PipeWire server (PULSE_SERVER, or their
// sockets in XDG_RUNTIME_DIR), a sound card, or an OSS device.
bool SoundOutputMayExist();

}  // namespace host
