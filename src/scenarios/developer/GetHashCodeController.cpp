/*
 * Shows and logs a hash of the controller's own address when the button is pressed.
 */
#include "scenarios/developer/GetHashCodeController.h"

#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <functional>

namespace Quorvale {

GetHashCodeController::GetHashCodeController(Engine::GameObject& object) : _result(Ui::Find<Ui::Text>(object, "Result"))
{
    Ui::Find<Ui::Button>(object, "PrintHash").Clicked.Subscribe(*this, [this] { PrintHash(); });
}

void GetHashCodeController::PrintHash()
{
    // The hash is cut to 32 bits, so it may print as negative. It stays the same for as long as
    // this object lives.
    _result.SetText(fmt::format("hash: {}", static_cast<std::int32_t>(std::hash<const void*>{}(this))));
    Log::Info("{}", _result.GetText());
}

} // namespace Quorvale
