#pragma once

#include "engine/base/Json.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Quorvale::Engine::Ui {

// Reads the layout files and works their pieces, parameters and overrides out into plain trees of nodes.
class LayoutLibrary final {
public:
    LayoutLibrary();
    ~LayoutLibrary();

    // A layout file, or else a shared piece.
    const Json& Get(std::string_view name);
    Json Expand(std::string_view json) const;

private:
    struct Shared;

    std::unique_ptr<Shared> _shared;
    std::map<std::string, Json, std::less<>> _expanded;
};

} // namespace Quorvale::Engine::Ui
