/*
 * Connects a currency entry to its save record, its change listeners and its authored JSON. The
 * balance lives in the shared record, so until SetSave has run it reads as 0 and writes to it are
 * dropped.
 */
#include "modules/currency/Currency.h"

#include "core/assets/AssetReader.h"
#include "modules/currency/CurrencyAmount.h"
#include "modules/currency/CurrencyHelper.h"
#include "platform/render/SpriteRegistry.h"

namespace Orchardine
{

Platform::SpritePtr Currency::Icon() const
{
    return Platform::SpriteRegistry::Find(icon);
}

void Currency::SetAmount(int value)
{
    if (save) save->amount = value;
}

std::string Currency::AmountFormatted() const
{
    return CurrencyHelper::Format(Amount());
}

void Currency::Init()
{
    data.Init(*this);
    // Preview settings are optional; an entry without them skips this step.
    if (previewSettings) previewSettings->Init(*this);
}

void Currency::InvokeChangeEvent(int difference)
{
    OnCurrencyChanged.Invoke(*this, difference);
}

void ReadAsset(const AssetReader& in, Currency::FloatingCloudCase& out)
{
    in.ExpectObject();
    in.Field("addToCloud", out.addToCloud, false);
    in.Field("radius", out.radius, 200.0f);
    in.Field("specialTemplate", out.specialTemplate, std::string());
    in.Field("appearAudioClip", out.appearAudioClip, std::string());
    in.Field("collectAudioClip", out.collectAudioClip, std::string());
}

void ReadAsset(const AssetReader& in, Currency& out)
{
    in.ExpectObject();
    ReadCurrencyType(in.Member("currencyType"), out.currencyType);
    in.Field("defaultAmount", out.defaultAmount);
    in.Field("icon", out.icon, std::string());
    in.Field("data", out.data, CurrencyData{});
    in.Field("floatingCloud", out.floatingCloud, Currency::FloatingCloudCase{});
    // The settings object is created first and then filled in place. Without the member the
    // optional stays empty, PreviewSettings() answers null and rewards show the plain icon
    // instead.
    if (in.Has("previewSettings")) in.Member("previewSettings").Read(out.previewSettings.emplace());
}

} // namespace Orchardine
