#include "bake/Steps.h"

#include "bake/packing/Packing.h"

namespace Quorvale::Bake {

std::vector<Step> AllSteps()
{
    return {
        {"loose-files",
         {"content/settings", "content/layouts", "content/materials", "content/shaders", "content/tables",
          "tools/bake/packing"},
         CopyLooseFiles},

        {"bundles",
         {"content/items", "content/views", "content/particles", "content/parallax", "content/armor",
          "content/localization", "tools/bake/packing"},
         PackBundles},
    };
}

} // namespace Quorvale::Bake
