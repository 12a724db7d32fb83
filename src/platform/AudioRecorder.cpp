#include "AudioRecorder.h"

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
    if (Settings::instance().string("audioDevices") != QLatin1String("simulated") &&
        MicrophoneRecorder::available())
        return std::make_unique<MicrophoneRecorder>();
    return std::make_unique<SimulatedRecorder>();
}

void AudioRecorder::setFactory(Factory f)
{
    factory() = std::move(f);
}
