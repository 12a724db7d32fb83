#pragma once

class MediaEngine;

// Finds and loads the capture and playback module (korvel_media) on first
// use, in the folders of ModuleFolders. Without it the camera, the microphone,
// the speakers and video are not used, one log line says why, and each user
// falls back where the person hears of it: the scanners offer a picture file,
// a recording does not start, a voice message or a video says it cannot play.
class MediaModule
{
public:
    // The loaded module, or nullptr when none loads. Loads on the first call only.
    static MediaEngine *engine();
    // True once engine() has run, whatever it found.
    static bool attempted();

    // Tests: forget the loaded module so the next engine() looks again (the
    // library itself stays mapped).
    static void resetForTests();
};
