/*
 * Holds the one impression feed of the process, created on first use.
 */
#include "publisher/IronSourceImpressions.h"

namespace IronSource {

Pelinor::Delegate<const ImpressionData&>& IronSourceEvents::onImpressionDataReadyEvent() {
    static Pelinor::Delegate<const ImpressionData&> event;
    return event;
}

} // namespace IronSource
