/*
 * Passes the step's callback on to the connection probe, whose answer becomes the step's result.
 */
#include "core/startup/NetworkLoadingStep.h"

namespace Orchardine
{

Platform::Routine NetworkLoadingStep::Execute(Initializer& /*initializer*/, SimpleBoolCallback onCompleted)
{
    co_await connection.CheckConnection(std::move(onCompleted));
}

} // namespace Orchardine
