// The module of the sound playback: Qt Multimedia and its GStreamer backend
// are loaded with the first sound, not at every start.
#include "shell/Multimedia_Soundspieler.h"

extern "C" Soundspieler* zendrabel_soundspieler_erzeugen() { return new Multimedia_Soundspieler; }
