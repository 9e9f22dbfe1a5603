/*
 * Names the shared pointers to items, needing only a forward declaration.
 */
#pragma once

#include <memory>

namespace Quorvale {

class Item;

using ItemPtr = std::shared_ptr<Item>;
using ConstItemPtr = std::shared_ptr<const Item>;

} // namespace Quorvale
