/*
 * Passes a description to Platform::Raise with kNumber and the "SampleDesign" text.
 */
#include "sampledesignerror.h"

#include "platform/error.h"

namespace SampleDesignError {

void Raise(const QString &description)
{
    Platform::Raise(kNumber, description, QStringLiteral("SampleDesign"));
}

} // namespace SampleDesignError
