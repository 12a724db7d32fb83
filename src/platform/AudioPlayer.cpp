#include "AudioPlayer.h"

#include "MediaModule.h"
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
    if (Settings::instance().string("audioDevices") == QLatin1String("simulated"))
        return std::make_unique<SimulatedPlayer>();
    // Without the module every sound fails with the reason, so the person hears
    // that nothing can play; a machine without speakers plays on the app's clock.
    MediaEngine *media = MediaModule::engine();
    if (media && !media->hasSpeakers())
        return std::make_unique<SimulatedPlayer>();
    return std::make_unique<SpeakerPlayer>(media);
}

void AudioPlayer::setFactory(Factory f)
{
    factory() = std::move(f);
}
