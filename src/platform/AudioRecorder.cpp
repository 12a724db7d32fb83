#include "AudioRecorder.h"

#include "MediaModule.h"
#include "MicrophoneRecorder.h"
#include "Settings.h"
#include "SimulatedRecorder.h"

namespace {
AudioRecorder::Factory &factory()
{
    static AudioRecorder::Factory f;
    return f;
}
} // namespace

std::unique_ptr<AudioRecorder> AudioRecorder::create()
{
    if (factory())
        return factory()();
    if (Settings::instance().string("audioDevices") == QLatin1String("simulated"))
        return std::make_unique<SimulatedRecorder>();
    // Without the module no recording starts (the recorder says why); a machine
    // without a microphone records silence on the app's clock.
    MediaEngine *media = MediaModule::engine();
    if (media && !media->hasMicrophone())
        return std::make_unique<SimulatedRecorder>();
    return std::make_unique<MicrophoneRecorder>(media);
}

void AudioRecorder::setFactory(Factory f)
{
    factory() = std::move(f);
}
