/*
 * Builds the app's geocoder: a factory installed through setFactory, kept in a function-local
 * static, takes precedence; with none set, create returns a TableGeocoder.
 */
#include "Geocoder.h"

#include "TableGeocoder.h"

namespace {

Geocoder::Factory &factoryOverride()
{
    static Geocoder::Factory factory;
    return factory;
}

} // namespace

Geocoder::Geocoder(QObject *parent) : QObject(parent) {}

Geocoder::~Geocoder() = default;

Geocoder *Geocoder::create(QObject *parent)
{
    if (factoryOverride())
        return factoryOverride()(parent);
    return new TableGeocoder(parent);
}

void Geocoder::setFactory(Factory factory)
{
    factoryOverride() = std::move(factory);
}
