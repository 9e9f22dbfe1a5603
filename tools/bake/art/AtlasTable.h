#pragma once

#include "bake/art/Fingerprint.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace Quorvale::Bake {

// A table (atlases.json) that hands some of a folder's pictures to atlases of their own, so that those that belong to
// one place of the world leave the device while the player is elsewhere: the name's ending of each atlas, and the
// pictures it holds. Gives the ending of each picture named; none when there is no table. `what` names a picture in
// the errors ("sprite").
std::map<std::string, std::string> ReadAtlasTable(const std::filesystem::path& file,
                                                  const std::function<bool(const std::string&)>& isKnown,
                                                  std::string_view what, Fingerprint& fingerprint);

// Of a table's endings, the one of the picture: named itself, or by a name ending in * that it starts as; none where
// the table names it not.
std::string EndingOf(const std::map<std::string, std::string>& endings, const std::string& picture);

} // namespace Quorvale::Bake
