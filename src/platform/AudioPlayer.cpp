#include "AudioPlayer.h"

#include "Settings.h"
#include "SimulatedPlayer.h"
#include "SpeakerPlayer.h"

namespace {
AudioPlayer::Factory &factory()
{
    static AudioPlayer::Factory f;
    return f;
}
} // namespace

std::unique_ptr<AudioPlayer> AudioPlayer::create()
{
    if (factory())
        return factory()();
    if (Settings::instance().string("audioDevices") != QLatin1String("simulated") &&
        SpeakerPlayer::available())
        return std::make_unique<SpeakerPlayer>();
    return std::make_unique<SimulatedPlayer>();
}

void AudioPlayer::setFactory(Factory f)
{
    factory() = std::move(f);
}
