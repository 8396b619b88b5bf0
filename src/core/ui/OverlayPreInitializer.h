#pragma once

#include "core/startup/IPreInitializable.h"
#include "platform/core/Component.h"

#include <memory>

namespace Orchardine
{

class Overlay;

// Creates the overlay on the start-up object before the init modules run; the overlay goes with
// the start-up object.
class OverlayPreInitializer : public Platform::Component, public IPreInitializable
{
public:
    OverlayPreInitializer();
    ~OverlayPreInitializer() override;

    void PreInit() override;

protected:
    void OnDestroy() override;

private:
    std::unique_ptr<Overlay> overlay;
};

} // namespace Orchardine
