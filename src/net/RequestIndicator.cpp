/*
 * Holds the single installed indicator in a function-local static; installing again replaces it,
 * and installing null removes it.
 */
#include "RequestIndicator.h"

namespace {
RequestIndicator *&current()
{
    static RequestIndicator *indicator = nullptr;
    return indicator;
}
} // namespace

void RequestIndicator::install(RequestIndicator *indicator)
{
    current() = indicator;
}

RequestIndicator *RequestIndicator::installed()
{
    return current();
}
