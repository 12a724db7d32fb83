/*
 * Holds one process-wide maker in a function-local static; show calls it once one is installed,
 * and otherwise does nothing.
 */
#include "SplashOverlay.h"

namespace {
SplashOverlay::Maker &maker()
{
    static SplashOverlay::Maker m;
    return m;
}
} // namespace

void SplashOverlay::setMaker(Maker m)
{
    maker() = std::move(m);
}

bool SplashOverlay::hasMaker()
{
    return bool(maker());
}

void SplashOverlay::show()
{
    if (maker())
        maker()();
}
